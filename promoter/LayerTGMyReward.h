#pragma once
// The my-reward tab of the promoter centre, built with the frame: logs in
// to the promoter API, shows nickname, game id, level and balance, draws
// the invitation QR code and opens the promoter's other screens from seven
// buttons (each screen once, named after its button and "Layer").
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/CXUiViewBase.h"
#include "engine/ui/Widget.h"

namespace promoter {

class LayerTGMyReward : public core::CXUiViewBase {
  public:
    static constexpr const char* kNoWithdrawHere = "该平台暂不支持领取功能";
    static constexpr const char* kNoWeChat = "您未安装微信,请安装微信后再分享";

    const char* RESOURCE_FILENAME = "hall_new/spreader/LayerTGMyReward.csb";
    core::ResourceBinding RESOURCE_BINDING{{"frameBg", core::bindVar("_frameBg", _frameBg)}};
    LayerTGMyReward() { isNeedDoLayerOut = true; }

    void onCreate();
    void updateSpreaderInfo();
    void onLoginSuccess(bool success);
    void onGetPlatformConfig(bool success);
    // Opens the screen of one of the seven buttons.
    void onPressButton(const std::string& buttonName);

    std::shared_ptr<engine::ui::Widget> _frameBg;
};

}  // namespace promoter
