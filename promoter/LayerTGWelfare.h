#pragma once
// The welfare tab of the promoter centre: the promoter customer-service
// contact from the promoter configuration, and a button that copies it to
// the clipboard. Made with no parameters by the centre's tab switch.
#include <memory>

#include "core/CXUiViewBase.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace promoter {

class LayerTGWelfare : public core::CXUiViewBase {
  public:
    static constexpr const char* kCopied = "复制成功";

    const char* RESOURCE_FILENAME = "hall_new/spreader/LayerTGWelfare.csb";
    core::ResourceBinding RESOURCE_BINDING{{"frameBg", core::bindVar("_frameBg", _frameBg)}};
    LayerTGWelfare() { isNeedDoLayerOut = true; }

    void onCreate();

    std::shared_ptr<engine::ui::Widget> _frameBg;

  private:
    void showContact();
    void onPressCopyBtn();

    std::shared_ptr<engine::ui::Text> lblKefu_;
};

}  // namespace promoter
