#include "core/StandInServices.h"

#include <algorithm>

#include "core/App.h"

namespace core {

StandInServices& StandInServices::get() { return App::get().lazy<StandInServices>(); }

bool StandInServices::has(const std::string& global) const {
    return std::find(globals_.begin(), globals_.end(), global) != globals_.end();
}

}  // namespace core
