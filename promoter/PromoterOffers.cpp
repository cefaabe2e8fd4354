/*
 * Makes the centre, attaches it before showing it and returns it; the reset uses a lookup that
 * yields null where getting the manager would create it.
 */
#include "promoter/PromoterOffers.h"

#include "core/App.h"
#include "core/CXUiViewBase.h"
#include "promoter/DataSpreaderMgr.h"
#include "promoter/LayerTGMain.h"

namespace promoter::offers {

engine::NodePtr LayerTGMain(const engine::NodePtr& parent) {
    auto centre = core::CXUiViewBase::create<promoter::LayerTGMain>();
    if (parent) parent->addChild(centre);
    centre->show();
    return centre;
}

void DataSpreaderMgr_reset() {
    if (!core::App::exists()) return;
    if (auto* mgr = core::App::get().find<DataSpreaderMgr>()) mgr->reset();
}

}  // namespace promoter::offers
