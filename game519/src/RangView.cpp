/*
 * Builds the notice hidden, with empty text and both counts at 0. setRangData then either fills
 * and shows it or, for the banker, hides it. hide changes visibility alone, so the last numbers
 * stay readable in the public fields.
 */
#include "game519/src/RangView.h"

#include "engine/Director.h"
#include "game519/src/TableDraw.h"

namespace game519 {

std::shared_ptr<RangView> RangView::create() { return std::make_shared<RangView>(); }

RangView::RangView() {
    setName("RangView");
    const engine::Size win = engine::Director::getInstance().getWinSize();
    setPosition(win.width / 2, 210);
    auto back = draw::panel(420, 44, 12, {0, 0, 0, 140});
    back->setPosition(-210, -22);
    addChild(back, 0, "rangview_dizhurang");
    text_ = draw::label("", 24, {255, 255, 255});
    addChild(text_, 1, "text");
    // The two counts, named as the notice's sentence places them.
    for (const char* name : {"flabel1", "flabel2"}) {
        auto l = draw::label("0", 24, {255, 220, 90});
        l->setVisible(false);
        addChild(l, 1, name);
    }
    setVisible(false);
}

void RangView::setRangData(int ownSeat, int bankerSeat, const std::vector<int>& counts) {
    // Stored before the seat check, so the table can read the counts even when the viewer is the
    // banker and sees no notice.
    numbers = counts;
    bankerForm = ownSeat == bankerSeat;
    if (bankerForm) {
        setVisible(false);
        return;
    }
    const int a = counts.size() > 0 ? counts[0] : 0;
    // A single count stands for both numbers: {3} gives 3 and 3, an empty list 0 and 0.
    const int b = counts.size() > 1 ? counts[1] : a;
    getChildByName<engine::Label>("flabel1")->setString(std::to_string(a));
    getChildByName<engine::Label>("flabel2")->setString(std::to_string(b));
    text_->setString("地主让" + std::to_string(a) + "张，剩" + std::to_string(b) + "张即赢");
    setVisible(true);
}

void RangView::hide(std::optional<int>) { setVisible(false); }

}  // namespace game519
