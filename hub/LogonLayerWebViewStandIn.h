#pragma once
// The least in-app web view, used until the hall installs its own in
// LogonLayerParts: a full-display page model of the engine.
#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/ui/WebView.h"

namespace hub {

class LogonLayerWebViewStandIn : public engine::Node {
  public:
    static std::shared_ptr<LogonLayerWebViewStandIn> create(const std::string& name,
                                                            const std::string& address);
    const char* getDescription() const override { return "mjhall_web"; }
    const std::shared_ptr<engine::ui::WebView>& page() const { return page_; }

  private:
    std::shared_ptr<engine::ui::WebView> page_;
};

}  // namespace hub
