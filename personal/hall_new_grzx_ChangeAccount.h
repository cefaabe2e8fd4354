#pragma once
// Gives an account logged in through another service a brand account name
// and password: the account (4 to 16 characters), the password twice (6 to
// 20), checked on the device and posted to the user centre. The form stays
// open after sending.
#include <memory>
#include <optional>
#include <string>

#include "core/CXUiViewBase.h"
#include "engine/ui/EditBox.h"

namespace personal {

class hall_new_grzx_ChangeAccount : public core::CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "hall_new/plaza/usercenter/hall_new_grzx_ChangeAccount.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Img_Bg", core::bindVar("Img_Bg", Img_Bg)}};

    hall_new_grzx_ChangeAccount() { isNeedDoLayerOut = true; }
    void onCreate();
    void onSure();
    void onReset();
    // The first failed check's toast; nothing when the entries pass.
    static std::optional<std::string> check(const std::string& account, const std::string& first,
                                            const std::string& second);

    std::shared_ptr<engine::Node> Img_Bg;
    std::shared_ptr<engine::ui::EditBox> m_edit_Accounts, m_edit_Password_1, m_edit_Password_2;

  private:
    std::shared_ptr<engine::ui::EditBox> replace(const char* placeholder, const char* hint,
                                                 engine::ui::EditBox::InputMode mode, bool masked,
                                                 int longest);
};

}  // namespace personal
