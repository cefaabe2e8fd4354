#pragma once
// The flash-sale list of the "getpanicbuyinglist" reply: its time texts,
// the row the hall shows for each item, and which items are listed.
//
// The reply's first element holds, as its first child, the element with
// the attribute "Result" ("10000" is success, compared as text) and, as
// its second child, one element per item with the attributes "SysID",
// "ActivityID", "Price", "ItemType", "StartTime", "EndTime",
// "FormerAmount", "Amount", "Stock", "Sold" and "State" (1: on offer).
#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace hub {

// One flash sale as the hall's activity centre shows it; the comments give
// the entry numbers the activity items read.
struct PanicBuyingRow {
    std::string window;           // 1: "09:05-10:30"
    std::string seconds;          // 2: seconds to the start, to the end, or "0" after it
    int phase = 0;                // 3: 0 before the window, 1 inside, 2 after
    std::string formerAmount;     // 4: "FormerAmount" as received
    std::string amount;           // 5: "Amount" as received
    std::string remaining;        // 6: "7/10", pieces left of the stock
    std::string buttonText;       // 7: "Price" followed by "元抢购"
    int percentLeft = 0;          // 8: floor(left * 100 / stock), 0 without stock
    std::string sysId;            // 9
    std::string activityId;       // 10
    std::string itemType;         // 11
    std::string price;            // 12
    std::optional<double> state;  // 13: "State" as a number, as received

    bool operator==(const PanicBuyingRow&) const = default;
};

class DataTransWebPanicBuying {
  public:
    struct Listing {
        std::vector<PanicBuyingRow> rows;
        // Some item is on offer now (it may be listed or not).
        bool onSale = false;
    };

    // The local moment of a sale time: four characters of year and one
    // separator, then month, day, hour and minute of two characters when
    // the second is a digit (else one), each followed by one separator,
    // and the seconds as the rest. Nothing when a part is no number.
    static std::optional<long long> readTime(std::string_view text);

    // The hall's row of one item at `now`; nothing when its window cannot
    // be read.
    static std::optional<PanicBuyingRow> row(const pugi::xml_node& item, long long now);

    // The rows to list, in document order, and the on-sale flag. An item
    // counts as off offer (state 0) while it is on offer but its system id
    // was bought in this run (`bought`). Listed: states 0 and 1 before the
    // end of their window, state 2 always. The flag is set by items on
    // offer only when `refreshOnly` is false (not when absent). Nothing
    // when the reply is not a successful list.
    static std::optional<Listing> list(const pugi::xml_node& reply, std::optional<bool> refreshOnly,
                                       long long now, const std::vector<int64_t>& bought);
};

}  // namespace hub
