// The first-charge gift pager, the charge-gift offer and the red-envelope
// shop on the booted client: what each shows, and which purchase path a tap
// takes under the real-name flags.
#include <gtest/gtest.h>

#include "client.pb.h"
#include "common/Pay.h"
#include "common/redBag_verifyID.h"
#include "core/ManualClock.h"
#include "core/PayState.h"
#include "core/TipPay.h"
#include "core/UserInfo.h"
#include "core/common_tip_pay.h"
#include "engine/Director.h"
#include "engine/MainThreadQueue.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "hall/PlazaNeighbours.h"
#include "shop/mjhall_firstGift.h"
#include "shop/redBag_chargeGift.h"
#include "shop/redBag_shop.h"
#include "tests/shop/ShopFixture.h"
#include "tests/support/HttpWait.h"
#include "tests/support/Snapshot.h"
#include "tests/support/Touch.h"

namespace shop {
namespace {

// An empty describe or id is not assigned, so an entry made with three arguments keeps those two
// fields as ChargeItem's constructor left them. Type, price and gold are passed as text, the form
// the charge list holds them in.
common::ChargeItem record(const std::string& type, const std::string& price,
                          const std::string& gold, const std::string& describe = "",
                          const std::string& id = "") {
    common::ChargeItem item;
    item.nItemType = type;
    item.nPrice = price;
    item.nGold = gold;
    if (!describe.empty()) item.describe = describe;
    if (!id.empty()) item.id = id;
    return item;
}

// A null node and a node that is not a Text both give "<no text>", because the cast yields null
// for either. A missing label thus fails a comparison with a readable value instead of crashing
// the test.
std::string textOf(const engine::NodePtr& node) {
    auto text = std::dynamic_pointer_cast<engine::ui::Text>(node);
    return text ? text->getString() : "<no text>";
}

// Looks at direct children only and returns the first of the wanted type, or null. The gate test
// uses it to find the real-name dialog by its type, without depending on a node name.
template <class T>
std::shared_ptr<T> childOf(const engine::NodePtr& parent) {
    for (const auto& child : parent->getChildren())
        if (auto found = std::dynamic_pointer_cast<T>(child)) return found;
    return nullptr;
}

// Sends a touch to the middle of the node instead of calling its handler. A failed ASSERT in a
// helper leaves only the helper, so the calling test runs on after a null node and its later
// checks fail too.
void tapNode(const engine::NodePtr& node) {
    ASSERT_NE(node, nullptr);
    testkit::tapAt(testkit::worldCentre(*node));
}

engine::NodePtr runningScene() { return engine::Director::getInstance().getRunningScene(); }

class GiftScreensTest : public ShopFixture {
  protected:
    // The order matters: the base fixture comes first, then the boot, then the user ID on the
    // booted client. The canned order reply is an accepted one (Result 10000 with an order
    // number), so a purchase gets past its first request and the tests can look at what was sent.
    void SetUp() override {
        ShopFixture::SetUp();
        bootOn("android");
        cipherBodies();
        core::UserInfo::getInstance().setUserID(kUser);
        replyJson("payrequestnew", R"({"Result":10000,"OrderNum":"A1"})");
    }
    // Adds the screen to the running scene and lets half a second pass, so that tests look at it
    // after it has entered. The same pointer comes back, which lets a test create and open a
    // screen in one expression.
    template <class T>
    std::shared_ptr<T> open(std::shared_ptr<T> screen) {
        runningScene()->addChild(screen);
        advance(0.5);
        return screen;
    }
    // Needs an open channel chooser: the buy button must have been tapped and some time advanced
    // before. The chooser is looked up under the name "tipPay" on the screen that opened it, and
    // the channel is the name of a button on its background.
    void choose(const engine::NodePtr& owner, const char* channel) {
        auto chooser =
            std::dynamic_pointer_cast<core::PayChannelChooser>(owner->getChildByName("tipPay"));
        ASSERT_NE(chooser, nullptr);
        tapNode(chooser->Image_bg->getChildByName(channel));
        advance(0.3);
    }
    // The orders of the payment service. A test that expects `atLeast`
    // orders waits until that many reached the server (the request leaves
    // on the HTTP worker after the tap), then until every reply is handled.
    std::vector<Seen> orders(size_t atLeast = 0) {
        // The result of this wait is dropped on purpose: if too few orders arrive, the caller's
        // own check of the size reports it. With atLeast at 0 the wait is skipped, since an order
        // that must not exist cannot be waited for.
        if (atLeast > 0) {
            (void)testkit::runUntil([&] { return seen("payrequestnew").size() >= atLeast; },
                                    "the payment order to reach the server");
        }
        settle(seen().size());
        return seen("payrequestnew");
    }
};

// ---- first-charge gift pager ----

class FirstGiftTest : public GiftScreensTest {
  protected:
    // Sets up four tiers priced 1, 6, 30 and 98 with 10000 to 40000 gold. The level counts the
    // tiers already bought, so level 2 means that tiers 1 and 2 are done. The describe text has
    // nine parts; for the first tier it is "a;b;c;d;e;1;7;2;20", where the sixth part runs 1, 2,
    // 3, 1 over the tiers and the last one is the tier number times 20.
    void withTiers(int level) {
        core::UserInfo::getInstance().levelOfFirstPay = level;
        auto& list = common::Pay::getInstance().chargeData[200000];
        // The list belongs to the shared Pay instance and is edited through a reference, so it is
        // emptied first; otherwise the four tiers would be added to whatever it already holds.
        list.clear();
        const char* prices[] = {"1", "6", "30", "98"};
        for (int i = 0; i < 4; ++i)
            list.push_back(record(
                "200000", prices[i], std::to_string((i + 1) * 10000),
                "a;b;c;d;e;" + std::to_string(i % 3 + 1) + ";7;2;" + std::to_string((i + 1) * 20)));
    }
    // Tiers count from 1 here, as page() and currentPageIndex do. The label is the one that tells
    // the player which tier has to be bought first; it is hidden on tiers that are not locked.
    engine::NodePtr tip(const std::shared_ptr<mjhall_firstGift>& pager, int tier) {
        return pager->page(tier)->findChildByName("Text_tip");
    }
};

// With nothing bought the pager opens on page 1, where there is no earlier page and so no left
// arrow. Swiping is off, which leaves the arrows as the way to turn pages in these tests.
TEST_F(FirstGiftTest, LevelZeroOpensOnTheFirstTierAndLocksTheOthers) {
    withTiers(0);
    auto pager = open(mjhall_firstGift::create());
    EXPECT_EQ(pager->maxItemCount, 4);
    EXPECT_EQ(pager->currentPageIndex, 1);
    EXPECT_TRUE(pager->btn_buy->isTouchEnabled());
    EXPECT_FALSE(pager->btn_left->isVisible());
    EXPECT_TRUE(pager->btn_right->isVisible());
    EXPECT_FALSE(pager->pageView->isTouchEnabled());
    EXPECT_EQ(textOf(pager->btn_buy->getChildByName("Text_buy")), "1元抢购");
    EXPECT_FALSE(tip(pager, 1)->isVisible());
    for (int tier = 2; tier <= 4; ++tier) EXPECT_TRUE(tip(pager, tier)->isVisible()) << tier;
    // The hint of a locked tier names two prices: that of the tier before it, which unlocks it,
    // and its own. For tier 2 these are 1 and 6.
    EXPECT_EQ(textOf(tip(pager, 2)), "先充值1元才可解锁6元抢购");
    const auto card = pager->page(1);
    // The card mixes two sources. The coin count is the entry's gold, while the day count 7, the
    // ticket count 2 and the old price 20 are the last three parts of the describe text; the sixth
    // part, 1, goes with the membership name checked below.
    EXPECT_EQ(textOf(card->findChildByName("Image_coin")->getChildByName("Text_count")), "x10000");
    EXPECT_EQ(textOf(card->findChildByName("Image_diamond")->getChildByName("Text_font")),
              "红钻会员");
    EXPECT_EQ(textOf(card->findChildByName("Image_diamond")->getChildByName("Text_count")), "x7天");
    EXPECT_EQ(textOf(card->findChildByName("Image_ticket")->getChildByName("Text_count")), "x2张");
    EXPECT_EQ(textOf(card->findChildByName("Text_yuanjia")), "20元");
    EXPECT_EQ(textOf(card->findChildByName("Text_msg")), "只需1元即可获得，每人仅有1次机会");
    testkit::snapshot(*runningScene(), "shop_first_gift_level0");
    // This reads the result of the latest snapshot, so it has to follow the snapshot it belongs
    // to.
    EXPECT_EQ(testkit::placeholdersOfLastSnapshot(), std::vector<std::string>{});
}

// Covers the three states of a tier at level 2: page 3 can be bought, page 2 is already bought and
// page 4 is still locked. The buy button takes touches only on page 3.
TEST_F(FirstGiftTest, LevelTwoShowsTheThirdTierAndDimsTheBoughtOnes) {
    withTiers(2);
    auto pager = open(mjhall_firstGift::create());
    EXPECT_EQ(pager->currentPageIndex, 3);
    EXPECT_TRUE(pager->btn_buy->isTouchEnabled());
    EXPECT_EQ(textOf(tip(pager, 4)), "先充值30元才可解锁98元抢购");
    EXPECT_FALSE(tip(pager, 3)->isVisible());
    tapNode(pager->btn_left);
    // Each page turn gets 0.6 seconds to finish before the index is read or the next arrow is
    // tapped.
    advance(0.6);
    EXPECT_EQ(pager->currentPageIndex, 2);
    // A bought tier turns the button off in two ways, for touches and in its look, and both are
    // checked because they are separate states of the widget.
    EXPECT_FALSE(pager->btn_buy->isTouchEnabled());
    EXPECT_FALSE(pager->btn_buy->isBright());
    // Two taps with a pause between them lead from page 2 over 3 to 4. On the last page the right
    // arrow is gone, and the button stays off because tier 3 has not been bought.
    tapNode(pager->btn_right);
    advance(0.6);
    tapNode(pager->btn_right);
    advance(0.6);
    EXPECT_EQ(pager->currentPageIndex, 4);
    EXPECT_FALSE(pager->btn_right->isVisible());
    EXPECT_FALSE(pager->btn_buy->isTouchEnabled());
    testkit::snapshot(*runningScene(), "shop_first_gift_last_page");
    EXPECT_EQ(testkit::placeholdersOfLastSnapshot(), std::vector<std::string>{});
}

// At level 1 the pager opens on tier 2, so the gold remembered for the purchase is 2 * 10000 =
// 20000. The WeChat button turns into PayType 29 in the order, and the pager stays in the scene
// after the order has gone out.
TEST_F(FirstGiftTest, BuyingPaysTheCurrentTierAsAGiftThroughTheChosenChannel) {
    withTiers(1);
    auto pager = open(mjhall_firstGift::create());
    tapNode(pager->btn_buy);
    advance(0.3);
    choose(pager, "btn_wxpay");
    const auto sent = orders(1);
    // Stops the test before sent[0] is read from an empty vector.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("itemtype"), "200000");
    EXPECT_EQ(sent[0].field("PayType"), "29");
    EXPECT_EQ(core::PayState::get().nGetGold, 20000);
    EXPECT_EQ(pager->getParent(), runningScene().get());
}

// An absent tier list makes the pager ask the server for the list and close itself. The prepared
// reply is empty as well, so the reload brings no tiers either.
TEST_F(FirstGiftTest, WithoutTiersItReloadsTheListAndClosesRunningItsCallbackOnce) {
    common::Pay::getInstance().chargeData.erase(200000);
    reply("getpayitemnew", {200, itemsReply({}), "text/xml"});
    int closed = 0;
    auto pager = mjhall_firstGift::create();
    // The callback has to be in place before the pager opens, because it closes by itself during
    // the time that open() and the next line let pass.
    pager->setCloseCallBack([&] { ++closed; });
    open(pager);
    advance(0.5);
    EXPECT_EQ(closed, 1);
    // The test's own shared pointer keeps the pager alive after it has left the scene, so its
    // parent can still be asked for.
    EXPECT_EQ(pager->getParent(), nullptr);
    EXPECT_TRUE(settle(1));
    EXPECT_EQ(seen("getpayitemnew").size(), 1u);
    // The log may hold other lines too, so it is searched for one that contains the pager's
    // constant instead of being compared as a whole.
    bool logged = false;
    for (const auto& line : logLines())
        logged = logged || line.find(mjhall_firstGift::kNoTiersLog) != std::string::npos;
    EXPECT_TRUE(logged);
}

// Goes through the hall's function slots, the way the hall reaches the pager, and not through the
// class. Raising the level from 0 to 1 stands for a finished first purchase; the refresh then has
// to move the open pager from page 1 to page 2.
TEST_F(FirstGiftTest, TheHallsRefreshScrollsAnOpenPagerToTheNextTier) {
    withTiers(0);
    auto& hall = hall::PlazaNeighbours::get();
    // Both slots are checked before use, so an unfilled one ends the test here and is not called.
    ASSERT_TRUE(hall.mjhall_firstGift && hall.mjhall_firstGift_updatePageView);
    auto pager = hall.mjhall_firstGift({});
    pager->setName("mjhall_firstGift");
    open(pager);
    core::UserInfo::getInstance().levelOfFirstPay = 1;
    hall.mjhall_firstGift_updatePageView(pager);
    advance(0.6);
    // The slot hands the pager back as a general node, so it is cast to its own type before the
    // page index can be read.
    EXPECT_EQ(std::dynamic_pointer_cast<mjhall_firstGift>(pager)->currentPageIndex, 2);
}

// ---- the purchase gates, per path ----

enum class Outcome { Verify, Chooser, Order, Confirm, Exchange };

// One row of the gate table: the three real-name values, the path to take and the single outcome
// expected. The name becomes part of the test name, so it must be unique and made of letters,
// digits or underscores.
struct GateCase {
    std::string name;
    int inPurchase;
    int need;
    bool identified;
    // The text before the dash picks the screen. The part after it picks the channel button in the
    // offer, or the tab in the shop.
    std::string path;  // offer-money, offer-vouchers, shop-beans, shop-vouchers
    Outcome expected;
};

std::string gateName(const testing::TestParamInfo<GateCase>& info) { return info.param.name; }
// GoogleTest finds this function through the type's namespace and uses it in messages; without it
// a failing row would be printed as raw bytes.
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class PurchaseGateTest : public GiftScreensTest, public testing::WithParamInterface<GateCase> {};

// Performs the same purchase on one of four paths and then looks for three signs: a real-name
// dialog, a confirmation tip and a payment order. All three are compared in each row, so a path
// that shows the dialog and still sends an order fails too.
TEST_P(PurchaseGateTest, TheRealNameFlagsDecideWhatATapOpens) {
    const GateCase& c = GetParam();
    auto& user = core::UserInfo::getInstance();
    user.IsInPurchaseNeedRealVertify = c.inPurchase;
    user.IsNeedRealVertify = c.need;
    user.hasIdentified = c.identified;
    // Far more than the 600 that a 6 yuan item takes, so the voucher rows are decided by the
    // real-name flags and not by a lack of vouchers.
    user.redBag_bond = 100000;
    common::Pay& pay = common::Pay::getInstance();
    pay.chargeData[4] = {record("4", "6", "100", "60;30;2000;7;15")};
    pay.chargeData[7] = {record("7", "6", "300")};
    engine::NodePtr screen;
    // rfind with start position 0 matches only at the beginning, which makes this a prefix test.
    if (c.path.rfind("offer", 0) == 0) {
        auto offer = open(redBag_chargeGift::create());
        screen = offer;
        tapNode(offer->Image_bg2->getChildByName("btn_buy"));
        advance(0.3);
        // When the real-name dialog has opened there is no chooser to tap, and choose() would
        // report a failure, so the channel is chosen only without the dialog.
        if (childOf<common::redBag_verifyID>(offer) == nullptr)
            choose(offer, c.path == "offer-money" ? "btn_wxpay" : "btn_quan");
    } else {
        auto shop = redBag_shop::create();
        open(shop);
        screen = shop;
        // The tab is opened explicitly because the shop picks its first tab by the voucher
        // balance: with 100000 it would start on vouchers, also in the bean rows.
        shop->openTab(c.path == "shop-beans" ? redBag_shop::kBeans : redBag_shop::kVouchers);
        tapNode(shop->shop_items[0]->getChildByName("btn_item"));
        advance(0.3);
        // Beans are paid through the channel chooser, which is missing when the dialog came up
        // instead. Vouchers lead straight to a confirmation and use no chooser.
        if (c.path == "shop-beans" && shop->getChildByName("tipPay")) choose(shop, "btn_wxpay");
    }
    const bool verify = childOf<common::redBag_verifyID>(screen) != nullptr;
    // Mode 2 marks a tip that asks for a confirmation, in contrast to a plain message. The check
    // for an empty list comes first because back() on an empty vector is undefined.
    const bool confirm = !tips().requests().empty() && tips().requests().back().mode == 2;
    // Waits for an order only in rows that expect one; the other rows would sit through the whole
    // wait for nothing.
    const bool ordered = !orders(c.expected == Outcome::Order ? 1 : 0).empty();
    EXPECT_EQ(verify, c.expected == Outcome::Verify);
    // Both voucher outcomes appear as a mode 2 tip, so this check does not tell them apart; the
    // row's path does.
    EXPECT_EQ(confirm, c.expected == Outcome::Confirm || c.expected == Outcome::Exchange);
    EXPECT_EQ(ordered, c.expected == Outcome::Order);
}

// The rows show three rules. An identified player passes with both flags on, and the purchase flag
// alone blocks nothing. The need flag alone stops money purchases but lets vouchers through, and
// only both flags together stop vouchers as well.
INSTANTIATE_TEST_SUITE_P(
    Paths, PurchaseGateTest,
    testing::Values(
        GateCase{"OfferMoneyFree", 0, 0, false, "offer-money", Outcome::Order},
        GateCase{"OfferMoneyPurchaseGate", 1, 1, false, "offer-money", Outcome::Verify},
        GateCase{"OfferMoneyNeedOnly", 0, 1, false, "offer-money", Outcome::Verify},
        GateCase{"OfferMoneyIdentified", 1, 1, true, "offer-money", Outcome::Order},
        GateCase{"OfferMoneyPurchaseFlagOnly", 1, 0, false, "offer-money", Outcome::Order},
        GateCase{"OfferVouchersPurchaseGate", 1, 1, false, "offer-vouchers", Outcome::Verify},
        GateCase{"OfferVouchersNeedOnly", 0, 1, false, "offer-vouchers", Outcome::Confirm},
        GateCase{"ShopBeansFree", 0, 0, false, "shop-beans", Outcome::Order},
        GateCase{"ShopBeansPurchaseGate", 1, 1, false, "shop-beans", Outcome::Verify},
        GateCase{"ShopBeansNeedOnly", 0, 1, false, "shop-beans", Outcome::Verify},
        GateCase{"ShopBeansIdentified", 1, 1, true, "shop-beans", Outcome::Order},
        GateCase{"ShopVouchersPurchaseGate", 1, 1, false, "shop-vouchers", Outcome::Verify},
        GateCase{"ShopVouchersNeedOnly", 0, 1, false, "shop-vouchers", Outcome::Exchange}),
    gateName);

// ---- charge-gift offer ----

class ChargeGiftTest : public GiftScreensTest {};

// The entries are stored with 500, 100 and 300 gold, and opening the offer reorders the list
// inside Pay itself to 100, 300, 500. Other users of that list therefore see the new order too.
// The offer then shows the first entry, the one for 6 yuan.
TEST_F(ChargeGiftTest, SortsTheSharedListAndOffersTheNextGiftInLookTwo) {
    common::Pay& pay = common::Pay::getInstance();
    pay.chargeData[4] = {record("4", "12", "500", "1;1;1;1;1"),
                         record("4", "6", "100", "60;30;2000;7;15"),
                         record("4", "30", "300", "3;3;3;3;3")};
    auto offer = open(redBag_chargeGift::create());
    ASSERT_EQ(pay.chargeData[4].size(), 3u);
    EXPECT_EQ(*pay.chargeData[4][0].nGold, "100");
    EXPECT_EQ(*pay.chargeData[4][1].nGold, "300");
    EXPECT_EQ(*pay.chargeData[4][2].nGold, "500");
    EXPECT_TRUE(offer->Image_bg2->isVisible());
    EXPECT_FALSE(offer->Image_bg->isVisible());
    // The three amounts are the first three parts of "60;30;2000;7;15", not the entry's gold of
    // 100.
    EXPECT_EQ(textOf(offer->Image_bg2->getChildByName("lbl_gold")), "金豆x60");
    EXPECT_EQ(textOf(offer->Image_bg2->getChildByName("lbl_donate_gold")), "金豆x30");
    EXPECT_EQ(textOf(offer->Image_bg2->getChildByName("lbl_donate_coin")), "金币x2000");
    EXPECT_EQ(textOf(offer->Image_bg2->getChildByName("lbl_price")), "6");
    EXPECT_FLOAT_EQ(offer->Image_bg->getChildByName("lbl_price")->getScale(), 1.0f);
    testkit::snapshot(*runningScene(), "shop_charge_gift_look2");

    tapNode(offer->Image_bg2->getChildByName("btn_buy"));
    advance(0.3);
    auto chooser = std::dynamic_pointer_cast<core::TipPay>(offer->getChildByName("tipPay"));
    ASSERT_NE(chooser, nullptr);
    // The 6 in the hint is the price of the gift. The 300 beans are not the entry's own gold,
    // which is 100.
    EXPECT_EQ(chooser->Text_Tip->getString(), "提示：充值获得6枚Brimo，自动换成300金豆");
    choose(offer, "btn_wxpay");
    const auto sent = orders(1);
    ASSERT_EQ(sent.size(), 1u);
    // The order carries 15, the last part of the describe text, and not the list key 4 under which
    // the gift is stored.
    EXPECT_EQ(sent[0].field("itemtype"), "15");
    EXPECT_TRUE(offer->loading->isVisible());
}

// At 12 yuan the price label is drawn at 0.8 of its size, while the 6 yuan gift in the test before
// left it at 1. The label sits in the first look, which this entry opens.
TEST_F(ChargeGiftTest, AGiftOfTenYuanOrMoreShrinksTheFirstLooksPrice) {
    common::Pay::getInstance().chargeData[4] = {record("4", "12", "100", "1;2;3;4;5")};
    auto offer = open(redBag_chargeGift::create());
    EXPECT_TRUE(offer->Image_bg->isVisible());
    EXPECT_EQ(textOf(offer->Image_bg->getChildByName("lbl_gold")), "1");
    EXPECT_FLOAT_EQ(offer->Image_bg->getChildByName("lbl_price")->getScale(), 0.8f);
    testkit::snapshot(*runningScene(), "shop_charge_gift_look1");
}

// The balance counts hundredths of a yuan, so a price of 6 needs 600. Exactly 600 is accepted and
// 599 is refused, which pins the comparison to "at least".
TEST_F(ChargeGiftTest, VouchersAreEnoughFromTheExactPriceOn) {
    common::Pay::getInstance().chargeData[4] = {record("4", "6", "100", "60;30;2000;7;15")};
    for (const auto& [bond, enough] :
         std::vector<std::pair<int, bool>>{{600, true}, {599, false}}) {
        SCOPED_TRACE(bond);
        core::UserInfo::getInstance().redBag_bond = bond;
        auto offer = open(redBag_chargeGift::create());
        tapNode(offer->Image_bg2->getChildByName("btn_buy"));
        advance(0.3);
        // Tips from the first round are still in the list during the second, so the test counts
        // how many this choice adds.
        const size_t before = tips().requests().size();
        choose(offer, "btn_quan");
        ASSERT_EQ(tips().requests().size(), before + 1);
        const auto& tip = tips().requests().back();
        if (enough) {
            EXPECT_EQ(tip.text, "您确定使用6话费券购买该礼包？");
            EXPECT_EQ(tip.mode, 2);
            // Runs the tip's confirm action directly. Only now is the purchase under way: the gift
            // flag and the payment type are set and the loading overlay shows.
            EXPECT_TRUE(tip.onOk());
            EXPECT_TRUE(core::PayState::get().bGiftPay);
            EXPECT_EQ(core::PayState::get().paymentType, "red_bag_quan");
            EXPECT_TRUE(offer->loading->isVisible());
        } else {
            EXPECT_EQ(tip.text, "抱歉，话费券不足");
        }
        // Takes this round's offer off the scene, so that the next round's taps do not meet two
        // offers on top of each other.
        offer->removeFromParent();
    }
}

TEST_F(ChargeGiftTest, TheBadgeShowsUntilTheNineteenthOfJune2018) {
    auto clock = std::make_unique<core::ManualClock>();
    // The application takes over the clock in the next line and the unique pointer becomes empty,
    // so this raw pointer is kept to set the time later. It does not own the clock.
    core::ManualClock* manual = clock.get();
    app().add<core::Clock>(std::move(clock));
    common::Pay::getInstance().chargeData[4] = {record("4", "6", "100", "60;30;2000;7;15")};
    for (const auto& [day, shown] : std::vector<std::pair<int, bool>>{{19, true}, {20, false}}) {
        // The date must be set before create(), because the badge is checked on a fresh offer that
        // never enters the scene. Noon of the 19th still shows it, noon of the 20th does not.
        manual->setLocalNow({2018, 6, day, 12, 0, 0});
        auto offer = redBag_chargeGift::create();
        EXPECT_EQ(offer->Image_bg2->getChildByName("tp_xiaozong")->isVisible(), shown) << day;
    }
}

// Closing takes the offer off the scene at once, with no time advanced, and sends exactly one
// request for the state. The shared pointer keeps the offer readable after its removal.
TEST_F(ChargeGiftTest, LeavingAsksForTheFirstGiftStateAgain) {
    replyJson("synredpackage", R"({"Result":10000})");
    auto offer = open(redBag_chargeGift::create());
    tapNode(offer->Image_bg->getChildByName("btn_close"));
    EXPECT_EQ(offer->getParent(), nullptr);
    EXPECT_TRUE(settle(1));
    EXPECT_EQ(seen("synredpackage").size(), 1u);
}

// ---- red-envelope shop ----

class RedBagShopTest : public GiftScreensTest {
  protected:
    // Four entries, all at 50 beans per yuan: 6 gives 300 and 98 gives 4900. Fewer entries than
    // cells, which lets the tests look at what the shop does with the rest.
    void fourBeans() {
        common::Pay::getInstance().chargeData[7] = {
            record("7", "6", "300"), record("7", "10", "500"), record("7", "30", "1500"),
            record("7", "98", "4900")};
    }
    // Positions count from 1, as in buyAt(), while shop_items counts from 0; hence the
    // subtraction.
    engine::NodePtr cellPart(const std::shared_ptr<redBag_shop>& shop, int position,
                             const char* name) {
        return shop->shop_items[position - 1]->findChildByName(name);
    }
};

// 601 opens the voucher tab and 600 still opens the beans, so the balance has to be above six
// yuan. The gift offer differs here: there an exact 600 is enough to pay.
TEST_F(RedBagShopTest, MoreThanSixYuanOfVouchersOpensTheVoucherTabFirst) {
    fourBeans();
    for (const auto& [bond, tab] : std::vector<std::pair<int, int>>{{601, redBag_shop::kVouchers},
                                                                    {600, redBag_shop::kBeans}}) {
        core::UserInfo::getInstance().redBag_bond = bond;
        auto shop = open(redBag_shop::create());
        EXPECT_EQ(shop->currency_type, tab) << bond;
        shop->removeFromParent();
    }
}

TEST_F(RedBagShopTest, TheVoucherTabShowsTheRateBadgeAndBeansPerYuan) {
    fourBeans();
    core::UserInfo::getInstance().bond2diamond_rate = 60;
    // Above 600, so the shop starts on the voucher tab and no tab has to be opened by hand.
    core::UserInfo::getInstance().redBag_bond = 5000;
    auto shop = open(redBag_shop::create());
    ASSERT_EQ(shop->currency_type, redBag_shop::kVouchers);
    // A rate of 60 against the list's 50 beans per yuan is 10 more, or 20 percent. In the same way
    // 6 yuan gives 6 * 60 = 360 beans here, where the list entry says 300.
    EXPECT_EQ(textOf(cellPart(shop, 1, "Text_Value")), "20%");
    EXPECT_TRUE(cellPart(shop, 1, "image_jiaobiao")->isVisible());
    EXPECT_EQ(textOf(cellPart(shop, 1, "rmb_value")), "6");
    EXPECT_EQ(textOf(cellPart(shop, 1, "bean_value")), "360");
    // Cells beyond the list keep their zero values and do nothing.
    EXPECT_TRUE(shop->shop_items[4]->isVisible());
    EXPECT_EQ(textOf(cellPart(shop, 5, "rmb_value")), "0元");
    testkit::snapshot(*runningScene(), "shop_red_bag_vouchers");
    EXPECT_EQ(testkit::placeholdersOfLastSnapshot(), std::vector<std::string>{});
    tapNode(cellPart(shop, 5, "btn_item"));
    EXPECT_TRUE(tips().requests().empty());

    // The same cells are used for both tabs, so a change of tab has to undo what the other one
    // did: the badge goes away, the price gets its unit back, and cells 5 and 6 are hidden instead
    // of left at zero.
    shop->openTab(redBag_shop::kBeans);
    EXPECT_FALSE(cellPart(shop, 1, "image_jiaobiao")->isVisible());
    EXPECT_EQ(textOf(cellPart(shop, 1, "rmb_value")), "6元");
    EXPECT_FALSE(shop->shop_items[4]->isVisible());
    EXPECT_FALSE(shop->shop_items[5]->isVisible());
    testkit::snapshot(*runningScene(), "shop_red_bag_beans");
    EXPECT_EQ(testkit::placeholdersOfLastSnapshot(), std::vector<std::string>{});
}

TEST_F(RedBagShopTest, AnExchangeIsConfirmedAndSentOnceOrRefusedForLackOfVouchers) {
    common::Pay::getInstance().chargeData[7] = {record("7", "10", "500")};
    auto& user = core::UserInfo::getInstance();
    // Exactly the 1000 that a 10 yuan exchange costs, so the first attempt sits right on the
    // limit.
    user.redBag_bond = 1000;
    auto shop = open(redBag_shop::create());
    shop->openTab(redBag_shop::kVouchers);
    const size_t sendsBefore = sentRecords().size();
    // Both calls come before any confirmation, so two tips for the same exchange are open at the
    // same time.
    shop->buyAt(1);
    shop->buyAt(1);
    ASSERT_EQ(tips().requests().size(), 2u);
    EXPECT_EQ(tips().requests()[0].text, "您确定使用10话费券转换500金豆？");
    EXPECT_TRUE(tips().requests()[0].onOk());
    EXPECT_TRUE(tips().requests()[1].onOk());
    // Two confirmations of one exchange spend the vouchers once.
    ASSERT_EQ(sentRecords().size(), sendsBefore + 1);
    EXPECT_EQ(core::PayState::get().paymentType, "red_bag_quan");

    // One hundredth of a yuan short of the 1000 needed, which brings the refusal instead of a
    // confirmation.
    user.redBag_bond = 999;
    // Lets the loading delay of the confirmed exchange run out before the next attempt.
    advance(core::Loading::kDelaySeconds + 0.1);
    shop->buyAt(1);
    EXPECT_EQ(tips().requests().back().text, "您的话费券不足10,无法转换！");
}

// With the agreement unticked, a bean purchase ends in a tip and a visible pointer to the tick
// box, and no order leaves. The bean tab is opened after the box is cleared and before the
// purchase, so the refusal concerns that tab.
TEST_F(RedBagShopTest, TheAgreementBlocksBeanPurchasesAndShowsTheHint) {
    fourBeans();
    auto shop = open(redBag_shop::create());
    shop->bSelect = false;
    shop->openTab(redBag_shop::kBeans);
    shop->buyAt(1);
    EXPECT_EQ(tips().requests().back().text, "请选中充值提示约定");
    EXPECT_TRUE(shop->Image_bg->getChildByName("guideAni")->isVisible());
    EXPECT_TRUE(orders().empty());
}

TEST_F(RedBagShopTest, AnEmptyListIsReloadedAndTheAppStoreTabFillsOnlyWhileChosen) {
    common::Pay::getInstance().chargeData.clear();
    reply("getpayitemnew", {200,
                            itemsReply({{{"itemType", "7"}, {"amount", "6"}, {"getjb", "300"}},
                                        {{"itemType", "7"}, {"amount", "12"}, {"getjb", "600"}}}),
                            "text/xml"});
    auto shop = open(redBag_shop::create());
    ASSERT_TRUE(settle(1));
    // settle() speaks for the requests, and the list is a result of handling the reply, so the
    // test also waits until Pay really holds list 7 before it reads the cells.
    ASSERT_TRUE(testkit::runUntil([] { return common::Pay::getInstance().list(7) != nullptr; },
                                  "the reloaded list"));
    ASSERT_NE(common::Pay::getInstance().list(7), nullptr) << "awaited the reloaded list";
    EXPECT_EQ(common::Pay::getInstance().list(7)->at(0).ProID, 2);
    EXPECT_EQ(shop->currency_type, redBag_shop::kBeans);
    EXPECT_EQ(textOf(cellPart(shop, 2, "rmb_value")), "12元");
    EXPECT_FALSE(shop->shop_items[2]->isVisible());
    // The store list's reply (three items) comes after the player chose
    // another tab: the bean cells stay.
    reply("getpayitemnew",
          {200,
           itemsReply({{{"itemType", "7"}, {"amount", "1"}, {"getjb", "50"}, {"id", "p1"}},
                       {{"itemType", "7"}, {"amount", "2"}, {"getjb", "90"}, {"id", "p2"}},
                       {{"itemType", "7"}, {"amount", "3"}, {"getjb", "99"}, {"id", "p3"}}}),
           "text/xml"});
    // Opening the store tab asks for its list, and the player is back on the beans before the
    // reply is handled. The late reply has to fill PGChargeData without redrawing the cells: cell
    // 1 keeps its 6 yuan and cell 3 stays hidden, although the store list has three items.
    shop->openTab(redBag_shop::kAppStore);
    shop->openTab(redBag_shop::kBeans);
    ASSERT_TRUE(settle(2));
    EXPECT_TRUE(testkit::runUntil([&] { return !shop->PGChargeData.empty(); }, "the store list"));
    EXPECT_EQ(textOf(cellPart(shop, 1, "rmb_value")), "6元");
    EXPECT_FALSE(shop->shop_items[2]->isVisible());
    // Now the stored list may be drawn, so the third cell shows 3 yuan.
    shop->openTab(redBag_shop::kAppStore);
    EXPECT_EQ(textOf(cellPart(shop, 3, "rmb_value")), "3元");
    shop->buyAt(3);
    const auto store = bridgeCallsNamed("executeAppleStorePay");
    // Accepts no store call as well as one; what it rules out is a second call from a single
    // purchase.
    EXPECT_LE(store.size(), 1u);
}

}  // namespace
}  // namespace shop
