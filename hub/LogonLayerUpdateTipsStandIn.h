#pragma once
// The least app-update dialog, used until the hall installs its own in
// LogonLayerParts: it keeps what it was given.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Node.h"
#include "hub/LogonLayerUpdateTips.h"

namespace hub {

class LogonLayerUpdateTipsStandIn : public engine::Node, public LogonLayerUpdateTips {
  public:
    static std::shared_ptr<LogonLayerUpdateTipsStandIn> create();
    const char* getDescription() const override { return "common_update_tips"; }

    void showUpdateInfo(const nlohmann::json& info, const std::string& source) override;
    const nlohmann::json& info() const { return info_; }
    const std::string& source() const { return source_; }

  private:
    nlohmann::json info_;
    std::string source_;
};

}  // namespace hub
