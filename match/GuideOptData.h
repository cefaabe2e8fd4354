#pragma once
// The questions the entry guidance and its dialog ask of the running
// client: the current room's limits and play state, bankruptcy, the room of
// the browsed page that fits the gold, and the charge records that cover a
// shortfall. It holds no state; every answer reads UserInfo and the
// payment service's lists as they are now.
#include <cstdint>
#include <optional>
#include <vector>

#include "common/ChargeItem.h"
#include "match/GuideOptDecision.h"

namespace match {

class GuideOptData {
  public:
    // Play states of the current room.
    static constexpr int Nomor_Play = 0;
    static constexpr int No_Play_Much_Rich = 1;
    static constexpr int No_Play_Less_Rich = 2;
    // Charge lists.
    static constexpr std::int64_t Shop = 0;
    static constexpr std::int64_t FirstCharge = 200000;
    static constexpr std::int64_t Match = 200002;
    // The gold-bean packages, for rooms paid in beans.
    static constexpr std::int64_t Beans = 7;

    static GuideOptData& getInstance();

    GuideBalances balances() const;
    GuideItems items() const;

    bool isBankrupt() const;
    // 10011 (isMax) or 10001 of the current plan; nothing without either.
    std::optional<std::int64_t> isRoomlimit(bool isMax) const;
    int isContiueGame() const;
    std::optional<FittingRoom> isGoMateRoom(bool = true) const;
    // The rooms (plan type 10) of a page with their limits.
    std::vector<RoomOffer> roomsOfPage(std::int64_t page) const;

    // Positions (from 1) into list 0 (or the given list); nothing when no
    // record covers it.
    std::optional<std::size_t> findCoinItem(std::int64_t shortfall, std::int64_t list = Shop) const;
    std::size_t findTicketItem(std::int64_t shortfall) const;
    const common::ChargeItem* findPriceItem(std::size_t index, std::int64_t list = Shop) const;
    // levelOfFirstPay + 1 into list 200000; nothing without that list or
    // once every tier is bought.
    std::optional<std::size_t> findFristChargeItem() const;
    const common::ChargeItem* FristChargeItem(std::size_t index) const;
    const common::ChargeItem* macthChargeItem(std::size_t index) const;
    bool isCanMacthCharge() const;
    std::optional<std::int64_t> getGameId() const;
    // The first-charge guidance is switched off.
    bool isFirstCharge() const { return false; }
};

// A record's number field read strictly as a whole decimal; nothing when
// the field is missing or no such number.
std::optional<std::int64_t> wholeField(const std::optional<std::string>& text);

}  // namespace match
