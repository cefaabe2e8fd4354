/*
 * Wraps the redBag_UIglobal boot step so that install() runs right after it, then sets the
 * task-centre hook, the hall's noble and red-envelope slots and the month card's opener. The slots
 * hold functions that make a new dialog on each call.
 */
#include "rewards/RewardsTaskServices.h"

#include "core/App.h"
#include "core/ServiceFactories.h"
#include "core/redBag_UIglobal.h"
#include "hall/PlazaNeighbours.h"
#include "rewards/mjhall_nobleLayer.h"
#include "rewards/mjhall_renwu.h"
#include "rewards/month/redBag_month.h"
#include "rewards/redBag_activity.h"

namespace rewards {

void RewardsTaskServices::assemble(core::ServiceFactories& factories) {
    auto previous = factories.redBag_UIglobal;
    // Calls the step it replaces before install(), because install() writes to the hooks of
    // redBag_UIglobal. An empty earlier factory is skipped.
    factories.redBag_UIglobal = [previous](core::App& app) {
        if (previous) previous(app);
        install();
    };
}

void RewardsTaskServices::install() {
    core::redBag_UIglobal::hooks().createTaskCentre =
        [](core::redBag_UIglobal::TaskJumpCallback callback) -> engine::NodePtr {
        return core::CXUiViewBase::create<mjhall_renwu>("", std::move(callback));
    };
    hall::PlazaNeighbours& slots = hall::PlazaNeighbours::get();
    slots.mjhall_nobleLayer =
        [](std::function<void(const engine::NodePtr&)> dispatcher) -> engine::NodePtr {
        return core::CXUiViewBase::create<mjhall_nobleLayer>("", std::move(dispatcher));
    };
    // Has to be filled before activityOpener() copies it below; in the opposite order the month
    // card would get the slot's former content.
    slots.redBag_activity = [](int showMode) -> engine::NodePtr {
        auto dialog = core::CXUiViewBase::create<redBag_activity>();
        dialog->setShowMode(showMode);
        return dialog;
    };
    // The month card's desktop bargain opens the same dialog on its tab.
    redBag_month::activityOpener() = slots.redBag_activity;
    slots.mjhall_nobleLayer_setInfo = [](const engine::NodePtr& layer,
                                         const bs::client::GetNobleRewardRsp& reply) {
        // A layer that is null or of another class fails the cast and is left untouched.
        if (auto noble = std::dynamic_pointer_cast<mjhall_nobleLayer>(layer)) noble->setInfo(reply);
    };
}

}  // namespace rewards
