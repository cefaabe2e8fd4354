/*
 * Turns the cached match details and the charge lists into plain numbers and list positions for
 * the guidance. The room limits come from the current match detail, and the play state is judged
 * by them and the gold held. The room search reads the limits of each room on the browsed page and
 * leaves the choice to fittingRoom. Charge lookups give positions counted from 1, which the item
 * getters hand on to the payment service.
 */
#include "match/GuideOptData.h"

#include <charconv>

#include "common/Pay.h"
#include "core/UserInfo.h"
#include "core/UserInfoMatchConfig.h"

namespace match {
namespace {

using core::UserInfoMatchConfig;

core::UserInfo& user() { return core::UserInfo::getInstance(); }

// The fraction is cut off towards zero, so 99.9 becomes 99. A missing number stays missing and is
// not read as a limit of 0.
std::optional<std::int64_t> whole(std::optional<double> value) {
    if (!value) return std::nullopt;
    return static_cast<std::int64_t>(*value);
}

const std::vector<common::ChargeItem>* chargeList(std::int64_t type) {
    return common::Pay::getInstance().list(type);
}

}  // namespace

std::optional<std::int64_t> wholeField(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    std::int64_t value = 0;
    const char* end = text->data() + text->size();
    auto [at, error] = std::from_chars(text->data(), end, value);
    // from_chars stops at the first character that does not fit, so only the comparison with the
    // end refuses "12a". A leading blank or plus sign and a number too large for 64 bits are
    // refused as well; "-5" is accepted.
    if (error != std::errc() || at != end) return std::nullopt;
    return value;
}

GuideOptData& GuideOptData::getInstance() {
    static GuideOptData data;  // stateless: every answer reads the running App
    return data;
}

GuideBalances GuideOptData::balances() const {
    const auto& info = user();
    return GuideBalances{info.redBag_coin, info.redBag_diamond, info.getBankGold(),
                         info.getTickets()};
}

GuideItems GuideOptData::items() const {
    return GuideItems{user().isBuyMatchPackage, isFirstCharge()};
}

// The namespace must be named here: a plain isBankrupt would find this method, which takes no
// balances.
bool GuideOptData::isBankrupt() const { return match::isBankrupt(balances()); }

std::optional<std::int64_t> GuideOptData::isRoomlimit(bool isMax) const {
    const auto& detail = user().getCurMatchDetail();
    if (!detail) return std::nullopt;
    const auto config = UserInfoMatchConfig::ofDetail(*detail);
    return whole(
        config.number(isMax ? UserInfoMatchConfig::kMaximum : UserInfoMatchConfig::kMinimum));
}

// A limit that is missing stops nobody, so without a current match detail the state is Nomor_Play.
// With limits 1000 and 5000, a balance of 999 is too small, 1000 and 5000 both play on, and 5001
// is too rich.
int GuideOptData::isContiueGame() const {
    const std::int64_t gold = user().redBag_coin;
    const auto minimum = isRoomlimit(false);
    const auto maximum = isRoomlimit(true);
    if (maximum && gold > *maximum) return No_Play_Much_Rich;
    if (minimum && gold < *minimum) return No_Play_Less_Rich;
    return Nomor_Play;
}

std::vector<RoomOffer> GuideOptData::roomsOfPage(std::int64_t page) const {
    std::vector<RoomOffer> rooms;
    const auto* entries = user().getDataByPageId(core::UserInfoKey(page));
    if (!entries) return rooms;
    for (const auto& entry : *entries) {
        if (entry.info.plan_type() != UserInfoMatchConfig::kFreeMatchPlanType) continue;
        RoomOffer room{entry.info.plan_id(), entry.info.app_id(), std::nullopt, std::nullopt};
        // A room without a cached detail stays in the list without limits; fittingRoom passes it
        // over because it needs a minimum.
        if (const auto* detail = user().getMatchDetail(core::UserInfoKey(entry.info.plan_id()))) {
            const auto config = UserInfoMatchConfig::ofDetail(*detail);
            room.minimum = whole(config.number(UserInfoMatchConfig::kMinimum));
            room.maximum = whole(config.number(UserInfoMatchConfig::kMaximum));
        }
        rooms.push_back(room);
    }
    return rooms;
}

// The flag has no effect. The search goes by redBag_coin, also when the dialog was opened for a
// room paid in beans.
std::optional<FittingRoom> GuideOptData::isGoMateRoom(bool) const {
    return fittingRoom(user().redBag_coin, roomsOfPage(user().getPageId()));
}

// The first record in list order that covers the shortfall wins, not the cheapest: for 500,
// records of 100, 600 and 550 gold give position 2. Records whose gold is no whole number are
// passed over.
std::optional<std::size_t> GuideOptData::findCoinItem(std::int64_t shortfall,
                                                      std::int64_t listType) const {
    const auto* list = chargeList(listType);
    if (!list) return std::nullopt;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto gold = wholeField((*list)[i].nGold);
        if (gold && *gold >= shortfall) return i + 1;
    }
    return std::nullopt;
}

// Only the length of the list is used, and only for shortfalls above the last threshold. A missing
// list then gives 0, which is no position in a list counted from 1.
std::size_t GuideOptData::findTicketItem(std::int64_t shortfall) const {
    const auto* list = chargeList(Shop);
    return ticketItemPosition(shortfall, list ? list->size() : 0);
}

const common::ChargeItem* GuideOptData::findPriceItem(std::size_t index,
                                                      std::int64_t listType) const {
    return common::Pay::getInstance().item(listType, index);
}

// Levels count from 0 and positions from 1, so level 0 gives position 1. A negative level gives
// nothing.
std::optional<std::size_t> GuideOptData::findFristChargeItem() const {
    if (!chargeList(FirstCharge) || user().levelOfFirstPay < 0) return std::nullopt;
    return static_cast<std::size_t>(user().levelOfFirstPay) + 1;
}

const common::ChargeItem* GuideOptData::FristChargeItem(std::size_t index) const {
    return common::Pay::getInstance().item(FirstCharge, index);
}

const common::ChargeItem* GuideOptData::macthChargeItem(std::size_t index) const {
    return common::Pay::getInstance().item(Match, index);
}

bool GuideOptData::isCanMacthCharge() const { return user().isBuyMatchPackage > 0; }

std::optional<std::int64_t> GuideOptData::getGameId() const {
    const auto& detail = user().getCurMatchDetail();
    if (!detail) return std::nullopt;
    const auto config = UserInfoMatchConfig::ofDetail(*detail);
    // A game kind of 0 counts as not set, so the caller gets nothing instead of the id 0.
    if (config.plan().game_kind() == 0) return std::nullopt;
    return config.plan().game_kind();
}

}  // namespace match
