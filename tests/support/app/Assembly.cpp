#include "tests/support/app/Assembly.h"

namespace testkit {

void assembleSubsystems(core::ServiceFactories& factories, core::BootConfig& config) {
    // No subsystem library offers its factories yet; every slot keeps the
    // boot chain's stand-in.
    (void)factories;
    (void)config;
}

}  // namespace testkit
