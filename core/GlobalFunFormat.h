#pragma once
// Amount and number texts shown all over the hall: short amounts with 万 and
// 亿, Chinese numerals, upper-case money numerals and small time texts.
// Errors ("Number is out of bounds.", "Invalid number to format.") are thrown
// as std::runtime_error with that text and reach the global error handler.
#include <optional>
#include <string>
#include <vector>

#include "core/Value.h"

namespace core {

// Short amount: fewer than 5 characters as they are, 5 to 8 in 万, 9 or more
// in 亿, the quotient cut (not rounded) to at most two decimals. Nothing, and
// the log line "参数数值类型错误", for a value that is not a number.
std::optional<std::string> format_number(const Value& value);
// Mode 3: value / 100 with two decimals; else by the length of the value's
// text: "%.3f万亿", "%.3f亿", "%.2f万" or the value unchanged.
std::string numberToString(const Value& value, int mode = 0);
// 0 or more: the value, "%0.1f万" or "%0.1f亿".
std::string currencyFormat(const Value& value);
// Below 10^n the value, below 10^(2n) whole 万 units and "万", else "".
std::string getFormatNum(const Value& value, int n);
// The whole number (below 100000) in Chinese numerals; 0 gives "".
std::string ChineseNumber(long long number);
// The amount in upper-case money numerals, or "请输入金额".
std::string convertCurrency(const Value& amount);
// a / b rounded down; b must not be 0.
long long Rounding(double a, double b);
// "m:ss".
std::string timeStrFormat(long long seconds);
// "MM月DD日 hh:mm" from a compact date-time "yyyyMMddHHmm..".
std::string specialTimeStrFormat(const Value& compactDateTime);

// One prize of a match plan.
struct PrizeLine {
    long long rank_begein = 0;
    long long rank_end = 0;
    std::string other_award;
};
// Per prize "第b名:" or "第b名-第e名:" (nothing for a first rank above the
// last), then the award; prizes joined by "。\r\n".
std::string getPrizeDetail(const std::vector<PrizeLine>& prizes);
// The same for any list of records with rank_begein(), rank_end() and
// other_award() (the match plan's prize messages).
template <class Range>
std::string getPrizeDetail(const Range& prizes) {
    std::vector<PrizeLine> lines;
    for (const auto& p : prizes)
        lines.push_back(PrizeLine{static_cast<long long>(p.rank_begein()),
                                  static_cast<long long>(p.rank_end()),
                                  std::string(p.other_award())});
    return getPrizeDetail(lines);
}

}  // namespace core
