/*
 * Pins down how core::Value converts to text, numbers and integers, and how core::Table treats its
 * keys and its length. Two parameterised suites run one row of cases each through toText and
 * toNumber, and plain tests cover equality, truthiness and the table. The table relies on the same
 * rules: numeric keys that compare equal are one key, while the text form is another.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/Table.h"
#include "core/Value.h"
#include "tests/support/CaseNames.h"

namespace {

using core::Value;

struct TextCase {
    Value value;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TextCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << "value " << c.value.toText(); }

class ValueToText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ValueToText, PrintsAsTheScriptWorldDoes) {
    EXPECT_EQ(GetParam().value.toText(), GetParam().text);
}

// Whole numbers print all their digits as long as they fit a signed 64-bit integer: -9e18 does,
// 9.3e18 is above the limit of about 9.22e18 and takes the exponent form. Fractions keep 14
// significant digits, and negative zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ValueToText,
    ::testing::Values(TextCase{Value(10), "10"}, TextCase{Value(10.0), "10"},
                      TextCase{Value(-0.0), "0"}, TextCase{Value(-12345), "-12345"},
                      TextCase{Value(2345678901.0), "2345678901"},
                      TextCase{Value(1e15), "1000000000000000"}, TextCase{Value(1.5), "1.5"},
                      TextCase{Value(0.1), "0.1"}, TextCase{Value(1.0 / 3), "0.33333333333333"},
                      TextCase{Value(1e300), "1e+300"}, TextCase{Value(-2.5e-7), "-2.5e-07"},
                      TextCase{Value(9.3e18), "9.3e+18"}, TextCase{Value(1234.5678), "1234.5678"},
                      TextCase{Value(-9e18), "-9000000000000000000"}, TextCase{Value("007"), "007"},
                      TextCase{Value(true), "true"}, TextCase{Value(), "nil"},
                      TextCase{Value(core::Table::make()), "table"}),
    testkit::IndexedName());

struct NumberCase {
    const char* text;
    // No value means that the text is not a numeral.
    std::optional<double> number;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << "'" << c.text << "'"; }

class TextToNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(TextToNumber, ReadsNumeralsOnly) {
    EXPECT_EQ(Value(GetParam().text).toNumber(), GetParam().number) << GetParam().text;
}

// Blanks around a numeral are allowed, but the whole text must be used up, so "12abc" and "1 2"
// give nothing. "nan" and "inf", which strtod would accept, are refused too.
INSTANTIATE_TEST_SUITE_P(
    Numerals, TextToNumber,
    ::testing::Values(NumberCase{"10", 10}, NumberCase{" 10\n", 10}, NumberCase{"-1.5", -1.5},
                      NumberCase{"1e3", 1000}, NumberCase{".5", 0.5}, NumberCase{"5.", 5},
                      NumberCase{"0x1F", 31}, NumberCase{"+7", 7}, NumberCase{"", std::nullopt},
                      NumberCase{"   ", std::nullopt}, NumberCase{"abc", std::nullopt},
                      NumberCase{"12abc", std::nullopt}, NumberCase{"nan", std::nullopt},
                      NumberCase{"inf", std::nullopt}, NumberCase{"1e", std::nullopt},
                      NumberCase{"0x", std::nullopt}, NumberCase{"1 2", std::nullopt},
                      NumberCase{"--1", std::nullopt}),
    testkit::IndexedName());

TEST(ValueTest, IntegerOnlyForWholeNumbers) {
    EXPECT_EQ(Value("42").toInteger(), 42);
    EXPECT_EQ(Value(42.5).toInteger(), std::nullopt);
    EXPECT_EQ(Value(true).toInteger(), std::nullopt);
    // 1e300 is a whole number but does not fit 64 bits, so it has to be refused before any cast.
    EXPECT_EQ(Value(1e300).toInteger(), std::nullopt);
}

TEST(ValueTest, EqualityKeepsKindsApart) {
    EXPECT_EQ(Value(1), Value(1.0));
    EXPECT_NE(Value(1), Value("1"));
    EXPECT_NE(Value(), Value(false));
    auto t = core::Table::make();
    // Tables compare by identity: two separate empty tables are not equal.
    EXPECT_EQ(Value(t), Value(t));
    EXPECT_NE(Value(t), Value(core::Table::make()));
    EXPECT_FALSE(Value().truthy());
    EXPECT_FALSE(Value(false).truthy());
    // Zero and the empty text count as true, unlike in C++; nil and false do not.
    EXPECT_TRUE(Value(0).truthy());
    EXPECT_TRUE(Value("").truthy());
}

TEST(TableTest, KeysNormaliseAndKeepOrder) {
    core::Table t;
    t.set(Value("b"), Value(1));
    t.set(Value(1.0), Value("one"));
    t.set(Value("a"), Value(2));
    EXPECT_EQ(t.get(Value(1)).toText(), "one");  // 1 and 1.0 are one key
    EXPECT_TRUE(t.get(Value("1")).isNil());      // the text "1" is another
    ASSERT_EQ(t.entries().size(), 3u);
    EXPECT_EQ(t.entries()[0].first.toText(), "b");
    EXPECT_EQ(t.entries()[2].first.toText(), "a");
    // Setting nil removes the key, taking the size from 3 to 2. "a" stood behind the removed entry
    // and must still be found afterwards.
    t.set(Value("b"), Value());
    EXPECT_EQ(t.size(), 2u);
    EXPECT_EQ(t.get(Value("a")).toText(), "2");
    EXPECT_THROW(t.set(Value(), Value(1)), std::invalid_argument);
    // NaN is not equal to itself, so an entry under it could never be found again.
    EXPECT_THROW(t.set(Value(std::nan("")), Value(1)), std::invalid_argument);
}

TEST(TableTest, LengthIsTheUnbrokenSequenceFromOne) {
    core::Table t;
    t.push(Value("a"));
    t.push(Value("b"));
    // Key 4 leaves a gap at 3, so the length stays 2 while the size is 3. The next push writes to
    // length + 1 = 3, which closes the gap and makes the length 4.
    t.set(Value(4), Value("d"));
    EXPECT_EQ(t.length(), 2u);
    EXPECT_EQ(t.size(), 3u);
    t.push(Value("c"));
    EXPECT_EQ(t.length(), 4u);
}

}  // namespace
