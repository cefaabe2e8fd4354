#include "bridge/UCE.h"

#include <stdexcept>

#include "bridge/UserCenterRequests.h"
#include "bridge/WebApiCipherBridge.h"
#include "bridge/help.h"
#include "core/App.h"
#include "core/BuildSettings.h"
#include "core/GlobalFunWebRoots.h"
#include "core/NoticeTargets.h"
#include "core/Random.h"
#include "core/TipSink.h"
#include "core/sendMyHttpReq.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"

namespace bridge {
namespace {

// A notice value as a request parameter: an absent one is the empty text.
std::string noticeText(const core::Value& value) {
    return value.isNil() ? std::string() : value.toText();
}

// A flat JSON object of texts and numbers as request parameters.
UCE::Params paramsOf(const nlohmann::json& object) {
    UCE::Params params;
    if (!object.is_object()) return params;
    for (const auto& [name, value] : object.items()) {
        if (value.is_string())
            params[name] = value.get<std::string>();
        else if (value.is_number_integer())
            params[name] = value.get<long long>();
        else if (value.is_number())
            params[name] = value.get<double>();
        else if (value.is_boolean())
            params[name] = value.get<bool>();
        else if (!value.is_null())
            params[name] = value.dump();
    }
    return params;
}

}  // namespace

UCE::UCE() : app_(core::App::get()) {
    auto [appId, secret] = core::getBrimoOhterGamesIDAndSecret(core::webApiMode());
    appId_ = std::move(appId);
    appSecret_ = std::move(secret);
    trailerConstant_ = core::BuildSettings::get().find(kTrailerSetting);
    // The bridge's web services come up together: the phone web API's
    // body cipher is the bridge's too.
    offerWebApiCipher(app_);
    offerToNotices();
}

UCE::~UCE() {
    // The dispatcher's table lives in the same App and may outlive this client.
    if (auto* targets = app_.find<core::NoticeTargets>()) targets->UCE = {};
}

void UCE::offerToNotices() {
    auto& calls = app_.lazy<core::NoticeTargets>().UCE;
    calls.sendUserCenterRequest = [this](const nlohmann::json& params, const std::string& method,
                                         core::NoticeTargets::UserCenterCalls::Reply callback,
                                         const std::string& format, const std::string& path) {
        sendUserCenterRequest(
            paramsOf(params), method,
            [callback = std::move(callback)](const UserCenterReply& reply) {
                if (callback) callback(reply.body());
            },
            format, path);
    };
    calls.refreshH5Game = [] { refreshH5Game(); };
    calls.getAccessToken = [](const core::Value& account, const core::Value& password) {
        getAccessToken(noticeText(account), noticeText(password));
    };
    calls.getAliLoginToken = [](const core::Value& code) { getAliLoginToken(noticeText(code)); };
    calls.getSinaLoginToken = [](const core::Value& token, const core::Value& uid) {
        getSinaLoginToken(noticeText(token), noticeText(uid));
    };
    calls.bindAli = [](const core::Value& code) { bindAli(noticeText(code)); };
    calls.bindSina = [](const core::Value& token, const core::Value& uid) {
        bindSina(noticeText(token), noticeText(uid));
    };
    calls.bindWX = [](const core::Value& token, const core::Value& openId) {
        bindWX(noticeText(token), noticeText(openId));
    };
}

UCE& UCE::getInstance() { return core::App::get().lazy<UCE>(); }

void UCE::sendUserCenterRequest(const Params& params, const std::string& method,
                                ReplyCallback callback, const std::string& format,
                                const std::string& path) {
    engine::logLine("UCE request %s",
                    (core::getBrimoOhterGamesApi(core::webApiMode()) + path).c_str());
    post(path, params, method, format,
         [callback = std::move(callback)](const UserCenterReply& reply) {
             if (callback) callback(reply);
         });
}

void UCE::sendRequest(const std::string& path, const Params& params, const std::string& method,
                      DataCallback callback, const std::string& format, bool quiet) {
    post(path, params, method, format,
         [callback = std::move(callback), quiet](const UserCenterReply& reply) {
             if (!reply.isSuccess()) {
                 if (quiet)
                     engine::logLine("error code %s", reply.failureText().c_str());
                 else
                     core::TipSink::get().tip(reply.failureText(), 1);
             }
             if (callback) callback(reply.data(), reply);
         });
}

void UCE::post(const std::string& path, const Params& params, const std::string& method,
               const std::string& format, ReplyCallback onReply) {
    const std::string address = core::getBrimoOhterGamesApi(core::webApiMode()) + path;
    engine::HttpRequest http;
    if (method == "POST") {
        http.method = engine::HttpRequest::Method::Post;
    } else if (method == "GET") {
        http.method = engine::HttpRequest::Method::Get;
    } else {
        engine::logLine("UCE %s: method \"%s\" is not offered", address.c_str(), method.c_str());
        return;
    }
    UserCenterRequest request(params);
    const std::string& secret = checkedSecret();
    const std::string& trailerConstant = checkedTrailer();
    request.sign(secret);
    const int offset =
        static_cast<int>(core::Random::current().between(0, UserCenterRequest::kMaxKeyOffset));
    auto cipher = help::getInstance()
                      .EncryptByAES(request.plainText(), UserCenterRequest::keyFor(secret, offset))
                      .asString();
    if (!cipher || cipher->empty()) {
        engine::logLine("UCE %s: the host gave no cipher text, nothing sent", address.c_str());
        return;
    }
    http.url = address;
    http.headers.push_back("Content-Type: application/json; charset=utf-8");
    http.body = UserCenterRequest::wireBody(
        *cipher, UserCenterRequest::trailer(trailerConstant, offset, request.appId()));
    http.onComplete = [address, format,
                       onReply = std::move(onReply)](const engine::HttpResponse& response) {
        if (!response.succeed || response.responseCode != 200) return;
        auto reply = UserCenterReply::decode(response.body, format);
        if (!reply) {
            engine::logLine("UCE %s: the reply does not decode", address.c_str());
            return;
        }
        onReply(*reply);
    };
    engine::HttpClient::getInstance().send(std::move(http));
}

const std::string& UCE::checkedSecret() const {
    if (appSecret_.size() != UserCenterRequest::kSecretLength)
        throw std::runtime_error("the build setting of the user-centre app secret of app " +
                                 appId_ + " is missing or not 32 characters long");
    return appSecret_;
}

const std::string& UCE::checkedTrailer() const {
    if (!trailerConstant_ || trailerConstant_->size() != UserCenterRequest::kSecretLength)
        throw std::runtime_error(std::string("the build setting \"") + kTrailerSetting +
                                 "\" is missing or not 32 characters long");
    return *trailerConstant_;
}

}  // namespace bridge
