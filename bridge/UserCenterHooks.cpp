#include "bridge/UserCenterHooks.h"

#include "core/App.h"

namespace bridge {

UserCenterHooks& UserCenterHooks::get() { return core::App::get().lazy<UserCenterHooks>(); }

}  // namespace bridge
