/*
 * Binds the chooser's widgets and routes their touches to choose or close. onCreate must run
 * before the two onlyShow methods, since they move buttons it looks up and centre them with the
 * box size it stores.
 */
#include "core/PayChannelChooser.h"

#include "core/GlobalFunChannel.h"
#include "core/customWidget.h"

namespace core {

void PayChannelChooser::onCreate() {
    if (Image_bg) {
        boxSize_ = Image_bg->getContentSize();
        btn_close = Image_bg->getChildByName<engine::ui::Button>("btn_close");
        btn_alipay = Image_bg->getChildByName<engine::ui::Button>("btn_alipay");
        btn_wxpay = Image_bg->getChildByName<engine::ui::Button>("btn_wxpay");
        btn_quan = Image_bg->getChildByName<engine::ui::Button>("btn_quan");
        Text_Tip = Image_bg->getChildByName<engine::ui::Text>("Text_Tip");
    }
    onCustomTouch(btn_close, [this](engine::ui::Widget&) { close(); });
    onCustomTouch(btn_alipay, [this](engine::ui::Widget&) { choose(kAlipay); });
    onCustomTouch(btn_wxpay, [this](engine::ui::Widget&) { choose(kWxPay); });
    onCustomTouch(btn_quan, [this](engine::ui::Widget&) { choose(kQuanPay); });
    if (Panel_Mask_Bg) {
        Panel_Mask_Bg->addTouchEventListener(
            [this](engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
                if (type == engine::ui::Widget::TouchEventType::ENDED) close();
            });
    }
    // Comes last because a reduction may hide or move the buttons, which needs them and boxSize_
    // set.
    if (IsAppStoreChannel()) applyAppStoreChannels();
}

void PayChannelChooser::setTextTip(const std::string& text) {
    if (Text_Tip) Text_Tip->setString(text);
}

void PayChannelChooser::onlyShowAlipayAndWxPay() {
    if (btn_quan) btn_quan->setVisible(false);
    placePair(btn_wxpay, btn_alipay);
}

void PayChannelChooser::onlyShowQuanAndWxPay() {
    if (btn_alipay) btn_alipay->setVisible(false);
    placePair(btn_wxpay, btn_quan);
}

void PayChannelChooser::placePair(const std::shared_ptr<engine::ui::Button>& left,
                                  const std::shared_ptr<engine::ui::Button>& right) {
    // In the box's own coordinates: a width of 600 puts the buttons at 160 and 440.
    const float centre = boxSize_.width / 2;
    if (left) left->setPositionX(centre - kPairOffset);
    if (right) right->setPositionX(centre + kPairOffset);
}

void PayChannelChooser::choose(const char* channel) {
    // Keeps this object alive until close() returns, even if the callback removes the chooser from
    // its parent.
    std::shared_ptr<Node> hold = shared_from_this();
    if (callback_) {
        // Calling a copy lets the callback replace callback_ through setCallBack without
        // destroying the function that is running.
        auto callback = callback_;
        callback(channel);
    }
    close();
}

void PayChannelChooser::close() {
    std::shared_ptr<Node> hold = shared_from_this();
    removeFromParent();
}

}  // namespace core
