#include "personal/PersonalServices.h"

#include "bridge/UserCenterHooks.h"
#include "bridge/help.h"
#include "core/App.h"
#include "core/NoticeTargets.h"
#include "core/ServiceFactories.h"
#include "personal/PersonalUi.h"
#include "personal/hall_new_login_forgetpassword.h"
#include "personal/redBag_verifyID.h"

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
}

}  // namespace personal
