#pragma once
// The texts and pictures the recharge screens derive from a charge item's
// labels and numbers.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shop {

class ShopText {
  public:
    static bool contains(std::string_view text, std::string_view word);
    // The text with every occurrence of the word taken out.
    static std::string withoutWord(std::string text, std::string_view word);
    // The diamond picture a membership label names ("红钻", "蓝钻", "金钻",
    // tested in that order), with the ticket picture for "门票" when asked;
    // nullptr when it names none.
    static const char* vipPicture(std::string_view vip, bool withTicket);
    // A number cut (not rounded) to two decimals, in its shortest form.
    static std::string cutTwoDecimals(double value);
    // The two labels joined by "+"; one alone when the other is empty.
    static std::string joinPlus(const std::string& a, const std::string& b);
    // A description split at ";" (fields numbered from 1 are at index - 1).
    static std::vector<std::string> fields(const std::optional<std::string>& describe);
    // Field `number` (from 1) of split fields; empty when missing.
    static std::string field(const std::vector<std::string>& fields, size_t number);
    // A record's numeric text read as a number; nothing when absent or not one.
    static std::optional<double> number(const std::optional<std::string>& text);
    // A number in the script world's form (whole numbers without ".0").
    static std::string numberText(double value);
};

}  // namespace shop
