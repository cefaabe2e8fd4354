#include "hall/InstallHall.h"

#include "core/App.h"
#include "hall/PlazaView.h"
#include "hub/DataTrans.h"

namespace hall {

void installHall(core::App& app) {
    auto* dataTrans = app.find<hub::DataTrans>();
    if (!dataTrans) return;
    dataTrans->setHallControllerFactory([] { return PlazaView::create(); });
}

}  // namespace hall
