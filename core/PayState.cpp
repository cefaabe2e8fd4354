#include "core/PayState.h"

#include <algorithm>

#include "core/App.h"

namespace core {

PayState& PayState::get() { return App::get().lazy<PayState>(); }

bool PayState::wasPanicBought(std::int64_t sysId) const {
    return std::find(tblForPanicBought.begin(), tblForPanicBought.end(), sysId) !=
           tblForPanicBought.end();
}

void PayState::recordPanicBought() {
    if (prepareToBuyPanicSysId <= 0) return;
    tblForPanicBought.push_back(prepareToBuyPanicSysId);
    prepareToBuyPanicSysId = 0;
}

}  // namespace core
