#pragma once
// Small text functions of the global library: display-width cuts, character
// filters, tag stripping, comparisons, splitting, and the strict reading of
// numbers that the player types.
#include <optional>
#include <string>
#include <string_view>

namespace core {

// The text cut to a display width: a multi-byte character counts 2, a
// single-byte one 1; when a character would pass the width, "..." is
// appended instead and the rest dropped.
std::string subUTF8String(std::string_view text, int width);
// False below 3 bytes; else whether every byte is above 127 (the last byte of
// a text of even length is not examined).
bool isChinese(std::string_view text);
// Keeps ASCII digits and letters and the CJK ideographs U+4E00..U+9FA5.
std::string filter_spec_chars(std::string_view text);
// "</br>" becomes a line break, then every tag is removed.
std::string htmlStrFilter(std::string_view text);
// Equal apart from ASCII letter case.
bool string_cmp(std::string_view text, std::string_view other);
// The pieces between separators, each trimmed, joined with nothing between.
std::string olvSplit(std::string_view text, std::string_view separator);

// A number typed by the player: ASCII digits only (no sign, space, point or
// exponent), at most 18 of them, and within [min, max]. Nothing otherwise.
std::optional<long long> parseTypedNumber(std::string_view text, long long min, long long max);

}  // namespace core
