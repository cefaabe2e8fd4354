#pragma once
// What the logon screen asks of the hall's app-update dialog.
#include <nlohmann/json.hpp>
#include <string>

namespace hub {

class LogonLayerUpdateTips {
  public:
    virtual ~LogonLayerUpdateTips() = default;
    // The reply of the app-version check and where it came from ("HTTP").
    virtual void showUpdateInfo(const nlohmann::json& info, const std::string& source) = 0;
};

}  // namespace hub
