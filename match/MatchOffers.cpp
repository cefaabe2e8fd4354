/*
 * Builds the matches' views for callers that handle them as plain nodes, and passes the entry
 * questions on to GuideOptManager. Nothing is kept here between calls: a view is created, filled
 * from the arguments and from what UserInfo and DataTransHooks hold at that moment, and returned.
 * Adding it to a parent is left to the caller.
 */
#include "match/MatchOffers.h"

#include "core/GlobalFunFormat.h"
#include "core/UserInfo.h"
#include "core/UserInfoMatchConfig.h"
#include "hub/DataTransHooks.h"
#include "match/GuideOptManager.h"
#include "match/MatchGuideDialog.h"
#include "match/MatchRoomNewList.h"
#include "match/RankLayer.h"
#include "match/redBag_mailLayer.h"
#include "match/redBag_matchSignDetailView.h"

namespace match::offers {

engine::NodePtr GuideDialog(const hub::GuideDialogInfo& info) {
    return match::GuideDialog::create(info);
}

// Read the answer against the name: in MatchRoomNewList::onClickRoom true means that entry is
// refused, and false lets the player go on. The same holds for isCanEnterMatch.
bool isCanEnterNormal(std::int64_t minimum, std::optional<std::int64_t> maximum, bool paysInBeans) {
    return GuideOptManager::getInstance().isCanEnterNormal(minimum, maximum, paysInBeans);
}

bool isCanEnterMatch(std::int64_t planId) {
    return GuideOptManager::getInstance().isCanEnterMatch(planId);
}

engine::NodePtr MatchRoomNewList(std::int64_t pageId, const std::vector<core::PlanNode>& plans) {
    auto list = match::MatchRoomNewList::create();
    list->refreshRoomsList(plans, pageId);
    return list;
}

engine::NodePtr redBag_matchSignDetailView(std::int64_t planId, const std::string& showJoin,
                                           std::function<void(bool)> action) {
    auto& user = core::UserInfo::getInstance();
    auto view = match::redBag_matchSignDetailView::create();
    // Read once, on opening: it picks the view's type and later goes to the action as its cancel
    // flag, so the button does what the view shows even if the sign-up state changes meanwhile.
    const bool signedUp = user.HasSignUp(core::UserInfoKey(planId));
    view->setType(signedUp ? 2 : 1);
    view->setCallBack([action, signedUp](engine::ui::Widget&) {
        if (action) action(signedUp);
    });
    view->setLockingTimeSignedCnt(hub::DataTransHooks::getSignedCntByPlan(planId));
    view->setMatchStartTime(hub::DataTransHooks::getStartTimeByPlan(planId));
    view->setPlanId(planId);
    const auto* detail = user.getMatchDetail(core::UserInfoKey(planId));
    const auto config =
        detail ? core::UserInfoMatchConfig::ofDetail(*detail) : core::UserInfoMatchConfig();
    view->setTitle(config.plan().show_title());
    view->setMatchFee(showJoin);
    view->setPrizeContent(core::getPrizeDetail(config.plan().plan_prizes()));
    return view;
}

engine::NodePtr RankLayer() { return match::RankLayer::create(); }

engine::NodePtr redBag_mailLayer(const nlohmann::json& receiver) {
    return match::redBag_mailLayer::create(receiver);
}

}  // namespace match::offers
