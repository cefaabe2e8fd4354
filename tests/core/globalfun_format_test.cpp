/*
 * Pins the exact text produced by the number, money, time and prize formatters. Most of the cases
 * sit on the boundaries where a unit changes or input is refused. The formatters differ in whether
 * they cut or round, and in whether they answer bad input with an empty result, a prompt text or
 * an exception, so a rule seen in one must not be carried over to another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GlobalFunFormat.h"
#include "tests/core/globalfun_fixture.h"
#include "tests/support/CaseNames.h"

namespace {

using core::Value;

struct AmountCase {
    Value value;
    const char* text;
};

// GoogleTest finds this overload by argument type and uses it to print the parameter in its
// messages.
void PrintTo(const AmountCase& c, std::ostream* os) { *os << c.value.toText(); }

class FormatNumber : public ::testing::TestWithParam<AmountCase> {};

TEST_P(FormatNumber, CutsToTwoDecimalsOf10kOr100m) {
    EXPECT_EQ(core::format_number(GetParam().value), GetParam().text) << GetParam().value.toText();
}

// The expected units follow the length of the number's text, sign and decimal point included: up
// to 4 characters stay plain, 5 to 8 use 万, 9 or more use 亿. So -999 stays plain, -1234 becomes
// -0.12万 and 1234.5 becomes 0.12万. Digits past the second decimal are cut, 99999 giving 9.99万, and
// trailing zeros go. The 11500 case guards against cutting in floating point, where 1.15 * 100
// falls just below 115 and would give 1.14.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, FormatNumber,
    ::testing::Values(AmountCase{Value(0), "0"}, AmountCase{Value(9999), "9999"},
                      AmountCase{Value(10000), "1万"}, AmountCase{Value(12345), "1.23万"},
                      AmountCase{Value(15000), "1.5万"}, AmountCase{Value(10500), "1.05万"},
                      AmountCase{Value(11500), "1.15万"}, AmountCase{Value(99999), "9.99万"},
                      AmountCase{Value(100000), "10万"}, AmountCase{Value(99999999), "9999.99万"},
                      AmountCase{Value(100000000), "1亿"}, AmountCase{Value(234567890), "2.34亿"},
                      AmountCase{Value(2345678901LL), "23.45亿"},
                      AmountCase{Value(-12345), "-1.23万"}, AmountCase{Value(-1234), "-0.12万"},
                      AmountCase{Value(-999), "-999"}, AmountCase{Value("12345"), "1.23万"},
                      AmountCase{Value(1234.5), "0.12万"}, AmountCase{Value(-234567890), "-2.34亿"},
                      AmountCase{Value(-99999999), "-0.99亿"},
                      AmountCase{Value(123456789012345678LL), "1234567890.12亿"}),
    testkit::IndexedName());

TEST(FormatNumberTest, NotANumberLogsAndGivesNothing) {
    coretest::LogCapture log;
    EXPECT_EQ(core::format_number(Value("12a")), std::nullopt);
    EXPECT_EQ(core::format_number(Value()), std::nullopt);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("参数数值类型错误"), std::string::npos);
}

// Mode 3 divides by 100. Mode 0 keeps five digits as they are, then rounds where format_number
// cuts: 12.3456 becomes 12.35万, with two decimals for 万 and three for 亿 and 万亿.
TEST(NumberToStringTest, ByModeAndLength) {
    EXPECT_EQ(core::numberToString(Value(12345), 3), "123.45");
    EXPECT_EQ(core::numberToString(Value(12345), 0), "12345");
    EXPECT_EQ(core::numberToString(Value(123456), 0), "12.35万");
    EXPECT_EQ(core::numberToString(Value(123456789), 0), "1.235亿");
    EXPECT_EQ(core::numberToString(Value(1234567890123LL), 0), "1.235万亿");
    EXPECT_THROW(core::numberToString(Value("abcdefghij"), 0), std::runtime_error);
}

TEST(CurrencyFormatTest, BoundariesAndNegative) {
    EXPECT_EQ(core::currencyFormat(Value(999999)), "999999");
    EXPECT_EQ(core::currencyFormat(Value(1000000)), "100.0万");
    // The unit is chosen before rounding, so 9999.9999万 turns into 10000.0万 and does not move up
    // to 1.0亿.
    EXPECT_EQ(core::currencyFormat(Value(99999999)), "10000.0万");
    EXPECT_EQ(core::currencyFormat(Value(100000000)), "1.0亿");
    try {
        core::currencyFormat(Value(-1));
        // Reached only when the call returns normally, so a missing exception fails the test.
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Invalid number to format.");
    }
}

TEST(GetFormatNumTest, WithFiveDigits) {
    EXPECT_EQ(core::getFormatNum(Value(99999), 5), "99999");
    EXPECT_EQ(core::getFormatNum(Value(100000), 5), "10万");
    EXPECT_EQ(core::getFormatNum(Value(150000), 5), "15万");
    // The part below one 万 is dropped, not rounded: 159999 is 15.9999万 and gives 15万. The largest
    // result has six digits before 万, and the next value up, with eleven digits, gives empty text.
    EXPECT_EQ(core::getFormatNum(Value(159999), 5), "15万");
    EXPECT_EQ(core::getFormatNum(Value(9999999999LL), 5), "999999万");
    EXPECT_EQ(core::getFormatNum(Value(10000000000LL), 5), "");
}

struct ChineseCase {
    long long number;
    const char* text;
};

void PrintTo(const ChineseCase& c, std::ostream* os) { *os << c.number; }

class ChineseNumber : public ::testing::TestWithParam<ChineseCase> {};

TEST_P(ChineseNumber, WritesNumerals) {
    // The core:: prefix is needed because the plain name means the test class here.
    EXPECT_EQ(core::ChineseNumber(GetParam().number), GetParam().text);
}

// A run of zeros between digits is written as a single 零, as in 1005 and 10050, and trailing zeros
// are not written. The leading 一 is left out for 10 and 11 but kept inside a larger number, as in
// 110. Zero itself gives empty text.
INSTANTIATE_TEST_SUITE_P(
    Examples, ChineseNumber,
    ::testing::Values(ChineseCase{0, ""}, ChineseCase{7, "七"}, ChineseCase{10, "十"},
                      ChineseCase{11, "十一"}, ChineseCase{21, "二十一"}, ChineseCase{100, "一百"},
                      ChineseCase{101, "一百零一"}, ChineseCase{110, "一百一十"},
                      ChineseCase{1005, "一千零五"}, ChineseCase{1050, "一千零五十"},
                      ChineseCase{10050, "一万零五十"}, ChineseCase{99999, "九万九千九百九十九"}),
    testkit::IndexedName());

TEST(ChineseNumberTest, OutOfBounds) {
    try {
        core::ChineseNumber(100000);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Number is out of bounds.");
    }
}

struct MoneyCase {
    Value amount;
    const char* text;
};

void PrintTo(const MoneyCase& c, std::ostream* os) { *os << c.amount.toText(); }

class ConvertCurrency : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(ConvertCurrency, WritesMoneyNumerals) {
    EXPECT_EQ(core::convertCurrency(GetParam().amount), GetParam().text)
        << GetParam().amount.toText();
}

// Digits are read in groups of four: 305060708 splits into 3, 0506 and 0708, and the zero that
// opens each later group is written as 零. A sign, a decimal point, letters, empty text or 16
// digits bring back the prompt text instead of an exception.
INSTANTIATE_TEST_SUITE_P(
    Examples, ConvertCurrency,
    ::testing::Values(
        MoneyCase{Value(0), "零"}, MoneyCase{Value(10), "壹拾"}, MoneyCase{Value(1001), "壹仟零壹"},
        MoneyCase{Value(10000), "壹万"}, MoneyCase{Value(100010), "壹拾万零壹拾"},
        MoneyCase{Value(305060708), "叁亿零伍佰零陆万零柒佰零捌"},
        MoneyCase{Value("100000000"), "壹亿"}, MoneyCase{Value(1000000000000LL), "壹万亿"},
        MoneyCase{Value("-5"), "请输入金额"}, MoneyCase{Value(""), "请输入金额"},
        MoneyCase{Value("abc"), "请输入金额"}, MoneyCase{Value("1234567890123456"), "请输入金额"},
        MoneyCase{Value("12.5"), "请输入金额"}),
    testkit::IndexedName());

TEST(SmallFormatsTest, TimesRoundingAndPrizes) {
    EXPECT_EQ(core::timeStrFormat(65), "1:05");
    EXPECT_EQ(core::timeStrFormat(600), "10:00");
    EXPECT_EQ(core::timeStrFormat(0), "0:00");
    EXPECT_EQ(core::specialTimeStrFormat(Value("202401021530")), "01月02日 15:30");
    EXPECT_EQ(core::specialTimeStrFormat(Value(202401021530LL)), "01月02日 15:30");
    EXPECT_EQ(core::Rounding(7, 2), 3);
    // Rounds down, not toward zero: -7 / 2 is -3.5 and gives -4, where C++ integer division would
    // give -3.
    EXPECT_EQ(core::Rounding(-7, 2), -4);
    EXPECT_THROW(core::Rounding(1, 0), std::runtime_error);

    // Equal first and last ranks are written as one rank, different ones as a range. The 无 entry
    // appears as bare text, without its ranks or the closing 。.
    std::vector<core::PrizeLine> prizes{{1, 1, "100金币"}, {2, 10, "50金币"}, {5, 3, "无"}};
    EXPECT_EQ(core::getPrizeDetail(prizes), "第1名:100金币。\r\n第2名-第10名:50金币。\r\n无");
    EXPECT_EQ(core::getPrizeDetail(std::vector<core::PrizeLine>{}), "");
}

}  // namespace
