#pragma once
// The reward of an opened chest: the layout's own timeline plays once and
// the won item's count shows on a card without a touch function.
#include <memory>
#include <optional>

#include "core/CXUiViewBase.h"
#include "rewards/treasure/TreasureFundItemsNode.h"

namespace rewards {

class TreasureRewardLayer : public core::CXUiViewBase {
  public:
    TreasureRewardLayer() { isNeedDoLayerOut = true; }
    void onCreate();
    void setRewardItem(const TreasureFundItem& item);

    std::shared_ptr<engine::Node> Panel_2;
    std::unique_ptr<TreasureFundItemsNode> rewardItem;
};

}  // namespace rewards
