#pragma once
// Numbers as the table writes them. Amounts come as whole counts of a unit
// (hundredths for money), so each form is worked out decimally and never
// through binary fractions: 29 hundredths stay "0.29".
#include <cstdint>
#include <string>

namespace game519 {

struct NumberText {
    // count / divisor with two decimals, rounded half away from zero
    // ("1.50" for 150 / 100, "0.01" for 5 / 1000).
    static std::string roundedTwo(std::int64_t count, std::int64_t divisor);
    // count / divisor with two decimals, the rest cut off ("0.29" for 2999 / 10000).
    static std::string cutTwo(std::int64_t count, std::int64_t divisor);
    // count / divisor exactly, without trailing zeros ("1.5" for 150 / 100, "2"
    // for 200 / 100); a divisor that is no power of ten is cut to six decimals.
    static std::string shortest(std::int64_t count, std::int64_t divisor);
    // A decimal text cut (not rounded) to two decimals, trailing zeros kept
    // off: "0.29" stays "0.29", "1.239" gives "1.23", "5" stays "5".
    static std::string cutDecimalText(const std::string& text);
};

}  // namespace game519
