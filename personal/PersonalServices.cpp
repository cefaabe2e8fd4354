#include "personal/PersonalServices.h"

#include "bridge/UserCenterHooks.h"
#include "bridge/help.h"
#include "core/App.h"
#include "core/NoticeTargets.h"
#include "core/ServiceFactories.h"
#include "personal/PersonalUi.h"
#include "personal/hall_new_login_forgetpassword.h"
#include "personal/mjhall_email.h"
#include "personal/redBag_verifyID.h"
#include "personal/prizes/redBag_pickerview.h"
#include "shop/ShopNeighbours.h"
#include "hall/PlazaNeighbours.h"
#include "personal/bag/Relive_Card.h"
#include "personal/hall_new_grzx.h"
#include "personal/prizes/mjhall_pocket.h"
#include "personal/mjhall_safeBox.h"

namespace personal {

void PersonalServices::assemble(core::ServiceFactories& factories) {
    auto previous = factories.redBag_UIglobal;
    factories.redBag_UIglobal = [previous](core::App& app) {
        if (previous) previous(app);
        install();
    };
}

void PersonalServices::install() {
    core::NoticeTargets& targets = core::NoticeTargets::get();
    targets.screens.hall_new_login_forgetpassword = [] {
        return core::CXUiViewBase::create<hall_new_login_forgetpassword>();
    };
    bridge::UserCenterHooks::get().openVerifyForm = [] {
        auto scene = PersonalUi::runningScene();
        if (!scene) return false;
        scene->addChild(core::CXUiViewBase::create<redBag_verifyID>());
        return true;
    };
    // The brand SDK's safe-box panel hears the balances through the bridge;
    // the device id of the shared SMS button comes from there too. Neither
    // replaces a call another part has offered already.
    if (!targets.help.setSafeboxResult) {
        targets.help.setSafeboxResult = [](int code, std::int64_t gameScore,
                                           std::int64_t bankScore, const std::string& message) {
            bridge::help::getInstance().setSafeboxResult(code, gameScore, bankScore, message);
        };
    }
    if (!targets.help.getModelID)
        targets.help.getModelID = [] { return bridge::help::getInstance().getModelID(); };
    // The shop's delivery forms choose the area with the four-level picker.
    shop::ShopNeighbours::get().redBag_pickerview = [](shop::ShopNeighbours::AreaChosen onChosen) {
        return redBag_pickerview::forShop(std::move(onChosen));
    };
    installHallScreens();
}

void PersonalServices::installHallScreens() {
    hall::PlazaNeighbours& neighbours = hall::PlazaNeighbours::get();
    neighbours.mjhall_email = [](const nlohmann::json& mails) -> engine::NodePtr {
        return core::CXUiViewBase::create<mjhall_email>("", mails);
    };
    neighbours.mjhall_email_refreshData = [](const engine::NodePtr& mailLayer,
                                             const nlohmann::json& mails) {
        // Another screen of that name is not a mailbox and is left alone.
        if (auto box = std::dynamic_pointer_cast<mjhall_email>(mailLayer)) box->refreshData(mails);
    };
    neighbours.mjhall_safeBox = []() -> engine::NodePtr {
        auto box = core::CXUiViewBase::create<mjhall_safeBox>();
        box->redrawnByOwner = true;
        return box;
    };
    neighbours.myCard_getIcon = [](int cardType) { return Relive_Card::getIcon(cardType); };
    // The hall names it "my_grzx" and adds it to itself.
    neighbours.hall_new_grzx = [](const engine::NodePtr&) -> engine::NodePtr {
        return core::CXUiViewBase::create<hall_new_grzx>();
    };
    neighbours.mjhall_pocket = [](std::function<void()> jumptoMatch) -> engine::NodePtr {
        return core::CXUiViewBase::create<mjhall_pocket>("", std::move(jumptoMatch));
    };
}

}  // namespace personal
