#pragma once
// The mall's commodity detail: price, stock, picture and the rich-text
// description of one commodity, and the exchange button with its gates
// (real name, bound phone, voucher balance). Coins are ordered at once
// after the player confirms; QQ and phone goods go through the claim
// dialog, physical goods through the delivery-address form. After any
// order reply the mall is refreshed and the detail closes.
#include <memory>
#include <nlohmann/json.hpp>

#include "common/PlatformBusiness.h"
#include "core/CXUiViewBase.h"
#include "shop/ExchangeApi.h"
#include "shop/ShopAddressForm.h"
#include "shop/mjhall_market_Dlg.h"

namespace shop {

class mjhall_market_detail : public core::CXUiViewBase {
  public:
    static constexpr const char* kAwardSheet = "commonModule/AwardPlist.plist";
    static constexpr const char* kFormLayout = "hall_new/market/hall_new_market_shouhuodizhi.csb";
    static constexpr const char* kShortTip = "奖券不足，无法领取。";
    static constexpr const char* kDone = "领取成功";

    const char* RESOURCE_FILENAME = "hall_new/market/hall_new_market_detail.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Image_bg", core::bindVar("Image_bg", Image_bg)}};

    mjhall_market_detail() { isNeedDoLayerOut = true; }
    static std::shared_ptr<mjhall_market_detail> create(const nlohmann::json& commodity);
    void onCreate(const nlohmann::json& commodity);

    void touchEvent(engine::ui::Widget& sender);
    // The gates and the route of the exchange button.
    void exchange();
    void bindPhone(std::function<void()> next);
    void openLayer();
    void writeReceiveInfoUI();

    // The stock as shown: "9999+" for the unlimited stock -1.
    static std::string stockText(const nlohmann::json& commodity);

    engine::NodePtr Image_bg;
    nlohmann::json itemData;
    std::shared_ptr<mjhall_market_Dlg> getgift;
    std::shared_ptr<ShopAddressForm> form;
    common::AreaList areaInfo;
    std::shared_ptr<common::mjhall_loading> loading;

  private:
    void buildDescription();
    void orderCoins();
    void commitForm(ShopAddressForm& form);
    void sendOrder(const ExchangeApi::Params& delivery);
    void refreshMall(const core::Value& typeList);
    void afterClaim();
    std::unique_ptr<LoadingWaits> waits_;
    // The bound-phone query is out: the button waits for it.
    bool askingPhone_ = false;
};

}  // namespace shop
