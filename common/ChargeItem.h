#pragma once
// One thing for sale with money, as the item lists of the phone web API
// describe it. Every field but ProID holds the attribute of the reply's item
// element as text, unchanged; an attribute the element lacks stays empty
// (std::nullopt), which readers tell apart from an empty text. Readers
// convert the numbers they need.
#include <cstdint>
#include <optional>
#include <string>

namespace common {

struct ChargeItem {
    std::optional<std::string> nPrice;    // "amount": price in yuan; 0 marks a free claim
    std::optional<std::string> nGold;     // "getjb": gold coins the purchase grants
    std::optional<std::string> describe;  // "payDescription": for some types fields joined by ";"
    std::optional<std::string> id;        // "id": product id (the App Store's, too)
    // The game id the orders carry: the payment service's game id for the
    // general list, 0 for the App Store list, 2 for the red-envelope shop's.
    std::int64_t ProID = 0;
    std::optional<std::string> nItemType;    // "itemType": the list key, as text
    std::optional<std::string> vip;          // "vip": membership label
    std::optional<std::string> cardType;     // "cardType", general list
    std::optional<std::string> nCardType;    // "cardType", App Store list
    std::optional<std::string> matchTicket;  // "matchTicket": match-ticket label
};

}  // namespace common
