#pragma once
// What the hall offers the hub and the logon screens below it: the hall
// controller PlazaView (with the hall screen mjhall_landScape) the hub makes
// once a login has succeeded, the logon screen's marquee bar, web view and
// app-update prompt, and the maintenance notice and returning-player reward
// of the hub's web calls. The client's assembly (app/SlotTable.cpp) puts
// each into its slot; each function is named after the slot it fills.
#include <string>

#include "engine/Node.h"

namespace hall::offers {

engine::NodePtr hallController();
engine::NodePtr MarqueeText();
engine::NodePtr mjhall_web(const std::string& name, const std::string& address);
engine::NodePtr common_update_tips();
engine::NodePtr serviceBulletins();
engine::NodePtr returningReward();

}  // namespace hall::offers
