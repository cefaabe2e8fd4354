/*
 * Handles UTF-8 texts as bytes, without any stored state. subUTF8String trusts the first byte of a
 * character through sequenceLength, while filter_spec_chars uses the stricter decode, which also
 * checks the bytes that follow. The remaining functions compare, cut or scan single bytes.
 */
#include "core/GlobalFunText.h"

#include <cctype>

namespace core {
namespace {

// Bytes of the character whose first byte is `lead`; bytes that cannot start
// a character count as one-byte characters.
size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF7) return 4;
    // 0xF0 to 0xF7 have already returned, so a byte above 0xEF is 0xF8 or higher and cannot start
    // a character.
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Decodes one well-formed UTF-8 character at `at`; false for a broken one.
bool decode(std::string_view s, size_t at, char32_t& cp, size_t& length) {
    unsigned char lead = static_cast<unsigned char>(s[at]);
    length = sequenceLength(lead);
    if (length == 1) {
        cp = lead;
        // Stray continuation bytes also have length 1; only values below 0x80 are real one-byte
        // characters.
        return lead < 0x80;
    }
    if (at + length > s.size()) return false;
    // Keeps the payload bits of the first byte: for length 3 the mask is 0x7F >> 3 = 0x0F, the low
    // four bits.
    cp = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        unsigned char c = static_cast<unsigned char>(s[at + i]);
        if ((c & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (c & 0x3F);
    }
    // Indexed by length: the smallest code point that needs that many bytes. 0xC0 0x80 decodes to
    // 0, which is below 0x80, and is refused.
    static const char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    return cp >= kSmallest[length];  // overlong forms are broken
}

bool isTagNameChar(char c) {
    // The cast is needed because isalnum is undefined for negative char values.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

}  // namespace

std::string subUTF8String(std::string_view text, int width) {
    std::string out;
    int used = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t length = sequenceLength(static_cast<unsigned char>(text[at]));
        // A character broken off at the end is shortened to the bytes present; with one byte left
        // it counts 1, not 2.
        if (at + length > text.size()) length = text.size() - at;
        int w = length > 1 ? 2 : 1;
        // The dots come on top of the width: "你好吗" cut to width 4 gives "你好...".
        if (used + w > width) return out + "...";
        out.append(text.substr(at, length));
        used += w;
        at += length;
    }
    return out;
}

bool isChinese(std::string_view text) {
    if (text.size() < 3) return false;
    size_t examined = text.size() % 2 == 0 ? text.size() - 1 : text.size();
    for (size_t i = 0; i < examined; ++i)
        if (static_cast<unsigned char>(text[i]) <= 127) return false;
    return true;
}

std::string filter_spec_chars(std::string_view text) {
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        char32_t cp = 0;
        size_t length = 1;
        bool ok = decode(text, at, cp, length);
        if (!ok) {
            ++at;  // a broken sequence is dropped byte by byte
            continue;
        }
        bool keep =
            (cp < 0x80 && std::isalnum(static_cast<int>(cp))) || (cp >= 0x4E00 && cp <= 0x9FA5);
        if (keep) out.append(text.substr(at, length));
        at += length;
    }
    return out;
}

std::string htmlStrFilter(std::string_view text) {
    // Line breaks are made in a pass of their own, because the tag pass below would remove "</br>"
    // like any other tag. "<br>" is not matched here and disappears without a break.
    std::string broken;
    for (size_t at = 0; at < text.size();) {
        if (text.substr(at, 5) == "</br>") {
            broken += '\n';
            at += 5;
        } else {
            broken += text[at++];
        }
    }
    std::string out;
    for (size_t at = 0; at < broken.size();) {
        if (broken[at] == '<') {
            size_t p = at + 1;
            if (p < broken.size() && broken[p] == '/') ++p;
            size_t nameStart = p;
            while (p < broken.size() && isTagNameChar(broken[p])) ++p;
            size_t close = broken.find('>', p);
            // A "<" opens a tag only if a name character follows it, directly or after "/", and a
            // ">" comes later. So "a < b" is kept as text.
            if (p > nameStart && close != std::string::npos) {
                at = close + 1;
                continue;
            }
        }
        out += broken[at++];
    }
    return out;
}

bool string_cmp(std::string_view text, std::string_view other) {
    if (text.size() != other.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(other[i])))
            return false;
    return true;
}

std::string olvSplit(std::string_view text, std::string_view separator) {
    // An empty separator would be found at the same place again and again, and the loop below
    // would never end.
    if (separator.empty()) return std::string(trim(text));
    std::string out;
    size_t start = 0;
    for (;;) {
        size_t found = text.find(separator, start);
        out.append(trim(text.substr(
            start, found == std::string_view::npos ? std::string_view::npos : found - start)));
        if (found == std::string_view::npos) return out;
        // After a separator at the very end, start equals the text's size; substr still accepts
        // that and yields an empty last piece.
        start = found + separator.size();
    }
}

std::optional<long long> parseTypedNumber(std::string_view text, long long min, long long max) {
    // Eighteen digits stay below the long long limit of about 9.2e18, so the loop needs no
    // overflow check. Leading zeros are accepted: "007" is 7.
    if (text.empty() || text.size() > 18) return std::nullopt;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < min || value > max) return std::nullopt;
    return value;
}

}  // namespace core
