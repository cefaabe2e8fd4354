#pragma once
// `help`: the one way the client reaches the platform code of the native
// host. Each wrapper reads the platform of the boot globals at the moment
// it is called and runs its Android static call, its KelHelp call on iOS,
// its desktop operation on Windows, or answers its default on any other
// platform; the calls themselves are described in HelpCallTable. What the
// host answers is passed on unchanged (nothing after a failed call, too).
//
// Arguments are taken as bridge values (texts or numbers as the caller has
// them) and converted to the types of the host method at the call. Results
// of payments, logins, bindings and shares come back later as host notices
// or named host calls, never from the wrapper.
//
// A service of core::App: help::getInstance(). Creating it fills the
// global library's hooks (core::HelpHooks).
#include <functional>
#include <optional>
#include <string>

#include "core/Value.h"
#include "core/eventConfig.h"
#include "host/BridgeValue.h"

namespace core {
class App;
}

namespace bridge {

struct HelpCall;

class help {
  public:
    help();
    ~help();
    help(const help&) = delete;
    help& operator=(const help&) = delete;

    static help& getInstance();

    using Value = host::BridgeValue;

    // --- Fields ---
    int nScreen = 0;      // the screen orientation asked for last (0 portrait)
    std::string PhoneIP;  // the device's public address, written by the hub

    // The connection-quality (IT) report, kept for the whole run; callers
    // write what they know before they ask for a report.
    std::string ITEvent_eventID;   // "0" hall connection or login, "3" room/match/game entry
    std::string ITEvent_state;     // "0" connected, "1" failed/timed out, "2" ok, "3" failed
    std::string ITEvent_describe;  // result text
    std::string ITEvent_ServerIp;
    std::string ITEvent_ServerPort;
    double ITEvent_login_start_time = 0;  // milliseconds
    double ITEvent_login_end_time = 0;
    double ITEvent_socket_start_time = 0;
    double ITEvent_socket_end_time = 0;
    double ITEvent_room_start_time = 0;
    double ITEvent_room_end_time = 0;
    std::string ITEvent_use_time;  // the last measured duration, whole milliseconds
    std::string ITEvent_PingNum;
    std::string ITEvent_Account;  // account name of the logged-in user
    std::string ITEvent_net_type;
    std::string ITEvent_sim_provider;
    std::string ITEvent_jsonStr;                 // the JSON text of the last report
    std::optional<std::string> ITEvent_systime;  // local time of the last report
    int ITEvent_room_link_count = 0;
    core::Value ITEvent_gameid = 0;
    std::string ITEvent_kindname;
    std::string ITEvent_pageid;

    // --- What the bridge reads from its neighbours ---
    // Whether the engine runs on an iPad target (getIsPad on iOS).
    void setPadTarget(bool pad) { padTarget_ = pad; }
    // The real-name check run before firstPay; true when it opened its
    // dialog. Unset: no check.
    void setRealNameCheck(std::function<bool()> check) { realNameCheck_ = std::move(check); }

    // --- Device data ---
    Value getVersionName();
    Value getOSVersion();
    Value getVersionCode();
    std::string getModelID();
    Value getChanel();
    Value getCustomChannel();
    Value getEnvironment();
    Value getIPAddress();
    Value getIsPad();
    Value isVivo();
    Value sdkbrimo_getNetType();
    Value get_talkingdata_DeviceId();
    Value pingUpdateUrlAvailable(const Value& url);
    void printKelLog(const Value& text);

    // --- Ciphers (the keys are the callers' settings) ---
    Value EncryptByDES(const Value& text, const Value& key);
    Value encryptUseDES(const host::BridgeDict& dict, const Value& ignored = {});
    Value EncryptByAES(const Value& text, const Value& key);
    Value DecryptByAES(const Value& text, const Value& key);

    // --- Payment ---
    void start_alipay(const Value& order, const Value& price, const Value& gold);
    void alipayPay(const host::BridgeDict& dict, const Value& listener = {});
    void WxPay_android(const Value& partnerid, const Value& prepayid, const Value& package,
                       const Value& noncestr, const Value& timestamp, const Value& sign);
    void WxPay_android_Second(const Value& partnerid, const Value& prepayid, const Value& package,
                              const Value& noncestr, const Value& timestamp, const Value& sign);
    void WxPay_IOS(const host::BridgeDict& dict, const Value& listener = {});
    void start_vivopay(const Value& order, const Value& signature, const Value& price,
                       const Value& gold, const Value& description);
    void start_ios(const Value& order, const Value& amount, const Value& gold,
                   const Value& listener = {});
    // A missing proId is sent as 2.
    void executeAppleStorePay(const Value& price, const Value& currencyType, const Value& productId,
                              const Value& payType, const Value& proId = {});
    void pgcz(const Value& price, const Value& payType, const Value& proId, const Value& platformNo,
              const Value& appStoreProId);
    void paySdk(const Value& order, const Value& a, const Value& b);
    void paySdk_more(const Value& itemType, const Value& zero, const Value& orderNum,
                     const Value& price, const Value& gold, const Value& userId,
                     const Value& subject);
    void firstPay(const Value& price, const Value& payType, const Value& proId);
    void showPay(const Value& listener = {});

    // --- Review switches, WeChat questions ---
    int isPGInCheck();
    int isAppStoreInCheck();
    Value CheckIsWXAppInstalled();
    void exitWeChatLogin();
    void removeWxInfo();
    Value getWxHeadUrl();
    Value getHeadPath(const Value& sex, const Value& faceId);
    Value getU8LogonType();

    // --- Outside logins and bindings ---
    void weixinLoginBySelf();
    void weixinLogin();
    void doSpecialThing(const Value& appId, const Value& ignored = {});
    void SinaLogin();
    void AliLogin();
    void WxBind();
    void SinaBind();
    void AliBind();
    void logonAlipay(const Value& authInfo);
    void forgetPassword();
    void cx_initGameCenter();
    void cx_loginGameCenter();

    // --- Web views ---
    void openOriginWebView(const Value& url, const Value& mode = {}, const Value& param = {},
                           const Value& filter = {}, const Value& hideButton = {},
                           const Value& turnScreen = {}, const Value& safeZone = {});
    void openCommonWebView(const Value& url);
    void closeMyWebView(const Value& ignored = {});

    // --- Brand SDK panels ---
    void showInfo();
    void showBrimoMenu();
    void showSDK(const Value& height, const Value& animate);
    void showBrimoTeam();
    void showService();
    void showShare();
    void showActivity();
    void showPlutus();
    void showMessage();
    void showSet();
    void showGameTask();
    void showSafebox();
    void setSafeboxResult(const Value& code, const Value& gameScore, const Value& bankScore,
                          const Value& message);
    void setSubGameID(const Value& id);
    Value isVisiblySDK();
    void backSDK();
    void finishSDK();
    void shareBrimoImage(const Value& kind, const Value& a, const Value& b);
    Value isPackSetup(const Value& package);
    void installApk(const Value& path);
    void setPayCenterVisible(bool visible);
    void setSetVisible(bool visible);
    void setMessageVisible(bool visible);
    void setSafeboxVisible(bool visible);
    void setTaskVisible(bool visible);
    void setActivityVisible(bool visible);
    void setCommuneVisible(bool visible);
    void setShareVisible(bool visible);
    void setServiceVisible(bool visible);
    void setMyInfoVisible(bool visible);

    // --- Channel SDK ---
    void exitSdk();
    void logoutSdk();
    Value getMetaDataSdk(const Value& key);

    // --- Share and clipboard ---
    void sharewebpagetowx(const Value& title, const Value& message, const Value& url,
                          const Value& scene);
    void shareimgtowx(const Value& file, const Value& scene);
    void inviteFriendsPlayTogether(const Value& platform, const Value& title, const Value& text,
                                   const Value& type, const Value& thumb, const Value& param,
                                   const Value& backType);
    void copyToPasteBoard(const Value& text);

    // --- Screen and process ---
    void changeScreen(const Value& orientation);
    // Android: app is a table with "processid", params a table with UserID,
    // accounts, password, usertype, RoomIP and RoomPort. iOS: the app name
    // and one parameter text.
    void gotoAppGame(const core::Value& app, const core::Value& params);
    void downloadGame(const Value& url);
    void updateApp(const Value& appName, const Value& url);
    void cleanCachesAtPath(const Value& path);
    void setFishGameId(const Value& id);
    void MessageBox(const Value& message, const Value& title, const Value& ignored = {});
    Value IsOpen();
    void jumpStartInterface();
    void setUmengActionWhenExitApp();

    // --- Push service ---
    void setUserIdentifier_JG(const Value& userId);
    Value checkNotifySetting_JG();
    void startSetting_JG();

    // --- Analytics (all off while USE_OLVANALYTICS_DATA is "0") ---
    Value version();
    void setUserId(const Value& userId);
    void setGameID(const Value& gameId);
    void pageAppearWithName(const Value& name, const Value& json = "");
    void pageDisappearWithName(const Value& name, const Value& json = "");
    void playStareWithName(const Value& page, const Value& roomId, const Value& gameSession,
                           const Value& json);
    void playEndWithName(const Value& page, const Value& roomId, const Value& gameSession,
                         const Value& json);
    void eventWithId(const Value& id, const Value& json);
    void eventBeginWithId(const Value& id);
    void eventEndWithId(const Value& id, const Value& page, const Value& json);
    void reportLogonInWithType(const Value& logonType, const Value& loginFrom);
    void reportItMessageWithEventID(const Value& eventId, const Value& state, const Value& serverIp,
                                    const Value& doTime, const Value& consumingTime,
                                    const Value& delayTime, const Value& json);
    void reportErrorEventWithId(const Value& id, const Value& json);
    void reportEventPagerWithEventId(const Value& id, const Value& pageType, const Value& gameId,
                                     const Value& json);
    void reportEventEventType(const Value& type, const Value& id, const Value& json);
    // A click-event record. A record without a key gets a random one,
    // stored into the record so that it keeps it; one without a value gets
    // a single space. nullptr reports nothing.
    void eventWithId_Ex(core::EventRecord* record);
    // A record of the shared vocabulary; a missing key is drawn afresh.
    void eventWithId_Ex(const core::EventRecord* record);

    // --- Connection-quality report ---
    void getITEventServerInfo();
    void getPingWithHostName(const Value& hostName);
    // The host calls it by name with the ping result.
    void ocITEventPingCallBack(const Value& ping);
    void itEventReportEx();
    std::string createItMessageJson(const std::string& describe = "",
                                    const std::string& netType = "",
                                    const std::string& simProvider = "",
                                    const std::string& roomId = "");

  private:
    // Runs the description on the current platform: Android with the
    // arguments, iOS with the values in key order, Windows with the
    // arguments; the description's default elsewhere.
    Value run(const HelpCall& call, const host::BridgeArgs& androidArgs,
              const host::BridgeArgs& iosValues);
    Value run(std::string_view wrapper, const host::BridgeArgs& args = {});
    Value runVariant(std::string_view wrapper, std::string_view variant,
                     const host::BridgeArgs& args = {});
    // The iOS pay listener goes to the host right before the pay call.
    void registerScriptHandler(const Value& listener);
    bool analyticsOff() const;
    void reportPage(std::string_view wrapper, const Value& name, const Value& json);
    void reportPlay(std::string_view wrapper, const Value& page, const Value& roomId,
                    const Value& gameSession, const Value& json);
    void reportClick(core::EventRecord& record);
    void splitServerInfo(const std::string& info, bool fixedWidth);
    void installHooks();

    core::App& app_;
    bool padTarget_ = false;
    std::function<bool()> realNameCheck_;
};

}  // namespace bridge
