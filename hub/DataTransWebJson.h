#pragma once
// Reading the fields of a JSON reply of the web API the way the hub's
// replies read them: a field is a text or a number, compared as a number or
// shown as a text; anything else counts as absent.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/Value.h"
#include "engine/HttpResponse.h"

namespace hub {

class DataTransWebJson {
  public:
    // A text or a number of the object; nil for anything else or a missing field.
    static core::Value value(const nlohmann::json& object, const std::string& name);
    // The field as a number (a numeric text counts); nothing otherwise.
    static std::optional<double> number(const nlohmann::json& object, const std::string& name);
    // The field as a whole number (fractions cut off); nothing when it is
    // no number or does not fit 64 bits.
    static std::optional<int64_t> integer(const nlohmann::json& object, const std::string& name);
    // The field as a text (numbers without ".0"); nothing when absent.
    static std::optional<std::string> text(const nlohmann::json& object, const std::string& name);
    // Whether "Result" reads as 10000.
    static bool succeeded(const nlohmann::json& object);
    // "Message" as a text; empty when absent.
    static std::string message(const nlohmann::json& object);

    // The reply of a completed transfer with status 200 decoded as a JSON
    // object; nothing for any other outcome, for a blank body, or for a
    // body that is no JSON object.
    static std::optional<nlohmann::json> object(const engine::HttpResponse& response);
    // A completed transfer with status 200.
    static bool completed(const engine::HttpResponse& response);
    // Whether the body is empty or white space only.
    static bool blank(const std::string& body);
};

}  // namespace hub
