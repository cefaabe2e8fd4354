#pragma once
// MarqueeText1, the rich prompt bar of type 1: each text passes once from
// right to left through the same bar as the server marquee.
#include <memory>
#include <optional>
#include <string>

#include "core/RichTextEx.h"
#include "engine/ClippingNode.h"
#include "hall/RichMarqueeBar.h"

namespace hall {

class MarqueeText1 : public RichMarqueeBar {
  public:
    const char* RESOURCE_FILENAME = "commonModule/redBag_paoMaDeng.csb";
    core::ResourceBinding RESOURCE_BINDING{{"rolltxtbg", core::bindVar("rolltxtbg", rolltxtbg)}};

    static constexpr float kStepPixels = 2;
    static constexpr float kStartGap = 10;
    static constexpr float kIconGap = 20;

    static std::shared_ptr<MarqueeText1> create();
    void onCreate();

    const std::optional<std::string>& currentMsg() const { return curmsg; }
    const std::shared_ptr<core::RichTextEx>& label() const { return label_; }
    float startX() const { return startX_; }

    std::shared_ptr<engine::Node> rolltxtbg;

  protected:
    void step() override;
    void onHidden() override;

  private:
    std::optional<std::string> curmsg;
    std::shared_ptr<core::RichTextEx> label_;
    float startX_ = 0;
};

}  // namespace hall
