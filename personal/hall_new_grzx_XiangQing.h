#pragma once
// The details of one binding of the account services: the kind of account
// and its account text.
#include <memory>
#include <optional>
#include <string>

#include "core/CXUiViewBase.h"

namespace personal {

class hall_new_grzx_XiangQing : public core::CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "hall_new/plaza/usercenter/hall_new_grzx_XiangQing.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Img_Bg", core::bindVar("Img_Bg", Img_Bg)}};

    hall_new_grzx_XiangQing() { isNeedDoLayerOut = true; }
    void onCreate();
    // The text of a detail type (11, 6, 14, 13); nothing for another.
    static std::optional<std::string> typeText(int type);
    void setType(int type, const std::optional<std::string>& account);

    std::shared_ptr<engine::Node> Img_Bg;
};

}  // namespace personal
