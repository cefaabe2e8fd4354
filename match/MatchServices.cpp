#include "match/MatchServices.h"

#include "core/App.h"
#include "core/ServiceFactories.h"
#include "hall/PlazaNeighbours.h"
#include "hub/DataTrans.h"
#include "match/GuideDialog.h"
#include "match/GuideOptManager.h"
#include "match/MatchRoomNewList.h"
#include "core/UserInfo.h"

namespace match {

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
}

}  // namespace match
