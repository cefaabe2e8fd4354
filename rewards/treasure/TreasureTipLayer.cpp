#include "rewards/treasure/TreasureTipLayer.h"

#include "common/RewardsUi.h"
#include "core/customWidget.h"
#include "rewards/treasure/DataTreasureMgr.h"

namespace rewards {

void TreasureTipLayer::onCreate() {
    createResoueceNode(DataTreasureMgr::G_TreasurePath() + "TreasureTipLayer.csb");
    tipBg = common::RewardsUi::find(getResourceNode(), "tipBg");
    auto* self = this;
    if (auto sure = common::RewardsUi::widget(tipBg, "btnSure"))
        core::onCustomTouch(*sure, [self](engine::ui::Widget&) {
            auto step = self->step_;
            self->close();
            if (step) step();
        });
    if (auto cancel = common::RewardsUi::widget(tipBg, "btnCancel"))
        core::onCustomTouch(*cancel, [self](engine::ui::Widget&) { self->close(); });
}

void TreasureTipLayer::setTipText(const std::string& text) {
    common::RewardsUi::setText(common::RewardsUi::find(tipBg, "tipText"), text);
}

void TreasureTipLayer::close() {
    // The press that closes the tip runs inside its own button: removal
    // waits for the end of the frame's callbacks through the node handle.
    auto keep = shared_from_this();
    removeFromParent();
}

}  // namespace rewards
