#pragma once
// The desktop placeholder: a fixed panel the Windows build shows where the
// phone builds open a feature the desktop does not offer. A new one is
// visible at once; show() pops it in again, hide() pops it out and makes it
// invisible, and it never removes itself.
//
// showOn() is the way a screen opens one: it reuses the placeholder it added
// before under that child name, so repeated taps leave one placeholder.
#include <memory>
#include <string>

#include "core/CXUiViewBase.h"
#include "hall/RewardsTargets.h"

namespace rewards {

class mjhall_activity_pc : public core::CXUiViewBase, public hall::ActivityPcTarget {
  public:
    const char* RESOURCE_FILENAME = "hall_new/plaza/hall_new_active_PC.csb";
    core::ResourceBinding RESOURCE_BINDING{{"PanelMask", core::bindVar("PanelMask", PanelMask)},
                                           {"ImgBg", core::bindVar("ImgBg", ImgBg)}};

    mjhall_activity_pc() { isNeedDoLayerOut = true; }
    void onCreate();

    void show() override;
    void hide() override;

    // The parent's placeholder of that name, shown; made and added when
    // the parent has none (or the child of that name is something else).
    static std::shared_ptr<mjhall_activity_pc> showOn(const engine::NodePtr& parent,
                                                      const std::string& childName);

    std::shared_ptr<engine::Node> PanelMask;
    std::shared_ptr<engine::Node> ImgBg;
};

}  // namespace rewards
