#pragma once
// The promoter API's sign rule. Every field but `appId` takes part as
// name=value text, in byte order of the names, empty values left out; the
// base text starts with the app id and ends with the app secret, and the
// sign is its MD5 digest. The base text holds the secret: it is never logged.
#include <nlohmann/json.hpp>
#include <string>

namespace promoter {

class PromoterSign {
  public:
    // A field value as the base text writes it: texts as they are, whole
    // numbers without a fraction, other numbers in plain decimal, booleans
    // as "true"/"false", null as the empty text.
    static std::string valueText(const nlohmann::json& value);
    static std::string baseText(const nlohmann::json& request, const std::string& appId,
                                const std::string& secret);
    // 32 lower-case hexadecimal characters.
    static std::string sign(const nlohmann::json& request, const std::string& appId,
                            const std::string& secret);
};

}  // namespace promoter
