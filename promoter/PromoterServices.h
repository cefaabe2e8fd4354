#pragma once
// Plugs the promoter centre into the client: with the hall in the build,
// the hall's promoter button opens the centre (PlazaNeighbours::LayerTGMain).
// The assembly calls assemble() with the boot chain's factories; install()
// fills the seams of the running App.
namespace core {
struct ServiceFactories;
}

namespace promoter {

class PromoterServices {
  public:
    static void assemble(core::ServiceFactories& factories);
    static void install();
};

}  // namespace promoter
