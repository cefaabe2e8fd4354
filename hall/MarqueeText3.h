#pragma once
// MarqueeText3, the rich prompt bar of type 3: each text is a new label
// rising through a tall band across the screen's middle, the next one
// starting once the last has risen far enough.
#include <memory>
#include <string>

#include "core/RichTextEx.h"
#include "engine/ClippingNode.h"
#include "hall/RichMarqueeBar.h"

namespace hall {

class MarqueeText3 : public RichMarqueeBar {
  public:
    static constexpr float clipHalfHeight = 200;
    static constexpr float kSideGap = 20;
    static constexpr float moveSpeed = 40;
    static constexpr float minInterval = 40;
    static constexpr const char* kClipName = "TextClip";

    static std::shared_ptr<MarqueeText3> create();
    void onCreate();

    const std::shared_ptr<engine::ClippingNode>& textClip() const { return clip_; }
    float middle() const { return middle_; }

  protected:
    void step() override;
    void onHidden() override;

  private:
    void startLabel();
    bool aboveBand(const engine::Node& label) const;

    float middle_ = 0;
    float centreX_ = 0;
    std::shared_ptr<engine::ClippingNode> clip_;
    std::weak_ptr<engine::Node> lastLabel_;
};

}  // namespace hall
