#include "bridge/UserCenterRequests.h"

#include <any>
#include <cctype>
#include <optional>
#include <vector>

#include "bridge/UCE.h"
#include "bridge/UserCenterCommonParams.h"
#include "bridge/UserCenterHooks.h"
#include "bridge/help.h"
#include "core/Clock.h"
#include "core/GlobalFunEvents.h"
#include "core/GlobalFunWebRoots.h"
#include "core/PasswordHash.h"
#include "core/TipSink.h"
#include "core/UserInfo.h"
#include "core/olvOtherConfig.h"
#include "core/sendMyHttpReq.h"
#include "engine/Crypto.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"

namespace bridge {
namespace {

using Field = UserCenterCommonParams::Field;
using Params = UCE::Params;
using Common = UserCenterCommonParams;

// ---- small helpers ----

engine::UserDefault& store() { return engine::UserDefault::getInstance(); }

std::string userIdText() { return std::to_string(core::UserInfo::getInstance().getUserID()); }

void tip(const std::string& text) { core::TipSink::get().tip(text, 1); }

void send(const std::string& path, const Params& params, UCE::ReplyCallback onReply) {
    UCE::getInstance().sendUserCenterRequest(params, "POST", std::move(onReply), "json", path);
}

void raise(const std::string& name, nlohmann::json fields) {
    engine::EventCustom event(name, std::any(std::move(fields)));
    core::dispatchEventAndCheck(event);
}

// A member of a reply's data as text: texts as they are, numbers in
// decimal; nothing when absent or of another kind.
std::optional<std::string> textMember(const nlohmann::json& data, const char* name) {
    if (!data.is_object()) return std::nullopt;
    auto it = data.find(name);
    if (it == data.end()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number()) return core::formatNumber(it->get<double>());
    return std::nullopt;
}

void storeToken(const char* key, const std::string& token) {
    if (!store().setSealedStringForKey(key, token))
        engine::logLine("user centre: the token under %s could not be stored sealed", key);
}

// The login password of the login reply as the user centre takes it; the
// empty text when the reply holds none.
std::string loginPassword() {
    std::string stored = core::UserInfo::getInstance().getMoreUserInfo().extra_info().login_pass();
    return stored.empty() ? stored : core::PasswordHash::forWebApi(stored);
}

// ---- the access token ----

// Asks for a new access token; `refreshed` runs once one is stored.
void refreshToken(std::function<void()> refreshed) {
    Params params = Common::make({Field::appId, Field::deviceId, Field::gameId, Field::unionId,
                                  Field::siteId, Field::userIp, Field::version});
    params["refresh_token"] = store().getSealedStringForKey(Common::kRefreshTokenKey);
    send("v1/user/refreshtoken", params,
         [refreshed = std::move(refreshed)](const UserCenterReply& reply) {
             if (reply.isSuccess()) {
                 auto token = textMember(reply.data(), "access_token");
                 if (!token) return;
                 storeToken(Common::kAccessTokenKey, *token);
                 store().flush();
                 if (refreshed) refreshed();
             } else if (reply.isTokenExpired()) {
                 tip("请您重新登录");
             }
         });
}

// Sends a request that carries the access token (build() reads it anew).
// An expired token starts one refresh and nothing more: the request is not
// sent again (a delete or a take would go out twice), the screen that needed
// it asks again on its next use. Every other reply goes to `handle`.
void sendWithToken(const std::string& path, std::function<Params()> build,
                   UCE::ReplyCallback handle) {
    send(path, build(), [handle](const UserCenterReply& reply) {
        if (reply.isTokenExpired()) {
            refreshToken({});
            return;
        }
        handle(reply);
    });
}

Params mailParams() {
    return Common::make({Field::appId, Field::deviceId, Field::gameId, Field::unionId,
                         Field::siteId, Field::userIp, Field::version, Field::access_token});
}

Params bindParams() {
    return Common::make({Field::appId, Field::gameId, Field::unionId, Field::siteId, Field::userIp,
                         Field::version, Field::access_token});
}

Params loginTokenParams() {
    return Common::make({Field::appId, Field::deviceId, Field::gameId, Field::unionId,
                         Field::siteId, Field::userIp, Field::version, Field::terminalSource});
}

// ---- bindings and login tokens ----

struct Binding {
    int bindType;
    const char* takenTip;
    const char* failedTip;
};

void sendBinding(const char* path, Params params, Binding binding) {
    send(path, params, [binding](const UserCenterReply& reply) {
        if (reply.isSuccess())
            raise("OnBlindSuccess", {{"bindType", binding.bindType}});
        else if (reply.code() == UserCenterReply::kAlreadyBound)
            tip(binding.takenTip);
        else
            tip(binding.failedTip);
    });
}

// Stores both tokens of a successful login-token reply; the access token,
// or nothing when the reply brought none.
std::optional<std::string> keepLoginTokens(const UserCenterReply& reply) {
    if (!reply.isSuccess()) return std::nullopt;
    auto access = textMember(reply.data(), "access_token");
    auto refresh = textMember(reply.data(), "refresh_token");
    if (!access || !refresh) return std::nullopt;
    storeToken(Common::kAccessTokenKey, *access);
    storeToken(Common::kRefreshTokenKey, *refresh);
    store().flush();
    return access;
}

void handTokenToHost(const UserCenterReply& reply) {
    auto token = keepLoginTokens(reply);
    if (!token) return;
    auto& hooks = UserCenterHooks::get();
    if (hooks.postToken)
        hooks.postToken(*token);
    else
        engine::logLine("user centre: no logon view takes the access token");
}

// ---- H5 games ----

void openH5Game(const nlohmann::json& data, bool opening) {
    auto url = textMember(data, "return_url");
    auto code = textMember(data, "code");
    if (!url || !code) return;
    const auto& config = core::olvOtherConfig::get();
    const bool fishFarm = core::UserInfo::getInstance().getH5GameID() == 777;
    help::getInstance().openOriginWebView(*url + "?code=" + *code, opening ? 1 : 2,
                                          config.g_ios_h5game_action_str,
                                          config.g_ios_h5game_filter_str, fishFarm ? "1" : "0",
                                          fishFarm ? "1" : "0", fishFarm ? "0" : "1");
}

// ---- registration time ----

// The first `count` runs of decimal digits; nothing when a run is too long
// to be a date field.
std::optional<std::vector<int>> digitRuns(const std::string& text, std::size_t count) {
    std::vector<int> runs;
    std::size_t i = 0;
    while (i < text.size() && runs.size() < count) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        std::size_t start = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        if (i - start > 9) return std::nullopt;
        runs.push_back(std::stoi(text.substr(start, i - start)));
    }
    return runs;
}

}  // namespace

void refreshH5Game(std::function<void()> done) {
    auto& user = core::UserInfo::getInstance();
    Params params = Common::make({Field::appId, Field::deviceId, Field::unionId, Field::siteId,
                                  Field::userIp, Field::version, Field::terminalSource});
    // The authorisation always names the hall's own game.
    params["gameId"] = 0;
    if (auto target = core::getBrimoOhterH5GamesTargetID(core::Value(user.getH5GameID())))
        params["target_appId"] = *target;
    params["accounts"] = user.getMoreUserInfo().extra_info().account();
    params["password"] = loginPassword();
    send(UCE::kDefaultPath, params, [done = std::move(done)](const UserCenterReply& reply) {
        if (!reply.isSuccess()) {
            tip(reply.failureText());
            return;
        }
        if (done) done();
        openH5Game(reply.data(), static_cast<bool>(done));
    });
}

bool checkPopVertify() {
    if (help::getInstance().isPGInCheck() == 1) return false;
    const auto& user = core::UserInfo::getInstance();
    if (user.IsNeedRealVertify != 1 || user.hasIdentified) return false;
    // An unverified player who must be verified pays nothing: when this
    // client has no real-name form (or it cannot be shown) the payment is
    // refused all the same rather than let through.
    auto& hooks = UserCenterHooks::get();
    if (!hooks.openVerifyForm) {
        engine::logLine("checkPopVertify: this client has no real-name form; payment refused");
        return true;
    }
    if (!hooks.openVerifyForm())
        engine::logLine("checkPopVertify: the real-name form could not be shown; payment refused");
    return true;
}

long long getRegisterDay() {
    const std::string text =
        core::UserInfo::getInstance().getMoreUserInfo().base_info().register_data();
    auto runs = digitRuns(text, 6);
    // A date is needed; missing time fields count from midnight.
    if (!runs || runs->size() < 3) return 0;
    runs->resize(6, 0);
    const core::Clock& clock = core::Clock::current();
    core::LocalTime local{(*runs)[0], (*runs)[1], (*runs)[2], (*runs)[3], (*runs)[4], (*runs)[5]};
    const long long registered = clock.fromLocal(local);
    const long long now = clock.nowSeconds();
    if (now <= registered) return 0;
    return (now - registered) / 86400;
}

void getNewMailList(int mode) {
    store().setIntegerForKey(kReqMailTypeKey + userIdText(), mode);
    auto build = [] {
        Params params = mailParams();
        params["pageIndex"] = "1";
        params["pageSize"] = "50";
        params["isLogin"] = core::getBrimoOhterGamesTargetID(core::webApiMode());
        return params;
    };
    sendWithToken("v1/gamemessage/getmsgs", build, [](const UserCenterReply& reply) {
        if (reply.isSuccess()) {
            if (reply.hasData()) raise("Fresh_Mail_Data", {{"data", reply.data()}});
        } else {
            tip(reply.failureText());
        }
    });
}

void operationNewMail(int operation, const nlohmann::json& mail, std::function<void()> done,
                      std::function<void(const nlohmann::json& mail)> collect) {
    const char* path = operation == 2   ? "v1/gamemessage/readmsg"
                       : operation == 3 ? "v1/gamemessage/getattachment"
                                        : "v1/gamemessage/delmsg";
    const std::string operationKey = userIdText() + kMailOperationKey;
    store().setIntegerForKey(operationKey, operation);
    const std::string msgId = textMember(mail, "msgId").value_or("");
    auto build = [msgId] {
        Params params = mailParams();
        params["msgIds"] = msgId;
        return params;
    };
    sendWithToken(path, build, [operation, mail, done, collect](const UserCenterReply& reply) {
        if (!reply.isSuccess()) {
            tip(reply.failureText());
            return;
        }
        // The reply of a take answers this take alone: a read or delete
        // started meanwhile must not swallow its award pop-up, the balance
        // refresh or the delete that waits on it.
        if (operation == 3 && collect) collect(mail);
        if (done) done();
    });
}

void postChangeAccont(const std::string& newAccount, const std::string& newPassword) {
    Params params = mailParams();
    Common::add(params, Field::terminalSource);
    params["new_account"] = newAccount;
    // Only the hash travels: the user centre signs players in by the MD5 of
    // their password (getAccessToken), so the typed text is never needed
    // beside it.
    params["passwordEncrypt"] = engine::crypto::md5Hex(newPassword);
    send("v1/user/changeaccount", params, [](const UserCenterReply& reply) {
        const std::string code = reply.code();
        if (reply.isSuccess()) {
            auto success = textMember(reply.data(), "success");
            if (!success) return;
            if (core::Value(*success).toNumber() == 0.0) {
                tip("修改失败");
                return;
            }
            tip("修改成功");
            raise("OnBlindSuccess", {{"bindType", 11}});
        } else if (code == "30002" || code == "30011" || code == "30035") {
            tip(reply.failureText());
        }
    });
}

void bindWX(const std::string& wxAccessToken, const std::string& openId) {
    Params params = bindParams();
    params["openId"] = openId;
    params["wx_accessToken"] = wxAccessToken;
    sendBinding("v1/user/wx_appbind", params,
                {6, "微信绑定失败，该账号已绑定其他账号", "微信绑定失败"});
}

void bindSina(const std::string& wbAccessToken, const std::string& wbUid) {
    Params params = bindParams();
    params["wb_access_token"] = wbAccessToken;
    params["wb_uid"] = wbUid;
    sendBinding("v1/user/weibo-bind", params,
                {13, "微博绑定失败，该账号已绑定其他账号", "微博绑定失败"});
}

void bindAli(const std::string& authCode) {
    Params params = bindParams();
    params["auth_code"] = authCode;
    sendBinding("v1/user/alipay-bind", params,
                {14, "支付宝绑定失败，该账号已绑定其他账号", "支付宝绑定失败"});
}

void getAccountBindState() {
    send("v1/user/tpystatus", bindParams(), [](const UserCenterReply& reply) {
        if (!reply.isSuccess() || !reply.data().is_object()) return;
        nlohmann::json state = nlohmann::json::object();
        for (const char* kind : {"olvane", "weixin", "weibo", "alipay"}) {
            auto it = reply.data().find(kind);
            if (it != reply.data().end()) state[kind] = *it;
        }
        raise("OnBindStateResp", std::move(state));
    });
}

void getAliLoginToken(const std::string& authCode) {
    Params params = Common::make({Field::appId, Field::gameId, Field::unionId, Field::siteId,
                                  Field::userIp, Field::version, Field::terminalSource});
    params["auth_code"] = authCode;
    send("v1/user/alipay-login", params, handTokenToHost);
}

void getSinaLoginToken(const std::string& wbAccessToken, const std::string& wbUid) {
    Params params = loginTokenParams();
    params["wb_access_token"] = wbAccessToken;
    params["wb_uid"] = wbUid;
    send("v1/user/weibologin", params, handTokenToHost);
}

void getAccessToken(const std::string& account, const std::string& password) {
    Params params = loginTokenParams();
    params["passwordEncrypt"] = "md5";
    params["scene"] = "";
    params["accounts"] = account;
    params["password"] = core::PasswordHash::forWebApi(password);
    send("v1/user/authorize", params, [](const UserCenterReply& reply) {
        if (keepLoginTokens(reply)) getNewMailList(2);
    });
}

void getLoginNum() {
    Params params = Common::make({Field::appId, Field::gameId, Field::unionId, Field::siteId});
    params["field"] = "game_favourite";
    params["userId"] = core::UserInfo::getInstance().getUserID();
    // The request carries no access token, so a refresh cannot make a
    // second try any different: it is refreshed and not asked again.
    send("v1/user-profile/tag/get-user-single-tag", params, [](const UserCenterReply& reply) {
        if (reply.isTokenExpired()) {
            refreshToken({});
            return;
        }
        if (!reply.isSuccess()) {
            tip(reply.failureText());
            return;
        }
        const auto& items = reply.data().is_object() ? reply.data().value("items", nlohmann::json())
                                                     : nlohmann::json();
        if (!items.is_array()) return;
        auto& user = core::UserInfo::getInstance();
        for (const auto& item : items) {
            if (textMember(item, "fieldName") != "game_favourite") continue;
            const auto values = item.value("valueItems", nlohmann::json::array());
            if (!values.is_array()) continue;
            for (const auto& value : values) {
                if (auto name = textMember(value, "fieldName")) user.setPlayedGame(*name);
            }
        }
    });
}

void refreshAccessToken() { refreshToken({}); }

}  // namespace bridge
