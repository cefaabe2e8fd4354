#pragma once
// What the user-centre requests ask of subsystems above the bridge: the
// hub hands access tokens to the host's logon view, the personal centre
// opens the real-name form. An unset hook is a subsystem this assembly does
// not have. Where each is filled: `postToken` by hub::DataTransWeb as it is
// created, `openVerifyForm` in app/SlotTable.cpp (fillScreenSlots).
#include <functional>
#include <string>

namespace bridge {

struct UserCenterHooks {
    // DataTrans::postToken: the token to the host's logon view, with the
    // kind that the player's login type asks for.
    std::function<void(const std::string& accessToken)> postToken;
    // Creates the real-name form "redBag_verifyID" and adds it to the
    // running scene; true when it is open.
    std::function<bool()> openVerifyForm;

    // The running App's hooks, created on first use.
    static UserCenterHooks& get();
};

}  // namespace bridge
