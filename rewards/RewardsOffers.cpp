/*
 * Creates the reward dialogs through CXUiViewBase::create and returns them as plain nodes, so a
 * caller needs none of the dialog headers. Callbacks and options are passed on to the dialog.
 * Whoever needs the concrete type again has to cast back, as mjhall_nobleLayer_setInfo() does.
 */
#include "rewards/RewardsOffers.h"

#include "core/CXUiViewBase.h"
#include "rewards/mjhall_active.h"
#include "rewards/mjhall_active_SpringDay.h"
#include "rewards/mjhall_activity_pc.h"
#include "rewards/mjhall_loginGift.h"
#include "rewards/mjhall_newUserSevenGift.h"
#include "rewards/mjhall_nobleLayer.h"
#include "rewards/mjhall_onlineGift.h"
#include "rewards/mjhall_renwu.h"
#include "rewards/mjhall_xinshouGift.h"
#include "rewards/redBag_activity.h"

namespace rewards::offers {

using core::CXUiViewBase;

engine::NodePtr mjhall_active(ButtonDispatcher ontouch_event) {
    // The dispatcher was taken by value, so it can be moved on into the dialog without a second
    // copy.
    return CXUiViewBase::create<rewards::mjhall_active>("", std::move(ontouch_event));
}

engine::NodePtr mjhall_active_SpringDay(bool rulesFirst) {
    return CXUiViewBase::create<rewards::mjhall_active_SpringDay>("", rulesFirst);
}

engine::NodePtr mjhall_loginGift() { return CXUiViewBase::create<rewards::mjhall_loginGift>(); }

engine::NodePtr mjhall_newUserSevenGift() {
    return CXUiViewBase::create<rewards::mjhall_newUserSevenGift>();
}

engine::NodePtr mjhall_onlineGift() { return CXUiViewBase::create<rewards::mjhall_onlineGift>(); }

engine::NodePtr mjhall_xinshouGift() { return CXUiViewBase::create<rewards::mjhall_xinshouGift>(); }

engine::NodePtr mjhall_activity_pc() { return CXUiViewBase::create<rewards::mjhall_activity_pc>(); }

engine::NodePtr mjhall_nobleLayer(ButtonDispatcher dispatcher) {
    return CXUiViewBase::create<rewards::mjhall_nobleLayer>("", std::move(dispatcher));
}

void mjhall_nobleLayer_setInfo(const engine::NodePtr& layer,
                               const bs::client::GetNobleRewardRsp& reply) {
    // The cast gives null for a null layer as well as for a node of another type, and in both
    // cases the reply is dropped.
    if (auto noble = std::dynamic_pointer_cast<rewards::mjhall_nobleLayer>(layer))
        noble->setInfo(reply);
}

engine::NodePtr redBag_activity(int showMode) {
    auto dialog = CXUiViewBase::create<rewards::redBag_activity>();
    // The mode is set on the finished dialog, before the caller receives it and can put it on a
    // scene.
    dialog->setShowMode(showMode);
    return dialog;
}

// Makes the same dialog class as the createTaskCentre hook that RewardsTaskServices::install()
// sets.
engine::NodePtr createTaskCentre(core::redBag_UIglobal::TaskJumpCallback callback) {
    return CXUiViewBase::create<mjhall_renwu>("", std::move(callback));
}

}  // namespace rewards::offers
