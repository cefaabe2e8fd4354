#include "app/ClientAssembly.h"

#include "app/SlotTable.h"
#include "bridge/UCE.h"
#include "bridge/UserCenterRequests.h"
#include "bridge/help.h"
#include "bridge/updateSingleGame.h"
#include "common/Pay.h"
#include "core/App.h"
#include "core/ErrorReport.h"
#include "core/HostCallbacks.h"
#include "core/NetSprite.h"
#include "core/redBag_UIglobal.h"
#include "game519/src/GameModule519.h"
#include "hub/DataTrans.h"

namespace app {

// The client is assembled from the boot chain's own types and services.
using namespace core;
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

HubEntry* createHub(App& app) {
    HubEntry* entry = hub::createDataTrans(app);
    fillHubSlots(app);
    return entry;
}

void createUIglobal(App& app) {
    redBag_UIglobal::createGlobal(app);
    fillScreenSlots();
}

}  // namespace

void assembleClient(ServiceFactories& factories, BootConfig& config) {
    // The boot chain's services, each with the subsystem that creates it;
    // the slots of the layers below are filled at the steps of app/SlotTable.h.
    factories.help = createHelp;
    factories.DataTrans = createHub;
    factories.UCE = [](App& app) { app.lazy<bridge::UCE>(); };
    factories.updateSingleGame = bridge::createUpdateSingleGame;
    factories.redBag_UIglobal = createUIglobal;
    factories.NetSprite = NetSprite::createGlobal;
    // The payment service, which loads the recharge item list as it starts.
    factories.PayInfo = common::Pay::createGlobal;
    factories.mjhall_web = fillWebViewSlot;
    // SoundMangerDDZ, Replay_Func and Loading keep the boot chain's stand-ins.

    // The two-player card game is compiled in; modules registered before
    // stay registered.
    config.gameModules = [previous = config.gameModules](GameModuleRegistry& registry) {
        if (previous) previous(registry);
        game519::registerModules(registry);
    };
}

}  // namespace app
