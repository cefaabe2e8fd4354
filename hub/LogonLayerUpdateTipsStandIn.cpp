#include "hub/LogonLayerUpdateTipsStandIn.h"

namespace hub {

std::shared_ptr<LogonLayerUpdateTipsStandIn> LogonLayerUpdateTipsStandIn::create() {
    return std::make_shared<LogonLayerUpdateTipsStandIn>();
}

void LogonLayerUpdateTipsStandIn::showUpdateInfo(const nlohmann::json& info,
                                                 const std::string& source) {
    info_ = info;
    source_ = source;
}

}  // namespace hub
