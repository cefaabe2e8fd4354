#pragma once
// Readable, stable names of parametrised test cases. A case's name is made
// from what PrintTo prints of its parameter (so one PrintTo per case type
// gives both the name and the failure output), reduced to the letters and
// digits gtest accepts:
//
//     struct Case { const char* name; int status; };
//     void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
//     INSTANTIATE_TEST_SUITE_P(Replies, ReplyTest, ::testing::Values(...),
//                              testkit::IndexedName());
//
// Names never depend on addresses or on the bytes of a value.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <string_view>

namespace testkit {

inline constexpr size_t kMaxCaseName = 48;

// Letters and digits of `text` kept, every other run of characters turned
// into one "_"; bytes of non-ASCII text are spelled in hex, so that two
// Chinese texts still get two names. A name that would be empty or start
// with a digit is put behind "Case" (a name of digits alone would be taken
// by CTest for an index). Names are cut to kMaxCaseName characters.
inline std::string caseName(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    bool gap = false;
    for (unsigned char c : text) {
        if (std::isalnum(c) && c < 0x80) {
            if (gap && !out.empty()) out += '_';
            gap = false;
            out += static_cast<char>(c);
        } else if (c >= 0x80) {
            if (gap && !out.empty()) out += '_';
            gap = false;
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            gap = true;
        }
    }
    // Long texts (whole documents) give their start only.
    if (out.size() > kMaxCaseName) out.resize(kMaxCaseName);
    while (!out.empty() && out.back() == '_') out.pop_back();
    if (out.empty() || std::isdigit(static_cast<unsigned char>(out.front()))) out = "Case" + out;
    return out;
}

// Helpers of PrintTo functions: a text that may be absent, an optional value.
inline std::string orNone(const char* text) { return text ? std::string(text) : "none"; }
template <class T>
std::string orNone(const std::optional<T>& value) {
    return value ? ::testing::PrintToString(*value) : "none";
}

// The name generator of INSTANTIATE_TEST_SUITE_P built on PrintTo.
struct PrintedName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        return caseName(::testing::PrintToString(info.param));
    }
};

// The same with the case's place in the table behind, for tables whose
// cases may print alike (the same value made in two ways).
struct IndexedName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        return caseName(::testing::PrintToString(info.param)) + "_" + std::to_string(info.index);
    }
};

}  // namespace testkit
