/*
 * Reads the one variant a value holds, strictly or with conversion. The strict readers answer only
 * for the stored alternative, so an integer 1 gives nothing as a double. The converting ones test
 * the alternatives in turn and end in an empty answer, and printing builds on the text conversion.
 */
#include "host/BridgeValue.h"

#include <charconv>
#include <cstdio>

namespace host {
namespace {

// A plain decimal number: optional minus, digits, optional fraction. No
// spaces, signs elsewhere, exponents, hex, "inf" or "nan".
std::optional<double> parseDecimal(const std::string& s) {
    size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
    size_t digits = 0;
    bool dot = false;
    for (size_t k = i; k < s.size(); ++k) {
        if (s[k] >= '0' && s[k] <= '9') {
            ++digits;
        } else if (s[k] == '.' && !dot) {
            dot = true;
        } else {
            return std::nullopt;
        }
    }
    // Turns away "", "-" and ".", which pass the loop without a digit; "5." and ".5" go on.
    if (digits == 0) return std::nullopt;
    double out = 0;
    // from_chars alone would also take "1e5" or "inf", hence the loop; a number too large for a
    // double fails below as out of range.
    auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return std::nullopt;
    return out;
}

std::string numberText(double d) {
    char buf[64];
    // Fourteen significant digits hide binary rounding: 0.1 + 0.2 gives 0.3. From 1e14 on the text
    // has an exponent (1e+14), which parseDecimal does not read back.
    std::snprintf(buf, sizeof buf, "%.14g", d);
    return buf;
}

}  // namespace

std::optional<bool> BridgeValue::asBool() const {
    if (auto* p = std::get_if<bool>(&v_)) return *p;
    return std::nullopt;
}

std::optional<std::int64_t> BridgeValue::asInt() const {
    if (auto* p = std::get_if<std::int64_t>(&v_)) return *p;
    return std::nullopt;
}

std::optional<double> BridgeValue::asDouble() const {
    if (auto* p = std::get_if<double>(&v_)) return *p;
    return std::nullopt;
}

std::optional<std::string> BridgeValue::asString() const {
    if (auto* p = std::get_if<std::string>(&v_)) return *p;
    return std::nullopt;
}

std::optional<double> BridgeValue::toNumber() const {
    if (auto* p = std::get_if<std::int64_t>(&v_)) return static_cast<double>(*p);
    if (auto* p = std::get_if<double>(&v_)) return *p;
    if (auto* p = std::get_if<std::string>(&v_)) return parseDecimal(*p);
    return std::nullopt;
}

std::string BridgeValue::toText() const {
    if (auto* p = std::get_if<std::string>(&v_)) return *p;
    if (auto* p = std::get_if<std::int64_t>(&v_)) return std::to_string(*p);
    if (auto* p = std::get_if<double>(&v_)) return numberText(*p);
    if (auto* p = std::get_if<bool>(&v_)) return *p ? "true" : "false";
    return "";
}

std::string BridgeValue::describe() const {
    if (isNil()) return "nil";
    // The quotes keep the text 42 apart from the integer 42.
    if (isString()) return "\"" + toText() + "\"";
    return toText();
}

std::ostream& operator<<(std::ostream& os, const BridgeValue& v) { return os << v.describe(); }

}  // namespace host
