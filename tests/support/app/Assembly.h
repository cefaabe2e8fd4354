#pragma once
// Which subsystems the test kit's client is assembled from: fills the boot
// chain's factories and the compiled-in game modules with those of the
// subsystem libraries linked into hall_test_app. A slot left empty keeps
// the boot chain's stand-in.
#include "core/Boot.h"
#include "core/ServiceFactories.h"

namespace testkit {

void assembleSubsystems(core::ServiceFactories& factories, core::BootConfig& config);

}  // namespace testkit
