#pragma once
// One row of the task centre: the task's title, description, progress and
// reward, and one of four controls by its state (coming soon, go do, claim,
// claimed). The go-do button raises "TASK_JUMP_TO_MATCH" with the task's
// plan or game; the claim button asks the dialog to claim the task (the
// dialog sends the claim once until the answer or the time-out).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "clientex.pb.h"
#include "core/CXUiViewBase.h"
#include "rewards/TaskRowInfo.h"

namespace rewards {

class mjhall_renwutiao : public core::CXUiViewBase {
  public:
    static constexpr const char* kJumpEvent = "TASK_JUMP_TO_MATCH";
    static constexpr float kTitleFontSize = 24;
    const char* RESOURCE_FILENAME = "hall_new/plaza/hall_new_renwutiao.csb";
    core::ResourceBinding RESOURCE_BINDING{
        {"renwudikuang", core::bindVar("renwudikuang", renwudikuang)}};

    mjhall_renwutiao() { isNeedDoLayerOut = true; }
    void onCreate();

    void setCellInfo(const bs::clientex::TaskSystemItem& task, std::optional<int64_t> pageId,
                     bool inGame);
    // "btn_lingqu" claims, "btn_quwancheng" raises the jump.
    void onBtnClick(const std::string& buttonName);
    // Run with the task id on a claim press; unset, the row sends the claim itself.
    void setClaimHandler(std::function<void(int64_t taskId)> handler) {
        claimHandler_ = std::move(handler);
    }
    const std::optional<TaskRowInfo>& info() const { return info_; }

    // Raises the jump event of a go-do button: its user data is the payload
    // (a nlohmann::json object), or empty when the task names no target.
    static void raiseJump(const std::optional<nlohmann::json>& payload);

    std::shared_ptr<engine::Node> renwudikuang;

  private:
    void showState();
    void showReward();
    void showPicture(const std::string& icon);

    bs::clientex::TaskSystemItem task_;
    std::optional<TaskRowInfo> info_;
    std::function<void(int64_t)> claimHandler_;
};

}  // namespace rewards
