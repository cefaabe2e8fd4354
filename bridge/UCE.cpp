#include "bridge/UCE.h"

#include <stdexcept>

#include "bridge/WebApiCipherBridge.h"
#include "bridge/help.h"
#include "core/App.h"
#include "core/BuildSettings.h"
#include "core/GlobalFunWebRoots.h"
#include "core/Random.h"
#include "core/TipSink.h"
#include "core/sendMyHttpReq.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"

namespace bridge {

UCE::UCE() {
    auto [appId, secret] = core::getBrimoOhterGamesIDAndSecret(core::webApiMode());
    appId_ = std::move(appId);
    appSecret_ = std::move(secret);
    trailerConstant_ = core::BuildSettings::get().find(kTrailerSetting);
    // The bridge's web services come up together: the phone web API's
    // body cipher is the bridge's too.
    offerWebApiCipher(core::App::get());
}

UCE& UCE::getInstance() { return core::App::get().lazy<UCE>(); }

void UCE::sendUserCenterRequest(const Params& params, const std::string& method,
                                ReplyCallback callback, const std::string& format,
                                const std::string& path) {
    engine::logLine("UCE request %s",
                    (core::getBrimoOhterGamesApi(core::webApiMode()) + path).c_str());
    post(path, params, method, format, [callback = std::move(callback)](const UserCenterReply& reply) {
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
    const int offset = static_cast<int>(
        core::Random::current().between(0, UserCenterRequest::kMaxKeyOffset));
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
    http.onComplete = [address, format, onReply = std::move(onReply)](
                          const engine::HttpResponse& response) {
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
