#pragma once
// One row of the older task list: as the task centre's row without the
// always-open game kind, without analytics, with the reward count and the
// task's difficulty, and a portrait variant that shows the description and a
// larger picture.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "clientex.pb.h"
#include "core/CXUiViewBase.h"
#include "rewards/TaskRowInfo.h"

namespace rewards {

class redBag_renwutiao : public core::CXUiViewBase {
  public:
    static constexpr float kTitleWidth = 277;
    static constexpr float kTitleHeight = 29;
    const char* RESOURCE_FILENAME = "redBag_renwutiao.csb";
    core::ResourceBinding RESOURCE_BINDING{
        {"renwudikuang", core::bindVar("renwudikuang", renwudikuang)}};

    redBag_renwutiao() { isNeedDoLayerOut = true; }
    void onCreate();

    void setCellInfo(const bs::clientex::TaskSystemItem& task, std::optional<int64_t> pageId,
                     bool inGame);
    void onBtnClick(const std::string& buttonName);
    void setClaimHandler(std::function<void(int64_t taskId)> handler) {
        claimHandler_ = std::move(handler);
    }
    const std::optional<TaskRowInfo>& info() const { return info_; }

    // The global IsPortraitHall read as a number is 1.
    static bool portraitHall();

    std::shared_ptr<engine::Node> renwudikuang;

  private:
    void showState();
    void showReward();
    void showDifficulty(int hardLevel);

    bs::clientex::TaskSystemItem task_;
    std::optional<TaskRowInfo> info_;
    std::function<void(int64_t)> claimHandler_;
};

}  // namespace rewards
