/*
 * Offers the player one charge gift and takes its payment in money or vouchers. refreshData sorts
 * the shared list, picks the gift by nChargeGiftCount and leaves it in curShopItem and
 * chargeConfigData, which the later steps read. A purchase runs from buy through the TipPay
 * chooser to onChannel, which places a money order or hands over to payWithVouchers. The chooser
 * and the voucher confirmation answer later, so their callbacks hold the offer weakly.
 */
#include "shop/redBag_chargeGift.h"

#include <algorithm>

#include "common/Pay.h"
#include "common/PayPlatform.h"
#include "common/redBag_verifyID.h"
#include "core/Clock.h"
#include "core/GlobalFunChannel.h"
#include "core/PayState.h"
#include "core/TipPay.h"
#include "core/UserInfo.h"
#include "core/customWidget.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ui/Text.h"
#include "hub/DataTrans.h"
#include "hub/DataTransWeb.h"
#include "shop/ShopText.h"

namespace shop {
namespace {

core::UserInfo& user() { return core::UserInfo::getInstance(); }

// A null look or an absent label is skipped, so a look may lack any of these labels.
void setLabel(const engine::NodePtr& look, const char* name, const std::string& text) {
    auto label = look ? look->getChildByName<engine::ui::Text>(name) : nullptr;
    if (label) label->setString(text);
}

}  // namespace

std::shared_ptr<redBag_chargeGift> redBag_chargeGift::create() {
    return core::CXUiViewBase::create<redBag_chargeGift>("");
}

void redBag_chargeGift::onCreate() {
    // Later methods use both looks without testing them, so a layout that lacks one is refused
    // here.
    if (!Image_bg || !Image_bg2)
        throw std::runtime_error("redBag_chargeGift: the layout lacks a look");
    bindLook(Image_bg);
    bindLook(Image_bg2);
    loading = core::Loading::create();
    // Order 100 puts the overlay above the payment chooser, which buy adds at 50.
    addChild(loading, 100);
    refreshData();
    setDatedBadge();
}

void redBag_chargeGift::bindLook(const engine::NodePtr& look) {
    core::onCustomTouch(look->getChildByName<engine::ui::Widget>("btn_close"),
                        [this](engine::ui::Widget&) { close(); });
    core::onCustomTouch(look->getChildByName<engine::ui::Widget>("btn_buy"),
                        [this](engine::ui::Widget&) { buy(); });
}

void redBag_chargeGift::refreshData() {
    // Look 1 is restored first, so each early return below leaves it as the one on view.
    Image_bg->setVisible(true);
    Image_bg2->setVisible(false);
    common::Pay& pay = common::Pay::getInstance();
    auto found = pay.chargeData.find(kItemType);
    if (found == pay.chargeData.end() || found->second.empty()) return;
    // The shared list stays sorted for every reader.
    std::stable_sort(found->second.begin(), found->second.end(),
                     [](const common::ChargeItem& a, const common::ChargeItem& b) {
                         // Gold text that is not a number ranks as 0. Gifts with equal gold keep
                         // their order, so the position computed below finds the same gift again
                         // while the list is unchanged.
                         return ShopText::number(a.nGold).value_or(0) <
                                ShopText::number(b.nGold).value_or(0);
                     });
    // A count of 2 gives position 3, read at index 2; a negative count is treated as 0 and gives
    // the first gift. Once the count reaches the size of the list there is no gift left:
    // curShopItem is emptied, and buy stops on that.
    const size_t position = static_cast<size_t>(std::max(0, user().nChargeGiftCount)) + 1;
    if (position > found->second.size()) {
        curShopItem.reset();
        return;
    }
    curShopItem = found->second[position - 1];
    chargeConfigData = ShopText::fields(curShopItem->describe);
    // Index 4 is the highest one read, hence at least five fields. A shorter description brings a
    // tip and a new request for the list, and buy refuses it by the same test.
    if (chargeConfigData.size() >= 5) {
        setLabel(Image_bg, "lbl_gold", chargeConfigData[0]);
        setLabel(Image_bg, "lbl_donate_gold", chargeConfigData[1]);
        setLabel(Image_bg, "lbl_donate_coin", chargeConfigData[2]);
        setLabel(Image_bg2, "lbl_gold", "金豆x" + chargeConfigData[0]);
        setLabel(Image_bg2, "lbl_donate_gold", "金豆x" + chargeConfigData[1]);
        setLabel(Image_bg2, "lbl_donate_coin", "金币x" + chargeConfigData[2]);
        if (core::Value(chargeConfigData[4]).toNumber() == 15.0) {
            Image_bg2->setVisible(true);
            Image_bg->setVisible(false);
        }
    } else {
        pay.getAmountInfo();
        hub::DataTrans::getInstance().onTip(kBrokenGiftTip, 1);
    }
    if (curShopItem->nPrice) {
        setLabel(Image_bg, "lbl_price", *curShopItem->nPrice);
        setLabel(Image_bg2, "lbl_price", *curShopItem->nPrice);
        // Longer prices are drawn smaller: a price of 6 keeps scale 1, while 12 gets 0.8. A price
        // that is not a number counts as 0 and keeps scale 1.
        if (auto price = Image_bg->getChildByName("lbl_price"))
            price->setScale(ShopText::number(curShopItem->nPrice).value_or(0) >= 10 ? 0.8f : 1.0f);
    }
}

// Month and day fill two digits each, so numeric order equals calendar order and a plain range
// test is enough. Both bounds count as inside.
bool redBag_chargeGift::badgeDate(int date) { return date >= 20180604 && date <= 20180619; }

void redBag_chargeGift::setDatedBadge() {
    auto badge = Image_bg2->getChildByName("tp_xiaozong");
    if (!badge) return;
    const core::Clock& clock = core::Clock::current();
    const core::LocalTime local = clock.toLocal(clock.nowSeconds());
    const bool dated = badgeDate(local.year * 10000 + local.month * 100 + local.day);
    badge->setVisible(dated);
    // The buy button moves only together with the badge; otherwise it keeps its place from the
    // layout.
    if (dated)
        if (auto buyButton = Image_bg2->getChildByName("btn_buy"))
            buyButton->setPosition({636, 55});
}

void redBag_chargeGift::onEnter() {
    CXUiViewBase::onEnter();
    show();
}

void redBag_chargeGift::onExit() {
    hub::DataTransWeb::getInstance().redBagFirstGetReq();
    CXUiViewBase::onExit();
}

// Grows from nothing to 1.25 in 0.15 s, then settles at 1 in 0.1 s.
void redBag_chargeGift::show() {
    setVisible(true);
    Image_bg->setScale(0);
    Image_bg->runAction(engine::Sequence::create(engine::ScaleTo::create(0.15, 1.25f),
                                                 engine::ScaleTo::create(0.1, 1.0f)));
}

// Flattens the panel to a line, then shrinks the line to a point. Removal is the last step of the
// sequence, so the offer stays in the scene for the 0.2 s this takes; close removes it at once.
void redBag_chargeGift::hide() {
    std::weak_ptr<engine::Node> self = shared_from_this();
    Image_bg->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1, 1.0f, 0.01f),
                                                 engine::ScaleTo::create(0.1, 0.01f, 0.01f),
                                                 engine::CallFunc::create([self] {
                                                     if (auto offer = self.lock())
                                                         offer->removeFromParent();
                                                 })));
}

void redBag_chargeGift::close() { removeFromParent(); }

// Asked before the chooser opens, so it holds back vouchers and money alike. needsVerification
// drops the first flag and is asked only for Alipay and WeChat pay. With
// IsInPurchaseNeedRealVertify 0, IsNeedRealVertify 1 and no identification, the chooser opens and
// vouchers go through, but a money channel leads to verification.
bool redBag_chargeGift::needsPurchaseVerification() const {
    return user().IsInPurchaseNeedRealVertify == 1 && user().IsNeedRealVertify == 1 &&
           !user().hasIdentified;
}

bool redBag_chargeGift::needsVerification() const {
    return user().IsNeedRealVertify == 1 && !user().hasIdentified;
}

void redBag_chargeGift::openVerification() {
    addChild(core::CXUiViewBase::create<common::redBag_verifyID>());
}

void redBag_chargeGift::buy() {
    if (needsPurchaseVerification()) {
        openVerification();
        return;
    }
    common::Pay& pay = common::Pay::getInstance();
    const auto* gifts = pay.list(kItemType);
    if (!gifts || gifts->empty()) {
        pay.getAmountInfo();
        hub::DataTrans::getInstance().onTip(kNoListTip, 1);
        return;
    }
    // A gift that could not be read cannot be ordered: its order's item
    // type is missing.
    if (!curShopItem) return;
    if (chargeConfigData.size() < 5) {
        pay.getAmountInfo();
        hub::DataTrans::getInstance().onTip(kBrokenGiftTip, 1);
        return;
    }
    // The tip counts 50 for each unit of price, so a price of 6 announces 300.
    const double price = ShopText::number(curShopItem->nPrice).value_or(0);
    auto chooser = core::TipPay::create("tipPay");
    chooser->setName("tipPay");
    chooser->setTextTip("提示：充值获得" + curShopItem->nPrice.value_or("") + "枚Brimo，自动换成" +
                        ShopText::numberText(price * 50) + "金豆");
    if (core::IsPGChannel() || common::PayPlatform::isChannelSdk()) chooser->onlyShowQuanAndWxPay();
    std::weak_ptr<engine::Node> self = shared_from_this();
    chooser->setCallBack([self](const std::string& channel) {
        if (auto offer = std::dynamic_pointer_cast<redBag_chargeGift>(self.lock()))
            offer->onChannel(channel);
    });
    addChild(chooser, 50);
}

void redBag_chargeGift::onChannel(const std::string& channel) {
    if (!curShopItem) return;
    // Vouchers branch off before the verification test below, which applies to money only. A
    // channel that is none of the three does nothing.
    if (channel == core::PayChannelChooser::kQuanPay) {
        payWithVouchers();
        return;
    }
    if (channel != core::PayChannelChooser::kAlipay && channel != core::PayChannelChooser::kWxPay)
        return;
    if (needsVerification()) {
        openVerification();
        return;
    }
    paytype =
        channel == core::PayChannelChooser::kAlipay ? common::Pay::kAlipay : common::Pay::kWeChat;
    // Set before the order is placed. A fraction is cut off, and text that is not a number counts
    // as 0.
    core::PayState::get().nGetGold =
        static_cast<std::int64_t>(ShopText::number(curShopItem->nGold).value_or(0));
    common::Pay::getInstance().execute(shared_from_this(), *curShopItem,
                                       core::Value(ShopText::field(chargeConfigData, 5)),
                                       core::Value(gameid), core::Value(paytype));
    loading->show();
    loading->setText(kWaitText);
}

void redBag_chargeGift::payWithVouchers() {
    // For a price of 6.5 the test below asks for 650. Adding 0.5 before the cast rounds: 0.29 *
    // 100 falls just under 29 in a double and would otherwise be cut to 28.
    const double price = ShopText::number(curShopItem->nPrice).value_or(0);
    // Vouchers are counted in hundredths of a yuan: compared in whole cents.
    if (user().redBag_bond < static_cast<std::int64_t>(price * 100 + 0.5)) {
        hub::DataTrans::getInstance().onTip(kNoVouchersTip, 1);
        return;
    }
    // Gift, price and action type travel with the callback as copies, because refreshData may
    // change the members, or the offer may go, before the player confirms. With the offer gone the
    // request is still sent and only the overlay is left out.
    const common::ChargeItem gift = *curShopItem;
    const std::string actionType = ShopText::field(chargeConfigData, 4);
    std::weak_ptr<engine::Node> self = shared_from_this();
    hub::DataTrans::getInstance().onTip(
        "您确定使用" + gift.nPrice.value_or("") + "话费券购买该礼包？", 2,
        [self, gift, price, actionType] {
            core::PayState& state = core::PayState::get();
            // PayState is shared between screens; redBag_shop sets this flag back to false before
            // its Apple purchases.
            state.bGiftPay = true;
            state.nGiftType = 4;
            state.paymentType = "red_bag_quan";
            state.currencyAmount = price;
            state.nGetGold = static_cast<std::int64_t>(ShopText::number(gift.nGold).value_or(0));
            if (auto offer = std::dynamic_pointer_cast<redBag_chargeGift>(self.lock())) {
                offer->loading->show();
                offer->loading->setText(kWaitText);
            }
            hub::DataTransWeb::getInstance().redBagChargeReq(core::Value(actionType),
                                                             core::Value(price));
            return true;
        });
}

}  // namespace shop
