#pragma once
// The promoter share screen: the invitation QR code on a share picture,
// shared as a screenshot to a WeChat chat (btnWX) or the timeline
// (btnFriend). Both buttons hide before the capture and stay hidden, so a
// screen shares once; a tap on the picture outside them closes it. Made
// with no parameters; the opener names it and adds it to the running scene.
#include <memory>

#include "core/CXUiViewBase.h"
#include "engine/HttpResponse.h"
#include "engine/ui/Widget.h"

namespace promoter {

class LayerTGShare : public core::CXUiViewBase {
  public:
    static constexpr const char* kCaptureFile = "spreader_capScreen.png";
    static constexpr const char* kShareFailed = "分享失败，请您稍后再试。";
    static constexpr int kShareType = 5;

    const char* RESOURCE_FILENAME = "hall_new/spreader/LayerTGShare.csb";
    core::ResourceBinding RESOURCE_BINDING{{"shareBg", core::bindVar("_shareBg", _shareBg)}};
    LayerTGShare() { isNeedDoLayerOut = true; }

    void onCreate();
    void show() { setVisible(true); }
    void closeLayer() { removeFromParent(); }
    void onPressWXShareBtn() { share(0); }
    void onPressFriendShareBtn() { share(1); }

    std::shared_ptr<engine::ui::Widget> _shareBg;

  private:
    void share(int scene);
    void capture(int scene);
};

}  // namespace promoter
