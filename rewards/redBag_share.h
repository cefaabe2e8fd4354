#pragma once
// The share dialog of the red-envelope hall: share the invite page to
// WeChat, or fetch the share address for the hall (a share finished that way
// counts as the day's relive share). Each button sends one request until its
// answer or the loading time-out.
#include <functional>
#include <memory>

#include "core/CXUiViewBase.h"

namespace rewards {

class redBag_share : public core::CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "redBag_share.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Image_bg", core::bindVar("Image_bg", Image_bg)}};

    redBag_share() { isNeedDoLayerOut = true; }
    void onCreate();
    // Kept; nothing runs it.
    void setCallBack(std::function<void()> callback) { callback_ = std::move(callback); }

    void onWxShare();
    void onFriendShare();

    std::shared_ptr<engine::Node> Image_bg;

  private:
    void share(int shareType, bool onlyLink);

    std::function<void()> callback_;
};

}  // namespace rewards
