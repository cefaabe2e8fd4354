#include "bridge/ScreenShareHooks.h"

#include "core/App.h"

namespace bridge {

ScreenShareHooks& ScreenShareHooks::get() { return core::App::get().lazy<ScreenShareHooks>(); }

}  // namespace bridge
