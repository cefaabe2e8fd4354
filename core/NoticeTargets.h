#pragma once
// What the host-notice dispatcher (onresult), the named host callbacks and
// the gate list call in the subsystems above the core: the message hub, the
// bridge `help`, the user-centre requests, the personal centre and the audio
// layer. The core cannot name those libraries, so each subsystem fills in
// the calls it offers when its service is created; a call left unset is an
// operation that is not offered and is skipped without a message.
//
// Where each is filled: `screens` and `help` in app/SlotTable.cpp
// (fillScreenSlots); `DataTrans` by hub::DataTrans and `UCE` by bridge::UCE
// as each is created, emptied again as it ends.
//
// The calls are looked up again each time they are made, so a subsystem
// created after the dispatcher still receives the notices that come later.
//
//     auto& targets = core::NoticeTargets::get();
//     targets.DataTrans.onSend_QueryFundReq = [&hub] { hub.onSend_QueryFundReq(); };
//     targets.help.finishSDK = [&help] { help.finishSDK(); };
//
// Values that come from a notice are passed on as the notice holds them
// (core::Value: nil when the field is absent, text or number otherwise);
// the receiving call decides what a missing value means.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "core/Value.h"
#include "engine/Node.h"

namespace core {

struct EventRecord;

struct NoticeTargets {
    // The message hub, DataTrans.
    struct DataTransCalls {
        // Tip box: text, mode (2: OK and Cancel), OK (returns true to close), Cancel.
        std::function<void(const std::string& text, int mode, std::function<bool()> onOk,
                           std::function<void()> onCancel)>
            onTip;
        std::function<void(const std::string& text)> onTipToast;
        std::function<void()> hideLoadingView;
        // The hall screen's real-name check; an unset check counts as not passed.
        std::function<bool()> verifyID;

        // Scenes.
        std::function<void()> onLogin_change;
        std::function<void()> Quit_To_Logon;
        std::function<void()> BackToLogonView;
        std::function<void(bool background)> appEnterBackOrForeGround;
        std::function<void(int level)> refreshFirstPay;

        // Requests of the send module.
        std::function<void()> onSend_QueryFundReq;
        std::function<void(int reqSession)> onSend_QueryBondCountReq;
        // password, amount, operation (1 deposit, 0 withdraw).
        std::function<void(const Value& password, const Value& amount, int opType)>
            onSend_BankOperateReq;
        // Level and server id; nothing for a number the host did not give.
        std::function<void(std::optional<double> level, std::optional<double> serverId)>
            onSendUserH5LevelReq;
        std::function<void()> onSend_GetReliveCardListReq;
        std::function<void(int opType)> onSend_GoldSuccorReq;
        std::function<void()> onSend_GetNobleRewardReq;

        // Hooks and web exchanges.
        std::function<void(const Value& gameId)> sdkJumpToGame;
        std::function<void()> onWxShareSuccess;
        std::function<void()> onChargeSuccess;
        std::function<void()> UpdateFaceFromWx;
        std::function<void()> getUserInfo;
        std::function<void()> redBagFirstGetReq;
        std::function<void()> show_fromSDKtoShop;
        std::function<void(int background)> popShare;
        std::function<void()> requestMatchPackage;
        std::function<void()> showChargeSuccessForPanicBuy;
        std::function<void(bool refreshOnly)> requestPanicBuyingList;
        std::function<void()> wealthTransferSVToDDZ;
        std::function<void(const std::string& ip, int port)> postIpAndPort;
        std::function<void()> postSaveIpAndPort;
    };

    // The bridge `help`.
    struct HelpCalls {
        std::function<void()> exitWeChatLogin;
        std::function<void()> removeWxInfo;
        std::function<void()> finishSDK;
        std::function<void()> showPay;
        std::function<void(bool visible)> setMyInfoVisible;
        // code, pocket gold, bank gold, message.
        std::function<void(int code, std::int64_t gameScore, std::int64_t bankScore,
                           const std::string& message)>
            setSafeboxResult;
        std::function<void()> closeMyWebView;
        std::function<void()> logoutSdk;
        // Analytics: an event with its JSON text, and a click-event record.
        std::function<void(const std::string& id, const std::string& json)> eventWithId;
        std::function<void(const EventRecord* record)> eventWithId_Ex;
        // The connection-quality record: ITEvent_eventID, ITEvent_state and,
        // when given, ITEvent_describe.
        std::function<void(const std::string& eventId, const std::string& state,
                           const std::optional<std::string>& describe)>
            setITEvent;
        std::function<void(const Value& account)> setITEventAccount;
        std::function<void()> getITEventServerInfo;
        std::function<void()> itEventReportEx;
        // The host's AES under a key of the caller; the empty text when the
        // host gives nothing.
        std::function<std::string(const std::string& text, const std::string& key)> DecryptByAES;
        // Device data; the empty text when the bridge gives nothing.
        std::function<std::string()> getVersionName;
        std::function<std::string()> getModelID;
    };

    // The user-centre client UCE and its requests.
    struct UserCenterCalls {
        using Reply = std::function<void(const nlohmann::json& reply)>;
        // params (a flat JSON object), method, callback, format, path.
        std::function<void(const nlohmann::json& params, const std::string& method, Reply callback,
                           const std::string& format, const std::string& path)>
            sendUserCenterRequest;
        std::function<void()> refreshH5Game;
        std::function<void(const Value& account, const Value& password)> getAccessToken;
        std::function<void(const Value& code)> getAliLoginToken;
        std::function<void(const Value& token, const Value& uid)> getSinaLoginToken;
        std::function<void(const Value& code)> bindAli;
        std::function<void(const Value& token, const Value& uid)> bindSina;
        std::function<void(const Value& token, const Value& openId)> bindWX;
    };

    // Screens of the later subsystems and the audio layer.
    struct ScreenCalls {
        // A new forgot-password dialog; the caller adds it to the running scene.
        std::function<engine::NodePtr()> hall_new_login_forgetpassword;
        std::function<void()> resumeBackgroundMusic;
    };

    DataTransCalls DataTrans;
    HelpCalls help;
    UserCenterCalls UCE;
    ScreenCalls screens;

    // The running App's targets, created on first use.
    static NoticeTargets& get();
};

// Runs the call when it is offered; false when it is not.
template <class Fn, class... Args>
bool callIfOffered(const std::function<Fn>& call, Args&&... args) {
    if (!call) return false;
    call(std::forward<Args>(args)...);
    return true;
}

}  // namespace core
