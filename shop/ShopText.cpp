/*
 * Small functions without state: each result depends on the arguments alone. Membership and ticket
 * words are found as plain substrings, so a label may carry other text around them.
 */
#include "shop/ShopText.h"

#include <cmath>

#include "core/Value.h"

namespace shop {

bool ShopText::contains(std::string_view text, std::string_view word) {
    return text.find(word) != std::string_view::npos;
}

std::string ShopText::withoutWord(std::string text, std::string_view word) {
    // The search resumes at the gap, so repeats in a row are all removed. The word must not be
    // empty, as an empty one is found without end.
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at))
        text.erase(at, word.size());
    return text;
}

const char* ShopText::vipPicture(std::string_view vip, bool withTicket) {
    if (contains(vip, "红钻")) return "hall_shop_iconhongzuan.png";
    if (contains(vip, "蓝钻")) return "hall_shop_iconlanzuan.png";
    if (contains(vip, "金钻")) return "hall_shop_iconjinzuan.png";
    if (withTicket && contains(vip, "门票")) return "hall_shop_iconmenpiao2.png";
    return nullptr;
}

std::string ShopText::cutTwoDecimals(double value) {
    // A hair above the exact hundredth, so that 8571.42 stored as 8571.4199..
    // is not cut to 8571.41.
    const double cut = std::trunc(value * 100 + (value >= 0 ? 1e-7 : -1e-7)) / 100;
    // 60000 / 7 = 8571.428.. becomes 857142 hundredths and so 8571.42. Negative values are cut
    // towards zero too: -1.239 gives -1.23.
    return core::formatNumber(cut);
}

std::string ShopText::joinPlus(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a + "+" + b;
}

// Empty fields keep their place: "a;;b" gives "a", "", "b", and "a;" ends with an empty field.
// Absent text gives no fields, empty text gives one.
std::vector<std::string> ShopText::fields(const std::optional<std::string>& describe) {
    std::vector<std::string> out;
    if (!describe) return out;
    size_t start = 0;
    while (true) {
        const size_t end = describe->find(';', start);
        out.push_back(describe->substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

std::string ShopText::field(const std::vector<std::string>& fields, size_t number) {
    // Number 0 is checked as well, since subtracting 1 from it would wrap around.
    return number >= 1 && number <= fields.size() ? fields[number - 1] : "";
}

std::optional<double> ShopText::number(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return core::Value(*text).toNumber();
}

std::string ShopText::numberText(double value) { return core::Value(value).toText(); }

}  // namespace shop
