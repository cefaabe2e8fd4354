// Purchases through the payment service: the order, the channel branches
// on each platform and build, refusals and the real-name gate.
#include <gtest/gtest.h>

#include <chrono>

#include "bridge/HelpCallTable.h"
#include "bridge/UserCenterHooks.h"
#include "common/Pay.h"
#include "common/mjhall_loading.h"
#include "core/HostNamedCallbacks.h"
#include "core/ManualClock.h"
#include "core/PayState.h"
#include "core/UserInfo.h"
#include "engine/Crypto.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "tests/shop/ShopFixture.h"
#include "tests/support/CaseNames.h"
#include "tests/support/Checked.h"

namespace shop {
namespace {

using engine::crypto::md5Hex;

// An item for 60000 gold whose type and price can be chosen. ProID is not set, and orders made
// from it carry "0" in that place.
common::ChargeItem goldItem(const char* type = "0", const char* price = "6") {
    common::ChargeItem item;
    item.nPrice = price;
    item.nGold = "60000";
    item.nItemType = type;
    return item;
}

class PayExecuteTest : public ShopFixture {
  protected:
    // Created on first use, because adding the node needs the running scene that exists only after
    // the boot. Later calls return the same node, which matters where a purchase is tied to the
    // screen it came from.
    engine::NodePtr screen() {
        if (!screen_) {
            screen_ = engine::Node::create();
            engine::Director::getInstance().getRunningScene()->addChild(screen_);
        }
        return screen_;
    }
    // The parts are joined without separators in a fixed order: user, pay type, amount, product,
    // key. For user 10086, type 29, 6.00 and product 3 the hash covers "10086296.003" followed by
    // the key, so the amount must have its two decimals.
    std::string orderSign(const std::string& payType, const std::string& rmb,
                          const std::string& proId) {
        return md5Hex(std::to_string(kUser) + payType + rmb + proId + kSigningKey);
    }
    // Collects the tips in the order they were shown and checks on the way that each is a plain
    // message (mode 1) and not a question.
    std::vector<std::string> tipTexts() {
        std::vector<std::string> out;
        for (const auto& request : tips().requests()) {
            EXPECT_EQ(request.mode, 1);
            out.push_back(request.text);
        }
        return out;
    }
    engine::NodePtr screen_;
};

// Follows one purchase through two requests: the order returns the number A1, the WeChat request
// sends that number on, and the values of its reply go to the bridge. No pay type is passed, and
// the order goes out with 29.
TEST_F(PayExecuteTest, WeChatOnAndroidOrdersThenHandsThePrepayToTheBridge) {
    ASSERT_NO_FATAL_FAILURE(bootOn("android"));
    replyJson("payrequestnew", R"({"Result":10000,"Message":"","OrderNum":"A1"})");
    // Result comes as text here and as a number in the order's reply, and the client accepts both
    // forms.
    replyJson("wxpayrequestnew", R"({"Result":"10000","appid":"wx1","partnerid":"p1",
        "prepayid":"pp","timestamp":1234,"noncestr":"n","package":"Sign=WXPay","sign":"s"})");
    common::ChargeItem item = goldItem("200000");
    item.ProID = 3;

    common::Pay::getInstance().execute(screen(), item, "200000");

    auto loading = std::dynamic_pointer_cast<common::mjhall_loading>(
        screen()->getChildByName("mjhall_loading"));
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->isShown());
    EXPECT_EQ(loading->overlay()->getDelayTime(), 1);
    // Waits for two requests, because the WeChat request starts only after the order's reply has
    // been handled.
    ASSERT_TRUE(settle(2));

    const auto order = seen("payrequestnew");
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0].field("UserID"), "10086");
    EXPECT_EQ(order[0].field("PayType"), "29");
    EXPECT_EQ(order[0].field("Rmb"), "6.00");
    EXPECT_EQ(order[0].field("ProID"), "3");
    EXPECT_EQ(order[0].field("itemtype"), "200000");
    EXPECT_EQ(order[0].field("sign"), orderSign("29", "6.00", "3"));

    const auto wx = seen("wxpayrequestnew");
    ASSERT_EQ(wx.size(), 1u);
    EXPECT_EQ(wx[0].field("gameid"), "0");
    EXPECT_EQ(wx[0].field("ordernum"), "A1");
    EXPECT_EQ(wx[0].field("rmb"), "6.00");
    EXPECT_EQ(wx[0].field("userid"), "10086");
    EXPECT_EQ(wx[0].field("unionid"), "164");
    EXPECT_EQ(wx[0].field("siteid"), "7");
    // The hash covers gameid, ordernum, rmb and userid: "0", "A1", "6.00" and "10086", then the
    // key.
    EXPECT_EQ(wx[0].field("sign"), md5Hex(std::string("0A16.0010086") + kSigningKey));

    const auto pay = bridgeCallsNamed("payWx");
    ASSERT_EQ(pay.size(), 1u);
    // The bridge takes its values by position: partner, prepay ID, package, nonce, time stamp,
    // sign. The time stamp arrives as a number and is passed as text.
    EXPECT_EQ(pay[0].args, (host::BridgeArgs{"p1", "pp", "Sign=WXPay", "n", "1234", "s"}));

    const core::PayState& state = core::PayState::get();
    // Type 200000 is remembered as a gift type and also sets the gift flag, which the success
    // handling looks at later.
    EXPECT_EQ(state.nGiftType, 200000);
    EXPECT_TRUE(state.bGiftPay);
    EXPECT_EQ(state.paymentType, "weixin");
    EXPECT_EQ(state.currencyAmount, 6);
    EXPECT_TRUE(tips().requests().empty());

    // The overlay was given a delay of one second, so it is gone after 1.1 even though nothing
    // hides it here.
    advance(1.1);
    EXPECT_FALSE(loading->isShown());
}

// Pay type 17 takes the Alipay path. On Android the trade text goes to the bridge exactly as the
// server sent it, still percent-encoded.
TEST_F(PayExecuteTest, AlipayOnAndroidStartsTheTradeAndKeepsItsPayTypeForTheNextList) {
    ASSERT_NO_FATAL_FAILURE(bootOn("android"));
    replyJson("payrequestnew", R"({"Result":10000,"OrderNum":"A2"})");
    replyJson("alipaymaketrade", R"({"Message":"order%3Dtext"})");

    common::Pay::getInstance().execute(screen(), goldItem("200002"), "200002", {}, 17);
    ASSERT_TRUE(settle(2));

    const auto trade = seen("alipaymaketrade");
    ASSERT_EQ(trade.size(), 1u);
    EXPECT_EQ(trade[0].field("OrderID"), "A2");
    EXPECT_EQ(trade[0].field("subject"), "游戏服务");
    EXPECT_EQ(trade[0].field("body"), "游戏服务");
    EXPECT_EQ(trade[0].field("total_fee"), "6.00");
    const auto start = bridgeCallsNamed("start_alipay");
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0].args, (host::BridgeArgs{"order%3Dtext", 6, 60000}));
    EXPECT_EQ(core::PayState::get().paymentType, "alipay");
    // Type 200002 leaves the gift flag off, unlike 200000 in the test above.
    EXPECT_FALSE(core::PayState::get().bGiftPay);

    // Pay keeps the pay type of the last purchase, and the next list request sends it along.
    common::Pay::getInstance().getAmountInfo();
    ASSERT_TRUE(settle(3));
    EXPECT_EQ(testkit::last(seen("getpayitemnew")).field("payType"), "17");
}

// On iOS the trade text is decoded before it is passed on: %3D becomes = and %26 becomes &. The
// call carries a dictionary where Android uses positional values.
TEST_F(PayExecuteTest, AlipayOnIosPassesTheDecodedOrderText) {
    ASSERT_NO_FATAL_FAILURE(bootOn("iphone"));
    replyJson("payrequestnew", R"({"Result":10000,"OrderNum":"A3"})");
    replyJson("alipaymaketrade", R"({"Message":"a%3Db%26c"})");
    common::Pay::getInstance().execute(screen(), goldItem(), "0", {}, 17);
    ASSERT_TRUE(settle(2));
    const auto pay = bridgeCallsNamed("aliPayProduct");
    ASSERT_EQ(pay.size(), 1u);
    ASSERT_TRUE(pay[0].dict.has_value());
    EXPECT_EQ(pay[0].dict->at("orderInfo"), host::BridgeValue("a=b&c"));
}

// One pay type leads to two codes, one in the order and one on the pay page. They need not agree:
// type 0 orders with "0" but opens the page with 2.
struct DesktopCase {
    int payType;
    const char* orderPayType;
    int pageCode;
};

void PrintTo(const DesktopCase& c, std::ostream* os) { *os << "payType" << c.payType; }

class DesktopPayTest : public PayExecuteTest, public ::testing::WithParamInterface<DesktopCase> {};

TEST_P(DesktopPayTest, OrdersWithDesktopCodesAndOpensThePayPage) {
    ASSERT_NO_FATAL_FAILURE(bootOn("windows"));
    // Result 0 with an order number counts as accepted here, as 10000 does elsewhere.
    replyJson("payrequestnew", R"({"Result":0,"OrderNum":"D1"})");
    common::Pay::getInstance().execute(screen(), goldItem(), "0", 0, GetParam().payType);
    // Just one request is expected, because on the desktop the payment goes on in the browser and
    // no channel request follows.
    ASSERT_TRUE(settle(1));

    const Seen order = seen("payrequestnew").at(0);
    EXPECT_EQ(order.field("PayType"), GetParam().orderPayType);
    EXPECT_EQ(order.field("sign"), orderSign(GetParam().orderPayType, "6.00", "0"));
    EXPECT_TRUE(seen("wxpayrequestnew").empty());
    EXPECT_TRUE(seen("alipaymaketrade").empty());

    ASSERT_EQ(browser.size(), 1u);
    const std::string prefix = "https://pay-desk.test/do.aspx?action=submitpay&pm=";
    ASSERT_EQ(browser[0].rfind(prefix, 0), 0u);
    const std::string password = md5Hex(kLoginPass);
    const std::string code = std::to_string(GetParam().pageCode);
    // The page has its own signature: password hash, amount, order number, page code, user and
    // key, joined without separators. The password goes in as its MD5 hash, both here and in the
    // address.
    const std::string sign =
        md5Hex(password + "6.00D1" + code + std::to_string(kUser) + kSigningKey);
    // Only the part after the prefix is enciphered, so it is cut off and turned back into plain
    // text before the fields are compared.
    EXPECT_EQ(plain(browser[0].substr(prefix.size())),
              "userid=10086&password=" + password +
                  "&payamount=6.00&payorderid=D1&paytype=" + code + "&sign=" + sign);
}

INSTANTIATE_TEST_SUITE_P(Codes, DesktopPayTest,
                         ::testing::Values(DesktopCase{17, "2", 2}, DesktopCase{29, "58", 58},
                                           DesktopCase{0, "0", 2}),
                         testkit::IndexedName());

// A price of 0 changes the second step: after the order the card is claimed with receivemonthcard,
// and no pay page opens although pay type 29 was given.
TEST_F(PayExecuteTest, FreeMonthCardIsClaimedWithoutAnyChannel) {
    ASSERT_NO_FATAL_FAILURE(bootOn("windows"));
    replyJson("payrequestnew", R"({"Result":10000,"OrderNum":"M1"})");
    common::Pay::getInstance().execute(screen(), goldItem("10", "0"), "10", {}, 29);
    ASSERT_TRUE(settle(2));
    EXPECT_EQ(seen("payrequestnew").at(0).field("Rmb"), "0.00");
    EXPECT_EQ(seen("receivemonthcard").size(), 1u);
    EXPECT_TRUE(browser.empty());
    EXPECT_EQ(core::PayState::get().nGiftType, 10);
}

// An empty tips list means that the purchase must end without a message, since the whole list of
// shown tips is compared.
struct RefusalCase {
    int payType;
    int status;
    const char* body;
    std::vector<std::string> tips;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << "payType" << c.payType << " status" << c.status << " " << c.body;
}

class PayRefusalTest : public PayExecuteTest, public ::testing::WithParamInterface<RefusalCase> {};

// A refused or failed order ends the purchase: the order stays the only request, and the WeChat
// bridge is not called.
TEST_P(PayRefusalTest, RefusedOrFailedOrdersEndWithTheirTip) {
    ASSERT_NO_FATAL_FAILURE(bootOn("android"));
    reply("payrequestnew", {GetParam().status, GetParam().body, "application/json"});
    common::Pay::getInstance().execute(screen(), goldItem(), "0", {}, GetParam().payType);
    ASSERT_TRUE(settle(1));
    EXPECT_EQ(tipTexts(), GetParam().tips);
    EXPECT_EQ(seen().size(), 1u);
    EXPECT_TRUE(host().bridgeCalls().empty() || bridgeCallsNamed("payWx").empty());
}

// A failed connection is handled per channel: 29 shows the network message and 17 shows nothing. A
// refusal passes the server's own text on, whether Result is a number or text.
INSTANTIATE_TEST_SUITE_P(
    Replies, PayRefusalTest,
    ::testing::Values(
        RefusalCase{17, 200, R"({"Result":1,"Message":"订单失败","OrderNum":"X"})", {"订单失败"}},
        RefusalCase{29, 200, R"({"Result":"2","Message":"余额异常","OrderNum":"X"})", {"余额异常"}},
        RefusalCase{29, 500, "", {common::Pay::kCheckNetwork}}, RefusalCase{17, 500, "", {}}),
    testkit::IndexedName());

// Both ways to buy, execute() and executeForPanicBuy(), ask for the form, which makes two
// openings. The gate comes before any side effect: no overlay is created, the gift flag stays off
// and no order is sent.
TEST_F(PayExecuteTest, RealNameGateStopsThePurchaseBeforeAnythingAlsoWithoutAForm) {
    ASSERT_NO_FATAL_FAILURE(bootOn("android"));
    int opened = 0;
    bridge::UserCenterHooks::get().openVerifyForm = [&opened] {
        ++opened;
        return true;
    };
    core::UserInfo::getInstance().IsNeedRealVertify = 1;
    common::Pay::getInstance().execute(screen(), goldItem("4"), "4");
    common::Pay::getInstance().executeForPanicBuy(6, 77, 29, 500);
    EXPECT_EQ(opened, 2);
    // Without a real-name form in the client the player is not let through either.
    bridge::UserCenterHooks::get().openVerifyForm = nullptr;
    common::Pay::getInstance().execute(screen(), goldItem("4"), "4");
    common::Pay::getInstance().executeForPanicBuy(6, 77, 29, 500);
    EXPECT_EQ(screen()->getChildByName("mjhall_loading"), nullptr);
    EXPECT_FALSE(core::PayState::get().bGiftPay);
    // A request sent afterwards is the only one that reaches the web API.
    common::Pay::getInstance().getAmountInfo();
    // That nothing was sent cannot be waited for, so the list request serves as a marker: once it
    // has arrived, it must be the only one.
    ASSERT_TRUE(settle(1));
    ASSERT_EQ(seen().size(), 1u);
    EXPECT_EQ(seen()[0].action, "getpayitemnew");
}

TEST_F(PayExecuteTest, PartnerEditionPaysWithItsGameIdButFlashSalesWithNone) {
    script().channelDefs["IsSarvoVersion"] = "1";
    ASSERT_NO_FATAL_FAILURE(bootOn("android"));
    replyJson("payrequestnew", R"({"Result":10000,"OrderNum":"P1"})");
    replyJson("wxpayrequestnew", R"({"Result":1,"Message":"稍后再试"})");
    // Set to a value of its own to show that the flash sale leaves the remembered gift type alone.
    core::PayState::get().nGiftType = 3;

    // The flash sale builds its order from plain numbers: 9.9 becomes "9.90", 77 becomes the
    // product, and the item type is 5.
    common::Pay::getInstance().executeForPanicBuy(9.9, 77, 29, 500);
    ASSERT_TRUE(settle(2));
    const Seen panic = seen("payrequestnew").at(0);
    EXPECT_EQ(panic.field("itemtype"), "5");
    EXPECT_EQ(panic.field("ProID"), "77");
    EXPECT_EQ(panic.field("Rmb"), "9.90");
    EXPECT_EQ(panic.field("UserID"), "10086");
    EXPECT_EQ(seen("wxpayrequestnew").at(0).field("gameid"), "0");
    EXPECT_EQ(core::PayState::get().nGiftType, 3);
    EXPECT_EQ(tipTexts(), std::vector<std::string>{"稍后再试"});

    common::Pay::getInstance().execute(screen(), goldItem(), "0");
    // The count goes on from the first purchase: two requests each, so four in all. The same build
    // now sends gameid 1013, where the flash sale sent 0.
    ASSERT_TRUE(settle(4));
    EXPECT_EQ(seen("wxpayrequestnew").at(1).field("gameid"), "1013");
}

// The scripted logon type marks this as a channel build, and the number from the SDK's metadata,
// 31, replaces the pay type 0 that was passed in. The answers are set before the boot.
TEST_F(PayExecuteTest, ChannelSdkBuildPaysThroughTheSdkWithItsPayType) {
    const std::string sdk(bridge::android::ThirdSdk);
    script().androidAnswers[{"org/mosakit/cpp/AppActivity", "getU8LogonType"}] = "u8logon";
    script().androidAnswers[{sdk, "getMetaDataSdk"}] = "31";
    ASSERT_NO_FATAL_FAILURE(bootOn("android"));
    core::UserInfo::getInstance().setUserID(kUser);
    replyJson("payrequestnew", R"({"Result":0,"OrderNum":"S1"})");

    common::Pay::getInstance().execute(screen(), goldItem(), "0", 0, 0);
    ASSERT_TRUE(settle(1));
    EXPECT_EQ(seen("payrequestnew").at(0).field("PayType"), "31");
    const auto calls = bridgeCallsNamed("paySdk");
    ASSERT_EQ(calls.size(), 1u);
    // After the order the purchase goes straight to the SDK with the order number, the amount, the
    // gold and the user as text. No other payment request is made.
    EXPECT_EQ(calls[0].args, (host::BridgeArgs{0, 0, "S1", 6, 60000, "10086",
                                               std::string(common::Pay::kGoodsName)}));
    EXPECT_TRUE(tipTexts().empty());
}

// The fields are signed as one text in exactly this order, with the key of the pay page and not
// the one used for orders, and the sign is then added at the end.
TEST_F(PayExecuteTest, PayViewAddressIsSignedWithThePayPageKeyAndEnciphered) {
    const std::string helper(bridge::android::GameHelper);
    script().androidAnswers[{helper, "getModelID"}] = "dev-1";
    script().millisecond = 250;
    ASSERT_NO_FATAL_FAILURE(bootOn("android"));
    app().add<core::Clock>(std::make_unique<core::ManualClock>(1'600'000'000'000.0));

    const std::string url = common::Pay::getInstance().getPayViewURL();
    const std::string prefix = "https://pay-page.test/client_do.aspx?pm=";
    ASSERT_EQ(url.rfind(prefix, 0), 0u);
    // The code is the clock's second followed by the scripted millisecond: 1'600'000'000'000 ms is
    // second 1600000000, and 250 completes it to 1600000000250.
    const std::string fields = "channelId=164&barId=7&userId=10086&password=" + md5Hex(kLoginPass) +
                               "&appId=10024&guid=dev-1&encrypt=DES(dev-1)&code=1600000000250";
    EXPECT_EQ(plain(url.substr(prefix.size())), fields + "&sign=" + md5Hex(fields + kPayPageKey));
}

TEST_F(PayExecuteTest, EachOrderCarriesOnWithThePurchaseItWasMadeFor) {
    ASSERT_NO_FATAL_FAILURE(bootOn("android"));
    replyJson("payrequestnew", R"({"Result":10000,"OrderNum":"N1"})");
    replyJson("wxpayrequestnew", R"({"Result":1,"Message":"稍后再试"})");
    replyJson("alipaymaketrade", R"({"Message":"trade"})");
    common::ChargeItem gold = goldItem("0", "6");
    gold.ProID = 1;
    common::ChargeItem card = goldItem("1", "30");
    card.nGold = "300000";
    card.ProID = 2;
    auto other = engine::Node::create();
    engine::Director::getInstance().getRunningScene()->addChild(other);

    // The second purchase starts before the first order's reply is handled.
    common::Pay::getInstance().execute(screen(), gold, "0", {}, 29);
    // The two purchases differ in screen, channel, price and gold, so a value taken from the wrong
    // one would show up in the checks below.
    common::Pay::getInstance().execute(other, card, "1", {}, 17);
    // Four requests: two orders, and one channel request for each of them.
    ASSERT_TRUE(settle(4));

    const auto wx = seen("wxpayrequestnew");
    ASSERT_EQ(wx.size(), 1u);
    EXPECT_EQ(wx[0].field("rmb"), "6.00");
    // Signed with the first purchase's 6.00 although the card for 30 was bought after it: "0",
    // "N1", "6.00", "10086" and the key.
    EXPECT_EQ(wx[0].field("sign"), md5Hex(std::string("0N16.0010086") + kSigningKey));
    const auto trade = seen("alipaymaketrade");
    ASSERT_EQ(trade.size(), 1u);
    EXPECT_EQ(trade[0].field("total_fee"), "30.00");
    const auto start = bridgeCallsNamed("start_alipay");
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0].args, (host::BridgeArgs{"trade", 30, 300000}));
}

// Describes where a gift payment breaks off: at the order itself when secondAction is null, or at
// the channel request that follows an accepted order.
struct GiftEndCase {
    const char* name;
    int payType;
    int orderStatus;
    const char* orderBody;
    const char* secondAction;  // nullptr: the order alone
    int secondStatus;
    const char* secondBody;
};

void PrintTo(const GiftEndCase& c, std::ostream* os) { *os << c.name; }

class GiftPaymentEndTest : public PayExecuteTest,
                           public ::testing::WithParamInterface<GiftEndCase> {};

// The gift flag is shared state that outlives a purchase. If a failed gift payment left it on, the
// next success of any kind would be taken for the gift and could raise the first-charge level from
// 1.
TEST_P(GiftPaymentEndTest, FailedGiftPaymentLeavesNoGiftFlagForTheNextSuccess) {
    const GiftEndCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(bootOn("android"));
    reply("payrequestnew", {c.orderStatus, c.orderBody, "application/json"});
    if (c.secondAction) reply(c.secondAction, {c.secondStatus, c.secondBody, "application/json"});
    core::UserInfo::getInstance().levelOfFirstPay = 1;

    common::Pay::getInstance().execute(screen(), goldItem("4"), "4", {}, c.payType);
    ASSERT_TRUE(settle(c.secondAction ? 2 : 1));
    EXPECT_FALSE(core::PayState::get().bGiftPay);

    // A later payment of another kind succeeds: the first charge stays where it was.
    core::kelGlobalFunction_QueryFundReq_WhenSuccess();
    EXPECT_EQ(core::UserInfo::getInstance().levelOfFirstPay, 1);
}

// Covers refusals and failed connections on both channels. An accepted Alipay order without an
// order number belongs here too, as there is nothing to start a trade with.
INSTANTIATE_TEST_SUITE_P(
    Ends, GiftPaymentEndTest,
    ::testing::Values(
        GiftEndCase{"WeChatOrderRefused", 29, 200, R"({"Result":2,"Message":"no","OrderNum":"G"})",
                    nullptr, 0, ""},
        GiftEndCase{"WeChatOrderNetwork", 29, 500, "", nullptr, 0, ""},
        GiftEndCase{"AlipayOrderRefused", 17, 200, R"({"Result":2,"Message":"no"})", nullptr, 0,
                    ""},
        GiftEndCase{"AlipayOrderWithoutNumber", 17, 200, R"({"Result":10000})", nullptr, 0, ""},
        GiftEndCase{"WeChatRequestRefused", 29, 200, R"({"Result":10000,"OrderNum":"G"})",
                    "wxpayrequestnew", 200, R"({"Result":3,"Message":"no"})"},
        GiftEndCase{"AlipayTradeFailed", 17, 200, R"({"Result":10000,"OrderNum":"G"})",
                    "alipaymaketrade", 500, ""}),
    testkit::PrintedName());

TEST_F(PayExecuteTest, FlashSaleAfterAnUnfinishedGiftPaymentDoesNotCountAsTheGift) {
    ASSERT_NO_FATAL_FAILURE(bootOn("android"));
    replyJson("payrequestnew", R"({"Result":10000,"OrderNum":"F1"})");
    replyJson("wxpayrequestnew", R"({"Result":10000,"partnerid":"p","prepayid":"q"})");
    core::UserInfo::getInstance().levelOfFirstPay = 2;

    common::Pay::getInstance().execute(screen(), goldItem("4"), "4");
    ASSERT_TRUE(settle(2));
    // The payment has been handed to WeChat and no result has come back, so the flag rightly stays
    // on. The flash sale must clear it itself, or its success would count as the gift.
    EXPECT_TRUE(core::PayState::get().bGiftPay);
    // The player leaves the WeChat payment unpaid and buys a flash sale.
    common::Pay::getInstance().executeForPanicBuy(6, 77, 29, 500);
    ASSERT_TRUE(settle(4));
    EXPECT_FALSE(core::PayState::get().bGiftPay);
    core::kelGlobalFunction_QueryFundReq_WhenSuccess();
    EXPECT_EQ(core::UserInfo::getInstance().levelOfFirstPay, 2);
}

TEST_F(PayExecuteTest, AScreenSendsOneOrderUntilItsReplyOrTheOverlayTimesOut) {
    ASSERT_NO_FATAL_FAILURE(bootOn("android"));
    testkit::HttpReply slow(200, R"({"Result":1,"Message":"no","OrderNum":"T"})",
                            "application/json");
    // Longer than the overlay's one second, so the reply is still outstanding when the screen
    // tries again.
    slow.delay = std::chrono::milliseconds(1500);
    reply("payrequestnew", slow);
    common::Pay& pay = common::Pay::getInstance();

    pay.execute(screen(), goldItem(), "0");
    // This call sends nothing, because the first order of the same screen is still open. That is
    // why three orders are expected below from four calls.
    pay.execute(screen(), goldItem(), "0");
    // Another screen's purchase is its own.
    auto other = engine::Node::create();
    engine::Director::getInstance().getRunningScene()->addChild(other);
    pay.execute(other, goldItem(), "0");
    // The overlay's second ends the wait also without a reply.
    advance(1.1);
    pay.execute(screen(), goldItem(), "0");
    // The three come from the first call, the other screen, and the call after the time-out.
    ASSERT_TRUE(settle(3));
    EXPECT_EQ(seen("payrequestnew").size(), 3u);

    // After the reply the screen may order again at once.
    replyJson("payrequestnew", R"({"Result":1,"Message":"no","OrderNum":"T"})");
    pay.execute(screen(), goldItem(), "0");
    ASSERT_TRUE(settle(4));
    // No time is advanced between the reply and this call, so it is the handled reply, not the
    // overlay's time-out, that lets the screen order again.
    pay.execute(screen(), goldItem(), "0");
    ASSERT_TRUE(settle(5));
    EXPECT_EQ(seen("payrequestnew").size(), 5u);
}

}  // namespace
}  // namespace shop
