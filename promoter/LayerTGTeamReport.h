#pragma once
// The promoter team report: nickname, game id and balance, and the profit
// summary of this app's platform, asked for each time the screen enters the
// scene. Made with no parameters; the opener names it and adds it to the
// running scene.
#include <memory>
#include <nlohmann/json.hpp>

#include "core/CXUiViewBase.h"
#include "engine/ui/Widget.h"

namespace promoter {

class LayerTGTeamReport : public core::CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "hall_new/spreader/LayerTGTeamReport.csb";
    core::ResourceBinding RESOURCE_BINDING{{"frameBg", core::bindVar("_frameBg", _frameBg)}};
    LayerTGTeamReport() { isNeedDoLayerOut = true; }

    void onCreate();
    void onEnter() override;
    void show();
    void onCallBack(bool success, const nlohmann::json& summary);
    void updateUI(const nlohmann::json& summary);

    std::shared_ptr<engine::ui::Widget> _frameBg;
};

}  // namespace promoter
