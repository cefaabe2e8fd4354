#include "game519/src/TuoguanView.h"

#include "engine/Director.h"
#include "game519/src/TableDraw.h"

namespace game519 {

std::shared_ptr<TuoguanView> TuoguanView::create(Callback callback) {
    auto view = std::make_shared<TuoguanView>(std::move(callback));
    // The button's handler finds the bar again through a weak handle: the
    // bar owns the button, so a strong one would keep both alive.
    std::weak_ptr<TuoguanView> weak = view;
    view->cancel_->addTouchEventListener(
        [weak](engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
            auto self = weak.lock();
            if (self && self->callback_) self->callback_(static_cast<int>(type));
        });
    return view;
}

TuoguanView::TuoguanView(Callback callback)
    : callback_(std::move(callback)),
      cancel_(draw::TableButton::create("bt_cancel", "取消托管", {236, 150, 30}, {160, 56})) {
    setName("TuoguanView");
    const float cx = engine::Director::getInstance().getWinSize().width / 2;
    draw::strip(*this, {cx, 0}, 760, 70, "bg_left", "bg_right");
    // The sheet's label picture, or the words where the sheet is missing.
    engine::NodePtr label = draw::frame("tuoguan_bg.png", 0.7f);
    if (!label) label = draw::label("托管中，系统代您出牌", 26, {255, 230, 120}, true);
    label->setPosition(cx - 150, 0);
    addChild(label, 1, "sp_tuoguan");
    if (cancel_->setFaces("tuoguan_quxiaotuoguan.png")) cancel_->setScale(0.7f);
    cancel_->setPosition(cx + 150, 0);
    addChild(cancel_, 1);
}

void TuoguanView::pressCancel() {
    if (callback_) callback_(static_cast<int>(engine::ui::Widget::TouchEventType::ENDED));
}

}  // namespace game519
