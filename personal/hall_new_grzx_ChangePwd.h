#pragma once
// The logon password change: old password, new password twice, checked on
// the device and sent as the web action "editpwd" with both passwords in
// the web API's hash form. After a change the signed requests of this run
// use the new hash. Made with no parameters; the personal centre names it
// "my_xiugaiPWD", the account services add it without a name.
#include <memory>
#include <string>

#include "core/CXUiViewBase.h"
#include "core/Loading.h"

namespace personal {

class hall_new_grzx_ChangePwd : public core::CXUiViewBase {
  public:
    static constexpr float kKeyboardLift = 150;

    const char* RESOURCE_FILENAME = "hall_new/plaza/usercenter/hall_new_grzx_ChangePwd.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Image_bg", core::bindVar("Image_bg", Image_bg)}};

    hall_new_grzx_ChangePwd() { isNeedDoLayerOut = true; }
    void onCreate();
    void onClickEvent();
    void onClickForgot();

    // The first failed check's tip; nothing when the entries pass.
    static std::optional<std::string> check(const std::string& oldPwd, const std::string& newPwd,
                                            const std::string& again);

    std::shared_ptr<engine::Node> Image_bg;
    const std::shared_ptr<core::Loading>& loading() const { return loading_; }

  private:
    std::string field(int box) const;
    std::shared_ptr<core::Loading> loading_;
};

}  // namespace personal
