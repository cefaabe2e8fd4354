#pragma once
// The red-envelope shop: six cells under three tabs by currency. The bean
// tab sells gold-bean packages for money (list 7 of the shared item lists),
// the voucher tab turns phone-fee vouchers into gold beans at the exchange
// rate, and the App-Store tab sells the store's items from a list of the
// shop's own. The hall opens it, named "shop", when a relief request fails
// and the six-yuan charge flag is set.
//
//     auto shop = shop::redBag_shop::create();
//     shop->setCallBack([] { hub.BackToPlaze(); });
//     scene->addChild(shop);
//
// Purchases leave the shop open and wait for no result: money payments
// report back through the host's payment notice, exchanges through the hall
// controller.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/ChargeItem.h"
#include "common/Pay.h"
#include "core/CXUiViewBase.h"
#include "core/Loading.h"
#include "engine/HttpResponse.h"
#include "engine/ui/Button.h"

namespace shop {

class redBag_shop : public core::CXUiViewBase {
  public:
    static constexpr int kBeans = 7;
    static constexpr int kVouchers = 8;
    static constexpr int kAppStore = 999;
    static constexpr int kCells = 6;
    static constexpr int kGameId = 2;
    static constexpr const char* kAgreementTip = "请选中充值提示约定";
    static constexpr const char* kNetworkTip = "抱歉，网络异常，请重试";
    static constexpr const char* kWaitText = "正在处理信息...";
    static constexpr const char* kReviewCoinText = "购买Brimo时自动转换为Pemmo斗地主金币";

    const char* RESOURCE_FILENAME = "shop/redBag_shop.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Image_bg", core::bindVar("Image_bg", Image_bg)}};

    static std::shared_ptr<redBag_shop> create();
    void onCreate();
    void onEnter() override;

    void setCallBack(std::function<void()> fn) { _callback = std::move(fn); }
    void setDefaultBtn(bool flag) { default_ = flag; }
    void refreshFundInfo();

    // Opens a tab by its currency type (7, 8 or 999).
    void openTab(int currencyType);
    // The tab the rules of the first opening choose.
    int defaultTab() const;
    // The purchase of the cell at a position (1 to 6), as a release on it.
    void buyAt(int position);

    engine::NodePtr Image_bg;
    std::optional<int> currency_type;
    std::array<engine::NodePtr, kCells> shop_items;
    common::Pay::ChargeData PGChargeData;
    bool bSelect = true;
    bool default_ = true;
    int paytype = common::Pay::kWeChat;
    int gameid = kGameId;
    common::ChargeItem curShopItem;
    std::shared_ptr<core::Loading> loading;
    std::function<void()> _callback;

  private:
    std::shared_ptr<engine::ui::Button> tabButton(int currencyType) const;
    void applyReviewReductions();
    void bindAgreement();
    void bindCells();
    void fillCell(int position, const std::string& price, const std::string& amount);
    void fillLikeBeans(const common::Pay::ChargeData& data);
    void exchange(int position);
    void buyBeans(int position);
    void payWith(int payType);
    void reload();
    void requestAppStoreList();
    void onReload(const engine::HttpResponse& response);
    void onAppStoreList(const engine::HttpResponse& response);
    void fetch(const std::string& url,
               std::function<void(redBag_shop&, const engine::HttpResponse&)> then);
    void close();

    // An exchange is in flight: another waits for its balance or the wait's end.
    bool exchanging_ = false;
};

}  // namespace shop
