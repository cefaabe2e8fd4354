#pragma once
// LogonUI, the account login panel: a player logs in with a brand account
// name and password. Created hidden by the logon screen (its `logonui`),
// shown by the brand-account button when the client's own panel is in use.
// It checks the two entries, posts the login to the host view and keeps the
// typed values (strAcc, strPwd) for the logon screen, which saves them once
// the login succeeds. It offers the saved accounts in a drop list of up to
// five, links to the forgot-password dialog and the registration panel, and
// holds two switches whose values are build settings: a store-review account
// that turns on the store-review flag, and a test-environment switch.
#include <memory>
#include <optional>
#include <string>

#include "core/CXUiViewBase.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"
#include "hub/LogonUIEntryBox.h"

namespace hub {

class KelLogonView;

class LogonUI : public core::CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "hall_new/login/hall_new_account_login.csb";
    core::ResourceBinding RESOURCE_BINDING{
        {"Panel_Mask", bindWithTouch("Panel_Mask", Panel_Mask)},
        {"Image_bg", bindWithTouch("Image_bg", Image_bg)},
    };

    static constexpr const char* kDropListLayout = "commonModule/droplist.csb";
    static constexpr const char* kReviewFlagKey = "dumb_ass";
    static constexpr double kSlideSeconds = 0.15;
    static constexpr float kRowHeight = 50;

    static constexpr const char* kNoAccountTip = "请您输入游戏账号";
    static constexpr const char* kNoPasswordTip = "请输入密码";
    static constexpr const char* kShortAccountTip = "账号长度不得低于6位数";
    static constexpr const char* kShortPasswordTip = "密码长度不得低于6位数";

    // Build settings of the two switches. The four switch accounts are named
    // by test environment (test / live) and publish mode (0 / 1).
    static constexpr const char* kReviewAccountSetting = "logon_review_account";
    static constexpr const char* kReviewPasswordSetting = "logon_review_password";
    static constexpr const char* kSwitchPasswordSetting = "logon_switch_password";
    static constexpr const char* kSwitchAccountSettings[2][2] = {
        {"logon_switch_account_live_0", "logon_switch_account_live_1"},
        {"logon_switch_account_test_0", "logon_switch_account_test_1"},
    };

    LogonUI() { isNeedDoLayerOut = true; }
    const char* getDescription() const override { return "LogonUI"; }
    void onCreate();

    void showAction();
    void hideAction();
    // The publish mode of the client and, when the host offers it, of the host.
    static void setPublishMode(int mode);
    // The five buttons, by name.
    void touchEvent(engine::ui::Widget& button);
    // Taps beside the drop list close it.
    void layouTouch(const core::TouchEventInfo& touch);

    // The logon screen heard the answer to the login posted here: the login
    // button posts again. Without an answer it does after the loading time-out.
    void loginAnswered() { loginWaitUntil_.reset(); }

    // The account (trimmed) and password of the last login posted here.
    std::string strAcc;
    std::string strPwd;
    LogonUIEntryBox EditBox_account;
    LogonUIEntryBox EditBox_pwd;

    std::shared_ptr<engine::ui::Layout> Panel_Mask;
    std::shared_ptr<engine::ui::Widget> Image_bg;
    engine::NodePtr Image_bg_kuang;

  private:
    template <class W>
    core::BindingEntry bindWithTouch(std::string varname, std::shared_ptr<W>& field) {
        core::BindingEntry entry = core::bindVar(std::move(varname), field);
        entry.events.push_back({"touch", [this](const core::TouchEventInfo& t) { layouTouch(t); }});
        return entry;
    }
    void createEntryBoxes();
    void onLogon();
    // True when the typed values were a test-environment switch.
    bool applySwitch(const std::string& account, const std::string& password);
    void openDropList();
    engine::NodePtr dropList();
    void fillRow(engine::ui::Widget& row, const std::string& entry, int count, int slot);
    void hideDropList();
    void openRegistration();
    KelLogonView* hostView() const;

    // Scheduler time until which a posted login waits for its answer.
    std::optional<double> loginWaitUntil_;
};

}  // namespace hub
