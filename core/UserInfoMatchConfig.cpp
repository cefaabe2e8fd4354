/*
 * Each answer about a plan is read afresh from its item list: value finds the text, number parses
 * it, and the named questions build on number. A missing item and a text that is no numeral both
 * arrive as nullopt, and each method picks its own fallback for that case.
 */
#include "core/UserInfoMatchConfig.h"

#include <cmath>

#include "core/Value.h"
#include "core/protoTrans.h"

namespace core {
namespace {

constexpr double kNoQuickStartLimit = 99999999;
constexpr double kFriendRoomCoinCarry = 1000000;
constexpr double kFriendRoomBeanCarry = 5000;
constexpr double kFreeMatchHandStart = 499;

}  // namespace

UserInfoMatchConfig UserInfoMatchConfig::ofDetail(const bs::hallclient::GetMatchDetailRsp& detail) {
    auto plan = protoTrans::tryHallclient_TitleMatchItem(detail.detail_titlematch());
    return plan ? UserInfoMatchConfig(std::move(*plan)) : UserInfoMatchConfig();
}

std::optional<std::string> UserInfoMatchConfig::value(int itemId) const {
    for (const auto& item : plan_.match_config()) {
        if (item.item_id() == itemId) return item.item_value();
    }
    return std::nullopt;
}

std::optional<double> UserInfoMatchConfig::number(int itemId) const {
    auto text = value(itemId);
    return text ? parseNumeral(*text) : std::nullopt;
}

// An empty optional never equals 1.0, so a missing item answers false here.
bool UserInfoMatchConfig::isOne(int itemId) const { return number(itemId) == 1.0; }

double UserInfoMatchConfig::roundedMinimum() const {
    auto min = minimum();
    // With 1001 the ceil of 100.1 is 101 and the result 1010; 1000 stays 1000.
    return min ? std::ceil(*min / 10) * 10 : 0;
}

bool UserInfoMatchConfig::paysInBeans() const { return isOne(kCurrency); }

// For 1002, floor(10.02) * 100 is 1000, which leaves 2. For -98 the floor is -1, so the result is
// again 2 and hasRedBagChest accepts it too.
std::optional<double> UserInfoMatchConfig::matchKind() const {
    auto kind = number(kMatchKind);
    if (!kind) return std::nullopt;
    // Modulo as the script world takes it: the sign of the divisor.
    return *kind - std::floor(*kind / 100) * 100;
}

bool UserInfoMatchConfig::hasRedBagChest() const {
    auto kind = matchKind();
    return kind == 1.0 || kind == 2.0;
}

std::optional<double> UserInfoMatchConfig::entryMaximum() const {
    auto max = number(kMaximum);
    if (!max || *max == 0) return std::nullopt;
    return max;
}

double UserInfoMatchConfig::quickStartMaximum() const {
    return number(kMaximum).value_or(kNoQuickStartLimit);
}

bool UserInfoMatchConfig::isFriendRoom() const { return isOne(kFriendRoom); }

bool UserInfoMatchConfig::writesGameRecords() const {
    auto records = number(kGameRecords);
    return records && *records > 0;
}

double UserInfoMatchConfig::frozenAmount() const { return number(kFrozen).value_or(0); }

double UserInfoMatchConfig::friendRoomLowestCarry() const {
    // A minimum of 500 with 100 frozen gives 401; a frozen amount above the minimum plus 1 gives a
    // negative carry.
    return minimum().value_or(0) + 1 - frozenAmount();
}

double UserInfoMatchConfig::friendRoomHighestCarry() const {
    // A configured 0 is returned as 0; the currency defaults serve only a missing or unreadable
    // item.
    if (auto carry = number(kFriendRoomMaxCarry)) return *carry;
    return paysInBeans() ? kFriendRoomBeanCarry : kFriendRoomCoinCarry;
}

bool UserInfoMatchConfig::freeMatchStartsByHand() const {
    if (plan_.plan_type() != kFreeMatchPlanType) return false;
    auto min = minimum();
    return min && *min >= kFreeMatchHandStart;
}

}  // namespace core
