#pragma once
// What the activities and rewards offer the slots of the layers they sit
// on: the hall's activity and reward dialogs, its noble dialog and
// red-envelope activity dialog, and the task centre of the global UI
// helpers (ShowTaskView). The client's assembly (app/SlotTable.cpp) puts
// each into its slot; each function is named after the slot it fills.
#include <functional>

#include "client.pb.h"
#include "core/redBag_UIglobal.h"
#include "engine/Node.h"

namespace rewards::offers {

using ButtonDispatcher = std::function<void(const engine::NodePtr& button)>;

engine::NodePtr mjhall_active(ButtonDispatcher ontouch_event);
engine::NodePtr mjhall_active_SpringDay(bool rulesFirst);
engine::NodePtr mjhall_loginGift();
engine::NodePtr mjhall_newUserSevenGift();
engine::NodePtr mjhall_onlineGift();
engine::NodePtr mjhall_xinshouGift();
engine::NodePtr mjhall_activity_pc();

engine::NodePtr mjhall_nobleLayer(ButtonDispatcher dispatcher);
// Fills an open noble dialog; another node of that name is left alone.
void mjhall_nobleLayer_setInfo(const engine::NodePtr& layer,
                               const bs::client::GetNobleRewardRsp& reply);
// The red-envelope activity dialog in a show mode.
engine::NodePtr redBag_activity(int showMode);

// The task centre that ShowTaskView opens.
engine::NodePtr createTaskCentre(core::redBag_UIglobal::TaskJumpCallback callback);

}  // namespace rewards::offers
