// The purchases of the payment service: the order, then the Alipay or the
// WeChat branch with their platform and build variants.
#include <nlohmann/json.hpp>

#include "bridge/UserCenterRequests.h"
#include "bridge/help.h"
#include "common/Pay.h"
#include "common/PayPlatform.h"
#include "common/PayQuery.h"
#include "common/mjhall_loading.h"
#include "core/GlobalFunBoot.h"
#include "core/GlobalFunChannel.h"
#include "core/PayState.h"
#include "core/SignedApiRequest.h"
#include "core/UserInfo.h"
#include "core/WebApiReply.h"
#include "engine/Log.h"
#include "hub/DataTrans.h"
#include "hub/DataTransWeb.h"

namespace common {
namespace {

// Takes the place of the order's game id in the WeChat request of a partner build.
constexpr std::int64_t kPartnerGameId = 1013;

void hideLoadingViews() { hub::DataTrans::getInstance().hideLoadingView(); }
void tip(const std::string& text) { hub::DataTrans::getInstance().onTip(text, 1); }

// The decoded JSON object of a reply; nothing for any other body.
std::optional<core::WebApiReply> decode(const engine::HttpResponse& response) {
    // With exceptions turned off, a body that is not JSON parses to a discarded value. That is no
    // object either, so the one test below covers both cases.
    auto json = nlohmann::json::parse(response.body, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    return core::WebApiReply::fromJson(std::move(json));
}

// A reply field as text (numbers in plain form); nothing when absent.
std::optional<std::string> field(const core::WebApiReply& reply, const char* name) {
    const nlohmann::json& json = reply.json();
    auto found = json.find(name);
    // A JSON null counts as absent. The number 42 and the text "42" both come back as "42", so
    // callers need not care how the server typed a field; booleans, arrays and objects come back
    // as their JSON text.
    if (found == json.end() || found->is_null()) return std::nullopt;
    if (found->is_string()) return found->get<std::string>();
    if (found->is_number_integer()) return std::to_string(found->get<long long>());
    if (found->is_number()) return core::formatNumber(found->get<double>());
    return found->dump();
}

host::BridgeValue text(const core::WebApiReply& reply, const char* name) {
    return host::BridgeValue(field(reply, name).value_or(""));
}

std::int64_t wholeNumber(const std::optional<std::string>& text) {
    const auto number = core::Value(text.value_or("")).toNumber();
    // The cast drops a fraction, so "12.9" gives 12. An absent or non-numeric text gives 0.
    return number ? static_cast<std::int64_t>(*number) : 0;
}

double number(const std::optional<std::string>& text) {
    return core::Value(text.value_or("")).toNumber().value_or(0);
}

std::int64_t logonUserId() {
    return core::UserInfo::getInstance().getMoreUserInfo().base_info().user_id();
}

bool isGiftType(int itemType) {
    return itemType == 4 || itemType == 12 || itemType == 14 || itemType == 15 ||
           itemType == 200000;
}

// What a reply of a second request leaves for the channel call; nothing
// when it failed (the loading views are hidden either way).
std::optional<core::WebApiReply> secondReply(const engine::HttpResponse& response) {
    if (!response.succeed) return std::nullopt;
    hideLoadingViews();
    if (response.responseCode != 200) return std::nullopt;
    return decode(response);
}

}  // namespace

void Pay::setPayInfo(const engine::NodePtr&, const ChargeItem& item, const core::Value& itemType,
                     const core::Value& gameId, const core::Value& payType) {
    userid = logonUserId();
    curShopItem = item;
    currency_type = itemType;
    paytype = static_cast<int>(payType.toNumber().value_or(kWeChat));
    // Without a usable id the one from the previous purchase, or from the constructor, stays in
    // force. The Tarn rule comes last so that it overrides whatever the caller passed.
    if (const auto id = gameId.toInteger()) gameid = *id;
    if (PayPlatform::isTarn()) gameid = 2;
}

bool Pay::awaitingOrder(const engine::NodePtr& parent) const {
    // Only a purchase from the same parent is held back. The node is held weakly, so a parent that
    // is gone locks to null and cannot equal the new one.
    if (!parent || waitingOrder_ == 0 || waitingParent_.lock() != parent) return false;
    auto loading = std::dynamic_pointer_cast<mjhall_loading>(waitingLoading_.lock());
    // If the overlay was removed, hidden or destroyed, the screen may order again even though the
    // reply has not come, so a lost reply does not block it for good.
    return loading && loading->getParent() && loading->isShown();
}

void Pay::failed(const Order& order) {
    // Only the latest purchase owns the flag: a failure of an older order
    // leaves the flag of the purchase that followed it alone.
    if (order.giftPay && order.id == lastOrder_) core::PayState::get().bGiftPay = false;
}

void Pay::execute(const engine::NodePtr& parent, const ChargeItem& item,
                  const core::Value& itemType, const core::Value& gameId,
                  const core::Value& payType) {
    // Both guards run before the overlay is added and before any field or pay-state global is
    // written, so a refused call leaves the data of the previous purchase as it was.
    if (bridge::checkPopVertify()) return;
    if (awaitingOrder(parent)) {
        engine::logLine("PayInfo: an order of this screen is still waiting for its reply");
        return;
    }
    std::shared_ptr<mjhall_loading> loading;
    if (parent) {
        loading = mjhall_loading::create();
        parent->addChild(loading);
        loading->setDelayTime(1);
        loading->setText(kJumping);
        loading->show();
    }
    setPayInfo(parent, item, itemType, gameId, payType);

    core::PayState& state = core::PayState::get();
    // Both globals are written on each call that gets this far, so a gift flag from an earlier
    // purchase does not carry over: item type 12 sets it, while type 10, or a type that is not a
    // number and so reads as 0, clears it.
    state.nGiftType = static_cast<int>(itemType.toNumber().value_or(0));
    state.bGiftPay = isGiftType(state.nGiftType);

    // Must follow setPayInfo, which has just stored the caller's pay type; under a channel SDK
    // that choice is replaced.
    if (PayPlatform::isChannelSdk()) paytype = PayPlatform::sdkPayType();
    // Two codes are kept apart from here on. On desktop WeChat goes out in the order as 58, but
    // order->paytype stays 29, because the reply handlers choose their branch by the general
    // codes.
    int orderPayType = paytype;
    if (PayPlatform::isDesktop()) {
        if (paytype == kAlipay) orderPayType = kDesktopAlipay;
        if (paytype == kWeChat) orderPayType = kDesktopWeChat;
    }
    auto order = std::make_shared<Order>();
    // Ids start at 1, which leaves 0 free to mean "no order waiting" in waitingOrder_.
    order->id = ++lastOrder_;
    order->userid = userid;
    order->item = item;
    order->currencyType = currency_type;
    order->paytype = paytype;
    order->gameid = gameid;
    order->giftPay = state.bGiftPay;
    const auto rmb = PayQuery::twoDecimals(core::Value(item.nPrice.value_or("")));
    if (!rmb) {
        // An order for an unknown price would charge a wrong amount.
        engine::logLine("PayInfo: the item has no price; no order");
        hideLoadingViews();
        // The order has already taken its id and is therefore the latest, so failed does clear the
        // gift flag set above.
        failed(*order);
        return;
    }
    if (parent) {
        // Recorded only once the price is known, so an order that was never sent cannot block the
        // screen. The parent and the overlay are held weakly; this record must not keep a closed
        // screen alive.
        waitingOrder_ = order->id;
        waitingParent_ = parent;
        waitingLoading_ = loading;
    }
    // The order's ProID comes from the record itself. The game id passed by the caller is kept in
    // order->gameid and comes into play only in the later WeChat request.
    sendOrder(order, orderPayType, *rmb, std::to_string(item.ProID), itemType.toText());
}

void Pay::executeForPanicBuy(const core::Value& price, const core::Value& sysId,
                             const core::Value& payType, const core::Value& gold) {
    // A flash sale has no parent node, so it shows no overlay here and does not take part in the
    // one-order-per-screen check.
    if (bridge::checkPopVertify()) return;
    int type = static_cast<int>(payType.toNumber().value_or(kWeChat));
    if (PayPlatform::isChannelSdk()) type = PayPlatform::sdkPayType();
    const auto rmb = PayQuery::twoDecimals(price);
    if (!rmb) {
        engine::logLine("PayInfo: the flash sale has no price; no order");
        return;
    }
    // A flash sale is no gift: a gift payment left unfinished before it must
    // not be counted as a first charge when this one succeeds.
    core::PayState::get().bGiftPay = false;
    // The order names its buyer also when no other purchase came first.
    userid = logonUserId();
    m_panicPrice = price.toNumber().value_or(0);
    m_panicSysId = sysId.toInteger().value_or(0);
    m_panicGold = static_cast<std::int64_t>(gold.toNumber().value_or(0));
    m_panicType = type;
    auto order = std::make_shared<Order>();
    order->id = ++lastOrder_;
    order->panic = true;
    order->userid = userid;
    order->paytype = type;
    order->panicPrice = m_panicPrice;
    order->panicGold = m_panicGold;
    // The same value serves twice: order->paytype picks the reply handler, while panicType is what
    // the channel SDK gets in place of an item type.
    order->panicType = m_panicType;
    // The sale's id takes the place of the record's ProID, and the item type is fixed.
    sendOrder(order, type, *rmb, sysId.toText(), "5");
}

void Pay::sendOrder(const OrderPtr& order, int orderPayType, const std::string& rmb,
                    const std::string& proId, const std::string& itemType) {
    const std::string user = std::to_string(order->userid);
    const std::string type = std::to_string(orderPayType);
    // The signed values are the very strings the query carries. Formatting one of them again in
    // between, say "6" for "6.00", would make the sign and the query disagree.
    const std::string sign = core::SignedApiRequest::signValues(
        {user, type, rmb, proId}, core::SignedApiRequest::signingKey());
    PayQuery query;
    query.add("UserID", user)
        .add("PayType", type)
        .add("Rmb", rmb)
        .add("ProID", proId)
        .add("sign", sign)
        .add("itemtype", itemType);
    get(apiRoot() + "action=payrequestnew&" + query.text(),
        [this, order](const engine::HttpResponse& response) {
            // Cleared before the reply is looked at, so the screen can order again whatever the
            // outcome. The comparison protects a newer order: if order 4 went out from another
            // screen while 3 was pending, the reply to 3 leaves 4 waiting.
            if (waitingOrder_ == order->id) waitingOrder_ = 0;
            // Every pay type other than 17 takes the second handler, the channel SDK's included.
            if (order->paytype == kAlipay)
                onAlipayOrder(response, *order);
            else
                onWeChatOrder(response, *order);
        });
}

// ---- Alipay ----

void Pay::onAlipayOrder(const engine::HttpResponse& response, const Order& order) {
    if (!response.succeed) {
        failed(order);
        return;
    }
    if (response.responseCode != 200) {
        hideLoadingViews();
        failed(order);
        return;
    }
    const auto reply = decode(response);
    if (!reply) {
        hideLoadingViews();
        failed(order);
        return;
    }
    const bool panic = order.panic;
    const auto orderNum = field(*reply, "OrderNum");
    const double price = panic ? order.panicPrice : number(order.item.nPrice);
    // This branch stands before the result check: on desktop an order number alone is enough to
    // open the pay page. Flash sales go on to the trade request instead.
    if (!panic && PayPlatform::isDesktop()) {
        if (orderNum) webPay(price, *orderNum, kDesktopAlipay);
        return;
    }
    if (!reply->succeeded()) {
        hideLoadingViews();
        failed(order);
        tip(reply->message());
        return;
    }
    if (!panic && core::IsPGChannel()) return;
    if (!orderNum) {
        failed(order);
        return;
    }
    const auto rmb = panic ? PayQuery::twoDecimals(order.panicPrice)
                           : PayQuery::twoDecimals(core::Value(order.item.nPrice.value_or("")));
    const std::int64_t gold = panic ? order.panicGold : wholeNumber(order.item.nGold);
    // The caller holds the order only by reference, and its owner, the callback of the first
    // request, goes away after this reply. The copy gives the second request an order of its own.
    // For a list item the "0.00" is a mere fallback, as execute already put the same price text
    // through the same conversion.
    sendAlipayTrade(std::make_shared<Order>(order), *orderNum, rmb.value_or("0.00"), price, gold);
}

void Pay::sendAlipayTrade(const OrderPtr& order, const std::string& orderNum,
                          const std::string& rmb, double price, std::int64_t gold) {
    // Encoded once here and added with addEncoded for both fields, so that it is not escaped a
    // second time.
    const std::string goods = core::encodeUrl(kGoodsName);
    PayQuery query;
    query.add("OrderID", orderNum)
        .addEncoded("subject", goods)
        .addEncoded("body", goods)
        .add("total_fee", rmb);
    // The payment-success handler reads these globals, so they are set before the request that
    // leads to the payment. The amount is read back from the two-decimal text and thus equals the
    // sum sent to the server.
    core::PayState& state = core::PayState::get();
    state.currencyAmount = core::Value(rmb).toNumber().value_or(0);
    state.paymentType = "alipay";
    get(apiRoot() + "action=alipaymaketrade&" + query.text(),
        [this, order, price, gold](const engine::HttpResponse& response) {
            onAlipayTrade(response, *order, price, gold);
        });
}

void Pay::onAlipayTrade(const engine::HttpResponse& response, const Order& order, double price,
                        std::int64_t gold) {
    const auto reply = secondReply(response);
    if (!reply) {
        failed(order);
        return;
    }
    // Here the message is not a notice for the user but the order text that the Alipay call needs.
    const std::string orderText = reply->message();
    bridge::help& help = bridge::help::getInstance();
    if (PayPlatform::isAndroid()) {
        // The cast drops the fraction, so a price of 12.50 is handed over as 12; the amount with
        // its decimals went to the server as total_fee.
        help.start_alipay(orderText, static_cast<std::int64_t>(price), gold);
    } else if (PayPlatform::isIOS()) {
        // iOS gets the order text URL-decoded, whereas Android gets it just as the server sent it.
        help.alipayPay({{"orderInfo", PayQuery::urlDecode(orderText)}});
    }
}

// ---- WeChat and the other channels ----

void Pay::onWeChatOrder(const engine::HttpResponse& response, const Order& order) {
    if (!response.succeed) {
        failed(order);
        return;
    }
    if (response.responseCode != 200) {
        hideLoadingViews();
        failed(order);
        tip(kCheckNetwork);
        return;
    }
    const auto reply = decode(response);
    if (!reply) {
        hideLoadingViews();
        failed(order);
        return;
    }
    const bool panic = order.panic;
    const auto orderNum = field(*reply, "OrderNum");
    const double price = panic ? order.panicPrice : number(order.item.nPrice);
    if (!panic) {
        // A free claim: item type 10 at price 0. Although number() also gives 0 for a missing
        // price, execute sends no order without one, so 0 here is a real zero. The test precedes
        // the platform branches so that no pay page opens for nothing to pay.
        if (order.currencyType.toNumber() == 10.0 && price == 0) {
            if (orderNum)
                hub::DataTransWeb::getInstance().receiveMonthCard(*orderNum, order.paytype);
            return;
        }
        if (PayPlatform::isDesktop()) {
            if (orderNum)
                webPay(price, *orderNum,
                       order.paytype == kWeChat ? kDesktopWeChat : kDesktopAlipay);
            // The order still carries the general code, so it is mapped again for the pay page: 29
            // becomes 58 and anything else 2.
            hideLoadingViews();
            return;
        }
        if (core::IsPGChannel()) {
            if (orderNum)
                hub::DataTransWeb::getInstance().H5ChargeReq(order.paytype, *orderNum, price,
                                                             order.item.ProID);
            return;
        }
    }
    if (PayPlatform::isChannelSdk()) {
        if (!orderNum) {
            failed(order);
            return;
        }
        // The SDK's first argument is the item type for a list purchase but the pay type for a
        // flash sale, which has no item type in its order.
        const core::Value first = panic ? core::Value(order.panicType) : order.currencyType;
        const std::int64_t gold = panic ? order.panicGold : wholeNumber(order.item.nGold);
        bridge::help::getInstance().paySdk_more(first.toNumber().value_or(0), 0, *orderNum, price,
                                                gold, core::UserInfo::getInstance().getUserID(),
                                                kGoodsName);
        return;
    }
    if (!reply->succeeded()) {
        hideLoadingViews();
        failed(order);
        tip(reply->message());
        return;
    }
    if (!orderNum) {
        failed(order);
        return;
    }
    // A flash sale is requested under game id 0. For a list item it is the order's own id, say 2
    // in the Tarn edition, unless the partner build puts its fixed id in its place.
    std::int64_t wxGameId = panic ? 0 : order.gameid;
    if (!panic && PayPlatform::isPartner()) wxGameId = kPartnerGameId;
    const auto rmb = PayQuery::twoDecimals(price);
    sendWeChatRequest(std::make_shared<Order>(order), *orderNum, rmb.value_or("0.00"), wxGameId);
}

void Pay::sendWeChatRequest(const OrderPtr& order, const std::string& orderNum,
                            const std::string& rmb, std::int64_t gameId) {
    const std::string game = std::to_string(gameId);
    // The buyer comes from the order and not from the current logon, so both signed requests of
    // one purchase name the same account.
    const std::string user = std::to_string(order->userid);
    const auto [unionId, siteId] = PayPlatform::channel();
    const std::string sign = core::SignedApiRequest::signValues(
        {game, orderNum, rmb, user}, core::SignedApiRequest::signingKey());
    PayQuery query;
    query.add("gameid", game)
        .add("ordernum", orderNum)
        .add("rmb", rmb)
        .add("userid", user)
        .add("sign", sign)
        .add("unionid", unionId)
        .add("siteid", siteId);
    core::PayState& state = core::PayState::get();
    state.currencyAmount = core::Value(rmb).toNumber().value_or(0);
    state.paymentType = "weixin";
    get(apiRoot() + "action=wxpayrequestnew&" + query.text(),
        [this, order](const engine::HttpResponse& response) { onWeChatRequest(response, *order); });
}

void Pay::onWeChatRequest(const engine::HttpResponse& response, const Order& order) {
    const auto reply = secondReply(response);
    if (!reply) {
        failed(order);
        return;
    }
    if (!reply->succeeded()) {
        failed(order);
        tip(reply->message());
        return;
    }
    bridge::help& help = bridge::help::getInstance();
    if (PayPlatform::isAndroid()) {
        // Android takes these values by position, so their order must match the bridge method,
        // while iOS below looks them up by key. A field absent from the reply is passed as an
        // empty text on both.
        help.WxPay_android(text(*reply, "partnerid"), text(*reply, "prepayid"),
                           text(*reply, "package"), text(*reply, "noncestr"),
                           text(*reply, "timestamp"), text(*reply, "sign"));
    } else if (PayPlatform::isIOS()) {
        host::BridgeDict dict;
        for (const char* name :
             {"partnerid", "prepayid", "timestamp", "noncestr", "package", "sign"})
            dict[name] = text(*reply, name);
        help.WxPay_IOS(dict);
    }
}

}  // namespace common
