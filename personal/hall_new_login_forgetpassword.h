#pragma once
// The forgot-password entry of the login screen: the player types the
// account, and the server's answer ("findpswchkun") picks the route: the
// bind-phone dialog for an account with neither security questions nor a
// phone, customer service for one with security questions, else the SMS
// retrieval for that account. The dialog stays open under what it opens.
#include <memory>

#include "core/CXUiViewBase.h"

namespace personal {

class hall_new_login_forgetpassword : public core::CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "hall_new/login/hall_new_forgetpassword.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Image_bg", core::bindVar("Image_bg", Image_bg)}};

    hall_new_login_forgetpassword() { isNeedDoLayerOut = true; }
    void onCreate();
    void onClickEvent();

    std::shared_ptr<engine::Node> Image_bg;
};

}  // namespace personal
