#include "app/ClientAssembly.h"

#include <memory>

#include "core/App.h"
#include "core/ErrorReport.h"
#include "core/NetSprite.h"
#include "core/redBag_UIglobal.h"

#if defined(HAVE_HALL_BRIDGE)
#include "bridge/UCE.h"
#include "bridge/UserCenterRequests.h"
#include "bridge/help.h"
#include "bridge/updateSingleGame.h"
#include "core/HostCallbacks.h"
#endif
#if defined(HAVE_HALL_HUB)
#include "hub/DataTrans.h"
#include "hub/TipDialogPresenter.h"
#endif
#if defined(HAVE_HALL_PERSONAL)
#include "personal/PersonalServices.h"
#endif
#if defined(HAVE_HALL_PROMOTER)
#include "promoter/PromoterServices.h"
#endif
#if defined(HAVE_HALL_HALL)
#include "hall/InstallHall.h"
#include "hall/MJHall/mjhall_web.h"
#endif
#if defined(HAVE_HALL_GAME519)
#include "game519/src/GameModule519.h"
#endif
#if defined(HAVE_HALL_SHOP)
#include "shop/Pay.h"
#endif
#if defined(HAVE_HALL_REWARDS)
#include "rewards/RewardsServices.h"
#endif
#if defined(HAVE_HALL_MATCH)
#include "match/MatchServices.h"
#endif
#include "hall/PlazaNeighbours.h"
#include "personal/prizes/hall_new_fudaiDlg.h"
#include "shop/PlatformBusiness.h"

namespace core {
namespace {

#if defined(HAVE_HALL_BRIDGE)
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
#endif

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
#if defined(HAVE_HALL_BRIDGE)
    factories.help = createHelp;
    factories.UCE = [](App& app) { app.lazy<bridge::UCE>(); };
    factories.updateSingleGame = bridge::createUpdateSingleGame;
#endif
#if defined(HAVE_HALL_HUB)
    // The hub shows its tips in the tip dialog.
    factories.DataTrans = [](App& app) {
        HubEntry* entry = hub::createDataTrans(app);
        static_cast<hub::DataTrans*>(entry)->setTipPresenter(
            std::make_unique<hub::TipDialogPresenter>());
#if defined(HAVE_HALL_HALL)
        // The hall controller replaces the hub's least one.
        hall::installHall(app);
#endif
        return entry;
    };
#endif
#if defined(HAVE_HALL_HALL)
    // The hall's in-app web view.
    factories.mjhall_web = hall::mjhall_web::installService;
#endif
#if defined(HAVE_HALL_GAME519)
    // The two-player card game is compiled in; modules registered before
    // stay registered.
    config.gameModules = [previous = config.gameModules](GameModuleRegistry& registry) {
        if (previous) previous(registry);
        game519::registerModules(registry);
    };
#endif
#if defined(HAVE_HALL_SHOP)
    // The payment service, which loads the recharge item list as it starts.
    factories.PayInfo = shop::Pay::createGlobal;
#endif
#if defined(HAVE_HALL_PERSONAL)
    // The personal centre's dialogs fill their seams once the UI helpers exist.
    personal::PersonalServices::assemble(factories);
#endif
#if defined(HAVE_HALL_REWARDS)
    // The activity and reward dialogs fill the hall's slots once the UI
    // helpers exist.
    rewards::RewardsServices::assemble(factories);
#endif
#if defined(HAVE_HALL_PROMOTER)
    // The hall's promoter button opens the promoter centre.
    promoter::PromoterServices::assemble(factories);
#endif
#if defined(HAVE_HALL_MATCH)
    // The guidance dialog with its remedies and the hall's match slots.
    match::MatchServices::assemble(factories);
#endif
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
