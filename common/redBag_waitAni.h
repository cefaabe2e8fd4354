#pragma once
// The wait animation of a match-mode client: the waiting loop, the
// table-formed picture, and the start sign that pops up and flies out.
#include <functional>
#include <memory>
#include <string>

#include "core/CXUiViewBase.h"
#include "engine/ActionTimeline.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace common {

class redBag_waitAni : public core::CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "animation/dengdai.csb";
    core::ResourceBinding RESOURCE_BINDING{
        {"Panel_Wait", core::bindVar("Panel_Wait", Panel_Wait)},
        {"Image_Success", core::bindVar("Image_Success", Image_Success)}};

    static constexpr const char* kStartSign = "animation/game_start.png";
    static constexpr int kWaitEnd = 130;
    static constexpr int kSuccessEnd = 50;

    static std::shared_ptr<redBag_waitAni> create();
    void onCreate();

    // "Wait", "PeiZhuo_Success" or "MatchStart"; any other text hides both
    // pictures and leaves the rest as it is.
    void setShowMode(const std::string& mode);
    // Kept; nothing calls it.
    void setCallBack(std::function<void()> callback) { callback_ = std::move(callback); }

    const std::string& mode() const { return mode_; }

    std::shared_ptr<engine::Node> Panel_Wait;
    std::shared_ptr<engine::Node> Image_Success;
    std::shared_ptr<engine::Sprite> startSign;
    std::shared_ptr<engine::ActionTimeline> timeline;

  private:
    std::function<void()> callback_;
    std::string mode_;
};

}  // namespace common
