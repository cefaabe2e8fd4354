#pragma once
// The invite-reward tab of the promoter centre: the heads of up to six
// valid invited users, and the ways on to the share screen, the level list
// and the list of all invited users. Made with no parameters by the
// centre's tab switch.
#include <memory>

#include "core/CXUiViewBase.h"
#include "engine/ui/Widget.h"

namespace promoter {

class LayerTGGift : public core::CXUiViewBase {
  public:
    static constexpr const char* kNoWeChat = "您未安装微信,请安装微信后再邀请";
    static constexpr int kHeads = 6;

    const char* RESOURCE_FILENAME = "hall_new/spreader/LayerTGGift.csb";
    core::ResourceBinding RESOURCE_BINDING{{"frameBg", core::bindVar("_frameBg", _frameBg)}};
    LayerTGGift() { isNeedDoLayerOut = true; }

    void onCreate();
    void show();
    void showHeads();

    std::shared_ptr<engine::ui::Widget> _frameBg;

  private:
    void openDetail();
    void putHead(int place, const std::string& url);
};

}  // namespace promoter
