/*
 * Turns a JSON request into its signature in three steps: valueText renders each field, baseText
 * sorts and joins the pairs, and sign hashes the joined text.
 */
#include "promoter/PromoterSign.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/Value.h"
#include "engine/Crypto.h"

namespace promoter {

std::string PromoterSign::valueText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    // Tested before is_number, which is also true for integers, so a long id keeps all its digits
    // instead of passing through a double.
    if (value.is_number_integer()) return std::to_string(value.get<long long>());
    if (value.is_number()) return core::formatNumber(value.get<double>());
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    if (value.is_null()) return "";
    return value.dump();
}

// With app id "A" and secret "k", {"b": 2, "a": "x", "c": null} gives
// "appId=A&a=x&b=2&appsecret=k".
std::string PromoterSign::baseText(const nlohmann::json& request, const std::string& appId,
                                   const std::string& secret) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& [name, value] : request.items()) {
        // The app id is written first on its own, and skipping `sign` lets a signed request give
        // the same text.
        if (name == "appId" || name == "sign") continue;
        pairs.emplace_back(name, valueText(value));
    }
    // Byte order: upper-case names sort before lower-case ones.
    std::sort(pairs.begin(), pairs.end());
    std::string base = "appId=" + appId;
    for (const auto& [name, text] : pairs) {
        if (text.empty()) continue;
        base += "&" + name + "=" + text;
    }
    return base + "&appsecret=" + secret;
}

std::string PromoterSign::sign(const nlohmann::json& request, const std::string& appId,
                               const std::string& secret) {
    return engine::crypto::md5Hex(baseText(request, appId, secret));
}

}  // namespace promoter
