// The bridge's call descriptions against the platform calls as the host
// classes publish them. The expected table below is written in the host
// documentation's own notation (short class names, signatures as types) and
// converted here, so a slip in either form shows up as a difference.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bridge/HelpCallTable.h"

namespace {

using bridge::HelpCall;
using bridge::HelpCallTable;
using host::BridgeValue;

// One row of the expected table: a wrapper and what it calls on each platform. An empty
// androidClass, iosMethod or winObject means there is no call there, and the comparison turns
// exactly these into "has no value" checks, so a row must leave them empty rather than fill in a
// placeholder. The field order matters, because a() fills the struct by position.
struct Expected {
    std::string wrapper;
    // Tells apart several descriptions of one wrapper, such as the plain and the "online" form of
    // showService. It is empty for the plain form, and wrapper and variant together must be
    // unique.
    std::string variant;
    std::string androidClass;  // short name; empty: no Android call
    std::string androidMethod;
    std::string androidTypes;  // "(text, int) -> void"
    std::string iosMethod;     // empty: no iOS call
    // The order counts, since the keys are compared as a sequence. The DES row starts with
    // kAuthKey while the AES rows start with kPlainText.
    std::vector<std::string> iosKeys;
    // Kept apart from iosKeys because a call may pass a dictionary without keys: "version" does,
    // while "exitWeChatLogin" passes none at all. The key list is empty in both cases.
    bool iosDict = false;
    std::string winObject;  // empty: no desktop operation
    std::string winMethod;
};

// Turns a short class name into the slash-separated path that JNI uses. An unknown name makes at()
// throw, so a mistyped class in the table ends the test instead of comparing against an empty
// path.
std::string classPath(const std::string& shortName) {
    static const std::map<std::string, std::string> paths = {
        {"GameHelper", "org/mosakit/cpp/GameHelper"},
        {"AppActivity", "org/mosakit/cpp/AppActivity"},
        {"WebActivity", "org/mosakit/cpp/WebActivity"},
        {"DesUtil", "org/mosakit/cpp/DesUtil"},
        {"AesUtil", "org/mosakit/cpp/AesUtil"},
        {"Main", "org/sdkbrimo/cpp/Main"},
        {"ThirdSdk", "org/sdkbrimo/cpp/ThirdSdk"},
        {"Engine", "org/mosakit/engine/EngineHelper"},
    };
    return paths.at(shortName);
}

// "(text, int, bool) -> text" as a JNI descriptor.
std::string descriptorOf(const std::string& types) {
    // Maps one type word to its JNI code. An unknown word records a failure and yields "?", so the
    // conversion runs to its end and the test still fails.
    auto jni = [](std::string t) {
        if (t == "text") return std::string("Ljava/lang/String;");
        if (t == "int") return std::string("I");
        if (t == "bool") return std::string("Z");
        if (t == "void") return std::string("V");
        ADD_FAILURE() << "unknown type " << t;
        return std::string("?");
    };
    // The parameters lie between the opening bracket at position 0 and the first closing one. In
    // "(text, int) -> void" the bracket closes at 10, so nine characters from position 1 give
    // "text, int".
    size_t close = types.find(')');
    std::string params = types.substr(1, close - 1);
    std::string out = "(";
    std::stringstream in(params);
    // Splits at the commas. For "() -> void" the parameter text is empty, the first getline fails,
    // and the descriptor becomes "()V".
    for (std::string p; std::getline(in, p, ',');) {
        // Removes the blank after a comma, which would otherwise make " int" an unknown type.
        p.erase(0, p.find_first_not_of(' '));
        if (!p.empty()) out += jni(p);
    }
    // The return type is whatever follows "-> ", so the arrow and its single blank must be written
    // exactly so. "(text, int) -> void" becomes "(Ljava/lang/String;I)V".
    return out + ")" + jni(types.substr(types.find("-> ") + 3));
}

// Starts a row with an Android call and nothing else. The iOS and desktop parts stay empty until
// withIos or withWin wraps the row.
Expected a(std::string w, std::string cls, std::string m, std::string types) {
    return {std::move(w), "", std::move(cls), std::move(m), std::move(types),
            "",           {}, false,          "",           ""};
}
// Starts a row that has no call on any platform yet; the iOS-only rows are built on it.
Expected named(std::string w) {
    Expected e;
    e.wrapper = std::move(w);
    return e;
}
// Adds an iOS call that takes no dictionary. The row is taken by value and handed back, so these
// helpers can be nested in one expression.
Expected withIos(Expected e, std::string m) {
    e.iosMethod = std::move(m);
    return e;
}
// Adds an iOS call that takes a dictionary. Passing {} as the third argument selects this
// overload, so the row expects a dictionary without keys; leaving the argument out expects none.
Expected withIos(Expected e, std::string m, std::vector<std::string> keys) {
    e.iosMethod = std::move(m);
    e.iosKeys = std::move(keys);
    e.iosDict = true;
    return e;
}
// An iOS call without a dictionary and with no Android counterpart.
Expected iosOnly(std::string w, std::string m) {
    return withIos(named(std::move(w)), std::move(m));
}
// The same with a dictionary; here too an empty key list still means that one is passed.
Expected iosOnly(std::string w, std::string m, std::vector<std::string> keys) {
    return withIos(named(std::move(w)), std::move(m), std::move(keys));
}
// Adds the desktop operation, named by an object and a method on it. It leaves the other
// platforms' parts as they are, so it can wrap a row that already has both.
Expected withWin(Expected e, std::string object, std::string method) {
    e.winObject = std::move(object);
    e.winMethod = std::move(method);
    return e;
}
// Names the variant of a finished row. A wrapper listed more than once needs this on all rows but
// one, or the duplicate check in the test stops it.
Expected variant(Expected e, std::string v) {
    e.variant = std::move(v);
    return e;
}

const std::string T = "text";
// Opening and refreshing the web view send the same six keys in the same order, so both rows share
// this list.
const std::vector<std::string> kWebViewKeys = {
    "kStrUrl", "kUrlParam", "kUrlFilter", "kIsHideMyButton", "kchangeScreen", "kisUseSafeZone"};

// Builds the whole expected table anew: first the rows written out one by one, then the panel
// family, whose rows differ only in their names.
std::vector<Expected> expectedTable() {
    std::vector<Expected> t = {
        // Device data
        withWin(withIos(a("getVersionName", "GameHelper", "getVersionName", "() -> text"),
                        "getVersionName"),
                "UserDefault", "custom_versionname"),
        withIos(a("getOSVersion", "GameHelper", "getOSVersion", "() -> text"), "getOSVersion"),
        a("getVersionCode", "GameHelper", "getVersionCode", "() -> int"),
        withWin(withIos(a("getModelID", "GameHelper", "getModelID", "() -> text"), "getModelID"),
                "MsgManger", "getWin32MacAddress"),
        a("getChanel", "AppActivity", "getChanel", "() -> text"),
        a("getCustomChannel", "AppActivity", "getCustomChannel", "() -> text"),
        a("getEnvironment", "AppActivity", "GetEnvironment", "() -> text"),
        withWin(withIos(a("getIPAddress", "AppActivity", "getIPAddress", "() -> text"),
                        "getIPAddress", {"kPreferIPv4"}),
                "socket", "ownHostAddress"),
        a("getIsPad", "AppActivity", "isPad", "() -> bool"),
        a("isVivo", "AppActivity", "isVivo", "() -> bool"),
        a("sdkbrimo_getNetType", "Main", "sdkbrimo_getNetType", "() -> text"),
        withIos(a("get_talkingdata_DeviceId", "AppActivity", "getDeviceId", "() -> text"),
                "getDeviceId", {}),
        a("pingUpdateUrlAvailable", "GameHelper", "ping", "(text) -> bool"),
        a("printKelLog", "AppActivity", "printKelLog", "(text) -> void"),
        // Ciphers
        a("EncryptByDES", "DesUtil", "encryptDES", "(text, text) -> text"),
        iosOnly("encryptUseDES", "encryptUseDES", {"kAuthKey", "kPlainText"}),
        withWin(withIos(a("EncryptByAES", "AesUtil", "encryptAES", "(text, text) -> text"),
                        "encryptUseAES", {"kPlainText", "kAuthKey"}),
                "AesTool", "EncryptionAES"),
        withWin(withIos(a("DecryptByAES", "AesUtil", "decryptAES", "(text, text) -> text"),
                        "decryptUseAES", {"kPlainText", "kAuthKey"}),
                "AesTool", "DecryptionAES"),
        // Payment
        iosOnly("registerScriptHandler", "registerScriptHandler", {"listener"}),
        a("start_alipay", "GameHelper", "start_alipay", "(text, int, int) -> void"),
        iosOnly("alipayPay", "aliPayProduct", {"orderInfo"}),
        a("WxPay_android", "AppActivity", "payWx", "(text, text, text, text, text, text) -> void"),
        a("WxPay_android_Second", "AppActivity", "payWx_Sarvo",
          "(text, text, text, text, text, text) -> void"),
        iosOnly("WxPay_IOS", "wxPayProduct",
                {"partnerid", "prepayid", "timestamp", "noncestr", "package", "sign"}),
        a("start_vivopay", "GameHelper", "start_vivopay", "(text, text, int, int, text) -> void"),
        iosOnly("start_ios", "buyProduct", {"odderinfo", "amount", "getgold"}),
        iosOnly("executeAppleStorePay", "executeAppleStorePay",
                {"kPrice", "kCurrencyType", "kProductID", "kPayType", "kProID"}),
        iosOnly("pgcz", "cx_chongzhi",
                {"kprice", "kpayType", "kproID", "kplatform", "kappStoreProID"}),
        a("paySdk", "ThirdSdk", "paySdk", "(text, int, int) -> void"),
        a("paySdk_more", "ThirdSdk", "paySdk", "(int, int, text, int, int, text, text) -> void"),
        withIos(
            a("firstPay", "Main", "sdkbrimo_showPayWithPriceAndPayType", "(int, int, int) -> void"),
            "firstPay", {"kprice", "kpayType", "kproID"}),
        withIos(a("showPay", "Main", "sdkbrimo_showPayCenter", "() -> void"), "showPay"),
        iosOnly("isAppStoreInCheck", "isAppStoreInCheck"),
        // WeChat questions
        withIos(a("CheckIsWXAppInstalled", "AppActivity", "isWXAppInstalled", "() -> bool"),
                "isWXAppInstalled"),
        iosOnly("exitWeChatLogin", "exitWeChatLogin"),
        withIos(a("removeWxInfo", "Main", "sdkbrimo_deleteWXOauth", "() -> void"), "removeWxInfo"),
        withIos(a("getWxHeadUrl", "Main", "sdkbrimo_getWXHead", "() -> text"), "getWxHeadUrl"),
        withIos(a("getHeadPath", "Main", "sdkbrimo_getHeadPath", "(int, int) -> text"),
                "getHeadPath", {"ksex", "kfaceid"}),
        a("getU8LogonType", "AppActivity", "getU8LogonType", "() -> text"),
        // Outside logins and bindings
        withIos(a("weixinLoginBySelf", "AppActivity", "LogonWx", "() -> void"),
                "weixinLoginBySelf"),
        withIos(a("weixinLogin", "Main", "sdkbrimo_loginWithWeixin", "(text, text) -> void"),
                "weixinLogin"),
        withIos(a("doSpecialThing", "AppActivity", "LogonWxByAppId", "(text) -> void"),
                "sendMaJiangWeiXinRequest"),
        a("SinaLogin", "AppActivity", "sinaLogin", "() -> void"),
        a("AliLogin", "AppActivity", "aliLogin", "() -> void"),
        a("WxBind", "AppActivity", "weChatBind", "() -> void"),
        a("SinaBind", "AppActivity", "sinaBind", "() -> void"),
        a("AliBind", "AppActivity", "aliBind", "() -> void"),
        withIos(a("logonAlipay", "AppActivity", "loginAlipay", "(text) -> void"), "loginAlipay",
                {"loginInfo"}),
        withIos(a("forgetPassword", "Main", "forgetPassword", "() -> void"), "forgetPassword"),
        iosOnly("cx_initGameCenter", "cx_initGameCenter"),
        iosOnly("cx_loginGameCenter", "cx_loginGameCenter"),
        // Web views
        withIos(a("openOriginWebView", "AppActivity", "openWebView", "(text, text, text) -> void"),
                "openMyWebView", kWebViewKeys),
        variant(iosOnly("openOriginWebView", "refreshMyWebView", kWebViewKeys), "refresh"),
        withIos(a("openCommonWebView", "AppActivity", "openCommonWebView", "(text) -> void"),
                "openCommonWebView", {"kStrUrl"}),
        withIos(a("closeMyWebView", "WebActivity", "closeMyWebView", "() -> void"),
                "closeMyWebView"),
        // Brand SDK
        withIos(a("showInfo", "Main", "sdkbrimo_showMyInfo", "() -> void"), "showInfo"),
        a("showBrimoMenu", "Main", "sdkbrimo_showMenu", "(int) -> void"),
        withIos(a("showSDK", "Main", "sdkbrimo_showMenu", "(int) -> void"), "showSDK",
                {"ktoBottomHeight", "kisAnimation"}),
        withIos(a("showBrimoTeam", "Main", "sdkbrimo_showGuild", "() -> void"), "showBrimoTeam"),
        withIos(a("showService", "Main", "sdkbrimo_showService", "() -> void"), "showBrimoServer"),
        variant(a("showService", "Main", "sdkbrimo_showOnLineService", "() -> void"), "online"),
        withIos(a("showShare", "Main", "sdkbrimo_showShare", "() -> void"), "showShare"),
        withIos(a("showActivity", "Main", "sdkbrimo_showActivity", "() -> void"), "showActivity"),
        withIos(a("showPlutus", "Main", "sdkbrimo_showPlutus", "() -> void"), "showPlutus"),
        withIos(a("showMessage", "Main", "sdkbrimo_showCloudMessage", "() -> void"), "showMessage"),
        withIos(a("showSet", "Main", "sdkbrimo_showSet", "() -> void"), "showSet"),
        withIos(a("showGameTask", "Main", "sdkbrimo_showGameTaskFragment", "() -> void"),
                "showGameTask"),
        withIos(a("showSafebox", "Main", "sdkbrimo_showSafebox", "() -> void"), "showSafebox"),
        withIos(a("setSafeboxResult", "Main", "sdkbrimo_showSafebox", "() -> void"),
                "setSafeboxResult", {"kcode", "kgameScore", "kbankScore", "kmessage"}),
        withIos(a("setSubGameID", "Main", "sdkbrimo_setSubGameID", "(int) -> void"), "setSubGameID",
                {"kgameid"}),
        a("isVisiblySDK", "Main", "isSDKVisibly", "() -> bool"),
        a("backSDK", "Main", "finishSDK", "() -> void"),
        a("finishSDK", "AppActivity", "finishSDK", "() -> void"),
        a("shareBrimoImage", "Main", "sdkbrimo_screenCapture", "(int, text, text) -> void"),
        withIos(a("isPackSetup", "Main", "sdkbrimo_isPackageSetup", "(text) -> bool"),
                "isPackSetup", {"kszAppname"}),
        a("installApk", "Main", "sdkbrimo_InstallApk", "(text) -> void"),
        // Channel SDK
        a("exitSdk", "ThirdSdk", "exitSdk", "() -> void"),
        a("logoutSdk", "ThirdSdk", "logoutSdk", "() -> void"),
        a("getMetaDataSdk", "ThirdSdk", "getMetaDataSdk", "(text) -> text"),
        // Share and clipboard
        withIos(a("sharewebpagetowx", "AppActivity", "ShareWebPageToWX",
                  "(text, text, text, int) -> void"),
                "ShareWebPageToWX", {"ktitle", "kmsg", "kurl", "kscene"}),
        withIos(a("shareimgtowx", "AppActivity", "ShareImgToWX", "(text, int) -> void"),
                "ShareImgToWX", {"kfilename", "kscene"}),
        iosOnly(
            "inviteFriendsPlayTogether", "showShareWebLinkNewBackType",
            {"kPlatform", "kTitle", "kText", "kType", "kThumbImagePath", "kParam", "kBacktype"}),
        withIos(a("copyToPasteBoard", "AppActivity", "copyToPasteBoard", "(text) -> void"),
                "copyToPasteBoard", {"codeValue"}),
        // Screen and process
        withIos(a("changeScreen", "AppActivity", "changeScreen", "(int) -> void"),
                "startChangeScreen", {"kScreen"}),
        iosOnly("gotoAppGame", "gotoAppGame", {"kszAppname", "kszParam"}),
        variant(a("gotoAppGame", "AppActivity", "ComponentName", "(text) -> void"),
                "ComponentName"),
        variant(a("gotoAppGame", "AppActivity", "pushElement", "(text, int) -> void"),
                "pushElement(int)"),
        variant(a("gotoAppGame", "AppActivity", "pushElement", "(text, text) -> void"),
                "pushElement(text)"),
        variant(a("gotoAppGame", "AppActivity", "startFish", "() -> void"), "startFish"),
        iosOnly("downloadGame", "downloadGame", {"kdownloadurl"}),
        a("updateApp", "GameHelper", "checkVision", "(text, text) -> void"),
        withIos(a("cleanCachesAtPath", "GameHelper", "cleanCachesAtPath", "(text) -> void"),
                "cleanCachesAtPath", {"kFilePath"}),
        a("setFishGameId", "GameHelper", "setFishGameId", "(int) -> void"),
        a("MessageBox", "Engine", "showDialog", "(text, text) -> void"),
        a("IsOpen", "AppActivity", "isOpened", "() -> bool"),
        a("jumpStartInterface", "AppActivity", "jumpStartInterface", "() -> void"),
        a("setUmengActionWhenExitApp", "AppActivity", "setUmengActionWhenExitApp", "() -> void"),
        // Push service
        withIos(a("setUserIdentifier_JG", "AppActivity", "JG_bindUserID", "(text) -> void"),
                "setUserIdentifier_JG", {"kUserIdentifier_JG"}),
        a("checkNotifySetting_JG", "AppActivity", "JG_checkNotifySetting", "() -> bool"),
        a("startSetting_JG", "AppActivity", "JG_startSetting", "() -> void"),
        // Analytics
        iosOnly("version", "version", {}),
        iosOnly("setUserId", "setUserId", {"kUserId"}),
        iosOnly("setGameID", "setGameID", {"kGameID"}),
        withIos(a("pageAppearWithName", "AppActivity", "pagerStart_hall", "(text, text) -> void"),
                "pageAppearWithName", {"kpageAppearWithName", "kjsonstr"}),
        withIos(a("pageDisappearWithName", "AppActivity", "pagerEnd_hall", "(text, text) -> void"),
                "pageDisappearWithName", {"kpageDisappearWithName", "kjsonstr"}),
        withIos(a("playStareWithName", "AppActivity", "playStart_hall",
                  "(text, text, text, text) -> void"),
                "playStareWithName", {"kplayStareWithName", "kroomId", "kgameSession", "kjsonstr"}),
        withIos(
            a("playEndWithName", "AppActivity", "playEnd_hall", "(text, text, text, text) -> void"),
            "playEndWithName", {"kplayEndWithName", "kroomId", "kgameSession", "kjsonstr"}),
        withIos(a("eventWithId", "AppActivity", "eventReport_hall", "(text, text, text) -> void"),
                "eventWithId", {"keventWithId", "kjsonstr"}),
        withIos(a("eventBeginWithId", "AppActivity", "eventBeginWithId", "(text) -> void"),
                "eventBeginWithId", {"keventBeginWithId"}),
        withIos(
            a("eventEndWithId", "AppActivity", "eventEndReport_hall", "(text, text, text) -> void"),
            "eventEndWithId", {"keventId", "kpageName", "kjsonstr"}),
        withIos(a("reportLogonInWithType", "AppActivity", "eventLogin_hall",
                  "(text, text, text) -> void"),
                "reportLogonInWithType", {"kreportLogonInWithType", "klogonType", "kloginFrom"}),
        withIos(a("reportItMessageWithEventID", "AppActivity", "eventByItReport_hall",
                  "(text, text, text, text, text, text, text) -> void"),
                "reportItMessageWithEventID",
                {"kreportItMessageWithEventID", "kstate", "kseverIp", "kdoTime", "kconsumingTime",
                 "kdelayTime", "kjsonstr"}),
        withIos(a("reportErrorEventWithId", "AppActivity", "eventErrorReport_hall",
                  "(text, text) -> void"),
                "reportErrorEventWithId", {"kreportErrorEventWithId", "kjsonstr"}),
        iosOnly("reportEventPagerWithEventId", "reportEventPagerWithEventId",
                {"kreportErrorEventWithId", "kpageType", "kgameId", "kjsonstr"}),
        iosOnly("reportEventEventType", "reportEventEventType",
                {"keventType", "keventId", "kjsonstr"}),
        iosOnly("getPingWithHostName", "getPingWithHostName", {"khostName", "kcallBack"}),
    };
    // The panel-visibility family: one bool, {kvisible} on iOS.
    const std::vector<std::vector<std::string>> panels = {
        {"setPayCenterVisible", "sdkbrimo_hidePayCenter", "setPayVisible"},
        {"setSetVisible", "sdkbrimo_hideSet", "setSetVisible"},
        {"setMessageVisible", "sdkbrimo_hideCloudMessage", "setMessageVisible"},
        {"setSafeboxVisible", "sdkbrimo_hideSafebox", "setSafeboxVisible"},
        {"setTaskVisible", "sdkbrimo_hideGameTaskFragment", "setTaskVisible"},
        {"setActivityVisible", "sdkbrimo_hideActivity", "setActivityVisible"},
        {"setCommuneVisible", "sdkbrimo_hideGuild", "setCommuneVisible"},
        {"setShareVisible", "sdkbrimo_hideShare", "setShareVisible"},
        {"setServiceVisible", "sdkbrimo_hideServiceCenter", "setServiceVisible"},
        {"setMyInfoVisible", "", "setMyInfoVisible"},
    };
    // Each entry holds the wrapper, the Android method and the iOS method, in that order.
    for (const auto& p : panels) {
        // An empty Android method leaves the row without an Android call, as for setMyInfoVisible.
        // The others get a call on Main with one bool: setPayCenterVisible expects
        // sdkbrimo_hidePayCenter with the descriptor "(Z)V".
        Expected e = p[1].empty() ? named(p[0]) : a(p[0], "Main", p[1], "(bool) -> void");
        // The Android names say hide where the wrappers say visible. The table fixes names and
        // signatures only, so it does not tell which way the bool is passed.
        t.push_back(withIos(e, p[2], {"kvisible"}));
    }
    return t;
}

// Joins wrapper and variant into one map key. The slash is there even without a variant, so the
// plain form is "showService/" and the other one "showService/online". Both sides of the
// comparison must build their keys here, or no row would find its partner.
std::string keyOf(std::string_view wrapper, std::string_view variant) {
    return std::string(wrapper) + "/" + std::string(variant);
}

// Compares in both directions. The first loop over the descriptions finds duplicates, unexpected
// entries and differing fields; the last loop finds expected rows that nobody describes.
TEST(HelpCallTable, EveryDescriptionMatchesTheHostClasses) {
    std::map<std::string, Expected> expected;
    for (auto& e : expectedTable()) {
        // emplace keeps the row already stored and reports false for a repeated key. Without this
        // check the second row would be dropped silently and never compared.
        bool fresh = expected.emplace(keyOf(e.wrapper, e.variant), e).second;
        ASSERT_TRUE(fresh) << "expected table lists " << e.wrapper << " twice";
    }
    // Used twice: to catch a key described twice, and at the end to find the expected rows that
    // never came up.
    std::set<std::string> seen;
    for (const HelpCall& call : HelpCallTable::all()) {
        std::string key = keyOf(call.wrapper, call.variant);
        SCOPED_TRACE(key);
        ASSERT_TRUE(seen.insert(key).second) << "described twice";
        auto it = expected.find(key);
        // This has to be an assertion that stops the test, because the next line reads through the
        // iterator.
        ASSERT_NE(it, expected.end()) << "not a call of the host classes";
        const Expected& e = it->second;

        // Presence is checked first and in both directions, so a missing call and a surplus one
        // both fail. The block below then only runs when both sides have an Android call.
        ASSERT_EQ(call.android.has_value(), !e.androidClass.empty());
        if (call.android) {
            EXPECT_EQ(call.android->classPath, classPath(e.androidClass));
            EXPECT_EQ(call.android->method, e.androidMethod);
            // The descriptor is what separates overloads of one Java method. paySdk and
            // paySdk_more both call ThirdSdk.paySdk, and only "(Ljava/lang/String;II)V" against
            // the longer seven-parameter form tells them apart.
            EXPECT_EQ(call.android->descriptor, descriptorOf(e.androidTypes));
        }
        ASSERT_EQ(call.ios.has_value(), !e.iosMethod.empty());
        if (call.ios) {
            EXPECT_EQ(call.ios->method, e.iosMethod);
            // Checked besides the keys, since an empty key list alone cannot tell an empty
            // dictionary from none.
            EXPECT_EQ(call.ios->withDict, e.iosDict);
            // Copied into the element type of the expected list, so that one comparison covers
            // number, spelling and order of the keys.
            std::vector<std::string> keys(call.ios->keys.begin(), call.ios->keys.end());
            EXPECT_EQ(keys, e.iosKeys);
        }
        // Few rows have a desktop operation, so for the rest this line proves that the description
        // claims none.
        ASSERT_EQ(call.windows.has_value(), !e.winObject.empty());
        if (call.windows) {
            EXPECT_EQ(call.windows->object, e.winObject);
            EXPECT_EQ(call.windows->method, e.winMethod);
        }
    }
    // A description deleted from the table would pass the loop above unnoticed. The check does not
    // stop at the first gap, so one run names all the missing rows.
    for (const auto& [key, e] : expected)
        EXPECT_TRUE(seen.count(key)) << key << " is not described";
}

// What a wrapper answers where it makes no host call: the empty text for
// the text queries, the fixed answers of the review and WeChat questions,
// and nothing for everything else.
TEST(HelpCallTable, DefaultAnswersWithoutAHostCall) {
    // The answers for iOS, Windows and any other platform, in the order the rows below use.
    // Android has no column here.
    struct Answers {
        BridgeValue ios, windows, other;
    };
    // A default-made value means that no answer is described, which is not the same as answering
    // with an empty text. getVersionName shows both: none on iOS and Windows, where it has a host
    // call, and the empty text elsewhere.
    const BridgeValue none, empty("");
    // Only wrappers with at least one answer are listed. The values keep their kind: getIsPad
    // answers with the bool false, CheckIsWXAppInstalled with the number 1, and getOSVersion on
    // Windows with the text "1.0.0".
    const std::map<std::string, Answers> expected = {
        {"getVersionName", {none, none, empty}},
        {"getOSVersion", {none, "1.0.0", empty}},
        {"getModelID", {none, none, empty}},
        {"getChanel", {empty, empty, empty}},
        {"getCustomChannel", {empty, empty, empty}},
        {"getEnvironment", {empty, empty, empty}},
        {"getIPAddress", {none, none, empty}},
        {"getIsPad", {none, false, false}},
        {"isVivo", {false, false, false}},
        {"sdkbrimo_getNetType", {empty, empty, empty}},
        {"get_talkingdata_DeviceId", {none, empty, empty}},
        {"pingUpdateUrlAvailable", {true, none, none}},
        {"CheckIsWXAppInstalled", {none, 1, 1}},
        {"getWxHeadUrl", {none, empty, empty}},
        {"getHeadPath", {none, empty, empty}},
        {"getU8LogonType", {empty, empty, empty}},
        {"isVisiblySDK", {false, none, none}},
        {"getMetaDataSdk", {empty, empty, empty}},
        {"checkNotifySetting_JG", {true, true, true}},
    };
    for (const HelpCall& call : HelpCallTable::all()) {
        SCOPED_TRACE(keyOf(call.wrapper, call.variant));
        // Looked up by wrapper alone, without the variant, so all variants of a wrapper must give
        // the same answers.
        auto it = expected.find(std::string(call.wrapper));
        // A wrapper that is not listed gets three empty values, so an answer added to its
        // description fails here until the map names it too.
        Answers want = it == expected.end() ? Answers{} : it->second;
        EXPECT_EQ(call.iosAnswer, want.ios);
        EXPECT_EQ(call.windowsAnswer, want.windows);
        EXPECT_EQ(call.otherAnswer, want.other);
    }
}

TEST(HelpCallTable, UnknownWrapperIsAProgrammingError) {
    // The name lacks only its last letter, which shows that the lookup wants the full name and
    // does not settle for a beginning.
    EXPECT_THROW(HelpCallTable::find("getVersionNam"), std::logic_error);
    // The wrapper exists, plain and as "online", but this variant does not. The lookup must throw
    // rather than fall back to the plain description, which would call a different host method.
    EXPECT_THROW(HelpCallTable::find("showService", "offline"), std::logic_error);
}

}  // namespace
