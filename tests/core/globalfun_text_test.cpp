/*
 * Checks text helpers that work on UTF-8 at byte or character level: cutting by display width,
 * recognising and filtering Chinese text, dropping tags, comparing, splitting and reading typed
 * numbers. Many of the inputs are malformed or sit on a limit, such as broken sequences, unclosed
 * tags and values one past a range.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

using namespace std::string_literals;

#include "core/GlobalFunText.h"
#include "tests/support/CaseNames.h"

namespace {

struct CutCase {
    std::string text;
    int width;
    std::string cut;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.text << " width " << c.width; }

class SubUtf8String : public ::testing::TestWithParam<CutCase> {};

TEST_P(SubUtf8String, CutsByDisplayWidth) {
    EXPECT_EQ(core::subUTF8String(GetParam().text, GetParam().width), GetParam().cut);
}

// An ASCII character counts 1 and a Chinese one 2, and a character that would pass the width is
// left out whole: in a中b at width 2, 中 would reach 3, so only a remains. The dots are added only
// after a cut and do not count toward the width.
INSTANTIATE_TEST_SUITE_P(
    Widths, SubUtf8String,
    ::testing::Values(CutCase{"中文", 3, "中..."}, CutCase{"中文", 4, "中文"},
                      CutCase{"abc", 3, "abc"}, CutCase{"abcd", 3, "abc..."},
                      CutCase{"a中b", 2, "a..."}, CutCase{"a中b", 3, "a中..."}, CutCase{"", 5, ""},
                      CutCase{"ab", 0, "..."},
                      // a 4-byte character counts 2 as well; a cut-off sequence stays whole
                      CutCase{"\xF0\x9F\x98\x80x", 2, "\xF0\x9F\x98\x80..."},
                      CutCase{"a\xE4\xB8", 3, "a\xE4\xB8"}),
    testkit::IndexedName());

TEST(TextTest, IsChineseExaminesBytes) {
    // The s suffix makes a std::string, whose substr counts bytes, so this keeps two of the three
    // bytes of 中.
    EXPECT_FALSE(core::isChinese("中"s.substr(0, 2)));
    EXPECT_TRUE(core::isChinese("中"));
    EXPECT_TRUE(core::isChinese("中文"));
    EXPECT_FALSE(core::isChinese("中a文"));
    EXPECT_TRUE(
        core::isChinese("中文a"s.substr(0, 5) + "a"));  // last byte of an even length is skipped
    EXPECT_FALSE(core::isChinese("abc"));
}

TEST(TextTest, FilterKeepsLettersDigitsAndCommonIdeographs) {
    // The last two bytes are an overlong encoding of the letter A. They must be dropped, not
    // decoded and kept as a letter.
    EXPECT_EQ(core::filter_spec_chars("Ab1 中文!@#，。😀_é\xFF\xC1\x81"), "Ab1中文");
    EXPECT_EQ(core::filter_spec_chars("一龥"), "一龥");      // U+4E00 and U+9FA5
    EXPECT_EQ(core::filter_spec_chars("\xE9\xBE\xA6"), "");  // U+9FA6
}

// Only the spelling </br> becomes a newline, while <br/> vanishes like other tags. The replacement
// has to come first, or </br> would be dropped as a tag too. A < followed by a space, one without
// a closing >, and an empty pair stay as text.
TEST(TextTest, HtmlFilterBreaksLinesThenDropsTags) {
    EXPECT_EQ(core::htmlStrFilter("a</br>b"), "a\nb");
    EXPECT_EQ(core::htmlStrFilter("<font color='red'>红</font><br/>x<a:b>y"), "红xy");
    EXPECT_EQ(core::htmlStrFilter("1 < 2 and 3 > 2"), "1 < 2 and 3 > 2");
    EXPECT_EQ(core::htmlStrFilter("<b unclosed"), "<b unclosed");
    EXPECT_EQ(core::htmlStrFilter("<>"), "<>");
}

// True means equal, unlike the C comparison functions, which return 0 for a match.
TEST(TextTest, CompareIgnoresLetterCase) {
    EXPECT_TRUE(core::string_cmp("WeChat", "wechat"));
    EXPECT_TRUE(core::string_cmp("ABC123", "abc123"));
    EXPECT_FALSE(core::string_cmp("abc", "abcd"));
    EXPECT_FALSE(core::string_cmp("abc", "abd"));
}

// The pieces are trimmed and joined with nothing between them, so the result is one string and not
// a list. With an empty separator the whole text counts as one piece and is just trimmed.
TEST(TextTest, SplitTrimsAndJoins) {
    EXPECT_EQ(core::olvSplit(" a , b ,c ", ","), "abc");
    EXPECT_EQ(core::olvSplit("a||b", "||"), "ab");
    EXPECT_EQ(core::olvSplit("  lone  ", ","), "lone");
    EXPECT_EQ(core::olvSplit("", ","), "");
    EXPECT_EQ(core::olvSplit(" x ", ""), "x");
}

struct TypedCase {
    const char* text;
    long long min, max;
    std::optional<long long> value;
};

void PrintTo(const TypedCase& c, std::ostream* os) {
    *os << "'" << c.text << "' in " << c.min << " to " << c.max;
}

class TypedNumber : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedNumber, DigitsOnlyAndInRange) {
    const auto& c = GetParam();
    EXPECT_EQ(core::parseTypedNumber(c.text, c.min, c.max), c.value) << c.text;
}

// Both limits are inclusive and leading zeros are accepted. Signs are refused even when the value
// would fit, as with -1 in -5 to 10, and so are spaces, exponents and full-width digits. Eighteen
// nines fit in a long long, but nineteen exceed LLONG_MAX and must give no value instead of
// wrapping round.
INSTANTIATE_TEST_SUITE_P(
    Inputs, TypedNumber,
    ::testing::Values(TypedCase{"100", 1, 1000, 100}, TypedCase{"0", 0, 10, 0},
                      TypedCase{"007", 0, 10, 7}, TypedCase{"1000", 1, 1000, 1000},
                      TypedCase{"1001", 1, 1000, std::nullopt}, TypedCase{"0", 1, 10, std::nullopt},
                      TypedCase{"", 0, 10, std::nullopt}, TypedCase{"-1", -5, 10, std::nullopt},
                      TypedCase{"+1", 0, 10, std::nullopt}, TypedCase{" 1", 0, 10, std::nullopt},
                      TypedCase{"1.0", 0, 10, std::nullopt},
                      TypedCase{"1e3", 0, 10000, std::nullopt},
                      TypedCase{"nan", 0, 10, std::nullopt}, TypedCase{"0x1", 0, 10, std::nullopt},
                      TypedCase{"１", 0, 10, std::nullopt},
                      TypedCase{"13800138000", 0, 99999999999LL, 13800138000LL},
                      TypedCase{"999999999999999999", 0, LLONG_MAX, 999999999999999999LL},
                      TypedCase{"9999999999999999999", 0, LLONG_MAX, std::nullopt}),
    testkit::IndexedName());

}  // namespace
