#pragma once
// One level of the online-time gift: its ordinal, the online minutes it
// needs, its reward and badge, and the button that follows the level's
// state. Its claim button hands the level to the list, which sends the
// claim; the cell turns to claimed only when the list hears of a success.
#include <functional>
#include <memory>

#include "clientex.pb.h"
#include "core/CXUiViewBase.h"

namespace rewards {

class mjhall_onlineGiftCell : public core::CXUiViewBase {
  public:
    static constexpr float kClipWidth = 154;
    static constexpr float kClipHeight = 28;
    const char* RESOURCE_FILENAME = "hall_new/plaza/hall_new_zaixianjiangli.csb";
    core::ResourceBinding RESOURCE_BINDING{{"dikuang", core::bindVar("dikuang", dikuang)}};

    mjhall_onlineGiftCell() { isNeedDoLayerOut = true; }
    // The function gets the cell's level when its claim button is pressed.
    void onCreate(std::function<void(int level)> onClaim);

    void setCellInfo(const bs::clientex::OnlineTaskItem& level, int currentLevel);
    void showClaimed();
    int level() const { return level_; }
    // "在线", the minutes in their shortest form and "分钟".
    static std::string durationText(int seconds);

    std::shared_ptr<engine::Node> dikuang;

  private:
    void showButton(int drawState);
    void showRewardImage(int fundId, long long count);

    std::function<void(int)> onClaim_;
    int level_ = 0;
};

}  // namespace rewards
