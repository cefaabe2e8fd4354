#include "promoter/PromoterServices.h"

#include "core/App.h"
#include "core/CXUiViewBase.h"
#include "core/ServiceFactories.h"
#include "promoter/DataSpreaderMgr.h"
#include "promoter/LayerTGMain.h"
#include "hall/PlazaNeighbours.h"

namespace promoter {

void PromoterServices::assemble(core::ServiceFactories& factories) {
    auto previous = factories.redBag_UIglobal;
    factories.redBag_UIglobal = [previous](core::App& app) {
        if (previous) previous(app);
        install();
    };
}

void PromoterServices::install() {
    hall::PlazaNeighbours::get().LayerTGMain =
        [](const engine::NodePtr& parent) -> engine::NodePtr {
        auto centre = core::CXUiViewBase::create<LayerTGMain>();
        if (parent) parent->addChild(centre);
        centre->show();
        return centre;
    };
    // Only data that was fetched needs dropping: a hall that never opened the
    // centre creates nothing on its way out.
    hall::PlazaNeighbours::get().DataSpreaderMgr_reset = [] {
        if (!core::App::exists()) return;
        if (auto* mgr = core::App::get().find<DataSpreaderMgr>()) mgr->reset();
    };
}

}  // namespace promoter
