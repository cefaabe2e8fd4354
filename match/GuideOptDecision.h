#pragma once
// The entry guidance decisions as pure functions of what the player holds,
// what the room or match asks and where the check is made. The hall's room
// entry and the match list both ask them; GuideOptManager feeds them from
// the running client and opens the dialog they choose.
//
// A room paid in gold beans is judged by the beans the player holds, not
// by the gold. A balance equal to a limit, or a fee equal to what the
// player holds, passes.
#include <cstdint>
#include <optional>
#include <vector>

#include "hub/GuideDialogInfo.h"

namespace match {

struct GuideBalances {
    std::int64_t gold = 0;      // redBag_coin
    std::int64_t beans = 0;     // redBag_diamond
    std::int64_t bankGold = 0;  // gold in the safe box
    std::int64_t tickets = 0;   // match tickets
};

struct GuideItems {
    // The match-package count of the web API; above 0 offers the match gift.
    int matchPackages = 0;
    // The first-charge guidance is switched off for every entry check.
    bool firstCharge = false;
};

struct RoomLimits {
    std::int64_t minimum = 0;
    std::optional<std::int64_t> maximum;
    bool paysInBeans = false;
};

struct MatchFee {
    int fundId = 0;  // 10 gold, 94 tickets
    std::int64_t count = 0;
};

// Where a room search may send the player: one room of the page.
struct RoomOffer {
    std::int64_t planId = 0;
    std::int64_t appId = 0;
    std::optional<std::int64_t> minimum;
    std::optional<std::int64_t> maximum;
};

struct FittingRoom {
    std::int64_t appId = 0;
    std::int64_t planId = 0;
    bool operator==(const FittingRoom&) const = default;
};

namespace GuideFund {
constexpr int Coin = 10;
constexpr int Tick = 94;
}  // namespace GuideFund

constexpr std::int64_t kBankruptThreshold = 2000;

// The dialog a room entry must open, or nothing when the player may enter.
std::optional<hub::GuideDialogInfo> decideRoomEntry(const GuideBalances& balances,
                                                    const GuideItems& items,
                                                    const RoomLimits& room);
// The dialog a match sign-up must open, judged by the last fee entry, or
// nothing when the player may sign up (also without fees).
std::optional<hub::GuideDialogInfo> decideMatchEntry(const GuideBalances& balances,
                                                     const GuideItems& items,
                                                     const std::vector<MatchFee>& fees);

bool isBankrupt(const GuideBalances& balances);

// The room of the highest minimum the gold reaches whose maximum (if any)
// the gold does not pass; never a room of minimum 0, never one without app
// or plan id.
std::optional<FittingRoom> fittingRoom(std::int64_t gold, const std::vector<RoomOffer>& rooms);

// Position (from 1) of the first ticket threshold at or above the
// shortfall; the list length above the last threshold.
std::size_t ticketItemPosition(std::int64_t shortfall, std::size_t listLength);

}  // namespace match
