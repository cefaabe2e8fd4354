#pragma once
// The payment-method dialog of the recharge centre: it shows what a charge
// item turns into, lets the player choose WeChat pay or Alipay (or open the
// web pay page with further methods) and starts the payment through the
// payment service. It stays open while the payment runs; the result comes
// back as the host's payment notice, not through this dialog.
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/ChargeItem.h"
#include "core/CXUiViewBase.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace shop {

class mjhall_shop_select : public core::CXUiViewBase {
  public:
    static constexpr const char* kNoWeChat = "您未安装微信,请安装微信后再使用微信支付！";
    static constexpr float kPropCentreX = 600;
    static constexpr float kPropSpacing = 150;

    const char* RESOURCE_FILENAME = "hall_new/shop/hall_shop_zhifufangshi.csb";
    core::ResourceBinding RESOURCE_BINDING{
        {"Panel_Mask", core::bindVar("Panel_Mask", Panel_Mask)},
        {"Panel_Bg", core::bindVar("Panel_Bg", Panel_Bg)},
    };

    // One prop the item turns into: its sprite frame and its label.
    struct Prop {
        std::string picture;
        std::string label;
        bool operator==(const Prop&) const = default;
    };

    static std::shared_ptr<mjhall_shop_select> create();
    void onCreate();
    void onEnter() override;

    // Fills the labels and the prop row from the item.
    void setSelectData(const common::ChargeItem& item);
    // The props of an item, in the order they are shown (all of them).
    static std::vector<Prop> propsOf(const common::ChargeItem& item);

    // 29 WeChat pay, 17 Alipay.
    int paytype = 29;
    common::ChargeItem curShopItem;
    std::array<engine::NodePtr, 3> node_prop;

    engine::NodePtr Panel_Mask;
    engine::NodePtr Panel_Bg;

  private:
    std::shared_ptr<engine::ui::Widget> child(const char* name) const;
    void bindButtons();
    void select(const char* buttonName, int payType);
    void onMore();
    void onBuy();
};

}  // namespace shop
