// Payment, review switches, WeChat questions and outside logins.
#include "core/GlobalFunChannel.h"
#include "core/HelpHooks.h"
#include "engine/Log.h"
#include "tests/bridge/HelpFixture.h"

namespace {

using bridgetest::HelpFixture;
using host::BridgeArgs;
using host::BridgeDict;
using host::BridgeValue;

constexpr const char* kAppActivity = "org/mosakit/cpp/AppActivity";

using HelpPay = HelpFixture;

// A stored "1" means in review on either iOS channel and spares the host call. Otherwise iOS asks
// the host, but only the App Store channel lets the answer count. Other platforms report 0 without
// asking, even with "1" stored.
TEST_F(HelpPay, AppStoreReviewState) {
    struct Row {
        const char* platform;
        const char* channel;  // iOS channel id, nullptr: none
        const char* dumbAss;  // stored text, nullptr: not stored
        BridgeValue hostAnswer;
        int state;
        bool asksHost;
    };
    const BridgeValue none;
    // On the App Store channel a failed call counts as in review: nil gives 1, and only 0 or "0"
    // gives 0. The other channel, or none, gives 0 even when the host says 1. A stored "2" is
    // treated like no entry.
    const std::vector<Row> rows = {
        {"IOS", bridgetest::kAppStoreChannel, "1", 0, 1, false},
        {"IOS", bridgetest::kOtherIosChannel, "1", 0, 1, false},
        {"IOS", bridgetest::kAppStoreChannel, "0", 0, 0, true},
        {"IOS", bridgetest::kAppStoreChannel, nullptr, "0", 0, true},
        {"IOS", bridgetest::kAppStoreChannel, nullptr, none, 1, true},
        {"IOS", bridgetest::kAppStoreChannel, nullptr, 1, 1, true},
        {"IOS", bridgetest::kOtherIosChannel, nullptr, 0, 0, true},
        {"IOS", bridgetest::kOtherIosChannel, nullptr, 1, 0, true},
        {"IOS", nullptr, "2", 1, 0, true},
        {"android", nullptr, "1", 0, 0, false},
        {"windows", nullptr, nullptr, 0, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.platform) + " " + (r.channel ? r.channel : "-") + " " +
                     (r.dumbAss ? r.dumbAss : "-") + " " + r.hostAnswer.describe());
        onPlatform(r.platform);
        globals().CHANNEL_IOS = r.channel ? std::optional<std::string>(r.channel) : std::nullopt;
        // The entry is deleted when a row has none, since the value stored by an earlier row would
        // otherwise still decide the result.
        if (r.dumbAss)
            store().setStringForKey("dumb_ass", r.dumbAss);
        else
            store().deleteValueForKey("dumb_ass");
        script().iosAnswers["isAppStoreInCheck"] = r.hostAnswer;
        fake_.clear();
        EXPECT_EQ(help().isAppStoreInCheck(), r.state);
        EXPECT_EQ(bridgeCalls().size(), r.asksHost ? 1u : 0u);
    }
}

// The same 0 is read three ways: from the helper, through the hook, and as the global library's
// own yes-or-no answer.
TEST_F(HelpPay, StoreReviewSwitchIsOffAndReachesTheGlobalLibrary) {
    EXPECT_EQ(help().isPGInCheck(), 0);
    EXPECT_EQ(core::HelpHooks::get().storeReviewState(), 0);
    EXPECT_FALSE(core::isStoreReview());
}

TEST_F(HelpPay, WeChatInstalledAnswers) {
    struct Row {
        const char* platform;
        BridgeValue hostAnswer;
        BridgeValue result;
    };
    // Android turns the host's answer into 1 or 0, with nil as 0. iOS passes it on as it is, so
    // true stays true and does not become 1. Other platforms answer 1 whatever the host is
    // scripted to say.
    const std::vector<Row> rows = {
        {"android", true, 1}, {"android", false, 0}, {"android", BridgeValue(), 0},
        {"IOS", 0, 0},        {"IOS", 1, 1},         {"IOS", true, true},
        {"windows", 0, 1},    {"linux", 0, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.platform) + " " + r.hostAnswer.describe());
        onPlatform(r.platform);
        script().androidAnswers[{kAppActivity, "isWXAppInstalled"}] = r.hostAnswer;
        script().iosAnswers["isWXAppInstalled"] = r.hostAnswer;
        EXPECT_EQ(help().CheckIsWXAppInstalled(), r.result);
    }
}

// Each payment makes two calls, the listener first, so that it is already registered when the
// payment starts.
TEST_F(HelpPay, IosPayRegistersItsListenerFirstAndPassesTheOrderUnchanged) {
    onPlatform("IOS");
    BridgeDict order = {{"partnerid", "p"}, {"prepayid", "wx1"},       {"timestamp", "1556683200"},
                        {"noncestr", "n"},  {"package", "Sign=WXPay"}, {"sign", "ABC"}};
    help().WxPay_IOS(order);
    help().alipayPay({{"orderInfo", "app_id=1&biz_content={}"}}, "listener-7");
    auto calls = bridgeCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].method, "registerScriptHandler");
    // With no listener given, the key is still sent and holds nil.
    EXPECT_EQ(calls[0].dict, (BridgeDict{{"listener", BridgeValue()}}));
    EXPECT_EQ(calls[1].method, "wxPayProduct");
    EXPECT_EQ(calls[1].dict, order);
    EXPECT_EQ(calls[2].dict, (BridgeDict{{"listener", "listener-7"}}));
    EXPECT_EQ(calls[3].method, "aliPayProduct");
    // The listener travels only in its own call and is not added to the order.
    EXPECT_EQ(calls[3].dict, (BridgeDict{{"orderInfo", "app_id=1&biz_content={}"}}));
}

// The calls differ only in the optional last argument: left out, kProID is 2; given as 5, it is 5.
TEST_F(HelpPay, AppleStorePayDefaultsProIdToTwo) {
    onPlatform("IOS");
    help().executeAppleStorePay(6, 7, "1001", 3);
    help().executeAppleStorePay(6, 7, "1001", 3, 5);
    auto calls = bridgeCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].dict, (BridgeDict{{"kPrice", 6},
                                         {"kCurrencyType", 7},
                                         {"kProductID", "1001"},
                                         {"kPayType", 3},
                                         {"kProID", 2}}));
    EXPECT_EQ(calls[1].dict->at("kProID"), BridgeValue(5));
}

// Callers may mix numbers and text. "6" arrives as 6 and "300000" as 300000, while 20190501 and 42
// arrive as text because the host methods take strings in those places.
TEST_F(HelpPay, AndroidPayArgumentsTakeTheMethodTypes) {
    onPlatform("android");
    help().start_alipay("order-text", "6", 60000.0);
    help().paySdk_more("4", 0, 20190501, 6, 60000, 42, "游戏服务");
    help().start_vivopay("vo", "sig", 30, "300000", 12);
    auto calls = bridgeCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].args, (BridgeArgs{"order-text", 6, 60000}));
    EXPECT_EQ(calls[1].args, (BridgeArgs{4, 0, "20190501", 6, 60000, "42", "游戏服务"}));
    EXPECT_EQ(calls[2].args, (BridgeArgs{"vo", "sig", 30, 300000, "12"}));
}

// The check returns true when it has opened its dialog, and that stops the payment.
TEST_F(HelpPay, FirstPayWaitsForTheRealNameCheck) {
    onPlatform("android");
    bool dialogOpened = true;
    int checks = 0;
    help().setRealNameCheck([&] {
        ++checks;
        return dialogOpened;
    });
    help().firstPay(6, 3, 1);
    EXPECT_TRUE(bridgeCalls().empty());
    // The check reads this variable by reference, so changing it alters the next answer without
    // registering the check again.
    dialogOpened = false;
    help().firstPay(6, 3, 1);
    EXPECT_EQ(checks, 2);
    // Just one call after two attempts: the payment that was stopped is dropped, not sent later,
    // and the caller has to start it again.
    EXPECT_EQ(onlyCall().args, (BridgeArgs{6, 3, 1}));
}

// The WeChat login sends two empty texts, and the second argument of doSpecialThing does not reach
// the host. The Alipay text goes unchanged as a plain argument on Android and under loginInfo on
// iOS.
TEST_F(HelpPay, LoginsPassTheirFixedArguments) {
    onPlatform("android");
    help().weixinLogin();
    help().doSpecialThing("wx123", "ignored");
    help().logonAlipay("apiname=com.alipay&sign=xyz");
    auto calls = bridgeCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].args, (BridgeArgs{"", ""}));
    EXPECT_EQ(calls[1].args, (BridgeArgs{"wx123"}));
    EXPECT_EQ(calls[2].args, (BridgeArgs{"apiname=com.alipay&sign=xyz"}));

    onPlatform("IOS");
    fake_.clear();
    help().logonAlipay("apiname=com.alipay&sign=xyz");
    EXPECT_EQ(onlyCall().dict, (BridgeDict{{"loginInfo", "apiname=com.alipay&sign=xyz"}}));
}

// On a platform without this login the caller gets one log line and no host call. The line must
// not repeat the authorisation text passed in.
TEST_F(HelpPay, AlipayAuthorisationElsewhereOnlyLogs) {
    std::vector<std::string> lines;
    auto previous = engine::setLogSink([&](const std::string& l) { lines.push_back(l); });
    onPlatform("windows");
    help().logonAlipay("auth-secret");
    // The old sink is put back before the checks, because the temporary one refers to a local list
    // and a failed ASSERT would leave the test early.
    engine::setLogSink(previous);
    EXPECT_TRUE(fake_.calls().empty());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("not supported"), std::string::npos);
    EXPECT_EQ(lines[0].find("auth-secret"), std::string::npos);
}

}  // namespace
