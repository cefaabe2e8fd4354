#pragma once
// The least marquee bar, used until the hall installs its own in
// LogonLayerParts: it keeps its messages and shows them on one line.
#include <memory>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Node.h"
#include "hub/LogonLayerMarquee.h"

namespace hub {

class LogonLayerMarqueeStandIn : public engine::Node, public LogonLayerMarquee {
  public:
    static std::shared_ptr<LogonLayerMarqueeStandIn> create();
    const char* getDescription() const override { return "MarqueeText"; }

    void addRollMsg(const std::string& text) override;
    void hide() override;
    const std::vector<std::string>& messages() const { return messages_; }

  private:
    std::vector<std::string> messages_;
    std::shared_ptr<engine::Label> line_;
};

}  // namespace hub
