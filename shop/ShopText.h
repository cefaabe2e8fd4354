#pragma once
// The texts and pictures the recharge screens derive from a charge item's
// labels and numbers.
#include <string>
#include <string_view>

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
};

}  // namespace shop
