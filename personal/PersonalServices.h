#pragma once
// Plugs the personal centre's dialogs into the client: the forgot-password
// dialog of the login screen and the host notice "ForgetPassword", the
// real-name form of the user-centre payment gate, the bridge's answer to the
// brand SDK's safe-box panel, with the shop in the build the address
// picker of the shop's delivery forms and, with the hall in the build, the
// mailbox and safe box that the hall screen opens. The assembly calls assemble()
// with the boot chain's factories; install() fills the seams of the running
// App.
namespace core {
struct ServiceFactories;
}

namespace personal {

class PersonalServices {
  public:
    // Runs install() once the global UI helpers exist during boot.
    static void assemble(core::ServiceFactories& factories);
    static void install();

  private:
    // The hall screen's slots for the mailbox and the safe box.
    static void installHallScreens();
};

}  // namespace personal
