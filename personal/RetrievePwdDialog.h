#pragma once
// The three-step retrieval of a forgotten login password by an SMS code,
// shared by the login screen's twin (hall_new_login_RetrevePwd) and the
// personal centre's (hall_new_grzx_RetrevePwd). The steps only move
// forward: the route panel, the phone panel (send and check the code), the
// new-password panel. Closing at any step removes the dialog and forgets
// what was typed; after success it removes itself.
//
// The account name is URL-encoded wherever it is sent, and the encoded text
// is what is signed: the web-API request encodes every value once.
#include <memory>
#include <optional>
#include <string>

#include "core/CXUiViewBase.h"

namespace personal {

class RetrievePwdDialog : public core::CXUiViewBase {
  public:
    static constexpr float kKeyboardLift = 150;
    static constexpr int kRetrievePurpose = 3;

    void onCreate();

    // The route panel's phone button: on to the phone panel.
    void onClickEvent();
    // "Button_4": the code request for the bound phone.
    void sendCode();
    // Checks the typed code ("findpsw2").
    void onClickPhone();
    // Sets the new password ("setnewpsw").
    void onClickChange();

    std::shared_ptr<engine::Node> Image_bg;

  protected:
    // The account as typed or as the logon reply holds it (not encoded).
    virtual std::string accountName() const = 0;
    // The countdown of a code reply without `Seconds`; none by default.
    virtual std::optional<long long> secondsWhenMissing() const { return std::nullopt; }
    // The new password was accepted; its hash as it was sent.
    virtual void passwordChanged(const std::string& /*hash*/) {}

    // Writes the number shown on the phone panel.
    void setNumber(const std::string& number);

  private:
    engine::NodePtr at(const char* path) const;
    std::string typed(const char* path) const;
    void switchPanels(const char* from, const char* to);
};

}  // namespace personal
