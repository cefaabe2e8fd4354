#pragma once
// The password retrieval for the account typed at the login screen, opened
// by the forgot-password dialog as its child "my_mima" of the running scene.
// The phone panel shows the number as the server gave it.
#include <string>

#include "personal/RetrievePwdDialog.h"

namespace personal {

class hall_new_login_RetrevePwd : public RetrievePwdDialog {
  public:
    const char* RESOURCE_FILENAME = "hall_new/plaza/usercenter/hall_new_grzx_RetrievePwd.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Image_bg", core::bindVar("Image_bg", Image_bg)}};

    hall_new_login_RetrevePwd() { isNeedDoLayerOut = true; }

    // Keeps the account and shows the number (empty when none was given).
    void setData(const std::string& account, const std::string& number = "");

  protected:
    std::string accountName() const override { return account_; }

  private:
    std::string account_;
};

}  // namespace personal
