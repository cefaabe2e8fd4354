#include "game519/src/TuoguanView.h"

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
    : callback_(std::move(callback)), cancel_(engine::ui::Button::create()) {
    setName("TuoguanView");
    cancel_->setName("bt_cancel");
    addChild(cancel_);
}

void TuoguanView::pressCancel() {
    if (callback_) callback_(static_cast<int>(engine::ui::Widget::TouchEventType::ENDED));
}

}  // namespace game519
