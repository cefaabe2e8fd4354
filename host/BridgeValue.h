#pragma once
// One argument or answer of a call across the platform bridges: nothing, a
// bool, an integer, a number or a text. The iOS host takes its arguments as
// one dictionary of such values under fixed keys.
#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace host {

class BridgeValue {
  public:
    BridgeValue() = default;
    BridgeValue(std::nullptr_t) {}
    BridgeValue(bool b) : v_(b) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) BridgeValue(T n) : v_(static_cast<std::int64_t>(n)) {}
    BridgeValue(double d) : v_(d) {}
    BridgeValue(const char* s) : v_(std::string(s ? s : "")) {}
    BridgeValue(std::string s) : v_(std::move(s)) {}
    BridgeValue(std::string_view s) : v_(std::string(s)) {}

    bool isNil() const { return std::holds_alternative<std::monostate>(v_); }
    bool isBool() const { return std::holds_alternative<bool>(v_); }
    bool isInt() const { return std::holds_alternative<std::int64_t>(v_); }
    bool isDouble() const { return std::holds_alternative<double>(v_); }
    bool isString() const { return std::holds_alternative<std::string>(v_); }

    // The value when it has exactly that type.
    std::optional<bool> asBool() const;
    std::optional<std::int64_t> asInt() const;
    std::optional<double> asDouble() const;
    std::optional<std::string> asString() const;

    // The script world's conversions. toNumber: integers and numbers as they
    // are, a text only when it is a plain decimal number; nothing otherwise.
    // toText: texts as they are, integers and whole numbers without ".0",
    // bools as "true"/"false", nothing as the empty text.
    std::optional<double> toNumber() const;
    std::string toText() const;

    // For test output: nil, true, 42, 1.5, "text".
    std::string describe() const;

    // Equal only when type and value are equal (1 and 1.0 differ): records
    // must show exactly what a wrapper passed.
    bool operator==(const BridgeValue&) const = default;

  private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string> v_;
};

using BridgeArgs = std::vector<BridgeValue>;
using BridgeDict = std::map<std::string, BridgeValue>;

std::ostream& operator<<(std::ostream& os, const BridgeValue& v);

}  // namespace host
