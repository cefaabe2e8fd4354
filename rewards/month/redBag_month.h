#pragma once
// The relive month card's offer: days, list price, the current (bargained)
// price and what has been taken off, bought through the payment service by
// Alipay, WeChat or phone-bill vouchers; the bargain button opens the share
// dialog that brings the price down. While a month card runs, the days left
// stand in place of the buy and bargain buttons. Its opener is the bag's
// month-card node, which adds it to the running scene as "monthVIP".
//
// The offer list comes from the phone web API ("getmonthcardlist", an
// enciphered and signed post; the answer is XML). A buy press before the
// list arrived asks for it again.
#include <functional>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "common/ChargeItem.h"
#include "core/CXUiViewBase.h"
#include "core/Loading.h"

namespace rewards {

// One offer of the answer, in the form the payment service takes.
struct MonthCardOffer {
    std::string mcId;
    std::string mcName;
    int64_t days = 0;
    double oldPrice = 0;
    double nPrice = 0;
    double discount = 0;
    common::ChargeItem charge() const;
};

class redBag_month : public core::CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "redBag_fuhuoyueka_kanjia.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Image_bg", core::bindVar("Image_bg", Image_bg)}};
    static constexpr int gameid = 2;
    static constexpr const char* kAction = "getmonthcardlist";
    static constexpr const char* kNetworkTip = "抱歉，网络异常，请重试";
    static constexpr const char* kNoVouchers = "抱歉，话费券不足";
    static constexpr const char* kBusy = "正在处理信息...";
    static constexpr const char* kNoWeChat = "您尚未安装微信，无法进行分享";
    // The real-name form that a buy press opens while the player is unverified.
    static constexpr const char* kVerifyName = "verifyID";

    // Where the offer list is asked for; empty: the environment's web-API root.
    static void setRoot(std::string root);
    // The Windows bargain opens the red-envelope activity dialog on a tab
    // (3 invite, 1 contact); it starts out as the activities' own dialog.
    static std::function<engine::NodePtr(int showMode)>& activityOpener();

    void onCreate();
    void onEnter() override;

    void refreshData();
    void show();
    void requestOffers();
    // The offers of the XML answer (its document or first element);
    // malformed entries are skipped.
    static std::vector<MonthCardOffer> parseOffers(pugi::xml_node document);
    void onOffers(std::vector<MonthCardOffer> offers);
    void onBuy();
    void onPayChoice(const std::string& channel);
    void payWithVouchers();
    void onKanjia();

    std::shared_ptr<engine::Node> Image_bg;
    std::vector<MonthCardOffer> chargeData;
    int paytype = 17;
    const std::shared_ptr<core::Loading>& loading() const { return loading_; }

  private:
    void showExpiry();
    void execute(int payType);
    std::shared_ptr<core::Loading> loading_;
};

}  // namespace rewards
