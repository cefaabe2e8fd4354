#pragma once
// common_layer_share, the hall's share panel (its child "shareLayer"): two
// buttons share to a WeChat chat or to the moments. A share asks the server
// for the player's share address, draws it as a QR code on the panel,
// captures the screen and hands the picture to the WeChat share. The panel
// lives as long as the hall and is shown and hidden, never made again.
//
// A share button asks once: a second tap while the address is on its way
// asks nothing more (the buttons are hidden until the share is reported or
// the panel is shown again).
#include <functional>
#include <memory>

#include "core/CXUiViewBase.h"
#include "engine/HttpResponse.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "hub/DataTransHooksTarget.h"

namespace hall {

class common_layer_share : public core::CXUiViewBase, public hub::DataTransHooksTarget::SharePanel {
  public:
    const char* RESOURCE_FILENAME = "hall_new/plaza/hall_share.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Image_bg", core::bindVar("Image_bg", Image_bg)}};

    static constexpr const char* kNoWeChatToast = "您未安装微信,请安装微信后再分享";
    static constexpr const char* kBubbleFrame = "share_pop.png";
    // Where the code goes on each background.
    static constexpr float kGameQrX = 845.75f, kGameQrY = 274.3f;
    static constexpr float kCommonQrX = 865.09f, kCommonQrY = 547.99f;
    static constexpr float kQrScale = 0.66f;

    static std::shared_ptr<common_layer_share> create();
    common_layer_share() { isNeedDoLayerOut = true; }
    void onCreate();
    void onExit() override;

    void show() override;
    void hide();
    // The panel was popped up by a chain: fn runs when it is closed.
    void setCallBack(std::function<void()> fn);
    void changeShareBG(int type) override;
    void setBtnVis(bool showButtons, bool hideQr);
    // Scene 0 a WeChat chat, 1 the moments.
    void onShare(int scene);
    void onClose();

    bool isAutoPop = false;
    bool isShowShare = false;
    int m_nShowType = 0;
    float posX = kCommonQrX;
    float posY = kCommonQrY;
    std::function<void()> _callback;

    std::shared_ptr<engine::Node> Image_bg;
    std::shared_ptr<engine::ui::Button> Button_wx;
    std::shared_ptr<engine::ui::Button> Button_pyq;
    // The first-share bubble on the moments button and the award line.
    engine::NodePtr pop;
    engine::NodePtr text;
    engine::NodePtr QRCode() const {
        return Image_bg ? Image_bg->getChildByName("QRCode") : nullptr;
    }

  private:
    void onShareLink(const engine::HttpResponse& response, int scene);
    void showBubble(int64_t gold);
    bool asking_ = false;
};

}  // namespace hall
