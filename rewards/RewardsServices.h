#pragma once
// Plugs the activity and reward dialogs into the client: fills the hall's
// "activities and rewards" slots of hall::PlazaNeighbours once the global UI
// helpers exist during boot. The assembly calls assemble() with the boot
// chain's factories; install() fills the slots of the running App.
namespace core {
struct ServiceFactories;
}

namespace rewards {

class RewardsServices {
  public:
    static void assemble(core::ServiceFactories& factories);
    static void install();
};

}  // namespace rewards
