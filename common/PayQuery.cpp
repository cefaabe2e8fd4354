#include "common/PayQuery.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace common {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

PayQuery& PayQuery::add(const std::string& name, const std::string& value) {
    pairs_.emplace_back(name, escape(value));
    return *this;
}

PayQuery& PayQuery::addEncoded(const std::string& name, const std::string& value) {
    pairs_.emplace_back(name, value);
    return *this;
}

std::string PayQuery::text() const {
    std::string out;
    for (const auto& [name, value] : pairs_) {
        if (!out.empty()) out += '&';
        out += name + "=" + value;
    }
    return out;
}

std::optional<std::string> PayQuery::twoDecimals(const core::Value& price) {
    const auto number = price.toNumber();
    if (!number || !std::isfinite(*number)) return std::nullopt;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", *number);
    return std::string(buffer);
}

std::string PayQuery::urlDecode(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
                   hexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::string PayQuery::escape(std::string_view text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace common
