// Every wrapper on every platform: on Android and iOS it makes exactly the
// host calls its own descriptions name (class, method, descriptor; method
// and dictionary keys), on Windows no platform-bridge call, and on any other
// platform no host call at all.
#include <functional>
#include <set>

#include "bridge/HelpCallTable.h"
#include "core/Table.h"
#include "tests/bridge/HelpFixture.h"

namespace {

using bridge::help;
using bridge::HelpCall;
using bridge::HelpCallTable;
using host::BridgeCall;
using host::BridgePlatform;
using Key = std::pair<std::string, std::string>;  // wrapper, variant

// One row of the table that drives all the tests below: a wrapper, a way to call it, and the host
// calls expected from it. For each platform an absent list means the wrapper's main description
// applies, while a present but empty list means no host call at all. getIsPad uses the empty form
// for iOS.
struct Case {
    // Must match the wrapper name in HelpCallTable exactly, because the expected class, method and
    // keys are looked up by it. It also labels failures in the trace.
    std::string wrapper;
    // Receives the helper as an argument instead of capturing it, so the same row can run on any
    // platform's helper.
    std::function<void(help&)> invoke;
    // The descriptions called, in order, when they are not the wrapper's
    // own main one.
    std::optional<std::vector<Key>> android;
    // Same meaning as the Android list; the pairs are in call order, so swapping two of them makes
    // the comparison fail.
    std::optional<std::vector<Key>> ios;

    // The defaults let a plain row give just a name and a lambda. The Android list comes first, so
    // a row that differs only on iOS has to pass std::nullopt in its place.
    Case(std::string w, std::function<void(help&)> f,
         std::optional<std::vector<Key>> onAndroid = std::nullopt,
         std::optional<std::vector<Key>> onIos = std::nullopt)
        : wrapper(std::move(w)),
          invoke(std::move(f)),
          android(std::move(onAndroid)),
          ios(std::move(onIos)) {}
};

// Expected iOS order for payments that report back through a script handler: the handler is
// registered first, then the payment starts. For "alipayPay" this gives registerScriptHandler
// followed by alipayPay, each with the empty variant that stands for the main description.
const std::vector<Key> kRegisterThenPay(const std::string& wrapper) {
    return {{"registerScriptHandler", ""}, {wrapper, ""}};
}

// Builds a new table from a field list, so that a row can write its table arguments inline. Each
// invocation gets its own table and cannot see changes made by an earlier one.
core::Value table(std::initializer_list<std::pair<const char*, core::Value>> fields) {
    auto t = core::Table::make();
    for (const auto& [k, v] : fields) t->set(k, v);
    return t;
}

// Builds the rows afresh on each call. Every wrapper needs a row here: the tests only see what is
// listed, and a description that no row reaches fails the last test. The argument values mostly
// matter for their type and for the branch they select, because expectCalls compares signatures
// and key names, not the values sent.
std::vector<Case> cases() {
    std::vector<Case> c = {
        {"getVersionName", [](help& h) { h.getVersionName(); }},
        {"getOSVersion", [](help& h) { h.getOSVersion(); }},
        {"getVersionCode", [](help& h) { h.getVersionCode(); }},
        {"getModelID", [](help& h) { h.getModelID(); }},
        {"getChanel", [](help& h) { h.getChanel(); }},
        {"getCustomChannel", [](help& h) { h.getCustomChannel(); }},
        {"getEnvironment", [](help& h) { h.getEnvironment(); }},
        {"getIPAddress", [](help& h) { h.getIPAddress(); }},
        {"getIsPad", [](help& h) { h.getIsPad(); }, std::nullopt, std::vector<Key>{}},
        {"isVivo", [](help& h) { h.isVivo(); }},
        {"sdkbrimo_getNetType", [](help& h) { h.sdkbrimo_getNetType(); }},
        {"get_talkingdata_DeviceId", [](help& h) { h.get_talkingdata_DeviceId(); }},
        {"pingUpdateUrlAvailable", [](help& h) { h.pingUpdateUrlAvailable("http://u"); }},
        {"printKelLog", [](help& h) { h.printKelLog("line"); }},
        {"EncryptByDES", [](help& h) { h.EncryptByDES("a=1", "k"); }},
        {"encryptUseDES",
         [](help& h) {
             h.encryptUseDES({{"kAuthKey", "k"}, {"kPlainText", "a=1"}});
         }},
        {"EncryptByAES", [](help& h) { h.EncryptByAES("t", "k"); }},
        {"DecryptByAES", [](help& h) { h.DecryptByAES("c", "k"); }},
        {"start_alipay", [](help& h) { h.start_alipay("o", 6, 60000); }},
        {"alipayPay",
         [](help& h) {
             h.alipayPay({{"orderInfo", "o"}});
         },
         std::nullopt, kRegisterThenPay("alipayPay")},
        {"WxPay_android", [](help& h) { h.WxPay_android("p", "q", "k", "n", "t", "s"); }},
        {"WxPay_android_Second",
         [](help& h) { h.WxPay_android_Second("p", "q", "k", "n", "t", "s"); }},
        {"WxPay_IOS",
         [](help& h) {
             // These six names are also the keys expected in the iOS dictionary; a missing or
             // additional one makes the key comparison fail.
             h.WxPay_IOS({{"partnerid", "p"},
                          {"prepayid", "q"},
                          {"timestamp", "t"},
                          {"noncestr", "n"},
                          {"package", "k"},
                          {"sign", "s"}});
         },
         std::nullopt, kRegisterThenPay("WxPay_IOS")},
        {"start_vivopay", [](help& h) { h.start_vivopay("o", "sig", 6, 60000, "d"); }},
        {"start_ios", [](help& h) { h.start_ios("o", 6, 60000); }, std::nullopt,
         kRegisterThenPay("start_ios")},
        {"executeAppleStorePay", [](help& h) { h.executeAppleStorePay(6, 7, "1001", 3); }},
        {"pgcz", [](help& h) { h.pgcz(6, 7, 0, 3, "1001"); }},
        {"paySdk", [](help& h) { h.paySdk("o", 1, 2); }},
        {"paySdk_more", [](help& h) { h.paySdk_more(1, 0, "n", 6, 60000, "42", "游戏服务"); }},
        {"firstPay", [](help& h) { h.firstPay(6, 3, 1); }},
        {"showPay", [](help& h) { h.showPay(); }, std::nullopt, kRegisterThenPay("showPay")},
        {"isAppStoreInCheck", [](help& h) { h.isAppStoreInCheck(); }},
        {"CheckIsWXAppInstalled", [](help& h) { h.CheckIsWXAppInstalled(); }},
        {"exitWeChatLogin", [](help& h) { h.exitWeChatLogin(); }},
        {"removeWxInfo", [](help& h) { h.removeWxInfo(); }},
        {"getWxHeadUrl", [](help& h) { h.getWxHeadUrl(); }},
        {"getHeadPath", [](help& h) { h.getHeadPath(1, 3); }},
        {"getU8LogonType", [](help& h) { h.getU8LogonType(); }},
        {"weixinLoginBySelf", [](help& h) { h.weixinLoginBySelf(); }},
        {"weixinLogin", [](help& h) { h.weixinLogin(); }},
        {"doSpecialThing", [](help& h) { h.doSpecialThing("wxapp"); }},
        {"SinaLogin", [](help& h) { h.SinaLogin(); }},
        {"AliLogin", [](help& h) { h.AliLogin(); }},
        {"WxBind", [](help& h) { h.WxBind(); }},
        {"SinaBind", [](help& h) { h.SinaBind(); }},
        {"AliBind", [](help& h) { h.AliBind(); }},
        {"logonAlipay", [](help& h) { h.logonAlipay("auth"); }},
        {"forgetPassword", [](help& h) { h.forgetPassword(); }},
        {"cx_initGameCenter", [](help& h) { h.cx_initGameCenter(); }},
        {"cx_loginGameCenter", [](help& h) { h.cx_loginGameCenter(); }},
        {"openOriginWebView",
         [](help& h) { h.openOriginWebView("u?code=1", 1, "p", "f", "0", "0", "1"); }},
        {"openCommonWebView", [](help& h) { h.openCommonWebView("u"); }},
        {"closeMyWebView", [](help& h) { h.closeMyWebView(); }},
        {"showInfo", [](help& h) { h.showInfo(); }},
        {"showBrimoMenu", [](help& h) { h.showBrimoMenu(); }},
        {"showSDK", [](help& h) { h.showSDK(120, true); }},
        {"showBrimoTeam", [](help& h) { h.showBrimoTeam(); }},
        {"showService", [](help& h) { h.showService(); }},
        {"showShare", [](help& h) { h.showShare(); }},
        {"showActivity", [](help& h) { h.showActivity(); }},
        {"showPlutus", [](help& h) { h.showPlutus(); }},
        {"showMessage", [](help& h) { h.showMessage(); }},
        {"showSet", [](help& h) { h.showSet(); }},
        {"showGameTask", [](help& h) { h.showGameTask(); }},
        {"showSafebox", [](help& h) { h.showSafebox(); }},
        {"setSafeboxResult", [](help& h) { h.setSafeboxResult(0, 100, 200, ""); }},
        {"setSubGameID", [](help& h) { h.setSubGameID(519); }},
        {"isVisiblySDK", [](help& h) { h.isVisiblySDK(); }},
        {"backSDK", [](help& h) { h.backSDK(); }},
        {"finishSDK", [](help& h) { h.finishSDK(); }},
        {"shareBrimoImage", [](help& h) { h.shareBrimoImage(3, "", ""); }},
        {"isPackSetup", [](help& h) { h.isPackSetup("com.game"); }},
        {"installApk", [](help& h) { h.installApk("/d/game7.apk"); }},
        {"setPayCenterVisible", [](help& h) { h.setPayCenterVisible(true); }},
        {"setSetVisible", [](help& h) { h.setSetVisible(true); }},
        {"setMessageVisible", [](help& h) { h.setMessageVisible(true); }},
        {"setSafeboxVisible", [](help& h) { h.setSafeboxVisible(true); }},
        {"setTaskVisible", [](help& h) { h.setTaskVisible(true); }},
        {"setActivityVisible", [](help& h) { h.setActivityVisible(true); }},
        {"setCommuneVisible", [](help& h) { h.setCommuneVisible(true); }},
        {"setShareVisible", [](help& h) { h.setShareVisible(true); }},
        {"setServiceVisible", [](help& h) { h.setServiceVisible(true); }},
        {"setMyInfoVisible", [](help& h) { h.setMyInfoVisible(false); }},
        {"exitSdk", [](help& h) { h.exitSdk(); }},
        {"logoutSdk", [](help& h) { h.logoutSdk(); }},
        {"getMetaDataSdk", [](help& h) { h.getMetaDataSdk("payType"); }},
        {"sharewebpagetowx", [](help& h) { h.sharewebpagetowx("t", "m", "u", 1); }},
        {"shareimgtowx", [](help& h) { h.shareimgtowx("capScreen.png", 0); }},
        {"inviteFriendsPlayTogether",
         [](help& h) { h.inviteFriendsPlayTogether(1, "t", "x", 2, "th", "p", 1); }},
        {"copyToPasteBoard", [](help& h) { h.copyToPasteBoard("code"); }},
        {"changeScreen", [](help& h) { h.changeScreen(1); }},
        {"gotoAppGame",
         [](help& h) {
             // gotoAppGame has two forms, so the row picks by platform at run time: a name and one
             // text on iOS, two tables everywhere else, including the platforms that must stay
             // silent.
             if (core::App::get().globals().isIOS()) {
                 h.gotoAppGame("app", "UserID=1");
                 return;
             }
             // On Android these two tables lead to the eight descriptions listed after the lambda.
             // The process id gives ComponentName, the fields are pushed as int, text, text, int,
             // int, int in the order written here, and startFish ends the sequence.
             h.gotoAppGame(table({{"processid", "com.fish"}}), table({{"UserID", 1},
                                                                      {"accounts", "a"},
                                                                      {"password", "p"},
                                                                      {"usertype", 0},
                                                                      {"RoomIP", 7},
                                                                      {"RoomPort", 8}}));
         },
         std::vector<Key>{{"gotoAppGame", "ComponentName"},
                          {"gotoAppGame", "pushElement(int)"},
                          {"gotoAppGame", "pushElement(text)"},
                          {"gotoAppGame", "pushElement(text)"},
                          {"gotoAppGame", "pushElement(int)"},
                          {"gotoAppGame", "pushElement(int)"},
                          {"gotoAppGame", "pushElement(int)"},
                          {"gotoAppGame", "startFish"}}},
        {"downloadGame", [](help& h) { h.downloadGame("u"); }},
        {"updateApp", [](help& h) { h.updateApp("hall", "u"); }},
        {"cleanCachesAtPath", [](help& h) { h.cleanCachesAtPath("/c"); }},
        {"setFishGameId", [](help& h) { h.setFishGameId(618); }},
        {"MessageBox", [](help& h) { h.MessageBox("m", "t"); }},
        {"IsOpen", [](help& h) { h.IsOpen(); }},
        {"jumpStartInterface", [](help& h) { h.jumpStartInterface(); }},
        {"setUmengActionWhenExitApp", [](help& h) { h.setUmengActionWhenExitApp(); }},
        {"setUserIdentifier_JG", [](help& h) { h.setUserIdentifier_JG(42); }},
        {"checkNotifySetting_JG", [](help& h) { h.checkNotifySetting_JG(); }},
        {"startSetting_JG", [](help& h) { h.startSetting_JG(); }},
        {"version", [](help& h) { h.version(); }},
        {"setUserId", [](help& h) { h.setUserId(42); }},
        {"setGameID", [](help& h) { h.setGameID(519); }},
        {"pageAppearWithName", [](help& h) { h.pageAppearWithName("大厅"); }},
        {"pageDisappearWithName", [](help& h) { h.pageDisappearWithName("大厅"); }},
        {"playStareWithName", [](help& h) { h.playStareWithName("p", "", 9, "{}"); }},
        {"playEndWithName", [](help& h) { h.playEndWithName("p", "", 9, "{}"); }},
        {"eventWithId", [](help& h) { h.eventWithId("H1-1", "{}"); }},
        {"eventBeginWithId", [](help& h) { h.eventBeginWithId("H1-1"); }},
        {"eventEndWithId", [](help& h) { h.eventEndWithId("H1-1", "p", "{}"); }},
        {"reportLogonInWithType", [](help& h) { h.reportLogonInWithType(1, 1); }},
        {"reportItMessageWithEventID",
         [](help& h) { h.reportItMessageWithEventID("0", "0", "ip", "t", "5", "", "{}"); }},
        {"reportErrorEventWithId",
         [](help& h) { h.reportErrorEventWithId("OlvaneHall2019", "{}"); }},
        {"reportEventPagerWithEventId",
         [](help& h) { h.reportEventPagerWithEventId("id", 1, 519, "{}"); }},
        {"reportEventEventType", [](help& h) { h.reportEventEventType(1, "id", "{}"); }},
        {"getPingWithHostName", [](help& h) { h.getPingWithHostName("1.2.3.4"); }},
    };
    return c;
}

// Shares the comparison between the platform tests: expectedKeys says which descriptions should be
// used, and expectCalls holds the recorded calls against them.
class HelpWrapperCalls : public bridgetest::HelpFixture {
  protected:
    void SetUp() override {
        HelpFixture::SetUp();
        globals().USE_TALKING_DATA = "1";
        // The push wrappers stay silent on the App Store channel. With that channel their rows
        // would record no calls on iOS where one is expected, so another channel is set before
        // each test.
        globals().CHANNEL_IOS = bridgetest::kOtherIosChannel;
    }

    // The descriptions a case calls on the platform, in order.
    static std::vector<Key> expectedKeys(const Case& c, BridgePlatform p) {
        // Everything except android is treated as iOS here, so the function is meant for those two
        // platforms only.
        const auto& override_ = p == BridgePlatform::android ? c.android : c.ios;
        // Tested for presence, not for content: an empty list is returned as it stands and does
        // not fall through to the main description.
        if (override_) return *override_;
        const HelpCall& main = HelpCallTable::find(c.wrapper);
        // A wrapper whose description lacks this platform is expected to make no host call there.
        // The empty result therefore still checks something, namely that the wrapper stays silent.
        bool has = p == BridgePlatform::android ? main.android.has_value() : main.ios.has_value();
        return has ? std::vector<Key>{{c.wrapper, ""}} : std::vector<Key>{};
    }

    // Compares the recorded calls one by one with the expected descriptions. The fake host must
    // have been cleared just before the wrapper ran, or calls of the previous row would be counted
    // in.
    void expectCalls(const Case& c, BridgePlatform p) {
        std::vector<Key> keys = expectedKeys(c, p);
        auto calls = bridgeCalls();
        // Has to be fatal, since the loop indexes calls by the positions in keys. It also catches
        // extra calls, which the loop alone would never look at.
        ASSERT_EQ(calls.size(), keys.size());
        for (size_t i = 0; i < keys.size(); ++i) {
            // The description is looked up by wrapper and variant, so the several pushElement
            // entries of gotoAppGame resolve to different signatures. It must have a part for
            // platform p, because that part is dereferenced below.
            const HelpCall& d = HelpCallTable::find(keys[i].first, keys[i].second);
            const BridgeCall& got = calls[i];
            EXPECT_EQ(got.platform, p);
            if (p == BridgePlatform::android) {
                EXPECT_EQ(got.target, d.android->classPath);
                EXPECT_EQ(got.method, d.android->method);
                // The descriptor is compared as well as the name, because Java methods can be
                // overloaded and a static call finds its target by both.
                EXPECT_EQ(got.descriptor, d.android->descriptor);
            } else {
                // All iOS calls go to this one class, so the descriptions hold only a method and
                // its keys.
                EXPECT_EQ(got.target, "KelHelp");
                EXPECT_EQ(got.method, d.ios->method);
                // A dictionary must be present exactly when the description asks for one; sending
                // an unneeded one fails too. Being fatal, this also protects the use of the
                // dictionary further down.
                ASSERT_EQ(got.dict.has_value(), d.ios->withDict);
                // Both sides agree that there is no dictionary, so there are no keys to compare
                // and the next call is checked.
                if (!got.dict) continue;
                // Sets make the comparison independent of key order. With sent keys {a, b} and
                // named keys {b, a} the check passes, while a key on one side only fails it.
                std::set<std::string> keysSent, keysNamed(d.ios->keys.begin(), d.ios->keys.end());
                for (const auto& [k, v] : *got.dict) keysSent.insert(k);
                EXPECT_EQ(keysSent, keysNamed);
            }
        }
    }
};

TEST_F(HelpWrapperCalls, AndroidRunsTheDescribedStaticCalls) {
    onPlatform("android");
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.wrapper);
        // Clears between rows so that the count in expectCalls covers this wrapper alone.
        fake_.clear();
        c.invoke(help());
        // An ASSERT inside expectCalls only leaves that function. This wrapper turns it into a
        // stop of the whole test, so the first row with a wrong number of calls ends the run,
        // whereas plain EXPECT mismatches let later rows go on.
        ASSERT_NO_FATAL_FAILURE(expectCalls(c, BridgePlatform::android));
    }
}

// Rows that exist for Android alone run here too; they expect an empty list and so prove that the
// wrapper does nothing on iOS.
TEST_F(HelpWrapperCalls, IosRunsTheDescribedKelHelpCalls) {
    onPlatform("IOS");
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.wrapper);
        fake_.clear();
        c.invoke(help());
        ASSERT_NO_FATAL_FAILURE(expectCalls(c, BridgePlatform::ios));
    }
}

TEST_F(HelpWrapperCalls, WindowsMakesNoPlatformBridgeCall) {
    onPlatform("windows");
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.wrapper);
        fake_.clear();
        c.invoke(help());
        // Looks only at platform-bridge calls. Windows may still reach the host in other ways,
        // which is why this is weaker than the check for other platforms.
        EXPECT_TRUE(bridgeCalls().empty());
    }
}

TEST_F(HelpWrapperCalls, OtherPlatformsMakeNoHostCallAtAll) {
    // The empty name stands for a platform that could not be told; it must behave like any other
    // unsupported one.
    for (const char* platform : {"linux", "mac", ""}) {
        onPlatform(platform);
        for (const Case& c : cases()) {
            SCOPED_TRACE(std::string(platform) + " " + c.wrapper);
            fake_.clear();
            c.invoke(help());
            // Uses the full record of the fake host, not just its bridge calls, so that no other
            // kind of host call slips through.
            EXPECT_TRUE(fake_.calls().empty());
        }
    }
}

// Each description is used by some wrapper: a description nobody calls
// would be checked against the host classes for nothing.
TEST_F(HelpWrapperCalls, EveryDescriptionIsCalledBySomeWrapper) {
    // Collects the union over both platforms, because a description may have only an Android or
    // only an iOS part and would look unused if one platform were checked alone.
    std::set<Key> used;
    for (const char* platform : {"android", "IOS"}) {
        onPlatform(platform);
        for (const Case& c : cases()) {
            auto p =
                std::string(platform) == "android" ? BridgePlatform::android : BridgePlatform::ios;
            // Nothing is invoked here. The keys come from the same function the Android and iOS
            // tests compare with real calls, so this result holds only as long as those two tests
            // pass.
            for (const Key& k : expectedKeys(c, p)) used.insert(k);
        }
    }
    for (const HelpCall& d : HelpCallTable::all()) {
        Key k{std::string(d.wrapper), std::string(d.variant)};
        // The rows do not set up the conditions for these two variants: a web view mode other than
        // 1 on iOS, and the review state "1" on Android. HelpViews exercises both, so they are
        // left out instead of being reported as unused.
        if (k == Key{"openOriginWebView", "refresh"} || k == Key{"showService", "online"}) continue;
        EXPECT_TRUE(used.count(k)) << d.wrapper << "/" << d.variant;
    }
}

}  // namespace
