/*
 * Sells the month card: it fetches the offers, shows the first one, and takes the player through
 * payment or the price-cutting screen. Entering the stage sends the signed request, whose XML
 * reply goes through parseOffers and onOffers into chargeData. The price in force is shared
 * through UserInfo's curMonthCardPrice, where a negative value means none is known, and it
 * overrides the offer's own sale price both on screen and at purchase. onBuy checks identity,
 * offer and price in that order before it opens the payment chooser. While a card is running,
 * showExpiry replaces the buying buttons with the days left.
 */
#include "rewards/month/redBag_month.h"

#include <cmath>
#include <cstdio>

#include "bridge/help.h"
#include "common/Pay.h"
#include "common/RewardsUi.h"
#include "common/redBag_verifyID.h"
#include "core/App.h"
#include "core/Clock.h"
#include "core/GlobalFunChannel.h"
#include "core/GlobalFunTime.h"
#include "core/PayState.h"
#include "core/SignedApiRequest.h"
#include "core/UserInfo.h"
#include "core/common_tip_pay.h"
#include "core/customWidget.h"
#include "core/sendMyHttpReq.h"
#include "engine/ActionInterval.h"
#include "hub/DataTrans.h"
#include "hub/DataTransWeb.h"
#include "rewards/RewardsOffers.h"
#include "rewards/month/redBag_share_kanjia.h"

namespace rewards {
namespace {

// What the running App keeps for the dialog: where the offers are asked
// for and who opens the activity dialog (this subsystem's own).
struct MonthCardSettings {
    // When empty, requestOffers uses the default form of the HTTP call, which takes no root.
    std::string root;
    std::function<engine::NodePtr(int)> activityOpener = offers::redBag_activity;
};

MonthCardSettings& settings() { return core::App::get().lazy<MonthCardSettings>(); }
std::string& root() { return settings().root; }

// Accepts only a complete, finite number that is not negative. "12.5" gives 12.5, while "", "12x",
// "-1" and "inf" give nothing, so parseOffers can skip the entry.
std::optional<double> number(const char* text) {
    if (!text || !*text) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (*end != '\0' || !std::isfinite(value) || value < 0) return std::nullopt;
    return value;
}

// A price as the boxes write it: whole yuan without a point.
std::string priceText(double price) {
    char text[32];
    if (std::floor(price) == price)
        std::snprintf(text, sizeof text, "%.0f", price);
    else
        std::snprintf(text, sizeof text, "%.2f", price);
    std::string out = text;
    // Strips closing zeros, and the point if nothing is left behind it. 12.5 is printed as "12.50"
    // and becomes "12.5"; 9.999 is rounded to "10.00" and becomes "10", keeping the zero before
    // the point.
    while (out.find('.') != std::string::npos && (out.back() == '0' || out.back() == '.')) {
        const bool point = out.back() == '.';
        out.pop_back();
        if (point) break;
    }
    return out;
}

core::UserInfo& user() { return core::UserInfo::getInstance(); }

}  // namespace

common::ChargeItem MonthCardOffer::charge() const {
    common::ChargeItem item;
    item.nPrice = priceText(nPrice);
    item.nGold = "0";
    item.describe = "游戏服务";
    item.id = mcId;
    // Reads the leading decimal digits of the id, so "12" gives 12 and an id that starts with a
    // letter gives 0.
    item.ProID = static_cast<int64_t>(std::strtoll(mcId.c_str(), nullptr, 10));
    return item;
}

void redBag_month::setRoot(std::string value) { root() = std::move(value); }

// Returns a reference, so a caller can replace the opener for the running App; onKanjia does
// nothing on Windows if it is empty.
std::function<engine::NodePtr(int)>& redBag_month::activityOpener() {
    return settings().activityOpener;
}

void redBag_month::onCreate() {
    loading_ = core::Loading::create();
    addChild(loading_, 100);
    // The expiry widgets start hidden and showExpiry at the end of onCreate may show them again,
    // so it has to come after this loop.
    for (const char* hidden : {"left_days", "Image_vipleft", "Image_day"})
        common::RewardsUi::setVisible(Image_bg, hidden, false);
    auto* self = this;
    if (auto close = common::RewardsUi::widget(Image_bg, "btn_close"))
        core::onCustomTouch(*close, [self](engine::ui::Widget&) {
            // Removal may drop the last owner while the button's handler is still running; this
            // pointer keeps the dialog alive until the handler returns.
            auto keep = self->shared_from_this();
            self->removeFromParent();
        });
    if (auto buy = common::RewardsUi::widget(Image_bg, "btn_buy"))
        core::onCustomTouch(*buy, [self](engine::ui::Widget&) { self->onBuy(); });
    if (auto kanjia = common::RewardsUi::widget(Image_bg, "btn_kanjia"))
        core::onCustomTouch(*kanjia, [self](engine::ui::Widget&) { self->onKanjia(); });
    showExpiry();
}

void redBag_month::onEnter() {
    CXUiViewBase::onEnter();
    requestOffers();
    hub::DataTransWeb::getInstance().redBagFirstGetReq();
    show();
}

void redBag_month::show() {
    setVisible(true);
    if (!Image_bg) return;
    // Pops up from nothing to 1.25 times its size in 0.15 seconds, then settles at normal size in
    // 0.1.
    Image_bg->setScale(0);
    Image_bg->runAction(engine::Sequence::create(engine::ScaleTo::create(0.15, 1.25),
                                                 engine::ScaleTo::create(0.1, 1)));
}

void redBag_month::requestOffers() {
    const auto [unionId, siteId] = core::SignedApiRequest::splitChannel(core::getAppChannel());
    bridge::help& help = bridge::help::getInstance();
    core::SignedApiRequest request;
    request.set("userid", core::Value(static_cast<double>(user().getUserID())))
        .set("gameid", core::Value(static_cast<double>(gameid)))
        .set("unionid", core::Value(unionId))
        .set("siteid", core::Value(siteId))
        .set("version", core::Value(help.getVersionName().toText()))
        .set("guid", core::Value(help.getModelID()))
        .set("type", core::Value(1.0));
    // Signing follows the last set call, so a new parameter belongs above this line.
    request.sign();
    // The reply may arrive after the dialog was closed; the weak pointer then yields null and the
    // reply is dropped.
    engine::NodeWeak weak = weak_from_this();
    auto onReply = [weak](const core::WebApiReply& reply) {
        auto self = std::dynamic_pointer_cast<redBag_month>(weak.lock());
        if (self) self->onOffers(parseOffers(reply.xml()));
    };
    if (root().empty())
        core::sendMyHttpReq(kAction, request, "POST", onReply, "xml");
    else
        core::sendMyHttpReqTo(root(), kAction, request, "POST", onReply, "xml");
}

std::vector<MonthCardOffer> redBag_month::parseOffers(pugi::xml_node document) {
    std::vector<MonthCardOffer> offers;
    pugi::xml_node top = document;
    // Accepts either a whole document or its root element; for a document, the first element child
    // is taken, which passes over a declaration or comment.
    if (top.type() == pugi::node_document)
        top = top.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
    // The offers sit in the root's second child, and each entry carries its values as attributes
    // of its own first child. A missing level gives a null node, whose loop runs zero times, so a
    // short reply yields an empty list.
    pugi::xml_node list = top.first_child().next_sibling();
    for (pugi::xml_node entry : list.children()) {
        pugi::xml_node fields = entry.first_child();
        if (!fields) continue;
        const auto price = number(fields.attribute("price").as_string());
        const auto discount = number(fields.attribute("discount").as_string());
        const auto days = number(fields.attribute("days").as_string());
        const std::string id = fields.attribute("mcId").as_string();
        // A missing attribute reads as empty text, so an entry without a price, discount, day
        // count or id is skipped whole.
        if (!price || !discount || !days || id.empty()) continue;
        // The discount is a factor on the list price: 30 at 0.8 sells for 24. A fractional day
        // count loses its fraction.
        offers.push_back({id, fields.attribute("mcName").as_string(), static_cast<int64_t>(*days),
                          *price, *discount * *price, *discount});
    }
    return offers;
}

void redBag_month::onOffers(std::vector<MonthCardOffer> offers) {
    chargeData = std::move(offers);
    if (chargeData.empty()) return;
    // Only the unset value -1 is replaced, so a price already reported for this player survives a
    // new offer list.
    if (user().curMonthCardPrice == -1) user().curMonthCardPrice = chargeData.front().nPrice;
    refreshData();
}

void redBag_month::refreshData() {
    if (!chargeData.empty()) {
        const MonthCardOffer& offer = chargeData.front();
        // The list price is shown in whole yuan, and the saving below is taken from this rounded
        // figure. With a list price of 30.5 and a current price of 24, the labels show 30 and a
        // saving of 6.
        const double listPrice = std::floor(offer.oldPrice);
        common::RewardsUi::setText(common::RewardsUi::find(Image_bg, "lbl_days"),
                                   std::to_string(offer.days));
        common::RewardsUi::setText(common::RewardsUi::find(Image_bg, "lbl_old_price"),
                                   priceText(listPrice));
        common::RewardsUi::setText(common::RewardsUi::find(Image_bg, "lbl_now_price"),
                                   priceText(offer.nPrice));
        // A known current price overwrites the sale price set just above; if it is negative, the
        // offer's price stays and no saving is written.
        const double current = user().curMonthCardPrice;
        if (current >= 0) {
            common::RewardsUi::setText(common::RewardsUi::find(Image_bg, "lbl_now_price"),
                                       priceText(current));
            common::RewardsUi::setText(common::RewardsUi::find(Image_bg, "Text_Has_Cut_Down"),
                                       "已减免" + priceText(listPrice - current) + "元");
        }
    }
    showExpiry();
}

void redBag_month::showExpiry() {
    const std::string& expiry = user().redBag_monthCardTime;
    if (expiry.empty()) return;
    const long long left = core::DateToTime(expiry) - core::Clock::current().nowSeconds();
    // A card that has run out leaves the buying buttons as they are.
    if (left < 0) return;
    for (const char* button : {"btn_buy", "btn_kanjia"})
        common::RewardsUi::setVisible(Image_bg, button, false);
    for (const char* shown : {"left_days", "Image_vipleft", "Image_day"})
        common::RewardsUi::setVisible(Image_bg, shown, true);
    // Rounds up to whole days: 1 second or 86400 seconds left both give 1, 86401 gives 2, and
    // exactly 0 gives 0.
    common::RewardsUi::setText(common::RewardsUi::find(Image_bg, "left_days"),
                               std::to_string((left + 86399) / 86400));
}

// Reads the first offer without a check, so chargeData must not be empty. The charge takes its
// price from nPrice, which onBuy has brought up to date by then.
void redBag_month::execute(int payType) {
    paytype = payType;
    loading_->setText(kBusy);
    loading_->show();
    common::Pay::getInstance().execute(shared_from_this(), chargeData.front().charge(),
                                       core::Value("10"), core::Value(gameid),
                                       core::Value(payType));
}

void redBag_month::onBuy() {
    // Players who must verify their identity get the form and no purchase; they have to press buy
    // again afterwards.
    if (user().IsNeedRealVertify == 1 && !user().hasIdentified) {
        // One form however often the button is pressed.
        if (!getChildByName(kVerifyName)) {
            auto form = core::CXUiViewBase::create<common::redBag_verifyID>();
            form->setName(kVerifyName);
            addChild(form, 50);
        }
        return;
    }
    // With no offer loaded, the press asks for the list again and shows the network tip, and the
    // purchase is not resumed by itself.
    if (chargeData.empty()) {
        requestOffers();
        hub::DataTrans::getInstance().onTip(kNetworkTip, 1);
        return;
    }
    // The card sells at the current price: what the bargain left of it once
    // the server has reported one, else the offer's own sale price.
    MonthCardOffer& offer = chargeData.front();
    // offer is a reference, so this write changes chargeData itself, where execute and
    // payWithVouchers read the price later.
    if (user().curMonthCardPrice >= 0) offer.nPrice = user().curMonthCardPrice;
    // A price of 0 needs no choice of payment and goes straight on with the same pay type as
    // "wxpay".
    if (offer.nPrice == 0) return execute(29);
    // The name set below marks an open chooser, so repeated presses do not stack a second one.
    if (getChildByName("tipPay")) return;
    auto chooser = core::common_tip_pay::create();
    chooser->setName("tipPay");
    chooser->setTextTip("");
    if (core::IsPGChannel() || bridge::help::getInstance().getU8LogonType().toText() == "u8logon")
        chooser->onlyShowQuanAndWxPay();
    auto* self = this;
    chooser->setCallBack([self](const std::string& channel) { self->onPayChoice(channel); });
    addChild(chooser, 60);
}

// Maps the chooser's channel name to a pay type; a name not listed here does nothing.
void redBag_month::onPayChoice(const std::string& channel) {
    if (channel == "alipay") return execute(17);
    if (channel == "wxpay") return execute(29);
    if (channel == "quanpay") payWithVouchers();
}

void redBag_month::payWithVouchers() {
    if (chargeData.empty()) return;
    // A copy is taken so that the confirmation charges the price the player was shown, even if a
    // new offer list arrives while the question is open.
    const MonthCardOffer offer = chargeData.front();
    const double price = offer.nPrice;
    // Vouchers are held in hundredths: compared in whole hundredths.
    const int64_t priceCents = static_cast<int64_t>(std::llround(price * 100));
    if (user().redBag_bond < priceCents) {
        hub::DataTrans::getInstance().onTip(kNoVouchers, 1);
        return;
    }
    engine::NodeWeak weak = weak_from_this();
    hub::DataTrans::getInstance().onTip(
        "您确定使用" + priceText(price) + "话费券购买该月卡？", 2, [weak, offer, price] {
            auto self = std::dynamic_pointer_cast<redBag_month>(weak.lock());
            if (!self) return true;
            // The shared payment record is filled before the request goes out, so it already
            // describes this purchase when the answer arrives.
            core::PayState& pay = core::PayState::get();
            pay.bGiftPay = false;
            pay.nGiftType = 10;
            pay.paymentType = "red_bag_quan";
            pay.currencyAmount = price;
            pay.nGetGold = 0;
            self->loading_->setText(kBusy);
            self->loading_->show();
            hub::DataTransWeb::getInstance().redBagChargeReq(core::Value(4), core::Value(price),
                                                             core::Value(offer.charge().ProID));
            return true;
        });
}

void redBag_month::onKanjia() {
    // Picks one of three routes: the activity dialog on Windows, a direct WeChat share while
    // either check state is 1, and the share view otherwise.
    if (common::RewardsUi::onWindows()) {
        if (getChildByName("activity")) return;
        if (auto& open = activityOpener()) {
            // The opener gets 3 when isHighSpreader is 0 and 1 for other values; it may return
            // null, in which case nothing is added.
            if (auto dialog = open(user().isHighSpreader == 0 ? 3 : 1)) {
                dialog->setName("activity");
                addChild(dialog, 50);
            }
        }
        return;
    }
    bridge::help& help = bridge::help::getInstance();
    if (help.isPGInCheck() == 1 || core::getU8CheckState() == 1) {
        if (help.CheckIsWXAppInstalled().toNumber() == 1.0)
            hub::DataTransWeb::getInstance().GetWXShare(0);
        else
            hub::DataTrans::getInstance().onTip(kNoWeChat, 1);
        return;
    }
    if (getChildByName("redBag_share_kanjia_view")) return;
    auto share = core::CXUiViewBase::create<redBag_share_kanjia>();
    share->setName("redBag_share_kanjia_view");
    // The panel is hidden while the share view is open, and the callback below is what brings it
    // back, so that view has to call it when it closes.
    if (Image_bg) Image_bg->setVisible(false);
    engine::NodeWeak weak = weak_from_this();
    share->setCallBack([weak] {
        auto self = std::dynamic_pointer_cast<redBag_month>(weak.lock());
        if (self && self->Image_bg) self->Image_bg->setVisible(true);
    });
    addChild(share, 40);
}

}  // namespace rewards
