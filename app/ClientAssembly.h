#pragma once
// Which subsystems the client is assembled from: fills the boot chain's
// service factories and the compiled-in game modules with those of the
// subsystem libraries linked into this build. The desktop client and the
// test kit's app fixture assemble the same client. A slot left empty keeps
// the boot chain's stand-in.
#include "core/Boot.h"
#include "core/ServiceFactories.h"

namespace app {

void assembleClient(core::ServiceFactories& factories, core::BootConfig& config);

}  // namespace app
