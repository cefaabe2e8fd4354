#pragma once
// Plugs the task centre, the noble dialog and the red-envelope activity
// dialog into the client: the task-centre hook of the global UI helpers
// (ShowTaskView) and the hall's slots of those dialogs in
// hall::PlazaNeighbours. The assembly calls assemble() with the boot chain's
// factories; install() fills the hook and the slots of the running App.
namespace core {
struct ServiceFactories;
}

namespace rewards {

class RewardsTaskServices {
  public:
    static void assemble(core::ServiceFactories& factories);
    static void install();
};

}  // namespace rewards
