#pragma once
// The amount a red-envelope chest won, in yuan (the count is in
// hundredths), over the layout's animation. A big amount keeps its lights
// turning until the owner removes it; any other removes itself at the end.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/CXUiViewBase.h"

namespace engine {
class ActionTimeline;
}

namespace common {

class redBag_firstAni : public core::CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "animation/hall_hongbaoeffect.csb";
    core::ResourceBinding RESOURCE_BINDING{
        {"AtlasLabel_Value", core::bindVar("AtlasLabel_Value", AtlasLabel_Value)},
        {"light1", core::bindVar("light1", light1)},
        {"light2", core::bindVar("light2", light2)}};
    static constexpr int kLightLoopFrame = 35;

    void onCreate();
    void setRedBagValue(int64_t count, int big);
    void setCallBack(std::function<void()> function) { callback_ = std::move(function); }
    // "1.5" for 150, "12.34" for 1234, "0.5" for 50.
    static std::string yuan(int64_t hundredths);

    std::shared_ptr<engine::Node> AtlasLabel_Value;
    std::shared_ptr<engine::Node> light1;
    std::shared_ptr<engine::Node> light2;

  private:
    std::shared_ptr<engine::ActionTimeline> own_, first_, second_;
    std::function<void()> callback_;
};

}  // namespace common
