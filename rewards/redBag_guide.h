#pragma once
// The game-rules dialog of the red-envelope hall: the instructions of one
// game mode. An opener makes it, calls setShowMode once with the mode and
// adds it to a parent; it pops in as it enters.
#include <memory>

#include "core/CXUiViewBase.h"

namespace rewards {

class redBag_guide : public core::CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "redBag_youxishuoming.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Image_bg", core::bindVar("Image_bg", Image_bg)}};

    redBag_guide() { isNeedDoLayerOut = true; }
    void onCreate();
    void onEnter() override;

    // 1 all modes, 2 crazy, 3 normal, 4 the second normal mode; others none.
    // Shows that panel and hides no other.
    void setShowMode(int mode);
    void show();
    void hide();

    std::shared_ptr<engine::Node> Image_bg;
};

}  // namespace rewards
