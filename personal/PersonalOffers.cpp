/*
 * Builds the personal centre's dialogs on request and hands them to the caller, who places them.
 * openVerifyForm differs in that it adds its form to the running scene itself. The safe box and
 * the lucky-bag dialog get a setting or their data right after creation. Nothing is kept here
 * between calls.
 */
#include "personal/PersonalOffers.h"

#include "common/PersonalUi.h"
#include "common/bag/Relive_Card.h"
#include "common/mjhall_safeBox.h"
#include "common/redBag_bindPhone.h"
#include "common/redBag_verifyID.h"
#include "core/CXUiViewBase.h"
#include "personal/hall_new_grzx.h"
#include "personal/hall_new_login_forgetpassword.h"
#include "personal/mjhall_email.h"
#include "personal/prizes/hall_new_fudaiDlg.h"
#include "personal/prizes/mjhall_pocket.h"
#include "personal/prizes/redBag_pickerview.h"

namespace personal::offers {

engine::NodePtr hall_new_login_forgetpassword() {
    // The namespace has to be spelled out, because inside offers the plain name means this
    // function and not the class.
    return core::CXUiViewBase::create<personal::hall_new_login_forgetpassword>();
}

engine::NodePtr redBag_verifyID() { return core::CXUiViewBase::create<common::redBag_verifyID>(); }

engine::NodePtr redBag_bindPhone() {
    return core::CXUiViewBase::create<common::redBag_bindPhone>();
}

bool openVerifyForm() {
    auto scene = common::PersonalUi::runningScene();
    if (!scene) return false;
    scene->addChild(redBag_verifyID());
    return true;
}

engine::NodePtr redBag_pickerview(shop::ShopNeighbours::AreaChosen onChosen) {
    return personal::redBag_pickerview::forShop(std::move(onChosen));
}

engine::NodePtr mjhall_email(const nlohmann::json& mails) {
    return core::CXUiViewBase::create<personal::mjhall_email>("", mails);
}

void mjhall_email_refreshData(const engine::NodePtr& mailLayer, const nlohmann::json& mails) {
    // The cast gives null for a null node or another type of screen, and then nothing is
    // refreshed.
    if (auto box = std::dynamic_pointer_cast<personal::mjhall_email>(mailLayer))
        box->refreshData(mails);
}

engine::NodePtr mjhall_safeBox() {
    auto box = core::CXUiViewBase::create<common::mjhall_safeBox>();
    // Set after create has returned, so code that runs during creation does not see this value
    // yet.
    box->redrawnByOwner = true;
    return box;
}

engine::NodePtr myCard_getIcon(int cardType) { return common::Relive_Card::getIcon(cardType); }

engine::NodePtr hall_new_grzx(const engine::NodePtr&) {
    return core::CXUiViewBase::create<personal::hall_new_grzx>();
}

engine::NodePtr mjhall_pocket(std::function<void()> jumptoMatch) {
    return core::CXUiViewBase::create<personal::mjhall_pocket>("", std::move(jumptoMatch));
}

engine::NodePtr hall_new_fudaiDlg(pugi::xml_node goods) {
    auto dialog = core::CXUiViewBase::create<personal::hall_new_fudaiDlg>();
    // An xml_node is a handle that does not own its document, so the caller's document must still
    // exist during this call.
    dialog->refreshFudaiDlgData(goods);
    return dialog;
}

}  // namespace personal::offers
