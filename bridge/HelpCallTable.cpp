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
constexpr std::string_view kThreeTexts =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
constexpr std::string_view kFourTexts =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
constexpr std::string_view kSixTexts =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
    "Ljava/lang/String;Ljava/lang/String;)V";
constexpr std::string_view kSevenTexts =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
    "Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

AndroidCall gameHelper(std::string_view m, std::string_view d) {
    return {android::GameHelper, m, d};
}
AndroidCall activity(std::string_view m, std::string_view d) {
    return {android::AppActivity, m, d};
}
AndroidCall brimo(std::string_view m, std::string_view d) { return {android::Main, m, d}; }
AndroidCall thirdSdk(std::string_view m, std::string_view d) { return {android::ThirdSdk, m, d}; }

// A call without a dictionary, or with one of these keys ({} for an empty one).
IosCall kelHelp(std::string_view method) { return {method, {}, false}; }
IosCall kelHelp(std::string_view method, std::vector<std::string_view> keys) {
    return {method, std::move(keys), true};
}

// Builds one description: the calls per platform, then what it answers
// where it has no call.
class Row {
  public:
    explicit Row(std::string_view wrapper, std::string_view variant = {}) {
        call_.wrapper = wrapper;
        call_.variant = variant;
    }
    Row& on(AndroidCall c) {
        call_.android = c;
        return *this;
    }
    Row& on(IosCall c) {
        call_.ios = std::move(c);
        return *this;
    }
    Row& on(WindowsCall c) {
        call_.windows = c;
        return *this;
    }
    // The same answer on every platform without a call.
    Row& otherwise(BridgeValue v) {
        if (!call_.ios) call_.iosAnswer = v;
        if (!call_.windows) call_.windowsAnswer = v;
        call_.otherAnswer = std::move(v);
        return *this;
    }
    Row& answers(BridgeValue ios, BridgeValue windows, BridgeValue other) {
        call_.iosAnswer = std::move(ios);
        call_.windowsAnswer = std::move(windows);
        call_.otherAnswer = std::move(other);
        return *this;
    }
    operator HelpCall() const { return call_; }

  private:
    HelpCall call_;
};

// A panel of the brand SDK shown or hidden by one bool.
HelpCall visibility(std::string_view wrapper, std::optional<std::string_view> androidMethod,
                    std::string_view iosMethod) {
    Row row(wrapper);
    row.on(kelHelp(iosMethod, {"kvisible"}));
    if (androidMethod) row.on(brimo(*androidMethod, kTakeBool));
    return row;
}

std::vector<HelpCall> deviceAndCipherCalls() {
    return {
        Row("getVersionName")
            .on(gameHelper("getVersionName", kText))
            .on(kelHelp("getVersionName"))
            .on(WindowsCall{"UserDefault", "custom_versionname"})
            .otherwise(""),
        Row("getOSVersion")
            .on(gameHelper("getOSVersion", kText))
            .on(kelHelp("getOSVersion"))
            .answers({}, "1.0.0", ""),
        Row("getVersionCode").on(gameHelper("getVersionCode", kInt)),
        Row("getModelID")
            .on(gameHelper("getModelID", kText))
            .on(kelHelp("getModelID"))
            .on(WindowsCall{"MsgManger", "getWin32MacAddress"})
            .otherwise(""),
        Row("getChanel").on(activity("getChanel", kText)).otherwise(""),
        Row("getCustomChannel").on(activity("getCustomChannel", kText)).otherwise(""),
        Row("getEnvironment").on(activity("GetEnvironment", kText)).otherwise(""),
        Row("getIPAddress")
            .on(activity("getIPAddress", kText))
            .on(kelHelp("getIPAddress", {"kPreferIPv4"}))
            .on(WindowsCall{"socket", "ownHostAddress"})
            .otherwise(""),
        // iOS answers from the engine's target, not from the host.
        Row("getIsPad").on(activity("isPad", kBool)).answers({}, false, false),
        Row("isVivo").on(activity("isVivo", kBool)).otherwise(false),
        Row("sdkbrimo_getNetType").on(brimo("sdkbrimo_getNetType", kText)).otherwise(""),
        Row("get_talkingdata_DeviceId")
            .on(activity("getDeviceId", kText))
            .on(kelHelp("getDeviceId", {}))
            .otherwise(""),
        Row("pingUpdateUrlAvailable").on(gameHelper("ping", kTextToBool)).answers(true, {}, {}),
        Row("printKelLog").on(activity("printKelLog", kTakeText)),
        Row("EncryptByDES").on(AndroidCall{android::DesUtil, "encryptDES", kTwoTextsToText}),
        Row("encryptUseDES").on(kelHelp("encryptUseDES", {"kAuthKey", "kPlainText"})),
        Row("EncryptByAES")
            .on(AndroidCall{android::AesUtil, "encryptAES", kTwoTextsToText})
            .on(kelHelp("encryptUseAES", {"kPlainText", "kAuthKey"}))
            .on(WindowsCall{"AesTool", "EncryptionAES"}),
        Row("DecryptByAES")
            .on(AndroidCall{android::AesUtil, "decryptAES", kTwoTextsToText})
            .on(kelHelp("decryptUseAES", {"kPlainText", "kAuthKey"}))
            .on(WindowsCall{"AesTool", "DecryptionAES"}),
    };
}

std::vector<HelpCall> paymentCalls() {
    return {
        Row("registerScriptHandler").on(kelHelp("registerScriptHandler", {"listener"})),
        Row("start_alipay").on(gameHelper("start_alipay", "(Ljava/lang/String;II)V")),
        Row("alipayPay").on(kelHelp("aliPayProduct", {"orderInfo"})),
        Row("WxPay_android").on(activity("payWx", kSixTexts)),
        Row("WxPay_android_Second").on(activity("payWx_Sarvo", kSixTexts)),
        Row("WxPay_IOS")
            .on(kelHelp("wxPayProduct",
                        {"partnerid", "prepayid", "timestamp", "noncestr", "package", "sign"})),
        Row("start_vivopay")
            .on(gameHelper("start_vivopay",
                           "(Ljava/lang/String;Ljava/lang/String;IILjava/lang/String;)V")),
        Row("start_ios").on(kelHelp("buyProduct", {"odderinfo", "amount", "getgold"})),
        Row("executeAppleStorePay")
            .on(kelHelp("executeAppleStorePay",
                        {"kPrice", "kCurrencyType", "kProductID", "kPayType", "kProID"})),
        Row("pgcz").on(kelHelp("cx_chongzhi",
                               {"kprice", "kpayType", "kproID", "kplatform", "kappStoreProID"})),
        Row("paySdk").on(thirdSdk("paySdk", "(Ljava/lang/String;II)V")),
        Row("paySdk_more")
            .on(thirdSdk("paySdk",
                         "(IILjava/lang/String;IILjava/lang/String;Ljava/lang/String;)V")),
        Row("firstPay")
            .on(brimo("sdkbrimo_showPayWithPriceAndPayType", "(III)V"))
            .on(kelHelp("firstPay", {"kprice", "kpayType", "kproID"})),
        Row("showPay").on(brimo("sdkbrimo_showPayCenter", kVoid)).on(kelHelp("showPay")),
    };
}

std::vector<HelpCall> reviewAndLoginCalls() {
    return {
        Row("isAppStoreInCheck").on(kelHelp("isAppStoreInCheck")),
        Row("CheckIsWXAppInstalled")
            .on(activity("isWXAppInstalled", kBool))
            .on(kelHelp("isWXAppInstalled"))
            .otherwise(1),
        Row("exitWeChatLogin").on(kelHelp("exitWeChatLogin")),
        Row("removeWxInfo").on(brimo("sdkbrimo_deleteWXOauth", kVoid)).on(kelHelp("removeWxInfo")),
        Row("getWxHeadUrl")
            .on(brimo("sdkbrimo_getWXHead", kText))
            .on(kelHelp("getWxHeadUrl"))
            .otherwise(""),
        Row("getHeadPath")
            .on(brimo("sdkbrimo_getHeadPath", "(II)Ljava/lang/String;"))
            .on(kelHelp("getHeadPath", {"ksex", "kfaceid"}))
            .otherwise(""),
        Row("getU8LogonType").on(activity("getU8LogonType", kText)).otherwise(""),
        Row("weixinLoginBySelf").on(activity("LogonWx", kVoid)).on(kelHelp("weixinLoginBySelf")),
        Row("weixinLogin")
            .on(brimo("sdkbrimo_loginWithWeixin", kTwoTexts))
            .on(kelHelp("weixinLogin")),
        Row("doSpecialThing")
            .on(activity("LogonWxByAppId", kTakeText))
            .on(kelHelp("sendMaJiangWeiXinRequest")),
        Row("SinaLogin").on(activity("sinaLogin", kVoid)),
        Row("AliLogin").on(activity("aliLogin", kVoid)),
        Row("WxBind").on(activity("weChatBind", kVoid)),
        Row("SinaBind").on(activity("sinaBind", kVoid)),
        Row("AliBind").on(activity("aliBind", kVoid)),
        Row("logonAlipay")
            .on(activity("loginAlipay", kTakeText))
            .on(kelHelp("loginAlipay", {"loginInfo"})),
        Row("forgetPassword").on(brimo("forgetPassword", kVoid)).on(kelHelp("forgetPassword")),
        Row("cx_initGameCenter").on(kelHelp("cx_initGameCenter")),
        Row("cx_loginGameCenter").on(kelHelp("cx_loginGameCenter")),
    };
}

std::vector<HelpCall> webViewAndBrandCalls() {
    const std::vector<std::string_view> webViewKeys = {
        "kStrUrl", "kUrlParam", "kUrlFilter", "kIsHideMyButton", "kchangeScreen", "kisUseSafeZone"};
    return {
        Row("openOriginWebView")
            .on(activity("openWebView", kThreeTexts))
            .on(kelHelp("openMyWebView", webViewKeys)),
        Row("openOriginWebView", "refresh").on(kelHelp("refreshMyWebView", webViewKeys)),
        Row("openCommonWebView")
            .on(activity("openCommonWebView", kTakeText))
            .on(kelHelp("openCommonWebView", {"kStrUrl"})),
        Row("closeMyWebView")
            .on(AndroidCall{android::WebActivity, "closeMyWebView", kVoid})
            .on(kelHelp("closeMyWebView")),
        Row("showInfo").on(brimo("sdkbrimo_showMyInfo", kVoid)).on(kelHelp("showInfo")),
        Row("showBrimoMenu").on(brimo("sdkbrimo_showMenu", kTakeInt)),
        Row("showSDK")
            .on(brimo("sdkbrimo_showMenu", kTakeInt))
            .on(kelHelp("showSDK", {"ktoBottomHeight", "kisAnimation"})),
        Row("showBrimoTeam").on(brimo("sdkbrimo_showGuild", kVoid)).on(kelHelp("showBrimoTeam")),
        Row("showService").on(brimo("sdkbrimo_showService", kVoid)).on(kelHelp("showBrimoServer")),
        Row("showService", "online").on(brimo("sdkbrimo_showOnLineService", kVoid)),
        Row("showShare").on(brimo("sdkbrimo_showShare", kVoid)).on(kelHelp("showShare")),
        Row("showActivity").on(brimo("sdkbrimo_showActivity", kVoid)).on(kelHelp("showActivity")),
        Row("showPlutus").on(brimo("sdkbrimo_showPlutus", kVoid)).on(kelHelp("showPlutus")),
        Row("showMessage").on(brimo("sdkbrimo_showCloudMessage", kVoid)).on(kelHelp("showMessage")),
        Row("showSet").on(brimo("sdkbrimo_showSet", kVoid)).on(kelHelp("showSet")),
        Row("showGameTask")
            .on(brimo("sdkbrimo_showGameTaskFragment", kVoid))
            .on(kelHelp("showGameTask")),
        Row("showSafebox").on(brimo("sdkbrimo_showSafebox", kVoid)).on(kelHelp("showSafebox")),
        Row("setSafeboxResult")
            .on(brimo("sdkbrimo_showSafebox", kVoid))
            .on(kelHelp("setSafeboxResult", {"kcode", "kgameScore", "kbankScore", "kmessage"})),
        Row("setSubGameID")
            .on(brimo("sdkbrimo_setSubGameID", kTakeInt))
            .on(kelHelp("setSubGameID", {"kgameid"})),
        Row("isVisiblySDK").on(brimo("isSDKVisibly", kBool)).answers(false, {}, {}),
        Row("backSDK").on(brimo("finishSDK", kVoid)),
        Row("finishSDK").on(activity("finishSDK", kVoid)),
        Row("shareBrimoImage")
            .on(brimo("sdkbrimo_screenCapture", "(ILjava/lang/String;Ljava/lang/String;)V")),
        Row("isPackSetup")
            .on(brimo("sdkbrimo_isPackageSetup", kTextToBool))
            .on(kelHelp("isPackSetup", {"kszAppname"})),
        Row("installApk").on(brimo("sdkbrimo_InstallApk", kTakeText)),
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
        Row("exitSdk").on(thirdSdk("exitSdk", kVoid)),
        Row("logoutSdk").on(thirdSdk("logoutSdk", kVoid)),
        Row("getMetaDataSdk").on(thirdSdk("getMetaDataSdk", kTextToText)).otherwise(""),
    };
}

std::vector<HelpCall> shareAndProcessCalls() {
    return {
        Row("sharewebpagetowx")
            .on(activity("ShareWebPageToWX",
                         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V"))
            .on(kelHelp("ShareWebPageToWX", {"ktitle", "kmsg", "kurl", "kscene"})),
        Row("shareimgtowx")
            .on(activity("ShareImgToWX", "(Ljava/lang/String;I)V"))
            .on(kelHelp("ShareImgToWX", {"kfilename", "kscene"})),
        Row("inviteFriendsPlayTogether")
            .on(kelHelp("showShareWebLinkNewBackType", {"kPlatform", "kTitle", "kText", "kType",
                                                        "kThumbImagePath", "kParam", "kBacktype"})),
        Row("copyToPasteBoard")
            .on(activity("copyToPasteBoard", kTakeText))
            .on(kelHelp("copyToPasteBoard", {"codeValue"})),
        Row("changeScreen")
            .on(activity("changeScreen", kTakeInt))
            .on(kelHelp("startChangeScreen", {"kScreen"})),
        Row("gotoAppGame").on(kelHelp("gotoAppGame", {"kszAppname", "kszParam"})),
        Row("gotoAppGame", "ComponentName").on(activity("ComponentName", kTakeText)),
        Row("gotoAppGame", "pushElement(int)")
            .on(activity("pushElement", "(Ljava/lang/String;I)V")),
        Row("gotoAppGame", "pushElement(text)").on(activity("pushElement", kTwoTexts)),
        Row("gotoAppGame", "startFish").on(activity("startFish", kVoid)),
        Row("downloadGame").on(kelHelp("downloadGame", {"kdownloadurl"})),
        Row("updateApp").on(gameHelper("checkVision", kTwoTexts)),
        Row("cleanCachesAtPath")
            .on(gameHelper("cleanCachesAtPath", kTakeText))
            .on(kelHelp("cleanCachesAtPath", {"kFilePath"})),
        Row("setFishGameId").on(gameHelper("setFishGameId", kTakeInt)),
        Row("MessageBox").on(AndroidCall{android::EngineHelper, "showDialog", kTwoTexts}),
        Row("IsOpen").on(activity("isOpened", kBool)),
        Row("jumpStartInterface").on(activity("jumpStartInterface", kVoid)),
        Row("setUmengActionWhenExitApp").on(activity("setUmengActionWhenExitApp", kVoid)),
        Row("setUserIdentifier_JG")
            .on(activity("JG_bindUserID", kTakeText))
            .on(kelHelp("setUserIdentifier_JG", {"kUserIdentifier_JG"})),
        Row("checkNotifySetting_JG").on(activity("JG_checkNotifySetting", kBool)).otherwise(true),
        Row("startSetting_JG").on(activity("JG_startSetting", kVoid)),
    };
}

std::vector<HelpCall> analyticsCalls() {
    return {
        Row("version").on(kelHelp("version", {})),
        Row("setUserId").on(kelHelp("setUserId", {"kUserId"})),
        Row("setGameID").on(kelHelp("setGameID", {"kGameID"})),
        Row("pageAppearWithName")
            .on(activity("pagerStart_hall", kTwoTexts))
            .on(kelHelp("pageAppearWithName", {"kpageAppearWithName", "kjsonstr"})),
        Row("pageDisappearWithName")
            .on(activity("pagerEnd_hall", kTwoTexts))
            .on(kelHelp("pageDisappearWithName", {"kpageDisappearWithName", "kjsonstr"})),
        Row("playStareWithName")
            .on(activity("playStart_hall", kFourTexts))
            .on(kelHelp("playStareWithName",
                        {"kplayStareWithName", "kroomId", "kgameSession", "kjsonstr"})),
        Row("playEndWithName")
            .on(activity("playEnd_hall", kFourTexts))
            .on(kelHelp("playEndWithName",
                        {"kplayEndWithName", "kroomId", "kgameSession", "kjsonstr"})),
        Row("eventWithId")
            .on(activity("eventReport_hall", kThreeTexts))
            .on(kelHelp("eventWithId", {"keventWithId", "kjsonstr"})),
        Row("eventBeginWithId")
            .on(activity("eventBeginWithId", kTakeText))
            .on(kelHelp("eventBeginWithId", {"keventBeginWithId"})),
        Row("eventEndWithId")
            .on(activity("eventEndReport_hall", kThreeTexts))
            .on(kelHelp("eventEndWithId", {"keventId", "kpageName", "kjsonstr"})),
        Row("reportLogonInWithType")
            .on(activity("eventLogin_hall", kThreeTexts))
            .on(kelHelp("reportLogonInWithType",
                        {"kreportLogonInWithType", "klogonType", "kloginFrom"})),
        Row("reportItMessageWithEventID")
            .on(activity("eventByItReport_hall", kSevenTexts))
            .on(kelHelp("reportItMessageWithEventID",
                        {"kreportItMessageWithEventID", "kstate", "kseverIp", "kdoTime",
                         "kconsumingTime", "kdelayTime", "kjsonstr"})),
        Row("reportErrorEventWithId")
            .on(activity("eventErrorReport_hall", kTwoTexts))
            .on(kelHelp("reportErrorEventWithId", {"kreportErrorEventWithId", "kjsonstr"})),
        Row("reportEventPagerWithEventId")
            .on(kelHelp("reportEventPagerWithEventId",
                        {"kreportErrorEventWithId", "kpageType", "kgameId", "kjsonstr"})),
        Row("reportEventEventType")
            .on(kelHelp("reportEventEventType", {"keventType", "keventId", "kjsonstr"})),
        Row("getPingWithHostName").on(kelHelp("getPingWithHostName", {"khostName", "kcallBack"})),
    };
}

std::vector<HelpCall> buildTable() {
    std::vector<HelpCall> all;
    for (auto family : {deviceAndCipherCalls, paymentCalls, reviewAndLoginCalls,
                        webViewAndBrandCalls, shareAndProcessCalls, analyticsCalls}) {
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
