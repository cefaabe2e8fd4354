/*
 * Writes a count divided by a divisor as decimal text using integers only, so no floating-point
 * error gets in. The public methods choose the number of decimals, rounding or cutting, and
 * whether trailing zeros go; fixed does the division for them. cutDecimalText works on finished
 * text instead.
 */
#include "game519/src/NumberText.h"

#include <algorithm>
#include <cstdlib>

namespace game519 {
namespace {

// |count| / divisor as whole part and `digits` decimals, cut or rounded.
std::string fixed(std::int64_t count, std::int64_t divisor, int digits, bool round) {
    if (divisor == 0) return "0";
    if (divisor < 0) {
        divisor = -divisor;
        count = -count;
    }
    const bool negative = count < 0;
    // Negating as unsigned also works for the lowest 64-bit value, which has no positive
    // counterpart.
    const unsigned long long n = negative ? 0ULL - static_cast<unsigned long long>(count)
                                          : static_cast<unsigned long long>(count);
    const unsigned long long d = static_cast<unsigned long long>(divisor);
    unsigned long long scale = 1;
    for (int i = 0; i < digits; ++i) scale *= 10;
    unsigned long long whole = n / d;
    const unsigned long long rest = n % d;
    // The decimals as a whole number: rest * scale / d, with rounding.
    unsigned long long part = rest * scale / d;
    // Half rounds away from zero: 12345 / 1000 with two decimals leaves 34 and a remainder of 500,
    // so it becomes 12.35, or 12.34 when cut.
    if (round && (rest * scale % d) * 2 >= d) ++part;
    // Rounding can fill the decimals: 1999 / 1000 reaches 100 hundredths and must become 2.00.
    if (part == scale) {
        ++whole;
        part = 0;
    }
    std::string text = std::to_string(whole);
    if (digits > 0) {
        std::string decimals = std::to_string(part);
        // Restores leading zeros: 1005 / 100 has part 5, written as "05" in "10.05".
        decimals.insert(0, static_cast<size_t>(digits) - decimals.size(), '0');
        text += "." + decimals;
    }
    // A small negative value cut to nothing, such as -1 / 1000, is "0.00" without a minus.
    const bool zero = whole == 0 && part == 0;
    return negative && !zero ? "-" + text : text;
}

std::string trimZeros(std::string text) {
    // Without a point the zeros belong to the whole number: "100" must not become "1".
    if (text.find('.') == std::string::npos) return text;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

std::string NumberText::roundedTwo(std::int64_t count, std::int64_t divisor) {
    return fixed(count, divisor, 2, true);
}

std::string NumberText::cutTwo(std::int64_t count, std::int64_t divisor) {
    return fixed(count, divisor, 2, false);
}

std::string NumberText::shortest(std::int64_t count, std::int64_t divisor) {
    int digits = 0;
    for (std::int64_t d = divisor < 0 ? -divisor : divisor; d > 1 && d % 10 == 0; d /= 10) ++digits;
    const std::int64_t magnitude = divisor < 0 ? -divisor : divisor;
    std::int64_t power = 1;
    for (int i = 0; i < digits; ++i) power *= 10;
    // A power of ten needs as many decimals as it has zeros, 1000 needs three. Other divisors get
    // six, cut: 1 / 8 gives "0.125000", trimmed to "0.125".
    if (power != magnitude) digits = 6;
    return trimZeros(fixed(count, divisor, digits, false));
}

std::string NumberText::cutDecimalText(const std::string& text) {
    const size_t dot = text.find('.');
    if (dot == std::string::npos) return text;
    // Keeps the point and two digits without rounding: "12.999" becomes "12.99" and "12.00"
    // becomes "12".
    return trimZeros(text.substr(0, std::min(text.size(), dot + 3)));
}

}  // namespace game519
