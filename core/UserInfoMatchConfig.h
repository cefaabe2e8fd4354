#pragma once
// The match configuration of a plan: the `match_config` items of its
// TitleMatchItem, each an `item_id` with an `item_value`, and what the hall,
// the match views and the games read from them. Where an item occurs twice
// the first one counts. Values are texts on the wire; the numeric items are
// read the way the script world reads numerals, and a value that is no
// numeral counts as a missing item.
#include <optional>
#include <string>

#include "core/FundId.h"
#include "hallclient.pb.h"

namespace core {

class UserInfoMatchConfig {
  public:
    static constexpr int kMinimum = 10001;           // lowest balance to enter
    static constexpr int kCurrency = 10008;          // 1 gold beans, else gold coins
    static constexpr int kMatchKind = 10010;         // value mod 100: 1, 2 red-envelope chest
    static constexpr int kMaximum = 10011;           // highest balance to enter
    static constexpr int kFriendRoom = 10012;        // 1 a friend (private) room
    static constexpr int kGameRecords = 10017;       // above 0 keeps the game-records file
    static constexpr int kFrozen = 10021;            // frozen amount of a friend room
    static constexpr int kFixedConsumption = 10024;  // consumption text at the table
    static constexpr int kRedBagTip = 10025;         // tip of the red-envelope node
    static constexpr int kPointsBadge = 10035;       // 1 shows the points badge
    static constexpr int kSpringStyle = 10038;       // 1 spring style of the red-envelope node
    static constexpr int kFriendRoomMaxCarry = 34;   // highest carry in a friend room

    static constexpr int kFundBeans = core::kFundBeans;  // gold beans, `redBag_diamond`
    static constexpr int kFundCoins = core::kFundCoins;  // gold coins, `redBag_coin`
    static constexpr int kFreeMatchPlanType = 10;

    // A plan without configuration: every item is missing.
    UserInfoMatchConfig() = default;
    explicit UserInfoMatchConfig(bs::hallclient::TitleMatchItem plan) : plan_(std::move(plan)) {}
    // The configuration of a match detail: its `detail_titlematch` read as a
    // TitleMatchItem. Bytes that do not read give a plan without items.
    static UserInfoMatchConfig ofDetail(const bs::hallclient::GetMatchDetailRsp& detail);

    const bs::hallclient::TitleMatchItem& plan() const { return plan_; }

    // The value of the first item with that id, as the message holds it.
    std::optional<std::string> value(int itemId) const;
    // That value as a number; nothing when missing or not a numeral.
    std::optional<double> number(int itemId) const;

    // 10001 as it is, and rounded up to the next multiple of 10 the way quick
    // start, the room tiles and the match list show it (0 without the item).
    std::optional<double> minimum() const { return number(kMinimum); }
    double roundedMinimum() const;
    // 10008: the fund the plan is paid and entered in.
    bool paysInBeans() const;
    int currencyFundId() const { return paysInBeans() ? kFundBeans : kFundCoins; }
    // 10010 modulo 100; a chest for three quick games (1) or for every game (2).
    std::optional<double> matchKind() const;
    bool hasRedBagChest() const;
    // 10011 for the entry check: nothing means no upper limit (missing or 0).
    std::optional<double> entryMaximum() const;
    // 10011 for quick start: 99,999,999 without the item, a 0 stays 0.
    double quickStartMaximum() const;
    // 10012.
    bool isFriendRoom() const;
    // 10017.
    bool writesGameRecords() const;
    // 10021, 0 without the item.
    double frozenAmount() const;
    // The sit-down amount of a friend room: 10001 + 1 less 10021.
    double friendRoomLowestCarry() const;
    // 34, else 1,000,000 gold coins or 5,000 gold beans by the currency.
    double friendRoomHighestCarry() const;
    // 10024 and 10025, texts as they are.
    std::optional<std::string> fixedConsumptionText() const { return value(kFixedConsumption); }
    std::optional<std::string> redBagTip() const { return value(kRedBagTip); }
    // 10035 and 10038.
    bool showsPointsBadge() const { return isOne(kPointsBadge); }
    bool springStyle() const { return isOne(kSpringStyle); }
    // A free match (plan type 10) whose 10001 is 499 or more is started by
    // hand with the rule-and-start buttons; below that the client reports
    // ready by itself.
    bool freeMatchStartsByHand() const;

  private:
    bool isOne(int itemId) const;

    bs::hallclient::TitleMatchItem plan_;
};

}  // namespace core
