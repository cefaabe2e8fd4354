/*
 * Hooks into the boot chain and fills the hall's slots with functions that create the reward
 * dialogs. assemble() only wraps the redBag_UIglobal factory; the slots are filled later, when
 * that factory runs and calls install(). No dialog is made until a slot is called.
 */
#include "rewards/RewardsServices.h"

#include "core/App.h"
#include "core/ServiceFactories.h"
#include "hall/PlazaNeighbours.h"
#include "rewards/mjhall_active.h"
#include "rewards/mjhall_active_SpringDay.h"
#include "rewards/mjhall_activity_pc.h"
#include "rewards/mjhall_loginGift.h"
#include "rewards/mjhall_newUserSevenGift.h"
#include "rewards/mjhall_onlineGift.h"
#include "rewards/mjhall_xinshouGift.h"

namespace rewards {

void RewardsServices::assemble(core::ServiceFactories& factories) {
    // Copied before the assignment below replaces it, and captured by value. Capturing the
    // factories by reference instead would make the new function call itself without end.
    auto previous = factories.redBag_UIglobal;
    factories.redBag_UIglobal = [previous](core::App& app) {
        // The earlier step runs first, so whatever it sets up exists before install().
        // RewardsTaskServices wraps the same factory this way, and both keep working in either
        // order of assembly.
        if (previous) previous(app);
        install();
    };
}

void RewardsServices::install() {
    hall::PlazaNeighbours& slots = hall::PlazaNeighbours::get();
    slots.mjhall_active = [](std::function<void(const engine::NodePtr&)> ontouch_event)
        -> engine::NodePtr {
        return core::CXUiViewBase::create<mjhall_active>("", std::move(ontouch_event));
    };
    slots.mjhall_active_SpringDay = [](bool rulesFirst) -> engine::NodePtr {
        return core::CXUiViewBase::create<mjhall_active_SpringDay>("", rulesFirst);
    };
    slots.mjhall_loginGift = []() -> engine::NodePtr {
        return core::CXUiViewBase::create<mjhall_loginGift>();
    };
    slots.mjhall_newUserSevenGift = []() -> engine::NodePtr {
        return core::CXUiViewBase::create<mjhall_newUserSevenGift>();
    };
    slots.mjhall_onlineGift = []() -> engine::NodePtr {
        return core::CXUiViewBase::create<mjhall_onlineGift>();
    };
    slots.mjhall_xinshouGift = []() -> engine::NodePtr {
        return core::CXUiViewBase::create<mjhall_xinshouGift>();
    };
    slots.mjhall_activity_pc = []() -> engine::NodePtr {
        return core::CXUiViewBase::create<mjhall_activity_pc>();
    };
}

}  // namespace rewards
