#pragma once
// The prompt before the change-account form: yes opens the form on the
// prompt's parent, no and close only close the prompt.
#include <memory>

#include "core/CXUiViewBase.h"

namespace personal {

class hall_new_grzx_Tip : public core::CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "hall_new/plaza/usercenter/hall_new_grzx_Tip.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Img_Bg", core::bindVar("Img_Bg", Img_Bg)}};

    hall_new_grzx_Tip() { isNeedDoLayerOut = true; }
    void onCreate();

    std::shared_ptr<engine::Node> Img_Bg;
};

}  // namespace personal
