#pragma once
// What the two pay-channel choosers share (common_tip_pay for the hall's
// screens, TipPay for the red-envelope screens): a box ("Image_bg") with the
// buttons "btn_close", "btn_alipay", "btn_wxpay" and "btn_quan" and the hint
// "Text_Tip", over a dimmed mask ("Panel_Mask_Bg"). A channel button calls
// the choice callback with its channel name and closes the chooser; Close,
// or a touch that ends on the mask, closes it without a call.
#include <functional>
#include <memory>
#include <string>

#include "core/CXUiViewBase.h"
#include "engine/Geometry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace core {

class PayChannelChooser : public CXUiViewBase {
  public:
    static constexpr const char* kAlipay = "alipay";
    static constexpr const char* kWxPay = "wxpay";
    static constexpr const char* kQuanPay = "quanpay";
    // Offset of the two remaining buttons from the box centre.
    static constexpr float kPairOffset = 140;

    // Binds the buttons, then applies the App-Store reduction of the chooser.
    void onCreate();

    // Receives "alipay", "wxpay" or "quanpay".
    void setCallBack(std::function<void(const std::string& channel)> callback) {
        callback_ = std::move(callback);
    }
    void setTextTip(const std::string& text);
    // Vouchers hidden; WeChat pay left of the box centre, Alipay right of it.
    void onlyShowAlipayAndWxPay();
    // Alipay hidden; WeChat pay left of the box centre, vouchers right of it.
    void onlyShowQuanAndWxPay();
    const engine::Size& getBoxSize() const { return boxSize_; }

    std::shared_ptr<engine::Node> Image_bg;
    std::shared_ptr<engine::ui::Widget> Panel_Mask_Bg;
    std::shared_ptr<engine::ui::Button> btn_close;
    std::shared_ptr<engine::ui::Button> btn_alipay;
    std::shared_ptr<engine::ui::Button> btn_wxpay;
    std::shared_ptr<engine::ui::Button> btn_quan;
    std::shared_ptr<engine::ui::Text> Text_Tip;

  protected:
    PayChannelChooser() { isNeedDoLayerOut = true; }
    // The reduction this chooser makes on App-Store channels.
    virtual void applyAppStoreChannels() = 0;

  private:
    void choose(const char* channel);
    void close();
    void placePair(const std::shared_ptr<engine::ui::Button>& left,
                   const std::shared_ptr<engine::ui::Button>& right);

    std::function<void(const std::string& channel)> callback_;
    engine::Size boxSize_;
};

}  // namespace core
