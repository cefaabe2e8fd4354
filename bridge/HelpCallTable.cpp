#include "bridge/HelpCallTable.h"

#include <stdexcept>
#include <string>

namespace bridge {
namespace {

using host::BridgeValue;

// JNI descriptors of the signatures the host classes use.
constexpr std::string_view kVoid = "()V";
constexpr std::string_view kText = "()Ljava/lang/String;";
constexpr std::string_view kInt = "()I";
constexpr std::string_view kBool = "()Z";
constexpr std::string_view kTakeText = "(Ljava/lang/String;)V";
constexpr std::string_view kTakeInt = "(I)V";
constexpr std::string_view kTakeBool = "(Z)V";
constexpr std::string_view kTextToBool = "(Ljava/lang/String;)Z";
constexpr std::string_view kTextToText = "(Ljava/lang/String;)Ljava/lang/String;";
constexpr std::string_view kTwoTexts = "(Ljava/lang/String;Ljava/lang/String;)V";
constexpr std::string_view kTwoTextsToText =
    "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;";
constexpr std::string_view kThreeTexts = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
constexpr std::string_view kFourTexts =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
constexpr std::string_view kSixTexts =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
    "Ljava/lang/String;Ljava/lang/String;)V";
constexpr std::string_view kSevenTexts =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
    "Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

AndroidCall gameHelper(std::string_view m, std::string_view d) { return {android::GameHelper, m, d}; }
AndroidCall activity(std::string_view m, std::string_view d) { return {android::AppActivity, m, d}; }
AndroidCall brimo(std::string_view m, std::string_view d) { return {android::Main, m, d}; }
AndroidCall thirdSdk(std::string_view m, std::string_view d) { return {android::ThirdSdk, m, d}; }

IosCall kelHelp(std::string_view method) { return {method, {}, false}; }
IosCall kelHelp(std::string_view method, std::vector<std::string_view> keys) {
    return {method, std::move(keys), true};
}

// A panel of the brand SDK shown or hidden by one bool.
HelpCall visibility(std::string_view wrapper, std::optional<std::string_view> androidMethod,
                    std::string_view iosMethod) {
    HelpCall call{wrapper, {}, std::nullopt, kelHelp(iosMethod, {"kvisible"}), {}, {}, {}, {}};
    if (androidMethod) call.android = brimo(*androidMethod, kTakeBool);
    return call;
}

std::vector<HelpCall> deviceAndCipherCalls() {
    const BridgeValue empty("");
    return {
        {"getVersionName", {}, gameHelper("getVersionName", kText), kelHelp("getVersionName"),
         WindowsCall{"UserDefault", "custom_versionname"}, {}, {}, empty},
        {"getOSVersion", {}, gameHelper("getOSVersion", kText), kelHelp("getOSVersion"),
         std::nullopt, {}, "1.0.0", empty},
        {"getVersionCode", {}, gameHelper("getVersionCode", kInt), std::nullopt, std::nullopt,
         {}, {}, {}},
        {"getModelID", {}, gameHelper("getModelID", kText), kelHelp("getModelID"),
         WindowsCall{"MsgManger", "getWin32MacAddress"}, {}, {}, empty},
        {"getChanel", {}, activity("getChanel", kText), std::nullopt, std::nullopt, empty, empty,
         empty},
        {"getCustomChannel", {}, activity("getCustomChannel", kText), std::nullopt, std::nullopt,
         empty, empty, empty},
        {"getEnvironment", {}, activity("GetEnvironment", kText), std::nullopt, std::nullopt,
         empty, empty, empty},
        {"getIPAddress", {}, activity("getIPAddress", kText),
         kelHelp("getIPAddress", {"kPreferIPv4"}), WindowsCall{"socket", "ownHostAddress"}, {},
         {}, empty},
        {"getIsPad", {}, activity("isPad", kBool), std::nullopt, std::nullopt, {}, false, false},
        {"isVivo", {}, activity("isVivo", kBool), std::nullopt, std::nullopt, false, false,
         false},
        {"sdkbrimo_getNetType", {}, brimo("sdkbrimo_getNetType", kText), std::nullopt,
         std::nullopt, empty, empty, empty},
        {"get_talkingdata_DeviceId", {}, activity("getDeviceId", kText),
         kelHelp("getDeviceId", {}), std::nullopt, {}, empty, empty},
        {"pingUpdateUrlAvailable", {}, gameHelper("ping", kTextToBool), std::nullopt,
         std::nullopt, true, {}, {}},
        {"printKelLog", {}, activity("printKelLog", kTakeText), std::nullopt, std::nullopt, {},
         {}, {}},
        {"EncryptByDES", {}, AndroidCall{android::DesUtil, "encryptDES", kTwoTextsToText},
         std::nullopt, std::nullopt, {}, {}, {}},
        {"encryptUseDES", {}, std::nullopt, kelHelp("encryptUseDES", {"kAuthKey", "kPlainText"}),
         std::nullopt, {}, {}, {}},
        {"EncryptByAES", {}, AndroidCall{android::AesUtil, "encryptAES", kTwoTextsToText},
         kelHelp("encryptUseAES", {"kPlainText", "kAuthKey"}),
         WindowsCall{"AesTool", "EncryptionAES"}, {}, {}, {}},
        {"DecryptByAES", {}, AndroidCall{android::AesUtil, "decryptAES", kTwoTextsToText},
         kelHelp("decryptUseAES", {"kPlainText", "kAuthKey"}),
         WindowsCall{"AesTool", "DecryptionAES"}, {}, {}, {}},
    };
}

std::vector<HelpCall> paymentAndLoginCalls() {
    const BridgeValue empty("");
    return {
        {"registerScriptHandler", {}, std::nullopt, kelHelp("registerScriptHandler", {"listener"}),
         std::nullopt, {}, {}, {}},
        {"start_alipay", {}, gameHelper("start_alipay", "(Ljava/lang/String;II)V"), std::nullopt,
         std::nullopt, {}, {}, {}},
        {"alipayPay", {}, std::nullopt, kelHelp("aliPayProduct", {"orderInfo"}), std::nullopt, {},
         {}, {}},
        {"WxPay_android", {}, activity("payWx", kSixTexts), std::nullopt, std::nullopt, {}, {},
         {}},
        {"WxPay_android_Second", {}, activity("payWx_Sarvo", kSixTexts), std::nullopt,
         std::nullopt, {}, {}, {}},
        {"WxPay_IOS", {}, std::nullopt,
         kelHelp("wxPayProduct",
                 {"partnerid", "prepayid", "timestamp", "noncestr", "package", "sign"}),
         std::nullopt, {}, {}, {}},
        {"start_vivopay", {},
         gameHelper("start_vivopay", "(Ljava/lang/String;Ljava/lang/String;IILjava/lang/String;)V"),
         std::nullopt, std::nullopt, {}, {}, {}},
        {"start_ios", {}, std::nullopt, kelHelp("buyProduct", {"odderinfo", "amount", "getgold"}),
         std::nullopt, {}, {}, {}},
        {"executeAppleStorePay", {}, std::nullopt,
         kelHelp("executeAppleStorePay",
                 {"kPrice", "kCurrencyType", "kProductID", "kPayType", "kProID"}),
         std::nullopt, {}, {}, {}},
        {"pgcz", {}, std::nullopt,
         kelHelp("cx_chongzhi", {"kprice", "kpayType", "kproID", "kplatform", "kappStoreProID"}),
         std::nullopt, {}, {}, {}},
        {"paySdk", {}, thirdSdk("paySdk", "(Ljava/lang/String;II)V"), std::nullopt, std::nullopt,
         {}, {}, {}},
        {"paySdk_more", {},
         thirdSdk("paySdk", "(IILjava/lang/String;IILjava/lang/String;Ljava/lang/String;)V"),
         std::nullopt, std::nullopt, {}, {}, {}},
        {"firstPay", {}, brimo("sdkbrimo_showPayWithPriceAndPayType", "(III)V"),
         kelHelp("firstPay", {"kprice", "kpayType", "kproID"}), std::nullopt, {}, {}, {}},
        {"showPay", {}, brimo("sdkbrimo_showPayCenter", kVoid), kelHelp("showPay"), std::nullopt,
         {}, {}, {}},
        {"isAppStoreInCheck", {}, std::nullopt, kelHelp("isAppStoreInCheck"), std::nullopt, {},
         {}, {}},
        {"CheckIsWXAppInstalled", {}, activity("isWXAppInstalled", kBool),
         kelHelp("isWXAppInstalled"), std::nullopt, {}, 1, 1},
        {"exitWeChatLogin", {}, std::nullopt, kelHelp("exitWeChatLogin"), std::nullopt, {}, {},
         {}},
        {"removeWxInfo", {}, brimo("sdkbrimo_deleteWXOauth", kVoid), kelHelp("removeWxInfo"),
         std::nullopt, {}, {}, {}},
        {"getWxHeadUrl", {}, brimo("sdkbrimo_getWXHead", kText), kelHelp("getWxHeadUrl"),
         std::nullopt, {}, empty, empty},
        {"getHeadPath", {}, brimo("sdkbrimo_getHeadPath", "(II)Ljava/lang/String;"),
         kelHelp("getHeadPath", {"ksex", "kfaceid"}), std::nullopt, {}, empty, empty},
        {"getU8LogonType", {}, activity("getU8LogonType", kText), std::nullopt, std::nullopt,
         empty, empty, empty},
        {"weixinLoginBySelf", {}, activity("LogonWx", kVoid), kelHelp("weixinLoginBySelf"),
         std::nullopt, {}, {}, {}},
        {"weixinLogin", {}, brimo("sdkbrimo_loginWithWeixin", kTwoTexts), kelHelp("weixinLogin"),
         std::nullopt, {}, {}, {}},
        {"doSpecialThing", {}, activity("LogonWxByAppId", kTakeText),
         kelHelp("sendMaJiangWeiXinRequest"), std::nullopt, {}, {}, {}},
        {"SinaLogin", {}, activity("sinaLogin", kVoid), std::nullopt, std::nullopt, {}, {}, {}},
        {"AliLogin", {}, activity("aliLogin", kVoid), std::nullopt, std::nullopt, {}, {}, {}},
        {"WxBind", {}, activity("weChatBind", kVoid), std::nullopt, std::nullopt, {}, {}, {}},
        {"SinaBind", {}, activity("sinaBind", kVoid), std::nullopt, std::nullopt, {}, {}, {}},
        {"AliBind", {}, activity("aliBind", kVoid), std::nullopt, std::nullopt, {}, {}, {}},
        {"logonAlipay", {}, activity("loginAlipay", kTakeText),
         kelHelp("loginAlipay", {"loginInfo"}), std::nullopt, {}, {}, {}},
        {"forgetPassword", {}, brimo("forgetPassword", kVoid), kelHelp("forgetPassword"),
         std::nullopt, {}, {}, {}},
        {"cx_initGameCenter", {}, std::nullopt, kelHelp("cx_initGameCenter"), std::nullopt, {},
         {}, {}},
        {"cx_loginGameCenter", {}, std::nullopt, kelHelp("cx_loginGameCenter"), std::nullopt, {},
         {}, {}},
    };
}

std::vector<HelpCall> viewAndPanelCalls() {
    const std::vector<std::string_view> webViewKeys = {"kStrUrl",         "kUrlParam",
                                                       "kUrlFilter",      "kIsHideMyButton",
                                                       "kchangeScreen",   "kisUseSafeZone"};
    return {
        {"openOriginWebView", {}, activity("openWebView", kThreeTexts),
         kelHelp("openMyWebView", webViewKeys), std::nullopt, {}, {}, {}},
        {"openOriginWebView", "refresh", std::nullopt, kelHelp("refreshMyWebView", webViewKeys),
         std::nullopt, {}, {}, {}},
        {"openCommonWebView", {}, activity("openCommonWebView", kTakeText),
         kelHelp("openCommonWebView", {"kStrUrl"}), std::nullopt, {}, {}, {}},
        {"closeMyWebView", {}, AndroidCall{android::WebActivity, "closeMyWebView", kVoid},
         kelHelp("closeMyWebView"), std::nullopt, {}, {}, {}},
        {"showInfo", {}, brimo("sdkbrimo_showMyInfo", kVoid), kelHelp("showInfo"), std::nullopt,
         {}, {}, {}},
        {"showBrimoMenu", {}, brimo("sdkbrimo_showMenu", kTakeInt), std::nullopt, std::nullopt,
         {}, {}, {}},
        {"showSDK", {}, brimo("sdkbrimo_showMenu", kTakeInt),
         kelHelp("showSDK", {"ktoBottomHeight", "kisAnimation"}), std::nullopt, {}, {}, {}},
        {"showBrimoTeam", {}, brimo("sdkbrimo_showGuild", kVoid), kelHelp("showBrimoTeam"),
         std::nullopt, {}, {}, {}},
        {"showService", {}, brimo("sdkbrimo_showService", kVoid), kelHelp("showBrimoServer"),
         std::nullopt, {}, {}, {}},
        {"showService", "online", brimo("sdkbrimo_showOnLineService", kVoid), std::nullopt,
         std::nullopt, {}, {}, {}},
        {"showShare", {}, brimo("sdkbrimo_showShare", kVoid), kelHelp("showShare"), std::nullopt,
         {}, {}, {}},
        {"showActivity", {}, brimo("sdkbrimo_showActivity", kVoid), kelHelp("showActivity"),
         std::nullopt, {}, {}, {}},
        {"showPlutus", {}, brimo("sdkbrimo_showPlutus", kVoid), kelHelp("showPlutus"),
         std::nullopt, {}, {}, {}},
        {"showMessage", {}, brimo("sdkbrimo_showCloudMessage", kVoid), kelHelp("showMessage"),
         std::nullopt, {}, {}, {}},
        {"showSet", {}, brimo("sdkbrimo_showSet", kVoid), kelHelp("showSet"), std::nullopt, {},
         {}, {}},
        {"showGameTask", {}, brimo("sdkbrimo_showGameTaskFragment", kVoid),
         kelHelp("showGameTask"), std::nullopt, {}, {}, {}},
        {"showSafebox", {}, brimo("sdkbrimo_showSafebox", kVoid), kelHelp("showSafebox"),
         std::nullopt, {}, {}, {}},
        {"setSafeboxResult", {}, brimo("sdkbrimo_showSafebox", kVoid),
         kelHelp("setSafeboxResult", {"kcode", "kgameScore", "kbankScore", "kmessage"}),
         std::nullopt, {}, {}, {}},
        {"setSubGameID", {}, brimo("sdkbrimo_setSubGameID", kTakeInt),
         kelHelp("setSubGameID", {"kgameid"}), std::nullopt, {}, {}, {}},
        {"isVisiblySDK", {}, brimo("isSDKVisibly", kBool), std::nullopt, std::nullopt, false, {},
         {}},
        {"backSDK", {}, brimo("finishSDK", kVoid), std::nullopt, std::nullopt, {}, {}, {}},
        {"finishSDK", {}, activity("finishSDK", kVoid), std::nullopt, std::nullopt, {}, {}, {}},
        {"shareBrimoImage", {},
         brimo("sdkbrimo_screenCapture", "(ILjava/lang/String;Ljava/lang/String;)V"),
         std::nullopt, std::nullopt, {}, {}, {}},
        {"isPackSetup", {}, brimo("sdkbrimo_isPackageSetup", kTextToBool),
         kelHelp("isPackSetup", {"kszAppname"}), std::nullopt, {}, {}, {}},
        {"installApk", {}, brimo("sdkbrimo_InstallApk", kTakeText), std::nullopt, std::nullopt,
         {}, {}, {}},
        visibility("setPayCenterVisible", "sdkbrimo_hidePayCenter", "setPayVisible"),
        visibility("setSetVisible", "sdkbrimo_hideSet", "setSetVisible"),
        visibility("setMessageVisible", "sdkbrimo_hideCloudMessage", "setMessageVisible"),
        visibility("setSafeboxVisible", "sdkbrimo_hideSafebox", "setSafeboxVisible"),
        visibility("setTaskVisible", "sdkbrimo_hideGameTaskFragment", "setTaskVisible"),
        visibility("setActivityVisible", "sdkbrimo_hideActivity", "setActivityVisible"),
        visibility("setCommuneVisible", "sdkbrimo_hideGuild", "setCommuneVisible"),
        visibility("setShareVisible", "sdkbrimo_hideShare", "setShareVisible"),
        visibility("setServiceVisible", "sdkbrimo_hideServiceCenter", "setServiceVisible"),
        visibility("setMyInfoVisible", std::nullopt, "setMyInfoVisible"),
        {"exitSdk", {}, thirdSdk("exitSdk", kVoid), std::nullopt, std::nullopt, {}, {}, {}},
        {"logoutSdk", {}, thirdSdk("logoutSdk", kVoid), std::nullopt, std::nullopt, {}, {}, {}},
        {"getMetaDataSdk", {}, thirdSdk("getMetaDataSdk", kTextToText), std::nullopt,
         std::nullopt, "", "", ""},
    };
}

std::vector<HelpCall> shareAndProcessCalls() {
    return {
        {"sharewebpagetowx", {},
         activity("ShareWebPageToWX", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V"),
         kelHelp("ShareWebPageToWX", {"ktitle", "kmsg", "kurl", "kscene"}), std::nullopt, {}, {},
         {}},
        {"shareimgtowx", {}, activity("ShareImgToWX", "(Ljava/lang/String;I)V"),
         kelHelp("ShareImgToWX", {"kfilename", "kscene"}), std::nullopt, {}, {}, {}},
        {"inviteFriendsPlayTogether", {}, std::nullopt,
         kelHelp("showShareWebLinkNewBackType",
                 {"kPlatform", "kTitle", "kText", "kType", "kThumbImagePath", "kParam", "kBacktype"}),
         std::nullopt, {}, {}, {}},
        {"copyToPasteBoard", {}, activity("copyToPasteBoard", kTakeText),
         kelHelp("copyToPasteBoard", {"codeValue"}), std::nullopt, {}, {}, {}},
        {"changeScreen", {}, activity("changeScreen", kTakeInt),
         kelHelp("startChangeScreen", {"kScreen"}), std::nullopt, {}, {}, {}},
        {"gotoAppGame", {}, std::nullopt, kelHelp("gotoAppGame", {"kszAppname", "kszParam"}),
         std::nullopt, {}, {}, {}},
        {"gotoAppGame", "ComponentName", activity("ComponentName", kTakeText), std::nullopt,
         std::nullopt, {}, {}, {}},
        {"gotoAppGame", "pushElement(int)", activity("pushElement", "(Ljava/lang/String;I)V"),
         std::nullopt, std::nullopt, {}, {}, {}},
        {"gotoAppGame", "pushElement(text)", activity("pushElement", kTwoTexts), std::nullopt,
         std::nullopt, {}, {}, {}},
        {"gotoAppGame", "startFish", activity("startFish", kVoid), std::nullopt, std::nullopt, {},
         {}, {}},
        {"downloadGame", {}, std::nullopt, kelHelp("downloadGame", {"kdownloadurl"}),
         std::nullopt, {}, {}, {}},
        {"updateApp", {}, gameHelper("checkVision", kTwoTexts), std::nullopt, std::nullopt, {},
         {}, {}},
        {"cleanCachesAtPath", {}, gameHelper("cleanCachesAtPath", kTakeText),
         kelHelp("cleanCachesAtPath", {"kFilePath"}), std::nullopt, {}, {}, {}},
        {"setFishGameId", {}, gameHelper("setFishGameId", kTakeInt), std::nullopt, std::nullopt,
         {}, {}, {}},
        {"MessageBox", {}, AndroidCall{android::EngineHelper, "showDialog", kTwoTexts},
         std::nullopt, std::nullopt, {}, {}, {}},
        {"IsOpen", {}, activity("isOpened", kBool), std::nullopt, std::nullopt, {}, {}, {}},
        {"jumpStartInterface", {}, activity("jumpStartInterface", kVoid), std::nullopt,
         std::nullopt, {}, {}, {}},
        {"setUmengActionWhenExitApp", {}, activity("setUmengActionWhenExitApp", kVoid),
         std::nullopt, std::nullopt, {}, {}, {}},
        {"setUserIdentifier_JG", {}, activity("JG_bindUserID", kTakeText),
         kelHelp("setUserIdentifier_JG", {"kUserIdentifier_JG"}), std::nullopt, {}, {}, {}},
        {"checkNotifySetting_JG", {}, activity("JG_checkNotifySetting", kBool), std::nullopt,
         std::nullopt, true, true, true},
        {"startSetting_JG", {}, activity("JG_startSetting", kVoid), std::nullopt, std::nullopt,
         {}, {}, {}},
    };
}

std::vector<HelpCall> analyticsCalls() {
    return {
        {"version", {}, std::nullopt, kelHelp("version", {}), std::nullopt, {}, {}, {}},
        {"setUserId", {}, std::nullopt, kelHelp("setUserId", {"kUserId"}), std::nullopt, {}, {},
         {}},
        {"setGameID", {}, std::nullopt, kelHelp("setGameID", {"kGameID"}), std::nullopt, {}, {},
         {}},
        {"pageAppearWithName", {}, activity("pagerStart_hall", kTwoTexts),
         kelHelp("pageAppearWithName", {"kpageAppearWithName", "kjsonstr"}), std::nullopt, {}, {},
         {}},
        {"pageDisappearWithName", {}, activity("pagerEnd_hall", kTwoTexts),
         kelHelp("pageDisappearWithName", {"kpageDisappearWithName", "kjsonstr"}), std::nullopt,
         {}, {}, {}},
        {"playStareWithName", {}, activity("playStart_hall", kFourTexts),
         kelHelp("playStareWithName", {"kplayStareWithName", "kroomId", "kgameSession", "kjsonstr"}),
         std::nullopt, {}, {}, {}},
        {"playEndWithName", {}, activity("playEnd_hall", kFourTexts),
         kelHelp("playEndWithName", {"kplayEndWithName", "kroomId", "kgameSession", "kjsonstr"}),
         std::nullopt, {}, {}, {}},
        {"eventWithId", {}, activity("eventReport_hall", kThreeTexts),
         kelHelp("eventWithId", {"keventWithId", "kjsonstr"}), std::nullopt, {}, {}, {}},
        {"eventBeginWithId", {}, activity("eventBeginWithId", kTakeText),
         kelHelp("eventBeginWithId", {"keventBeginWithId"}), std::nullopt, {}, {}, {}},
        {"eventEndWithId", {}, activity("eventEndReport_hall", kThreeTexts),
         kelHelp("eventEndWithId", {"keventId", "kpageName", "kjsonstr"}), std::nullopt, {}, {},
         {}},
        {"reportLogonInWithType", {}, activity("eventLogin_hall", kThreeTexts),
         kelHelp("reportLogonInWithType", {"kreportLogonInWithType", "klogonType", "kloginFrom"}),
         std::nullopt, {}, {}, {}},
        {"reportItMessageWithEventID", {}, activity("eventByItReport_hall", kSevenTexts),
         kelHelp("reportItMessageWithEventID",
                 {"kreportItMessageWithEventID", "kstate", "kseverIp", "kdoTime",
                  "kconsumingTime", "kdelayTime", "kjsonstr"}),
         std::nullopt, {}, {}, {}},
        {"reportErrorEventWithId", {}, activity("eventErrorReport_hall", kTwoTexts),
         kelHelp("reportErrorEventWithId", {"kreportErrorEventWithId", "kjsonstr"}), std::nullopt,
         {}, {}, {}},
        {"reportEventPagerWithEventId", {}, std::nullopt,
         kelHelp("reportEventPagerWithEventId",
                 {"kreportErrorEventWithId", "kpageType", "kgameId", "kjsonstr"}),
         std::nullopt, {}, {}, {}},
        {"reportEventEventType", {}, std::nullopt,
         kelHelp("reportEventEventType", {"keventType", "keventId", "kjsonstr"}), std::nullopt,
         {}, {}, {}},
        {"getPingWithHostName", {}, std::nullopt,
         kelHelp("getPingWithHostName", {"khostName", "kcallBack"}), std::nullopt, {}, {}, {}},
    };
}

std::vector<HelpCall> buildTable() {
    std::vector<HelpCall> all;
    for (auto family : {deviceAndCipherCalls, paymentAndLoginCalls, viewAndPanelCalls,
                        shareAndProcessCalls, analyticsCalls}) {
        auto part = family();
        all.insert(all.end(), std::make_move_iterator(part.begin()),
                   std::make_move_iterator(part.end()));
    }
    return all;
}

}  // namespace

const std::vector<HelpCall>& HelpCallTable::all() {
    static const std::vector<HelpCall> table = buildTable();
    return table;
}

const HelpCall& HelpCallTable::find(std::string_view wrapper, std::string_view variant) {
    for (const HelpCall& call : all())
        if (call.wrapper == wrapper && call.variant == variant) return call;
    throw std::logic_error("help: no call description for " + std::string(wrapper) + " " +
                           std::string(variant));
}

}  // namespace bridge
