#pragma once
// Plugs the personal centre's dialogs into the client: the forgot-password
// dialog of the login screen and the host notice "ForgetPassword", the
// real-name form of the user-centre payment gate, and the bridge's answer to
// the brand SDK's safe-box panel. The assembly calls assemble() with the
// boot chain's factories; install() fills the seams of the running App.
namespace core {
struct ServiceFactories;
}

namespace personal {

class PersonalServices {
  public:
    // Runs install() once the global UI helpers exist during boot.
    static void assemble(core::ServiceFactories& factories);
    static void install();
};

}  // namespace personal
