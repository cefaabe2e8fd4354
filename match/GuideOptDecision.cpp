/*
 * Compares what the player holds with what a room or match asks, and builds the dialog request
 * when it does not fit. The request's content is a list read by position: the first entry is a
 * balance, the second the amount asked, and the meaning of the rest depends on the dialog type.
 * GuideDialog reads the same positions, so a change of order here needs the same change there.
 */
#include "match/GuideOptDecision.h"

#include <algorithm>
#include <array>

#include "core/olvOtherConfig.h"

namespace match {
namespace {

namespace GuideType = core::GuideType;

constexpr int kEntranceNormal = 0;
constexpr int kEntranceMatch = 1;

hub::GuideDialogInfo request(int type, std::vector<std::optional<std::int64_t>> content,
                             int entrance) {
    hub::GuideDialogInfo info;
    info.nType = type;
    info.sContent = std::move(content);
    info.entrance = entrance;
    return info;
}

}  // namespace

std::optional<hub::GuideDialogInfo> decideRoomEntry(const GuideBalances& balances,
                                                    const GuideItems& items,
                                                    const RoomLimits& room) {
    // The amount judged here is also the one reported in the request, so the dialog works out its
    // shortfall in the same currency.
    const std::int64_t held = room.paysInBeans ? balances.beans : balances.gold;
    std::optional<hub::GuideDialogInfo> info;
    if (held < room.minimum) {
        const int type = items.firstCharge ? GuideType::NOMONEYTOFRISTGIFT : GuideType::NOMONEY;
        // For NOMONEY the fourth entry lets the dialog look for another room, and a fifth entry of
        // 1 says that no game is running, so its room button signs up directly.
        info = request(type, {held, room.minimum, room.maximum, 1, 1}, kEntranceNormal);
    } else if (room.maximum && held > *room.maximum) {
        info =
            request(GuideType::RICHMONEY, {held, room.minimum, room.maximum, 1}, kEntranceNormal);
    }
    if (info) info->paysInBeans = room.paysInBeans;
    return info;
}

std::optional<hub::GuideDialogInfo> decideMatchEntry(const GuideBalances& balances,
                                                     const GuideItems& items,
                                                     const std::vector<MatchFee>& fees) {
    if (fees.empty()) return std::nullopt;
    const MatchFee& fee = fees.back();
    const bool giftOffered = items.matchPackages > 0;
    if (fee.fundId == GuideFund::Coin && fee.count > balances.gold) {
        if (items.firstCharge)
            return request(GuideType::NOMONEYTOFRISTGIFT,
                           {balances.gold, fee.count, std::nullopt, 1}, kEntranceMatch);
        // The third entry of this type is the fund that is short, not an upper limit; the dialog
        // picks its text by it.
        if (giftOffered)
            return request(GuideType::NTICKTOMATCH, {balances.gold, fee.count, GuideFund::Coin},
                           kEntranceMatch);
        // A match has no upper limit and offers no other room, so the third and fourth entries
        // stay empty. They still have to be there, because the dialog looks for the running-game
        // mark in the fifth place.
        return request(GuideType::NOMONEY,
                       {balances.gold, fee.count, std::nullopt, std::nullopt, 1}, kEntranceMatch);
    }
    if (fee.fundId == GuideFund::Tick && fee.count > balances.tickets) {
        // No entrance: the request is neither a room nor a gold-fee match.
        if (giftOffered)
            return request(GuideType::NTICKTOMATCH, {balances.gold, fee.count, GuideFund::Tick},
                           hub::GuideDialogInfo::kNoEntrance);
        return request(GuideType::NOTICK, {balances.tickets, fee.count},
                       hub::GuideDialogInfo::kNoEntrance);
    }
    return std::nullopt;
}

bool isBankrupt(const GuideBalances& balances) {
    // Gold in the safe box counts too: 1500 held and 499 in the box is bankrupt, 1500 and 500 is
    // not.
    return balances.gold + balances.bankGold < kBankruptThreshold;
}

std::optional<FittingRoom> fittingRoom(std::int64_t gold, const std::vector<RoomOffer>& rooms) {
    std::vector<const RoomOffer*> byMinimum;
    for (const RoomOffer& room : rooms)
        if (room.minimum) byMinimum.push_back(&room);
    // With the highest minimum first, the first room that fits is the best one, and rooms of equal
    // minimum keep their page order. For 5000 gold and the rooms 8000, 3000 up to 4000, and 1000
    // without maximum, the first two are passed over and the third is taken.
    std::stable_sort(
        byMinimum.begin(), byMinimum.end(),
        [](const RoomOffer* a, const RoomOffer* b) { return *a->minimum > *b->minimum; });
    for (const RoomOffer* room : byMinimum) {
        if (gold < *room->minimum) continue;
        if (room->maximum && gold > *room->maximum) continue;
        // The rooms after this one have no higher minimum, so the search can end here.
        if (*room->minimum == 0) return std::nullopt;
        if (room->appId == 0 || room->planId == 0) return std::nullopt;
        return FittingRoom{room->appId, room->planId};
    }
    return std::nullopt;
}

std::size_t ticketItemPosition(std::int64_t shortfall, std::size_t listLength) {
    static constexpr std::array<std::int64_t, 8> kThresholds{0, 1, 2, 4, 6, 12, 25, 45};
    // A shortfall of 5 stops at the threshold 6 and gives position 5; 0 or less gives position 1,
    // and 46 gives the list length.
    for (std::size_t i = 0; i < kThresholds.size(); ++i)
        if (kThresholds[i] >= shortfall) return i + 1;
    return listLength;
}

}  // namespace match
