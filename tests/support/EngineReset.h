#pragma once
// The engine's singletons made fresh for a test, the same way in every
// fixture: call it in SetUp and again in TearDown.
#include <string>

namespace testkit {

// Drops the HTTP client (requests still in flight never call back, so no
// reply reaches the next test) and the main-thread work still queued, and
// makes the Director (scenes, virtual clock), the key-value store and the
// file utilities anew: core::App::destroyEngine, in the client's own order.
void resetEngine();
// The same, with the fresh file utilities writing into `writablePath`
// (ending in "/").
void resetEngine(const std::string& writablePath);

}  // namespace testkit
