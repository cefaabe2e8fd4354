/*
 * Reaches the hooks through the running App, so callers share one set.
 */
#include "core/HelpHooks.h"

#include "core/App.h"

namespace core {

HelpHooks& HelpHooks::get() { return App::get().lazy<HelpHooks>(); }

}  // namespace core
