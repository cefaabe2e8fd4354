#pragma once
// MarqueeText2, the rich prompt bar of type 2: each text flips into a band
// across the screen's middle, stays a while and flips out, upwards (mode 1)
// or downwards (mode 2).
#include <memory>
#include <optional>
#include <string>

#include "core/RichTextEx.h"
#include "hall/RichMarqueeBar.h"

namespace hall {

class MarqueeText2 : public RichMarqueeBar {
  public:
    static constexpr float kBandHeight = 40;
    static constexpr float kSideGap = 20;
    // Beyond half the label's height, the distance from the middle at
    // which a text enters and leaves.
    static constexpr float kTravel = 30;
    static constexpr int kStaySteps = 150;

    static std::shared_ptr<MarqueeText2> create();
    void onCreate();

    // 1 rises from below the band (the default), 2 sinks from above it.
    void setMoveMode(int mode);
    int moveMode() const { return moveMode_; }

    const std::optional<std::string>& currentMsg() const { return curmsg; }
    const std::shared_ptr<core::RichTextEx>& label() const { return label_; }
    float middle() const { return middle_; }

  protected:
    void step() override;
    void onHidden() override;

  private:
    float direction() const { return moveMode_ == 2 ? -1.f : 1.f; }
    float edgeOffset() const;
    void placeAtStart();

    int moveMode_ = 1;
    int stay_ = kStaySteps;
    float middle_ = 0;
    std::optional<std::string> curmsg;
    std::shared_ptr<core::RichTextEx> label_;
};

}  // namespace hall
