#pragma once
// The first-charge gift offer: one charge gift of item list 4 (the next one
// the player has not bought), paid with money through Alipay or WeChat pay
// or with phone-fee vouchers. Two looks; field 5 of the gift's description
// (the item type its money order carries) chooses look 2 when it is 15.
//
//     auto offer = shop::redBag_chargeGift::create();
//     offer->setName("chargeGift");
//     scene->addChild(offer);
//
// Leaving the scene asks for the first-gift state again, whatever happened.
#include <memory>
#include <string>
#include <vector>

#include "common/ChargeItem.h"
#include "core/CXUiViewBase.h"
#include "core/Loading.h"

namespace shop {

class redBag_chargeGift : public core::CXUiViewBase {
  public:
    static constexpr std::int64_t kItemType = 4;
    static constexpr int kGameId = 2;
    static constexpr const char* kBrokenGiftTip = "抱歉，礼包异常，请稍后重试";
    static constexpr const char* kNoListTip = "抱歉，请检查网络是否通畅后尝试重新登陆";
    static constexpr const char* kNoVouchersTip = "抱歉，话费券不足";
    static constexpr const char* kWaitText = "正在处理信息...";

    const char* RESOURCE_FILENAME = "redBag_chargeGift.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Image_bg", core::bindVar("Image_bg", Image_bg)},
                                           {"Image_bg2", core::bindVar("Image_bg2", Image_bg2)}};

    static std::shared_ptr<redBag_chargeGift> create();
    void onCreate();
    void onEnter() override;
    void onExit() override;

    void refreshData();
    void show();
    void hide();

    // Whether the badge's dates hold the local date (year*10000+month*100+day).
    static bool badgeDate(int date);

    engine::NodePtr Image_bg;
    engine::NodePtr Image_bg2;
    std::optional<common::ChargeItem> curShopItem;
    std::vector<std::string> chargeConfigData;
    int paytype = 29;
    int gameid = kGameId;
    std::shared_ptr<core::Loading> loading;

  private:
    void bindLook(const engine::NodePtr& look);
    void setDatedBadge();
    void buy();
    void onChannel(const std::string& channel);
    void payWithVouchers();
    bool needsPurchaseVerification() const;
    bool needsVerification() const;
    void openVerification();
    void close();
};

}  // namespace shop
