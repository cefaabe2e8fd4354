#pragma once
// Plugs the matches into the client: the guidance dialog with its remedies
// becomes the one DataTrans::showGuideDialog opens, and the hall's
// "matches" slots of hall::PlazaNeighbours are filled, once the global UI
// helpers exist during boot. The assembly calls assemble() with the boot
// chain's factories; install() fills the slots of the running App.
namespace core {
struct ServiceFactories;
}

namespace match {

class MatchServices {
  public:
    static void assemble(core::ServiceFactories& factories);
    static void install();
};

}  // namespace match
