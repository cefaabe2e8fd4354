#include "hub/DataTransWebJson.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/WebApiReply.h"

namespace hub {

core::Value DataTransWebJson::value(const nlohmann::json& object, const std::string& name) {
    if (!object.is_object()) return {};
    auto it = object.find(name);
    if (it == object.end()) return {};
    if (it->is_string()) return core::Value(it->get<std::string>());
    if (it->is_number()) return core::Value(it->get<double>());
    return {};
}

std::optional<double> DataTransWebJson::number(const nlohmann::json& object,
                                               const std::string& name) {
    return value(object, name).toNumber();
}

std::optional<int64_t> DataTransWebJson::integer(const nlohmann::json& object,
                                                 const std::string& name) {
    auto n = number(object, name);
    if (!n || !std::isfinite(*n)) return std::nullopt;
    const double whole = std::trunc(*n);
    // 2^63 is the first double past the range.
    if (whole < -9223372036854775808.0 || whole >= 9223372036854775808.0) return std::nullopt;
    return static_cast<int64_t>(whole);
}

std::optional<std::string> DataTransWebJson::text(const nlohmann::json& object,
                                                  const std::string& name) {
    core::Value v = value(object, name);
    if (v.isNil()) return std::nullopt;
    return v.toText();
}

bool DataTransWebJson::succeeded(const nlohmann::json& object) {
    return core::WebApiReply::fromJson(object).succeeded();
}

std::string DataTransWebJson::message(const nlohmann::json& object) {
    return core::WebApiReply::fromJson(object).message();
}

bool DataTransWebJson::completed(const engine::HttpResponse& response) {
    return response.succeed && response.responseCode == 200;
}

bool DataTransWebJson::blank(const std::string& body) {
    return std::all_of(body.begin(), body.end(),
                       [](unsigned char c) { return std::isspace(c) != 0; });
}

std::optional<nlohmann::json> DataTransWebJson::object(const engine::HttpResponse& response) {
    if (!completed(response) || blank(response.body)) return std::nullopt;
    auto parsed = nlohmann::json::parse(response.body, nullptr, false);
    if (!parsed.is_object()) return std::nullopt;
    return parsed;
}

}  // namespace hub
