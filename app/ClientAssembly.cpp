#include "app/ClientAssembly.h"

#include <memory>

#include "core/App.h"
#include "core/ErrorReport.h"

#if defined(HAVE_HALL_BRIDGE)
#include "bridge/help.h"
#endif
#if defined(HAVE_HALL_HUB)
#include "hub/DataTrans.h"
#include "hub/TipDialogPresenter.h"
#endif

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
}
#endif

}  // namespace

void assembleClient(ServiceFactories& factories, BootConfig& config) {
#if defined(HAVE_HALL_BRIDGE)
    factories.help = createHelp;
#endif
#if defined(HAVE_HALL_HUB)
    // The hub shows its tips in the tip dialog.
    factories.DataTrans = [](App& app) {
        HubEntry* entry = hub::createDataTrans(app);
        static_cast<hub::DataTrans*>(entry)->setTipPresenter(
            std::make_unique<hub::TipDialogPresenter>());
        return entry;
    };
#endif
    // The other subsystems offer no factories yet; their slots keep the
    // boot chain's stand-ins.
    (void)config;
}

}  // namespace core
