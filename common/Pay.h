#pragma once
// Pay, the payment service (the global PayInfo): one object for the whole
// run. It keeps the lists of everything sold for money, chargeData, filed by
// item type, and starts every purchase with money: an order on the phone web
// API ("payrequestnew"), then the payment channel that fits the platform and
// the build (Alipay or WeChat through the bridge, the desktop web pay page,
// the H5 pay page on App-Store channels, the channel SDK, or the month-card
// claim of a free month card).
//
// Pay never learns the outcome of a payment: the host reports it as a
// notice, and the payment-success handler reads the pay-state globals
// (core::PayState) that the purchase set.
//
//     common::Pay& pay = common::Pay::getInstance();
//     if (const auto* gold = pay.list(0)) pay.execute(dialog, gold->front(), "0", 0, 17);
//
// Passwords, signs and cipher texts are never logged.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/ChargeItem.h"
#include "core/Value.h"
#include "engine/HttpResponse.h"
#include "engine/Node.h"

namespace core {
class App;
}

namespace common {

class Pay {
  public:
    // Item type -> its records in the order of the server's reply. A type
    // without records has no entry.
    using ChargeData = std::map<std::int64_t, std::vector<ChargeItem>>;

    // Where the requests go; a root left empty comes from the build settings
    // at the call (tests point them at a loopback server).
    struct Roots {
        std::string api;         // phone web API, ends in "?"
        std::string payPage;     // web pay page, ends in "/"
        std::string desktopPay;  // desktop pay site, scheme and host
    };

    // Build settings of the web pay page and the desktop pay site.
    static constexpr const char* kPayPageSignKeySetting = "pay_page_sign_key";
    static constexpr const char* kPayPageHostSetting = "pay_page_host";
    static constexpr const char* kPayPageTestHostSetting = "pay_page_test_host";
    static constexpr const char* kDesktopPayHostSetting = "pay_web_host";

    static constexpr int kAlipay = 17;
    static constexpr int kAppStore = 18;
    static constexpr int kWeChat = 29;
    static constexpr int kChannelSdkDefault = 9999;
    static constexpr int kDesktopAlipay = 2;
    static constexpr int kDesktopWeChat = 58;

    static constexpr const char* kJumping = "正在跳转";
    static constexpr const char* kCheckNetwork = "请检查您的网络状态是否可用";
    static constexpr const char* kGoodsName = "游戏服务";

    Pay();
    ~Pay();
    Pay(const Pay&) = delete;
    Pay& operator=(const Pay&) = delete;

    // The running App's payment service, created on first call.
    static Pay& getInstance();
    // Slot PayInfo of the boot chain: creates the service and loads the list
    // of the channel (App Store or general).
    static void createGlobal(core::App& app, bool appStoreChannel);

    void setRoots(Roots roots) { roots_ = std::move(roots); }

    // ---- the item lists ----

    // 18 on App-Store channels, else 29; 9999 under a channel-SDK login.
    // Each purchase replaces it with its own pay type.
    int paytype = kWeChat;
    // 0, or 2 in the Tarn edition; a purchase may replace it.
    std::int64_t gameid = 0;
    ChargeData chargeData;

    // The list of an item type; nullptr when there is none.
    const std::vector<ChargeItem>* list(std::int64_t itemType) const;
    // Record `index` (counted from 1) of a list; nullptr when missing.
    const ChargeItem* item(std::int64_t itemType, size_t index) const;

    // Reloads the general list ("getpayitemnew"); the table is empty until
    // the reply comes.
    void getAmountInfo();
    // Reloads the App-Store list ("getpayitemnew2"); the table keeps its
    // content until the reply comes.
    void getIosPayItem();
    void onGetItems(const engine::HttpResponse& response);
    // A list reply of the general form read into records of that game id
    // (the red-envelope shop's own reloads); nothing without a list.
    static ChargeData readItems(const std::string& xml, std::int64_t proId);
    // The phone web-API root the item lists are asked from, ending in "?".
    std::string itemsRoot() const { return apiRoot(); }
    void replyIosPayItem(const engine::HttpResponse& response);

    // ---- purchases ----

    // Fields of the latest purchase.
    std::int64_t userid = 0;
    ChargeItem curShopItem;
    core::Value currency_type;
    double m_panicPrice = 0;
    std::int64_t m_panicSysId = 0;
    std::int64_t m_panicGold = 0;
    int m_panicType = 0;

    // Buys a record. The loading overlay becomes a child of the parent; the
    // item type is the order's (number or text); a nil game id keeps the
    // current one, a nil pay type means WeChat.
    void execute(const engine::NodePtr& parent, const ChargeItem& item, const core::Value& itemType,
                 const core::Value& gameId = {}, const core::Value& payType = {});
    // Buys a flash-sale item.
    void executeForPanicBuy(const core::Value& price, const core::Value& sysId,
                            const core::Value& payType, const core::Value& gold);
    void setPayInfo(const engine::NodePtr& parent, const ChargeItem& item,
                    const core::Value& itemType, const core::Value& gameId,
                    const core::Value& payType);

    // The address of the web pay page with further payment methods; the
    // empty text when the host gives no cipher text.
    std::string getPayViewURL();
    // Opens the desktop web pay page in the system browser.
    void webPay(double amount, const std::string& orderNum, int desktopCode);
    // The host's cipher text of a text for the pay pages.
    std::optional<std::string> payDes(const std::string& text);

  private:
    using Reply = std::function<void(const engine::HttpResponse& response)>;

    // What one order's replies read: the purchase as it stood when the order
    // went out, so that a later purchase started before these replies come
    // back cannot change the price, item or pay type they carry on with.
    struct Order {
        std::uint64_t id = 0;
        bool panic = false;
        std::int64_t userid = 0;
        ChargeItem item;
        core::Value currencyType;
        int paytype = kWeChat;
        std::int64_t gameid = 0;
        bool giftPay = false;
        double panicPrice = 0;
        std::int64_t panicGold = 0;
        int panicType = 0;
    };
    using OrderPtr = std::shared_ptr<const Order>;

    void get(const std::string& url, Reply reply);
    std::string apiRoot() const;
    std::string payPageRoot() const;
    std::string desktopPayRoot() const;
    void fillFrom(const std::string& xml, bool appStoreList);

    // Whether the parent's previous order is still unanswered with its
    // loading overlay up: one tap, one order.
    bool awaitingOrder(const engine::NodePtr& parent) const;
    // The order's payment ended without paying: a first-charge gift flag it
    // set must not make a later payment of another kind count as the gift.
    void failed(const Order& order);

    // The order's reply and the two channel branches.
    void sendOrder(const OrderPtr& order, int orderPayType, const std::string& rmb,
                   const std::string& proId, const std::string& itemType);
    void onAlipayOrder(const engine::HttpResponse& response, const Order& order);
    void onWeChatOrder(const engine::HttpResponse& response, const Order& order);
    void sendAlipayTrade(const OrderPtr& order, const std::string& orderNum, const std::string& rmb,
                         double price, std::int64_t gold);
    void sendWeChatRequest(const OrderPtr& order, const std::string& orderNum,
                           const std::string& rmb, std::int64_t gameId);
    void onAlipayTrade(const engine::HttpResponse& response, const Order& order, double price,
                       std::int64_t gold);
    void onWeChatRequest(const engine::HttpResponse& response, const Order& order);

    Roots roots_;
    std::uint64_t lastOrder_ = 0;
    // The order that the last purchase with a parent sent, until its reply.
    std::uint64_t waitingOrder_ = 0;
    std::weak_ptr<engine::Node> waitingParent_;
    std::weak_ptr<engine::Node> waitingLoading_;
    // Replies of requests still in flight end with the service.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace common
