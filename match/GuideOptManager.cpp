/*
 * Collects balances, limits and fees, has them judged and opens the dialog that results. The two
 * entry checks answer true when a dialog was opened and the entry must stop. isCanContiuneGame
 * answers the other way round: true means that play may go on.
 */
#include "match/GuideOptManager.h"

#include "core/UserInfo.h"
#include "core/UserInfoMatchConfig.h"
#include "hub/DataTrans.h"
#include "match/GuideOptData.h"

namespace match {
namespace {

GuideOptData& data() { return GuideOptData::getInstance(); }

// An empty request means that the player may enter, hence the answer false.
bool open(const std::optional<hub::GuideDialogInfo>& request) {
    if (!request) return false;
    hub::DataTrans::getInstance().showGuideDialog(*request);
    return true;
}

// The request of a game that runs below the current room's minimum.
hub::GuideDialogInfo belowCurrentRoom() {
    hub::GuideDialogInfo info;
    info.nType =
        data().isFirstCharge() ? core::GuideType::NOMONEYTOFRISTGIFT : core::GuideType::NOMONEY;
    // The last entry is 0 because a game is running: the dialog then raises "Go_Mate_Room" for
    // that game instead of signing up itself.
    info.sContent = {core::UserInfo::getInstance().redBag_coin, data().isRoomlimit(false),
                     data().isRoomlimit(true), 1, 0};
    return info;
}

}  // namespace

GuideOptManager& GuideOptManager::getInstance() {
    static GuideOptManager manager;  // stateless
    return manager;
}

bool GuideOptManager::isCanEnterNormal(std::int64_t minimum, std::optional<std::int64_t> maximum,
                                       bool paysInBeans) {
    return open(decideRoomEntry(data().balances(), data().items(),
                                RoomLimits{minimum, maximum, paysInBeans}));
}

bool GuideOptManager::isCanEnterMatch(std::int64_t planId) {
    const auto* detail = core::UserInfo::getInstance().getMatchDetail(core::UserInfoKey(planId));
    if (!detail) return false;
    const auto config = core::UserInfoMatchConfig::ofDetail(*detail);
    std::vector<MatchFee> fees;
    // The order of the fees must be kept, since the decision goes by the last one.
    for (const auto& fee : config.plan().join_fee()) fees.push_back({fee.id(), fee.count()});
    return open(decideMatchEntry(data().balances(), data().items(), fees));
}

void GuideOptManager::showGuideOptDlg() {
    // A bankrupt player gets no dialog from here, whereas isCanContiuneGame opens it without this
    // check.
    if (data().isBankrupt()) return;
    const auto minimum = data().isRoomlimit(false);
    if (!minimum || core::UserInfo::getInstance().redBag_coin >= *minimum) return;
    open(belowCurrentRoom());
}

bool GuideOptManager::isCanContiuneGame() {
    // Only too little gold stops the game; a player above the maximum plays on.
    if (data().isContiueGame() != GuideOptData::No_Play_Less_Rich) return true;
    open(belowCurrentRoom());
    return false;
}

}  // namespace match
