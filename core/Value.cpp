#include "core/Value.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/Table.h"

namespace core {

Value::Value(TablePtr t) {
    if (t) {
        kind_ = Kind::Table;
        table_ = std::move(t);
    }
}

namespace {

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::optional<double> parseHex(std::string_view digits, bool negative) {
    if (digits.empty()) return std::nullopt;
    double value = 0;
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return std::nullopt;
        value = value * 16 + d;
    }
    return negative ? -value : value;
}

// Checks the shape digits[.digits][(e|E)[sign]digits] with at least one
// digit in the mantissa, so that strtod never sees "nan", "inf" or hex floats.
bool isDecimalNumeral(std::string_view s) {
    size_t i = 0, mantissa = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++mantissa;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++mantissa;
    }
    if (mantissa == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t exp = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++exp;
        if (exp == 0) return false;
    }
    return i == s.size();
}

}  // namespace

std::optional<double> parseNumeral(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    bool negative = false;
    std::string_view body = text;
    if (body.front() == '-' || body.front() == '+') {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X'))
        return parseHex(body.substr(2), negative);
    if (!isDecimalNumeral(body)) return std::nullopt;
    std::string copy(body);
    double value = std::strtod(copy.c_str(), nullptr);
    return negative ? -value : value;
}

std::string formatNumber(double n) {
    if (std::isnan(n)) return n > 0 ? "nan" : "-nan";
    if (std::isinf(n)) return n > 0 ? "inf" : "-inf";
    // to_chars writes what "%lld" and "%.14g" write, without the locale
    // and stream machinery of printf: balances are formatted per message.
    char buf[64];
    std::to_chars_result written;
    if (n == std::floor(n) && std::fabs(n) < 9.2e18) {
        written = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(n));
    } else {
        written = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::general, 14);
    }
    return std::string(buf, written.ptr);
}

std::optional<double> Value::toNumber() const {
    if (isNumber()) return number_;
    if (isText()) return parseNumeral(text_);
    return std::nullopt;
}

std::optional<long long> Value::toInteger() const {
    auto n = toNumber();
    if (!n || *n != std::floor(*n) || std::fabs(*n) >= 9.2e18) return std::nullopt;
    return static_cast<long long>(*n);
}

std::string Value::toText() const {
    switch (kind_) {
        case Kind::Nil:
            return "nil";
        case Kind::Boolean:
            return bool_ ? "true" : "false";
        case Kind::Number:
            return formatNumber(number_);
        case Kind::Text:
            return text_;
        case Kind::Table:
            return "table";
    }
    return "";
}

bool Value::operator==(const Value& other) const {
    if (kind_ != other.kind_) return false;
    switch (kind_) {
        case Kind::Nil:
            return true;
        case Kind::Boolean:
            return bool_ == other.bool_;
        case Kind::Number:
            return number_ == other.number_;
        case Kind::Text:
            return text_ == other.text_;
        case Kind::Table:
            return table_ == other.table_;
    }
    return false;
}

}  // namespace core
