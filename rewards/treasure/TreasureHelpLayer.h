#pragma once
// The chest's rules: the configured rule text, the noble note only when the
// noble bonus is switched on, and a close button.
#include <memory>

#include "core/CXUiViewBase.h"

namespace rewards {

class TreasureHelpLayer : public core::CXUiViewBase {
  public:
    TreasureHelpLayer() { isNeedDoLayerOut = true; }
    void onCreate();

    std::shared_ptr<engine::Node> detailBg;
};

}  // namespace rewards
