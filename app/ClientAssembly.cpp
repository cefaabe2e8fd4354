#include "app/ClientAssembly.h"

#include <memory>

#include "core/App.h"
#include "core/ErrorReport.h"
#include "core/NetSprite.h"
#include "core/redBag_UIglobal.h"

#include "bridge/UCE.h"
#include "bridge/UserCenterRequests.h"
#include "bridge/help.h"
#include "bridge/updateSingleGame.h"
#include "core/HostCallbacks.h"
#include "hub/DataTrans.h"
#include "hub/TipDialogPresenter.h"
#include "personal/PersonalServices.h"
#include "promoter/PromoterServices.h"
#include "hall/InstallHall.h"
#include "hall/MJHall/mjhall_web.h"
#include "game519/src/GameModule519.h"
#include "shop/Pay.h"
#include "rewards/RewardsServices.h"
#include "rewards/RewardsTaskServices.h"
#include "match/MatchServices.h"
#include "hall/PlazaNeighbours.h"
#include "personal/prizes/hall_new_fudaiDlg.h"
#include "shop/PlatformBusiness.h"

namespace core {
namespace {

// The bridge, and the analytics error report it offers to the error handler.
void createHelp(App& app) {
    app.lazy<bridge::help>();
    // Found again at each report: the reporter may outlive the bridge.
    ErrorReport::get().reportErrorEventWithId = [&app](const std::string& id,
                                                       const std::string& json) {
        if (auto* help = app.find<bridge::help>()) help->reportErrorEventWithId(id, json);
    };
    // The pay path asks the user centre whether the real-name form must open first.
    app.service<bridge::help>().setRealNameCheck([] { return bridge::checkPopVertify(); });
    // The iOS host hands back its ping result by this global's name.
    HostCallbacks::get().set("ocITEventPingCallBack", [&app](const host::BridgeArgs& args) {
        if (auto* help = app.find<bridge::help>())
            help->ocITEventPingCallBack(args.empty() ? host::BridgeValue{} : args[0]);
    });
}

// The hall's lucky bag: its prize dialog and the bag goods list it looks
// the prize up in.
void fillLuckyBagSlots() {
    hall::PlazaNeighbours& neighbours = hall::PlazaNeighbours::get();
    neighbours.hall_new_fudaiDlg = [](pugi::xml_node goods) -> engine::NodePtr {
        auto dialog = CXUiViewBase::create<personal::hall_new_fudaiDlg>();
        dialog->refreshFudaiDlgData(goods);
        return dialog;
    };
    neighbours.requestGoodstabs = [](std::function<void(pugi::xml_node list)> callback) {
        shop::PlatformBusiness::requestGoodstabs(std::move(callback));
    };
}

}  // namespace

void assembleClient(ServiceFactories& factories, BootConfig& config) {
    factories.redBag_UIglobal = redBag_UIglobal::createGlobal;
    factories.NetSprite = NetSprite::createGlobal;
    factories.help = createHelp;
    factories.UCE = [](App& app) { app.lazy<bridge::UCE>(); };
    factories.updateSingleGame = bridge::createUpdateSingleGame;
    // The hub shows its tips in the tip dialog.
    factories.DataTrans = [](App& app) {
        HubEntry* entry = hub::createDataTrans(app);
        static_cast<hub::DataTrans*>(entry)->setTipPresenter(
            std::make_unique<hub::TipDialogPresenter>());
        // The hall controller replaces the hub's least one.
        hall::installHall(app);
        return entry;
    };
    // The hall's in-app web view.
    factories.mjhall_web = hall::mjhall_web::installService;
    // The two-player card game is compiled in; modules registered before
    // stay registered.
    config.gameModules = [previous = config.gameModules](GameModuleRegistry& registry) {
        if (previous) previous(registry);
        game519::registerModules(registry);
    };
    // The payment service, which loads the recharge item list as it starts.
    factories.PayInfo = shop::Pay::createGlobal;
    // The personal centre's dialogs fill their seams once the UI helpers exist.
    personal::PersonalServices::assemble(factories);
    // The activity and reward dialogs fill the hall's slots once the UI
    // helpers exist.
    rewards::RewardsServices::assemble(factories);
    // The task centre, the noble dialog and the red-envelope activity dialog.
    rewards::RewardsTaskServices::assemble(factories);
    // The hall's promoter button opens the promoter centre.
    promoter::PromoterServices::assemble(factories);
    // The guidance dialog with its remedies and the hall's match slots.
    match::MatchServices::assemble(factories);
    // The hall's lucky-bag slots, once the UI helpers exist.
    factories.redBag_UIglobal = [previous = factories.redBag_UIglobal](App& app) {
        if (previous) previous(app);
        fillLuckyBagSlots();
    };
    // The other subsystems offer no factories yet; their slots keep the
    // boot chain's stand-ins.
    (void)config;
}

}  // namespace core
