#include "hub/DataTransWebCommon.h"

#include "bridge/help.h"
#include "core/App.h"
#include "core/GlobalFunChannel.h"
#include "core/PasswordHash.h"
#include "core/SignedApiRequest.h"
#include "core/TipSink.h"
#include "core/UserInfo.h"
#include "core/Value.h"
#include "core/WebApiCipher.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "hub/DataTrans.h"
#include "hub/DataTransHooksLookup.h"

namespace hub {
namespace {

std::pair<std::string, std::string> channelHalves() {
    return core::SignedApiRequest::splitChannel(core::getAppChannel());
}

void start(engine::HttpRequest request, const std::string& action,
           DataTransWebCommon::Completion onComplete) {
    // Only the action and the method: URLs and bodies carry signed fields.
    engine::logLine("DataTrans web %s %s",
                    request.method == engine::HttpRequest::Method::Post ? "POST" : "GET",
                    action.c_str());
    request.onComplete = std::move(onComplete);
    engine::HttpClient::getInstance().send(std::move(request));
}

}  // namespace

int64_t DataTransWebCommon::userId() { return core::UserInfo::getInstance().getUserID(); }

std::string DataTransWebCommon::password() { return core::PasswordHash::loginPassword(); }

std::string DataTransWebCommon::unionId() { return channelHalves().first; }

std::string DataTransWebCommon::siteId() { return channelHalves().second; }

bool DataTransWebCommon::isTarn() {
    const auto& tarn = core::App::get().globals().Global_ENABLE_TARNDDZ;
    return tarn && core::Value(*tarn).toNumber() == 1.0;
}

std::string DataTransWebCommon::guid() { return bridge::help::getInstance().getModelID(); }

std::string DataTransWebCommon::version() {
    return bridge::help::getInstance().getVersionName().toText();
}

std::string DataTransWebCommon::osVersion() {
    return bridge::help::getInstance().getOSVersion().toText();
}

void DataTransWebCommon::setPhoneIP(const std::string& address) {
    bridge::help::getInstance().PhoneIP = address;
}

void DataTransWebCommon::inviteShare(const std::string& platform, const std::string& title,
                                     const std::string& text, const std::string& type,
                                     const std::string& thumb, const std::string& param,
                                     const std::string& backType) {
    bridge::help::getInstance().inviteFriendsPlayTogether(platform, title, text, type, thumb, param,
                                                          backType);
}

void DataTransWebCommon::tip(const std::string& text) {
    if (DataTrans* hub = DataTransHooksLookup::hub()) {
        hub->onTip(text, 1);
        return;
    }
    core::TipSink::get().tip(text, 1);
}

void DataTransWebCommon::toast(const std::string& text) {
    if (DataTrans* hub = DataTransHooksLookup::hub()) hub->onTipToast(text);
}

std::string DataTransWebCommon::encipher(const std::string& plain) {
    return core::WebApiCipher::get().encipher(plain).value_or("");
}

bool DataTransWebCommon::post(const std::string& url, const std::string& action,
                              const std::string& plain, Completion onComplete) {
    std::string cipher = encipher(plain);
    if (cipher.empty()) return false;
    postCipher(url, action, std::move(cipher), std::move(onComplete));
    return true;
}

void DataTransWebCommon::postCipher(const std::string& url, const std::string& action,
                                    std::string cipher, Completion onComplete) {
    engine::HttpRequest request;
    request.method = engine::HttpRequest::Method::Post;
    request.url = url;
    request.body = std::move(cipher);
    start(std::move(request), action, std::move(onComplete));
}

void DataTransWebCommon::get(const std::string& url, const std::string& action,
                             Completion onComplete) {
    engine::HttpRequest request;
    request.method = engine::HttpRequest::Method::Get;
    request.url = url;
    start(std::move(request), action, std::move(onComplete));
}

}  // namespace hub
