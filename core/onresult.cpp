#include "core/onresult.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

#include "core/App.h"
#include "core/GlobalFunChannel.h"
#include "core/GlobalFunEvents.h"
#include "core/GlobalFunSound.h"
#include "core/HostNamedCallbacks.h"
#include "core/NoticeTargets.h"
#include "core/UserInfo.h"
#include "core/eventConfig.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/UserDefault.h"
#include "host/Host.h"

namespace core {
namespace {

using nlohmann::json;

// One decoded notice and its text as it came.
struct Notice {
    const json& fields;
    const std::string& text;

    // The field as the notice holds it: nil when absent or not a plain value.
    Value value(const char* name) const {
        auto it = fields.find(name);
        if (it == fields.end()) return {};
        if (it->is_string()) return Value(it->get<std::string>());
        if (it->is_number()) return Value(it->get<double>());
        if (it->is_boolean()) return Value(it->get<bool>());
        return {};
    }
    // Texts as they are, numbers as numerals, anything else the empty text.
    std::string textOf(const char* name) const {
        Value v = value(name);
        return v.isText() || v.isNumber() ? v.toText() : std::string();
    }
    bool textIs(const char* name, std::string_view expected) const {
        Value v = value(name);
        return v.isText() && v.text() == expected;
    }
};

NoticeTargets::DataTransCalls& hub() { return NoticeTargets::get().DataTrans; }
NoticeTargets::HelpCalls& help() { return NoticeTargets::get().help; }
NoticeTargets::UserCenterCalls& uce() { return NoticeTargets::get().UCE; }

// Timers of the delayed notices end with the App that set them.
struct NoticeTimers {
    std::shared_ptr<int> life = std::make_shared<int>(0);
    unsigned next = 0;
};

// A one-shot timer of the global scheduler. The action finds its targets
// again when it fires.
void later(std::function<void()> action) {
    NoticeTimers& timers = App::get().lazy<NoticeTimers>();
    const std::string key = "hostNotice" + std::to_string(++timers.next);
    engine::Director::getInstance().getScheduler().scheduleForTarget(
        [action = std::move(action)](float) { action(); }, timers.life.get(), key,
        kNoticeDelaySeconds, 0, 0.0, false, timers.life);
}

// A custom event that carries one field of the notice, only when heard.
void raiseWithField(const std::string& eventName, const Notice& n, const char* field) {
    json data = json::object();
    if (auto it = n.fields.find(field); it != n.fields.end()) data[field] = *it;
    engine::EventCustom event(eventName, data);
    dispatchEventAndCheck(event);
}

bool channelNumberIs(const std::string& key, double expected) {
    std::optional<std::string> def = host::current().getChannelDef(key);
    if (!def) return false;
    std::optional<double> n = parseNumeral(*def);
    return n && *n == expected;
}

// Leaves the WeChat login, and forgets its data after a WeChat login.
void leaveWeChat() {
    callIfOffered(help().exitWeChatLogin);
    if (channelNumberIs("nLoginType", 4)) callIfOffered(help().removeWxInfo);
}

void changeUser(const Notice&) {
    if (App::get().globals().isAndroid()) {
        leaveWeChat();
        callIfOffered(hub().onLogin_change);
        return;
    }
    callIfOffered(
        hub().onTip, "是否退出大厅", 2,
        [] {
            leaveWeChat();
            callIfOffered(hub().Quit_To_Logon);
            return true;
        },
        [] {});
}

void doTask(const Notice& n) { callIfOffered(hub().sdkJumpToGame, n.value("gameID")); }

// Full or off, stored as the number; a player who turns a sound on or off
// here is no longer muted as a whole.
void setVolume(const Notice& n, const char* storeKey, bool music) {
    const int volume = n.textIs("state", "true") ? 100 : 0;
    const VolumeTarget& target = VolumeTarget::get();
    callIfOffered(music ? target.setMusicVolume : target.setEffectsVolume,
                  static_cast<float>(volume) / 100.0f);
    engine::UserDefault& store = engine::UserDefault::getInstance();
    store.setIntegerForKey(storeKey, volume);
    store.setBoolForKey("Volume_Off", false);
    store.flush();
}

void setSound(const Notice& n) { setVolume(n, "MusicVolume_Value", true); }
void setSoundEffect(const Notice& n) { setVolume(n, "SoundVolume_Value", false); }

void refreshSafebox(const Notice&) {
    const UserInfo& user = UserInfo::getInstance();
    callIfOffered(help().setSafeboxResult, 0, user.redBag_coin, user.getBankGold(), std::string());
}

// The amount of a safe-box move asked for by the brand SDK's panel: a whole
// number of coins above 0. Anything else (0, a negative amount that would
// turn a deposit into a withdrawal, a fraction or no number) is not sent.
bool safeboxAmount(const Notice& n) {
    const std::optional<long long> amount = n.value("gameScore").toInteger();
    if (amount && *amount > 0) return true;
    engine::logLine("host notice %s ignored: the amount is not above 0", n.textOf("type").c_str());
    return false;
}

void saveSafebox(const Notice& n) {
    if (!safeboxAmount(n)) return;
    callIfOffered(hub().onSend_BankOperateReq, Value(""), n.value("gameScore"), 1);
}

void tackoutSafebox(const Notice& n) {
    if (!safeboxAmount(n)) return;
    callIfOffered(hub().onSend_BankOperateReq, n.value("password"), n.value("gameScore"), 0);
}

void changePassword(const Notice&) {
    const Globals& g = App::get().globals();
    if (g.isAndroid() || g.isIOS()) {
        callIfOffered(help().finishSDK);
        // Before the hall was entered in this run there is nothing to leave.
        if (g.global_nPosWhenQuitFromGame == 0) return;
    }
    callIfOffered(hub().onLogin_change);
}

void showPayVeiw(const Notice&) {
    if (hub().verifyID && hub().verifyID()) callIfOffered(help().showPay);
}

void showPay(const Notice&) {
    callIfOffered(help().setMyInfoVisible, false);
    callIfOffered(hub().show_fromSDKtoShop);
}

void nothing(const Notice&) {}

void changeScore(const Notice& n) {
    if (n.textIs("subtype", "pay")) {
        kelGlobalFunction_QueryFundReq_WhenSuccess();
    } else if (n.textIs("subtype", "change")) {
        callIfOffered(hub().onSend_QueryFundReq);
    }
}

void wxHeadUrl(const Notice&) { callIfOffered(hub().UpdateFaceFromWx); }

void analyticsRegister(const Notice& n) {
    callIfOffered(help().eventWithId, eventConfig::get().g_EventId_zc, n.text);
}

// A click-event record of the shared vocabulary; a name without a record
// reports nothing.
void clickRecord(std::string_view name) {
    if (const EventRecord* record = eventConfig::get().record(name))
        callIfOffered(help().eventWithId_Ex, record);
}

void enterBackground(const Notice&) { callIfOffered(hub().appEnterBackOrForeGround, true); }
void enterForeground(const Notice&) { callIfOffered(hub().appEnterBackOrForeGround, false); }

void getH5GameLevel(const Notice& n) {
    const double level = n.value("level").toNumber().value_or(0);
    const double server = n.value("serverID").toNumber().value_or(0);
    callIfOffered(hub().onSendUserH5LevelReq, level, server);
}

void getTarntOpenId(const Notice& n) { raiseWithField("OnGetTARNTOpenId", n, "openid"); }
void alipayLogin(const Notice& n) { raiseWithField("OnLoginAliPay", n, "alipay_user_id"); }
void refreshH5Game(const Notice&) { callIfOffered(uce().refreshH5Game); }
void payMessage(const Notice& n) { callIfOffered(hub().onTipToast, n.textOf("strMsg")); }

void getAccessToken(const Notice& n) {
    const Value account = n.value("Accounts");
    if (!IsAppStoreChannel()) callIfOffered(uce().getAccessToken, account, n.value("Password"));
    callIfOffered(help().setITEventAccount, account);
    callIfOffered(help().itEventReportEx);
}

void forgetPassword(const Notice&) {
    auto& create = NoticeTargets::get().screens.hall_new_login_forgetpassword;
    const engine::ScenePtr& scene = engine::Director::getInstance().getRunningScene();
    if (!create || !scene) return;
    if (engine::NodePtr dialog = create()) scene->addChild(dialog);
}

void orientationChange(const Notice& n) { raiseWithField("IphoneXSRPos", n, "orientation"); }

// Outside logins and bindings are answered a moment later, with the values
// the notice had when it arrived.
void aliLogin(const Notice& n) {
    later([code = n.value("code")] { callIfOffered(uce().getAliLoginToken, code); });
}
void sinaLogin(const Notice& n) {
    later([token = n.value("token"), uid = n.value("uid")] {
        callIfOffered(uce().getSinaLoginToken, token, uid);
    });
}
void aliBind(const Notice& n) {
    later([code = n.value("code")] { callIfOffered(uce().bindAli, code); });
}
void sinaBind(const Notice& n) {
    later([token = n.value("token"), uid = n.value("uid")] {
        callIfOffered(uce().bindSina, token, uid);
    });
}
void wxBind(const Notice& n) {
    later([token = n.value("token"), openId = n.value("openId")] {
        callIfOffered(uce().bindWX, token, openId);
    });
}

void h5GameAction(const Notice& n) {
    const bool share = n.textIs("action", "fish_farm_share");
    if (share || n.textIs("action", "fish_farm_exit")) {
        callIfOffered(NoticeTargets::get().screens.resumeBackgroundMusic);
        callIfOffered(help().closeMyWebView);
        if (share) later([] { callIfOffered(hub().popShare, 1); });
    }
    // The web game may have changed the balances, whatever it did.
    callIfOffered(hub().onSend_QueryFundReq);
}

using Handler = void (*)(const Notice&);

const std::map<std::string, Handler, std::less<>>& handlers() {
    static const std::map<std::string, Handler, std::less<>> table = {
        {"changeUser", changeUser},
        {"doTask", doTask},
        {"setSound", setSound},
        {"setSoundEffect", setSoundEffect},
        {"refreshSafebox", refreshSafebox},
        {"saveSafebox", saveSafebox},
        {"tackoutSafebox", tackoutSafebox},
        {"changePassword", changePassword},
        {"showPayVeiw", showPayVeiw},
        {"showPay", showPay},
        {"showTaskView", nothing},
        {"changeScore", changeScore},
        {"wxHeadUrl", wxHeadUrl},
        {"OLVAnalytics_register", analyticsRegister},
        {"OLVAnalytics_register_btn", [](const Notice&) { clickRecord("global_EventId_dl_zcan"); }},
        {"OLVAnalytics_register_checkcode",
         [](const Notice&) { clickRecord("global_EventId_dl_zcan_gqyzm"); }},
        {"OLVAnalytics_getCheckCode", nothing},
        {"OLVAnalytics_register_ok", [](const Notice&) { clickRecord("global_EventId_dl_qrzc"); }},
        {"EnterBackground", enterBackground},
        {"EnterForeground", enterForeground},
        {"GetH5GameLevel", getH5GameLevel},
        {"GetTARNTOpenId", getTarntOpenId},
        {"alipaylogin", alipayLogin},
        {"RefreshH5Game", refreshH5Game},
        {"wechat_pay_msg", payMessage},
        {"alipay_pay_msg", payMessage},
        {"get_Access_Token", getAccessToken},
        {"ForgetPassword", forgetPassword},
        {"statusBarOrientationChange", orientationChange},
        {"AliLogin", aliLogin},
        {"SinaLogin", sinaLogin},
        {"AliBind", aliBind},
        {"SinaBind", sinaBind},
        {"WxBind", wxBind},
        {"H5GameAction", h5GameAction},
    };
    return table;
}

}  // namespace

void onresult(const std::string& text) {
    if (text.empty()) return;
    const json fields = json::parse(text, nullptr, false);
    if (!fields.is_object()) {
        // The text itself may hold a password: it stays out of the log.
        engine::logLine("host notice ignored: not a JSON object");
        return;
    }
    auto type = fields.find("type");
    if (type == fields.end() || !type->is_string()) return;
    auto handler = handlers().find(type->get<std::string>());
    if (handler == handlers().end()) return;
    handler->second(Notice{fields, text});
}

}  // namespace core
