#include "match/MatchServices.h"

#include "core/App.h"
#include "core/ServiceFactories.h"
#include "hall/PlazaNeighbours.h"
#include "hub/DataTrans.h"
#include "match/GuideDialog.h"
#include "match/GuideOptManager.h"
#include "match/MatchRoomNewList.h"
#include "match/RankLayer.h"
#include "match/redBag_mailLayer.h"
#include "core/GlobalFunFormat.h"
#include "core/UserInfo.h"
#include "core/UserInfoMatchConfig.h"
#include "hub/DataTransHooks.h"
#include "match/redBag_matchSignDetailView.h"

namespace match {
namespace {

engine::NodePtr openHallSignDetail(std::int64_t planId, const std::string& showJoin,
                                   std::function<void(bool)> action) {
    auto& user = core::UserInfo::getInstance();
    auto view = redBag_matchSignDetailView::create();
    const bool signedUp = user.HasSignUp(core::UserInfoKey(planId));
    view->setType(signedUp ? 2 : 1);
    view->setCallBack([action, signedUp](engine::ui::Widget&) {
        if (action) action(signedUp);
    });
    view->setLockingTimeSignedCnt(hub::DataTransHooks::getSignedCntByPlan(planId));
    view->setMatchStartTime(hub::DataTransHooks::getStartTimeByPlan(planId));
    view->setPlanId(planId);
    const auto* detail = user.getMatchDetail(core::UserInfoKey(planId));
    const auto config = detail ? core::UserInfoMatchConfig::ofDetail(*detail) : core::UserInfoMatchConfig();
    view->setTitle(config.plan().show_title());
    view->setMatchFee(showJoin);
    view->setPrizeContent(core::getPrizeDetail(config.plan().plan_prizes()));
    return view;
}

}  // namespace

void MatchServices::assemble(core::ServiceFactories& factories) {
    auto previous = factories.redBag_UIglobal;
    factories.redBag_UIglobal = [previous](core::App& app) {
        if (previous) previous(app);
        install();
    };
}

void MatchServices::install() {
    hub::DataTrans::getInstance().setGuideDialogFactory(
        [](const hub::GuideDialogInfo& info) -> engine::NodePtr { return GuideDialog::create(info); });
    hall::PlazaNeighbours& slots = hall::PlazaNeighbours::get();
    slots.isCanEnterNormal = [](std::int64_t minimum, std::optional<std::int64_t> maximum,
                                bool paysInBeans) {
        return GuideOptManager::getInstance().isCanEnterNormal(minimum, maximum, paysInBeans);
    };
    slots.isCanEnterMatch = [](std::int64_t planId) {
        return GuideOptManager::getInstance().isCanEnterMatch(planId);
    };
    slots.MatchRoomNewList = [](std::int64_t pageId) -> engine::NodePtr {
        auto list = match::MatchRoomNewList::create();
        const auto* plans = core::UserInfo::getInstance().getDataByPageId(core::UserInfoKey(pageId));
        list->refreshRoomsList(plans ? *plans : std::vector<core::PlanNode>{}, pageId);
        return list;
    };
    slots.redBag_matchSignDetailView = [](std::int64_t planId, const std::string& showJoin,
                                          std::function<void(bool)> action) -> engine::NodePtr {
        return openHallSignDetail(planId, showJoin, std::move(action));
    };
    slots.RankLayer = []() -> engine::NodePtr { return match::RankLayer::create(); };
    slots.redBag_mailLayer = [](const nlohmann::json& receiver) -> engine::NodePtr {
        return match::redBag_mailLayer::create(receiver);
    };
}

}  // namespace match
