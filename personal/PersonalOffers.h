#pragma once
// What the personal centre offers the slots of the layers it sits on: the
// forgot-password dialog of the login screen and the host notice
// "ForgetPassword", the real-name form of the user-centre payment gate, the
// four-level address picker of the shop's delivery forms, and the hall
// screen's mailbox, safe box, relive-card icons, personal centre, bag,
// lucky-bag prize dialog and real-name form. The client's assembly
// (app/SlotTable.cpp) puts each into its slot; each function is named after
// the slot it fills.
#include <functional>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "engine/Node.h"
#include "shop/ShopNeighbours.h"

namespace personal::offers {

// A new forgot-password dialog.
engine::NodePtr hall_new_login_forgetpassword();
// Adds the real-name form to the running scene; false without a scene.
bool openVerifyForm();
// The shop's delivery forms choose the area with the four-level picker.
engine::NodePtr redBag_pickerview(shop::ShopNeighbours::AreaChosen onChosen);

// The hall screen's mailbox showing these mail records, and the refresh of
// an open one (another screen of that name is left alone).
engine::NodePtr mjhall_email(const nlohmann::json& mails);
void mjhall_email_refreshData(const engine::NodePtr& mailLayer, const nlohmann::json& mails);
// The hall's safe box, redrawn by the hall controller.
engine::NodePtr mjhall_safeBox();
engine::NodePtr myCard_getIcon(int cardType);
// The personal centre; the hall names it "my_grzx" and adds it to itself.
engine::NodePtr hall_new_grzx(const engine::NodePtr& hall);
engine::NodePtr mjhall_pocket(std::function<void()> jumptoMatch);
// The lucky-bag prize dialog showing this bag goods node.
engine::NodePtr hall_new_fudaiDlg(pugi::xml_node goods);
// A new real-name form, for the hall's verify button and its task page.
engine::NodePtr redBag_verifyID();
// A new phone-binding dialog, for the hall's task page.
engine::NodePtr redBag_bindPhone();

}  // namespace personal::offers
