/*
 * Turns amounts, counts, times and prize lists into display texts. How an amount is shortened
 * depends on the caller: format_number and numberToString go by the length of the value's text,
 * currencyFormat and getFormatNum by the number itself. shortWholeAmount and cutQuotient both end
 * in writeQuotient, so a cut amount looks alike on either road. The functions keep no state
 * between calls. Input that is not a number mostly ends in an exception from requireNumber, while
 * format_number returns nothing and convertCurrency returns its prompt text.
 */
#include "core/GlobalFunFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "engine/Log.h"

namespace core {
namespace {

constexpr const char* kNotANumberLog = "参数数值类型错误";

std::string printf1(const char* fmt, double v) {
    char buf[128];
    std::snprintf(buf, sizeof buf, fmt, v);
    return buf;
}

double requireNumber(const Value& v) {
    auto n = v.toNumber();
    if (!n)
        throw std::runtime_error("attempt to perform arithmetic on a " +
                                 std::string(v.isText() ? "string" : "non-number") + " value");
    return *n;
}

// A quotient written with its whole part and at most two decimals cut off:
// "1", "1.5" or "1.23". Whole amounts are divided exactly in integers, so
// that 11500 / 10000 gives 1.15 and not 1.14 from a binary fraction.
// Writes the cut quotient to `out` (room for 24 characters); returns its end.
char* writeQuotient(char* out, bool negative, long long whole, long long hundredths) {
    char* end = out;
    // The sign is dropped when the cut leaves zero: -0.001 would otherwise come out as "-0".
    if (negative && (whole != 0 || hundredths != 0)) *end++ = '-';
    // A sign, 19 digits, the point and two decimals make 23 characters, which fits the 24 the
    // caller must provide.
    end = std::to_chars(end, out + 22, whole).ptr;
    if (hundredths != 0) {
        *end++ = '.';
        *end++ = static_cast<char>('0' + hundredths / 10);
        // A trailing zero is left out: 50 hundredths give ".5", while 5 hundredths give ".05".
        if (hundredths % 10 != 0) *end++ = static_cast<char>('0' + hundredths % 10);
    }
    return end;
}

std::string cutQuotient(double value, long long divisor) {
    bool negative = value < 0;
    double magnitude = std::fabs(value);
    long long whole = 0, hundredths = 0;
    if (magnitude == std::floor(magnitude) && magnitude < 9e18) {
        long long v = static_cast<long long>(magnitude);
        whole = v / divisor;
        // For 12050 and divisor 10000 the remainder 2050 / 100 gives 20 hundredths, written "1.2".
        // The divisor must be at least 100, or this divides by zero.
        hundredths = (v % divisor) / (divisor / 100);
    } else {
        // Other amounts through a decimal text with spare digits, cut there.
        char buf[64];
        // Eight decimals keep the text's own rounding far behind the two digits that are used:
        // 12345.6 / 10000 prints as 1.23456000 and gives 1 and 23.
        std::snprintf(buf, sizeof buf, "%.8f", magnitude / static_cast<double>(divisor));
        std::string text = buf;
        size_t dot = text.find('.');
        whole = std::atoll(text.substr(0, dot).c_str());
        hundredths = std::atoll(text.substr(dot + 1, 2).c_str());
    }
    char buf[32];
    return std::string(buf, writeQuotient(buf, negative, whole, hundredths));
}

// A whole amount, as balances come, short-written in one go: its digits
// are counted where they are written, with no text made to measure them.
std::string shortWholeAmount(long long value) {
    char buf[48];
    char* end = std::to_chars(buf, buf + 24, value).ptr;
    // A minus sign counts as a character, as it does in the value's text. So -1234 has length 5
    // and becomes "-0.12万", while 1234 stays as it is.
    const auto length = end - buf;
    if (length < 5) return std::string(buf, end);
    const long long divisor = length <= 8 ? 10000 : 100000000;
    // Negating in unsigned arithmetic keeps the smallest long long from overflowing.
    const unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                                   : static_cast<unsigned long long>(value);
    const auto whole = static_cast<long long>(magnitude / divisor);
    const auto hundredths = static_cast<long long>((magnitude % divisor) / (divisor / 100));
    // This overwrites the digits counted above, which are no longer needed because the parts were
    // computed from value.
    end = writeQuotient(buf, value < 0, whole, hundredths);
    const char* unit = divisor == 10000 ? "万" : "亿";
    for (const char* c = unit; *c; ++c) *end++ = *c;
    return std::string(buf, end);
}

}  // namespace

std::optional<std::string> format_number(const Value& value) {
    // Whole numbers below 9e18 take the integer road of the texts below.
    if (value.isNumber() && value.number() == std::floor(value.number()) &&
        std::fabs(value.number()) < 9e18)
        return shortWholeAmount(static_cast<long long>(value.number()));
    // Texts, fractions and very large numbers come this way. The length below counts the whole
    // text, point included: "123.5" has 5 characters and becomes "0.01万".
    auto n = value.toNumber();
    if (!n) {
        engine::logText(kNotANumberLog);
        return std::nullopt;
    }
    std::string text = value.toText();
    size_t length = text.size();
    if (length < 5) return text;
    if (length <= 8) return cutQuotient(*n, 10000) + "万";
    return cutQuotient(*n, 100000000) + "亿";
}

// The number is required only where a unit or mode 3 needs it, so a short text passes through
// unchanged even if it is not numeric. Lengths are tested from the longest down. Unlike
// format_number this rounds: "123456" gives "12.35万", not "12.34万".
std::string numberToString(const Value& value, int mode) {
    if (mode == 3) return printf1("%.2f", requireNumber(value) / 100);
    size_t length = value.toText().size();
    if (length >= 13) return printf1("%.3f万亿", requireNumber(value) / 1e12);
    if (length >= 9) return printf1("%.3f亿", requireNumber(value) / 1e8);
    if (length >= 6) return printf1("%.2f万", requireNumber(value) / 1e4);
    return value.toText();
}

std::string currencyFormat(const Value& value) {
    double v = requireNumber(value);
    if (v < 0) throw std::runtime_error("Invalid number to format.");
    // The unit follows from the amount: below 1000000 the value stays as it is, below 100000000 it
    // is shown in 万. 1234567 gives 123.4567 and so "123.5万".
    double tenThousands = v / 1e4;
    if (tenThousands < 100) return value.toText();
    if (tenThousands < 10000) return printf1("%0.1f万", tenThousands);
    return printf1("%0.1f亿", v / 1e8);
}

std::string getFormatNum(const Value& value, int n) {
    double v = requireNumber(value);
    // With n = 4 the bounds are 10000 and 100000000, and 123456 becomes "12万". Negative numbers
    // fall under the first bound and stay unchanged.
    if (v < std::pow(10.0, n)) return value.toText();
    if (v < std::pow(10.0, 2 * n)) return formatNumber(std::floor(v / 10000)) + "万";
    return "";
}

std::string ChineseNumber(long long number) {
    if (number >= 100000) throw std::runtime_error("Number is out of bounds.");
    static const char* const kDigits[] = {"零", "一", "二", "三", "四",
                                          "五", "六", "七", "八", "九"};
    static const char* const kUnits[] = {"", "十", "百", "千", "万"};
    // Negative numbers share the empty result of 0. The bound above leaves at most five digits,
    // one for each entry of kUnits.
    if (number <= 0) return "";
    std::vector<int> digits;  // ones first
    for (long long n = number; n > 0; n /= 10) digits.push_back(static_cast<int>(n % 10));
    std::string out;
    for (size_t place = 0; place < digits.size(); ++place) {
        int d = digits[place];
        std::string piece;
        if (d != 0) {
            // 15 reads "十五", but 115 keeps the digit before the ten: "一百一十五".
            bool loneTen = place == 1 && d == 1 && place + 1 == digits.size();
            piece = loneTen ? std::string("十") : std::string(kDigits[d]) + kUnits[place];
        } else if (place > 0 && digits[place - 1] != 0) {
            // A zero is written only when the next lower digit is not zero, so a run gives one 零
            // and trailing zeros give none: 1005 is "一千零五", 1200 is "一千二百".
            piece = "零";
        }
        out = piece + out;
    }
    return out;
}

std::string convertCurrency(const Value& amount) {
    static const std::string kAsk = "请输入金额";
    static const char* const kDigits[] = {"零", "壹", "贰", "叁", "肆",
                                          "伍", "陆", "柒", "捌", "玖"};
    static const char* const kInGroup[] = {"", "拾", "佰", "仟"};
    // Groups of four digits; beyond 亿 the next group is read as 万亿.
    static const char* const kGroups[] = {"", "万", "亿", "万亿"};
    auto n = amount.toNumber();
    std::string text = amount.toText();
    // Fifteen digits put the first one at place 14, whose group 14 / 4 = 3 is the last entry of
    // kGroups.
    if (!n || text.empty() || text.size() > 15 || *n < 0) return kAsk;
    if (*n != std::floor(*n)) return kAsk;  // callers pass whole amounts
    std::string digits = formatNumber(*n);
    std::string out;
    int zeros = 0;
    for (size_t i = 0; i < digits.size(); ++i) {
        size_t p = digits.size() - i - 1;
        int d = digits[i] - '0';
        if (d == 0) {
            ++zeros;
        } else {
            // Zeros are held back until a nonzero digit follows and then written as one 零: 10500
            // gives "壹万零伍佰".
            if (zeros > 0) out += kDigits[0];
            zeros = 0;
            out += std::string(kDigits[d]) + kInGroup[p % 4];
        }
        // A group of four zeros gets no name, so 100000000 is "壹亿" without a 万 behind it.
        if (p % 4 == 0 && zeros < 4) out += kGroups[p / 4];
    }
    // Only the amount 0 leaves the text empty here, and it reads "零".
    return out.empty() ? kDigits[0] : out;
}

long long Rounding(double a, double b) {
    if (b == 0) throw std::runtime_error("Rounding: division by zero");
    // The floor matters for negative quotients: -7 / 2 gives -4, where the cast alone would give
    // -3.
    return static_cast<long long>(std::floor(a / b));
}

std::string timeStrFormat(long long seconds) {
    // Minutes are rounded down for negative times too, which keeps the rest within 0..59: -75
    // gives -2 minutes and 45 seconds, "-2:45".
    long long minutes = seconds >= 0 ? seconds / 60 : -((-seconds + 59) / 60);
    long long rest = seconds - minutes * 60;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%lld:%02lld", minutes, rest);
    return buf;
}

std::string specialTimeStrFormat(const Value& compactDateTime) {
    std::string s = compactDateTime.toText();
    // A start past the end gives an empty piece instead of the exception substr would throw, so a
    // short value just leaves gaps.
    auto part = [&](size_t from) { return from < s.size() ? s.substr(from, 2) : std::string(); };
    return part(4) + "月" + part(6) + "日 " + part(8) + ":" + part(10);
}

std::string getPrizeDetail(const std::vector<PrizeLine>& prizes) {
    std::string out;
    for (size_t i = 0; i < prizes.size(); ++i) {
        const PrizeLine& p = prizes[i];
        if (i > 0) out += "。\r\n";
        if (p.rank_begein == p.rank_end) {
            out += "第" + std::to_string(p.rank_begein) + "名:";
        } else if (p.rank_begein < p.rank_end) {
            out +=
                "第" + std::to_string(p.rank_begein) + "名-第" + std::to_string(p.rank_end) + "名:";
        }
        out += p.other_award;
    }
    return out;
}

}  // namespace core
