#pragma once
// A loosely typed value: nothing (nil), a boolean, a number, a text or a
// table. Servers and configuration hand over values that are "a text or a
// number" and callers compare them as numbers or as texts; Value keeps those
// conversions in one place (integers print without ".0", texts convert to
// numbers only when they are numerals).
#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace core {

class Table;
using TablePtr = std::shared_ptr<Table>;

class Value {
  public:
    enum class Kind { Nil, Boolean, Number, Text, Table };

    Value() = default;
    Value(std::nullopt_t) {}
    Value(bool b) : kind_(Kind::Boolean), bool_(b) {}
    template <std::integral I>
    requires(!std::same_as<I, bool>) Value(I n)
        : kind_(Kind::Number), number_(static_cast<double>(n)) {}
    Value(double n) : kind_(Kind::Number), number_(n) {}
    Value(float n) : Value(static_cast<double>(n)) {}
    Value(const char* s) : kind_(Kind::Text), text_(s ? s : "") {}
    Value(std::string s) : kind_(Kind::Text), text_(std::move(s)) {}
    Value(std::string_view s) : kind_(Kind::Text), text_(s) {}
    Value(TablePtr t);

    Kind kind() const { return kind_; }
    bool isNil() const { return kind_ == Kind::Nil; }
    bool isBoolean() const { return kind_ == Kind::Boolean; }
    bool isNumber() const { return kind_ == Kind::Number; }
    bool isText() const { return kind_ == Kind::Text; }
    bool isTable() const { return kind_ == Kind::Table; }

    // The raw contents; each is only meaningful for its own kind.
    bool boolean() const { return bool_; }
    double number() const { return number_; }
    const std::string& text() const { return text_; }
    const TablePtr& table() const { return table_; }

    // A number as it is, a text that reads as a numeral; nothing otherwise.
    std::optional<double> toNumber() const;
    // toNumber() when it is a whole number that fits 64 bits.
    std::optional<long long> toInteger() const;
    // Numbers as numerals (whole numbers without ".0"), texts as they are,
    // "true"/"false", "nil", and "table" for a table.
    std::string toText() const;
    // Only nil and false are false.
    bool truthy() const { return !(isNil() || (isBoolean() && !bool_)); }

    // Same kind and same contents; tables compare by identity.
    bool operator==(const Value& other) const;

  private:
    Kind kind_ = Kind::Nil;
    bool bool_ = false;
    double number_ = 0;
    std::string text_;
    TablePtr table_;
};

// Reading of a numeral: optional surrounding white space, a
// sign, decimal digits with an optional fraction and exponent, or a
// hexadecimal integer "0x..". Anything else (also "nan", "inf") is no number.
std::optional<double> parseNumeral(std::string_view text);
// Whole numbers in plain decimal digits, other numbers with 14 significant
// digits.
std::string formatNumber(double n);

}  // namespace core
