/*
 * Reaches the shared call table through the running App's lazy lookup.
 */
#include "core/NoticeTargets.h"

#include "core/App.h"

namespace core {

NoticeTargets& NoticeTargets::get() { return App::get().lazy<NoticeTargets>(); }

}  // namespace core
