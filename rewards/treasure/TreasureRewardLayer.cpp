#include "rewards/treasure/TreasureRewardLayer.h"

#include "common/RewardsUi.h"
#include "core/customWidget.h"
#include "engine/LayoutLoader.h"
#include "rewards/treasure/DataTreasureMgr.h"

namespace rewards {
namespace {

std::string layoutFile() { return DataTreasureMgr::G_TreasurePath() + "TreasureRewards.csb"; }

}  // namespace

void TreasureRewardLayer::onCreate() {
    createResoueceNode(layoutFile());
    Panel_2 = common::RewardsUi::find(getResourceNode(), "Panel_2");
    rewardItem = std::make_unique<TreasureFundItemsNode>(
        common::RewardsUi::find(Panel_2, "Panel_1/nodeRewardItem"));
    auto* self = this;
    if (auto sure = common::RewardsUi::widget(Panel_2, "btnSure"))
        core::onCustomTouch(*sure, [self](engine::ui::Widget&) {
            auto keep = self->shared_from_this();
            self->removeFromParent();
        });
}

void TreasureRewardLayer::setRewardItem(const TreasureFundItem& item) {
    if (auto root = getResourceNode()) {
        auto timeline = engine::LayoutLoader::createTimeline(layoutFile());
        root->runAction(timeline);
        timeline->gotoFrameAndPlay(0, false);
    }
    rewardItem->updateFundInfo(item);
}

}  // namespace rewards
