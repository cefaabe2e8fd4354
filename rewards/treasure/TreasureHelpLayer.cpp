/*
 * Fills the rules dialog once, at creation, from the shared level table and a layout in the
 * chest's folder, so that folder must still be set when the dialog opens.
 */
#include "rewards/treasure/TreasureHelpLayer.h"

#include "common/RewardsUi.h"
#include "core/customWidget.h"
#include "rewards/treasure/DataTreasureMgr.h"

namespace rewards {

void TreasureHelpLayer::onCreate() {
    createResoueceNode(DataTreasureMgr::G_TreasurePath() + "TreasureDetailsLayer.csb");
    detailBg = common::RewardsUi::find(getResourceNode(), "detailBg");
    const DataTreasureMgr& table = DataTreasureMgr::getInstance();
    common::RewardsUi::setText(common::RewardsUi::find(detailBg, "textPanel/Text_2"),
                               table.getDetailDes());
    common::RewardsUi::setVisible(detailBg, "textPanel/Text_5", table.isNobleEnabled());
    auto* self = this;
    if (auto close = common::RewardsUi::widget(detailBg, "btnClose"))
        core::onCustomTouch(*close, [self](engine::ui::Widget&) {
            // Removal from the parent can drop the last owner; this reference keeps the dialog
            // alive until the handler returns.
            auto keep = self->shared_from_this();
            self->removeFromParent();
        });
}

}  // namespace rewards
