#include "game519/src/TimerView.h"

#include <cstdio>

#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "game519/src/TableDraw.h"

namespace game519 {

std::shared_ptr<TimerView> TimerView::create() { return std::make_shared<TimerView>(); }

TimerView::TimerView() {
    setName("TimerView");
    // The clock face of the game's sheet, or a drawn one without the sheet.
    if (engine::SpriteFrameCache::instance().hasSpriteFrame("time_bg.png")) {
        addChild(engine::Sprite::createWithSpriteFrameName("time_bg.png"), 0, "time_bg");
    } else {
        auto dial = draw::panel(64, 64, 32, {250, 200, 60, 255});
        dial->setPosition(-32, -32);
        draw::roundedRect(*dial, 52, 52, 26, {255, 245, 220, 255}, {6, 6});
        addChild(dial, 0, "time_bg");
    }
    num_ = draw::label("00", 28, {180, 40, 30});
    addChild(num_, 1, "time_num");
    setVisible(false);
}

void TimerView::setTimeNum(int n) {
    // A turn opens the clock at the seconds it showed last turn: the label
    // (written only here) already reads them.
    if (shown_ == n) return;
    shown_ = n;
    // Every turn sets the clock: its usual 0..99 in two digits without the
    // formatter, the same text "%02d" gives.
    if (n >= 0 && n <= 99) {
        const char text[] = {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10),
                             '\0'};
        num_->setString(text);
        return;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%02d", n);
    num_->setString(text);
}

}  // namespace game519
