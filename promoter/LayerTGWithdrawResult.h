#pragma once
// The withdrawal result screen over its own layout. Nothing opens it: the
// withdrawal dialog shows the same layout as its own panel.
#include <memory>

#include "core/CXUiViewBase.h"
#include "engine/ui/Widget.h"

namespace promoter {

class LayerTGWithdrawResult : public core::CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "hall_new/spreader/LayerTGWithdrawResult.csb";
    core::ResourceBinding RESOURCE_BINDING{{"frameBg", core::bindVar("_frameBg", _frameBg)}};
    LayerTGWithdrawResult() { isNeedDoLayerOut = true; }

    void onPressCloseBtn() { removeFromParent(); }

    std::shared_ptr<engine::ui::Widget> _frameBg;
};

}  // namespace promoter
