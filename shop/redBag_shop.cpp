/*
 * Runs a shop with a fixed set of cells and three tabs: beans for money, beans for vouchers, and
 * the App Store list. onEnter opens a tab or loads the list first, and openTab records
 * currency_type and fills the cells. A tap carries the cell's position to buyAt, which follows
 * currency_type to exchange, an Apple purchase or buyBeans. The beans and voucher tabs read the
 * list shared through common::Pay, while the App Store tab has its own in PGChargeData. Replies
 * and dialog answers hold the shop weakly and are dropped once it is gone.
 */
#include "shop/redBag_shop.h"

#include "bridge/help.h"
#include "common/PayPlatform.h"
#include "common/redBag_verifyID.h"
#include "core/GlobalFunChannel.h"
#include "core/PayState.h"
#include "core/TipPay.h"
#include "core/UserInfo.h"
#include "core/customWidget.h"
#include "engine/HttpClient.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hub/DataTrans.h"
#include "hub/DataTransBuilders.h"
#include "shop/ShopText.h"

namespace shop {
namespace {

core::UserInfo& user() { return core::UserInfo::getInstance(); }
hub::DataTrans& hubTrans() { return hub::DataTrans::getInstance(); }

// Does nothing when the parent is null or the label is absent or no Text; fillCell relies on this
// when a cell has no badge.
void setLabel(const engine::NodePtr& parent, const char* name, const std::string& text) {
    auto label = parent ? parent->findChildByName(name) : nullptr;
    if (auto t = std::dynamic_pointer_cast<engine::ui::Text>(label)) t->setString(text);
}

// One of the three flags is enough. applyReviewReductions then tests the host flag once more on
// its own, for further cuts.
bool review() {
    return core::isStoreReview() || core::isChannelReview() || core::isHostReviewFlag();
}

// Whole cents of a price in yuan.
std::int64_t cents(double yuan) { return static_cast<std::int64_t>(yuan * 100 + 0.5); }

}  // namespace

std::shared_ptr<redBag_shop> redBag_shop::create() {
    return core::CXUiViewBase::create<redBag_shop>("");
}

void redBag_shop::onCreate() {
    // The other methods use Image_bg and the cells without testing them, so an incomplete layout
    // is refused here.
    if (!Image_bg) throw std::runtime_error("redBag_shop: the layout lacks Image_bg");
    for (int i = 0; i < kCells; ++i) {
        // The layout counts from 1: Button_1 lands in shop_items[0]. Positions elsewhere in this
        // class also count from 1, so access to an array subtracts 1.
        shop_items[i] = Image_bg->getChildByName("Button_" + std::to_string(i + 1));
        if (!shop_items[i]) throw std::runtime_error("redBag_shop: the layout lacks a cell");
    }
    if (auto coinTab = Image_bg->getChildByName("btn_jinbi")) coinTab->setVisible(false);
    if (auto service = Image_bg->getChildByName("kefuweixinhao")) service->setVisible(false);
    if (auto hint = Image_bg->getChildByName("guideAni")) hint->setVisible(false);
    applyReviewReductions();
    refreshFundInfo();
    // Zeros stand in until a list arrives. The call also gives each cell's button the tag that
    // bindCells later reads as its position.
    for (int position = 1; position <= kCells; ++position) fillCell(position, "0", "0");
    paytype = common::Pay::kWeChat;
    gameid = kGameId;
    bindAgreement();
    bindCells();
    for (int type : {kBeans, kVouchers, kAppStore})
        core::onCustomTouch(tabButton(type), [this, type](engine::ui::Widget&) { openTab(type); });
    core::onCustomTouch(Image_bg->getChildByName<engine::ui::Widget>("btn_close"),
                        [this](engine::ui::Widget&) { close(); });
    loading = core::Loading::create();
    // Order 100 keeps the overlay above the payment chooser, which is added at 50.
    addChild(loading, 100);
}

// A type other than beans or vouchers yields the App Store tab. The result may be null when the
// layout lacks the button, so callers test it before use.
std::shared_ptr<engine::ui::Button> redBag_shop::tabButton(int currencyType) const {
    const char* name = currencyType == kBeans      ? "btn_jindou"
                       : currencyType == kVouchers ? "btn_shuijing"
                                                   : "btn_appStore";
    return Image_bg->getChildByName<engine::ui::Button>(name);
}

// Works in two stages. Any review state hides the voucher box and both the voucher and App Store
// tabs; the host review flag then also hides the beans tab and the gold box.
void redBag_shop::applyReviewReductions() {
    auto beans = tabButton(kBeans);
    auto vouchers = tabButton(kVouchers);
    auto appStore = tabButton(kAppStore);
    auto voucherBox = Image_bg->getChildByName("TextredBagBg");
    if (review()) {
        if (voucherBox) voucherBox->setVisible(false);
        if (vouchers) vouchers->setVisible(false);
        if (appStore) appStore->setVisible(false);
        // The beans tab takes over the height of the hidden voucher tab, so no gap is left in its
        // place.
        if (beans && vouchers) beans->setPositionY(vouchers->getPositionY());
    } else {
        if (voucherBox) voucherBox->setVisible(true);
        if (vouchers) vouchers->setVisible(true);
        if (appStore) appStore->setVisible(core::IsPGChannel());
    }
    if (!core::isHostReviewFlag()) return;
    if (beans) beans->setVisible(false);
    auto goldBox = Image_bg->getChildByName("TextGoldBg");
    auto coinBox = Image_bg->getChildByName("TextCoinBg");
    if (goldBox) goldBox->setVisible(false);
    // The coin box moves into the place the hidden gold box leaves free.
    if (goldBox && coinBox) coinBox->setPosition(goldBox->getPosition());
    if (auto box = Image_bg->getChildByName("CheckBox_2")) setLabel(box, "Text", kReviewCoinText);
}

// bSelect mirrors the tick. buyBeans refuses to go on while it is false and shows guideAni as a
// pointer to the box; ticking the box hides that hint again.
void redBag_shop::bindAgreement() {
    auto box = Image_bg->getChildByName<engine::ui::CheckBox>("CheckBox_1");
    if (!box) return;
    box->addEventListener([this](engine::ui::CheckBox*, engine::ui::CheckBox::EventType type) {
        bSelect = type == engine::ui::CheckBox::EventType::SELECTED;
        if (bSelect)
            if (auto hint = Image_bg->getChildByName("guideAni")) hint->setVisible(false);
    });
    if (auto link = box->getChildByName<engine::ui::Widget>("Text")) {
        link->setTouchEnabled(true);
        core::onCustomTouch(
            link,
            [](engine::ui::Widget&) {
                common::PayPlatform::openInBrowser(common::PayPlatform::agreementPage());
            },
            false);
    }
}

void redBag_shop::bindCells() {
    for (int i = 0; i < kCells; ++i) {
        auto item = shop_items[i]->getChildByName<engine::ui::Widget>("btn_item");
        if (!item) continue;
        // Handles the raw touch events so that the button can shrink to 0.9 while pressed. A press
        // that ends in CANCELED restores the size and buys nothing.
        item->addTouchEventListener(
            [this](engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type) {
                using Type = engine::ui::Widget::TouchEventType;
                if (type == Type::BEGAN) sender->setScale(0.9f);
                if (type == Type::CANCELED) sender->setScale(1);
                if (type != Type::ENDED) return;
                sender->setScale(1);
                // The tag is the position fillCell wrote, so the handler needs no index of its
                // own.
                buyAt(static_cast<int>(sender->getTag()));
            });
    }
}

void redBag_shop::refreshFundInfo() {
    auto& u = user();
    setLabel(Image_bg->getChildByName("TextGoldBg"), "Text_Gold", std::to_string(u.redBag_diamond));
    setLabel(Image_bg->getChildByName("TextCoinBg"), "Text_Coin", std::to_string(u.redBag_coin));
    // Vouchers are held in hundredths: a redBag_bond of 650 is shown from 6.5.
    setLabel(Image_bg->getChildByName("TextredBagBg"), "Text_redBag",
             ShopText::numberText(static_cast<double>(u.redBag_bond) / 100));
}

// Under the host review flag the beans tab opens without asking for a list. Otherwise a list that
// is already loaded is used as it is, and an empty one goes through reload, whose reply opens the
// tab.
void redBag_shop::onEnter() {
    CXUiViewBase::onEnter();
    paytype = core::isStoreReview() ? common::Pay::kAppStore : common::Pay::kWeChat;
    if (core::isHostReviewFlag())
        openTab(kBeans);
    else if (!common::Pay::getInstance().chargeData.empty())
        openTab(defaultTab());
    else
        reload();
}

// Picks vouchers only for a balance above 600 hundredths: 600 still gives beans, 601 gives
// vouchers. A false default_, the PG channel or a channel review gives beans whatever the balance.
int redBag_shop::defaultTab() const {
    if (!default_) return kBeans;
    if (core::IsPGChannel() || core::isChannelReview()) return kBeans;
    return user().redBag_bond > 600 ? kVouchers : kBeans;
}

void redBag_shop::openTab(int currencyType) {
    for (int type : {kBeans, kVouchers, kAppStore})
        if (auto button = tabButton(type)) button->setHighlighted(type == currencyType);
    // Has to be set before the cells are filled, because fillCell reads it to choose between the
    // voucher and the money look.
    currency_type = currencyType;
    const common::Pay& pay = common::Pay::getInstance();
    if (currencyType == kBeans) {
        fillLikeBeans(pay.chargeData);
    } else if (currencyType == kVouchers) {
        // Vouchers buy from the same beans list. fillCell replaces the amount passed here with one
        // worked out from the exchange rate.
        if (const auto* records = pay.list(kBeans))
            for (size_t i = 0; i < records->size() && i < kCells; ++i)
                fillCell(static_cast<int>(i) + 1, (*records)[i].nPrice.value_or(""),
                         (*records)[i].nGold.value_or(""));
    } else if (!PGChargeData.empty()) {
        fillLikeBeans(PGChargeData);
    } else {
        // Until the reply arrives PGChargeData is empty, so buyAt finds no record for a tapped
        // cell and buys nothing. Once filled, the list is reused on later visits to the tab.
        requestAppStoreList();
    }
}

// Cells past the end of the list are hidden, and fillCell shows them again when a longer list
// comes. Data without a beans entry leaves the cells as they are.
void redBag_shop::fillLikeBeans(const common::Pay::ChargeData& data) {
    auto found = data.find(kBeans);
    if (found == data.end()) return;
    for (int position = 1; position <= kCells; ++position) {
        if (static_cast<size_t>(position) <= found->second.size()) {
            const common::ChargeItem& record = found->second[position - 1];
            fillCell(position, record.nPrice.value_or(""), record.nGold.value_or(""));
        } else {
            shop_items[position - 1]->setVisible(false);
        }
    }
}

void redBag_shop::fillCell(int position, const std::string& price, const std::string& amount) {
    const engine::NodePtr& cell = shop_items[position - 1];
    cell->setVisible(true);
    auto item = cell->getChildByName("btn_item");
    if (!item) return;
    item->setTag(position);
    setLabel(item, "rmb_value", price);
    setLabel(item, "bean_value", amount);
    auto icon = item->findChildByName("hongbao_icon");
    auto badge = item->findChildByName("image_jiaobiao");
    if (icon) icon->setVisible(false);
    if (badge) badge->setVisible(false);
    const double rate = user().bond2diamond_rate;
    // Shows how far the rate lies above 50: a rate of 60 gives (60 - 50) * 100 / 50 = 20, shown as
    // 20%.
    setLabel(badge, "Text_Value", ShopText::numberText((rate - 50) * 100 / 50) + "%");
    if (currency_type == kVouchers) {
        if (badge) badge->setVisible(true);
        if (icon) icon->setVisible(true);
        // Overwrites the amount set above: a rate of 60 and a price of 6 give 360. A price that is
        // not a number counts as 0.
        setLabel(item, "bean_value",
                 ShopText::numberText(rate * core::Value(price).toNumber().value_or(0)));
    } else {
        setLabel(item, "rmb_value", price + "元");
    }
    if (auto picture =
            std::dynamic_pointer_cast<engine::ui::ImageView>(item->findChildByName("jindou")))
        picture->loadTexture("jindou" + std::to_string(position) + ".png",
                             engine::ui::TextureResType::PLIST);
}

void redBag_shop::buyAt(int position) {
    // The host review flag blocks every kind of purchase here, even if a cell can still be tapped.
    if (position < 1 || position > kCells || core::isHostReviewFlag()) return;
    auto& u = user();
    // Stands ahead of the split by tab, so it covers the voucher exchange and the App Store as
    // well as beans.
    if (u.IsInPurchaseNeedRealVertify == 1 && u.IsNeedRealVertify == 1 && !u.hasIdentified) {
        addChild(core::CXUiViewBase::create<common::redBag_verifyID>());
        return;
    }
    if (currency_type == kVouchers) {
        exchange(position);
        return;
    }
    if (currency_type == kAppStore) {
        auto found = PGChargeData.find(kBeans);
        // The list may be missing or shorter than the row of cells; such a tap is ignored without
        // a tip.
        if (found == PGChargeData.end() || static_cast<size_t>(position) > found->second.size())
            return;
        const common::ChargeItem& record = found->second[position - 1];
        core::PayState::get().bGiftPay = false;  // no gift is sold here
        bridge::help::getInstance().executeAppleStorePay(
            ShopText::number(record.nPrice).value_or(0), kBeans, record.id.value_or(""), 3);
        return;
    }
    if (currency_type == kBeans) buyBeans(position);
}

// Tests the agreement, then the item, then the identity, and only then chooses a way to pay. A
// missing item also triggers reload, so that a later tap can succeed.
void redBag_shop::buyBeans(int position) {
    if (!bSelect) {
        hubTrans().onTip(kAgreementTip, 1);
        if (auto hint = Image_bg->getChildByName("guideAni")) hint->setVisible(true);
        return;
    }
    const common::ChargeItem* record =
        common::Pay::getInstance().item(kBeans, static_cast<size_t>(position));
    if (!record) {
        hubTrans().onTip(kNetworkTip, 1);
        reload();
        return;
    }
    auto& u = user();
    // Wider than the test in buyAt, because it leaves out IsInPurchaseNeedRealVertify. With that
    // flag 0 and IsNeedRealVertify 1, an unidentified player can still exchange vouchers but
    // cannot buy beans with money.
    if (u.IsNeedRealVertify == 1 && !u.hasIdentified) {
        addChild(core::CXUiViewBase::create<common::redBag_verifyID>());
        return;
    }
    // A copy, since the chooser answers later and onReload may by then have replaced the list that
    // record points into.
    curShopItem = *record;
    // Must come before the next test, which also accepts the PG channel and would send a store
    // review to WeChat pay instead of Apple.
    if (core::IsPGChannel() && core::isStoreReview()) {
        core::PayState::get().bGiftPay = false;  // no gift is sold here
        bridge::help::getInstance().executeAppleStorePay(
            ShopText::number(curShopItem.nPrice).value_or(0), kBeans, curShopItem.id.value_or(""),
            3);
        return;
    }
    if (core::IsPGChannel() || common::PayPlatform::isChannelSdk()) {
        payWith(common::Pay::kWeChat);
        return;
    }
    const double price = ShopText::number(curShopItem.nPrice).value_or(0);
    auto chooser = core::TipPay::create("tipPay");
    chooser->setName("tipPay");
    chooser->setTextTip("提示：充值获得" + curShopItem.nPrice.value_or("") + "枚Brimo，自动换成" +
                        ShopText::numberText(price * 50) + "金豆");
    chooser->onlyShowAlipayAndWxPay();
    std::weak_ptr<engine::Node> self = shared_from_this();
    // An answer other than these two channels starts no payment.
    chooser->setCallBack([self](const std::string& channel) {
        auto shop = std::dynamic_pointer_cast<redBag_shop>(self.lock());
        if (!shop) return;
        if (channel == core::PayChannelChooser::kAlipay) shop->payWith(common::Pay::kAlipay);
        if (channel == core::PayChannelChooser::kWxPay) shop->payWith(common::Pay::kWeChat);
    });
    addChild(chooser, 50);
}

// Orders whatever curShopItem holds, so buyBeans fills it before any path leads here. An empty
// currency_type is sent as beans.
void redBag_shop::payWith(int payType) {
    loading->show();
    loading->setText(kWaitText);
    common::Pay::getInstance().execute(shared_from_this(), curShopItem,
                                       core::Value(std::to_string(currency_type.value_or(kBeans))),
                                       core::Value(gameid), core::Value(payType));
}

void redBag_shop::exchange(int position) {
    const common::ChargeItem* record =
        common::Pay::getInstance().item(kBeans, static_cast<size_t>(position));
    // While an earlier exchange is still being waited for, a tap is ignored before a new question
    // appears.
    if (!record || exchanging_) return;
    const double price = ShopText::number(record->nPrice).value_or(0);
    const std::string p = ShopText::numberText(price);
    const int rate = user().bond2diamond_rate;
    // Compares in hundredths, as redBag_bond is kept: a price of 12.5 needs 1250.
    if (cents(price) > user().redBag_bond) {
        hubTrans().onTip("您的话费券不足" + p + ",无法转换！", 1);
        return;
    }
    std::weak_ptr<engine::Node> self = shared_from_this();
    hubTrans().onTip(
        "您确定使用" + p + "话费券转换" + ShopText::numberText(rate * price) + "金豆？", 2,
        [self, price] {
            // With the shop gone, a late confirmation sends nothing, because the guard against a
            // double exchange lives in the shop.
            auto shop = std::dynamic_pointer_cast<redBag_shop>(self.lock());
            // A second confirmation of the same exchange spends nothing more.
            if (!shop || shop->exchanging_) return true;
            shop->exchanging_ = true;
            // Lifts the guard after a fixed wait, as no reply is handled here; without it one
            // exchange would block those that follow while the shop is open.
            shop->scheduleOnce(
                [self](float) {
                    if (auto s = std::dynamic_pointer_cast<redBag_shop>(self.lock()))
                        s->exchanging_ = false;
                },
                core::Loading::kDelaySeconds, "exchange_wait");
            core::PayState& state = core::PayState::get();
            state.currencyAmount = price;
            state.paymentType = "red_bag_quan";
            hub::DataTransBuilders::get().onSend_ExchangeOtherFundReq(
                8, static_cast<std::int64_t>(price), 9);
            return true;
        });
}

void redBag_shop::fetch(const std::string& url,
                        std::function<void(redBag_shop&, const engine::HttpResponse&)> then) {
    engine::HttpRequest request;
    request.method = engine::HttpRequest::Method::Get;
    request.url = url;
    request.tag = "redBag_shop";
    std::weak_ptr<engine::Node> self = shared_from_this();
    // Passes on a reply only when the transfer succeeded with status 200 and the shop still
    // exists. Anything else ends silently and leaves the lists and cells as they were.
    request.onComplete = [self, then = std::move(then)](const engine::HttpResponse& response) {
        if (!response.succeed || response.responseCode != 200) return;
        if (auto shop = std::dynamic_pointer_cast<redBag_shop>(self.lock())) then(*shop, response);
    };
    engine::HttpClient::getInstance().send(std::move(request));
}

void redBag_shop::reload() {
    // Set again before the address is built, because the pay type is part of the query.
    paytype = core::isStoreReview() ? common::Pay::kAppStore : common::Pay::kWeChat;
    fetch(common::Pay::getInstance().itemsRoot() + "action=getpayitemnew&payType=" +
              std::to_string(paytype) + "&gameID=" + std::to_string(kGameId),
          [](redBag_shop& shop, const engine::HttpResponse& r) { shop.onReload(r); });
}

void redBag_shop::onReload(const engine::HttpResponse& response) {
    common::Pay::ChargeData data = common::Pay::readItems(response.body, kGameId);
    // A reply without items keeps the list every screen reads.
    if (data.empty()) return;
    // Pointers taken earlier from the old list must not be used after this line.
    common::Pay::getInstance().chargeData = std::move(data);
    openTab(defaultTab());
}

// The reply goes into PGChargeData, so the list shared with other screens is not touched.
void redBag_shop::requestAppStoreList() {
    fetch(common::Pay::getInstance().itemsRoot() +
              "action=getpayitemnew&payType=18&gameID=" + std::to_string(kGameId),
          [](redBag_shop& shop, const engine::HttpResponse& r) { shop.onAppStoreList(r); });
}

void redBag_shop::onAppStoreList(const engine::HttpResponse& response) {
    PGChargeData = common::Pay::readItems(response.body, kGameId);
    // The player may have changed tabs while the request ran. The list is then only stored, and
    // openTab shows it on the next visit.
    if (currency_type == kAppStore) fillLikeBeans(PGChargeData);
}

void redBag_shop::close() {
    // The callback runs while the shop is still in place. Removal comes last because it may
    // release the shop, after which no member may be touched.
    if (_callback) _callback();
    removeFromParent();
}

}  // namespace shop
