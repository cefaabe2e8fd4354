#include "bridge/UserCenterRequest.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <stdexcept>

#include "engine/Crypto.h"

namespace bridge {
namespace {

std::string text(const core::Value& value) { return value.isNil() ? "" : value.toText(); }

nlohmann::json toJsonValue(const core::Value& value) {
    if (value.isNumber()) {
        if (auto whole = value.toInteger()) return *whole;
        return value.number();
    }
    if (value.isBoolean()) return value.boolean();
    return text(value);
}

}  // namespace

UserCenterRequest::UserCenterRequest(const Params& params) : params_(params) {}

std::string UserCenterRequest::appId() const {
    auto it = params_.find("appId");
    if (it == params_.end()) return "";
    // Written as a whole number: "100005" and 100005 give the same text.
    if (auto whole = it->second.toInteger()) return std::to_string(*whole);
    return text(it->second);
}

void UserCenterRequest::sign(const std::string& appSecret) {
    params_.erase("sign");
    std::string base = "appid=" + appId();
    // std::map keeps the names in byte order, as the user centre sorts them.
    for (const auto& [name, value] : params_) {
        if (name == "appId") continue;
        std::string valueText = text(value);
        if (valueText.empty()) continue;
        base += "&" + name + "=" + valueText;
    }
    base += "&appsecret=" + appSecret;
    params_["sign"] = engine::crypto::md5Hex(base);
}

nlohmann::json UserCenterRequest::toJson() const {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [name, value] : params_) object[name] = toJsonValue(value);
    return object;
}

std::string UserCenterRequest::plainText() const {
    return engine::crypto::base64Encode(toJson().dump());
}

std::string UserCenterRequest::keyFor(const std::string& appSecret, int offset) {
    if (appSecret.size() != kSecretLength || offset < 0 || offset > kMaxKeyOffset)
        throw std::invalid_argument("user-centre key: secret of the wrong length or bad offset");
    std::string lower = appSecret.substr(static_cast<std::size_t>(offset), 16);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string UserCenterRequest::trailer(const std::string& trailerConstant, int offset,
                                       const std::string& appId) {
    if (trailerConstant.size() != kSecretLength || offset < 0 || offset > kMaxKeyOffset)
        throw std::invalid_argument(
            "user-centre trailer: constant of the wrong length or bad offset");
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02d", offset);
    return trailerConstant.substr(0, 6) + digits + trailerConstant.substr(6, 15) + appId +
           trailerConstant.substr(21, 11);
}

std::string UserCenterRequest::wireBody(const std::string& cipherText, const std::string& trailer) {
    return nlohmann::json{{"data", cipherText + trailer}}.dump();
}

}  // namespace bridge
