#pragma once
// The task centre: the server's task list of the selected tab, one
// mjhall_renwutiao per task. It lives as the child "redBag_renwu" of the
// screen that opened it (the hall, a rooms screen or a game client), which
// hands it the server's replies, and it passes every "TASK_JUMP_TO_MATCH"
// its rows raise to that screen's jump callback.
//
// Only this dialog's own listeners go when it leaves the stage: another
// task screen's listener of the same event stays. The list is asked for
// once per opening. A claim is sent once and locks further claims until the
// server answers it ("DrawTaskSystemGift", also for a refusal the opener
// shows itself) or the loading overlay's time-out passes.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/CXUiViewBase.h"
#include "core/Loading.h"
#include "core/redBag_UIglobal.h"
#include "hall/NodeEventListeners.h"
#include "hall/TaskCentreTarget.h"

namespace engine::ui {
class ScrollView;
}

namespace rewards {

class mjhall_renwutiao;

class mjhall_renwu : public core::CXUiViewBase,
                     public core::redBag_UIglobal::TaskCentre,
                     public hall::TaskCentreTarget {
  public:
    static constexpr int kAppVersionType = 2;
    static constexpr float kCellWidth = 630;
    static constexpr float kCellHeight = 110;
    static constexpr int kAwardZOrder = 666;
    static constexpr const char* kReliefName = "救济金领取成功";
    const char* RESOURCE_FILENAME = "hall_new/plaza/hall_new_renwu.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Panel_Mask", core::bindVar("Panel_Mask", Panel_Mask)},
                                           {"Image_bg", core::bindVar("Image_bg", Image_bg)}};

    mjhall_renwu() { isNeedDoLayerOut = true; }
    void onCreate(core::redBag_UIglobal::TaskJumpCallback callback);
    void onEnter() override;
    void onExit() override;

    void show(int taskTag, int clientOs, int appVersionType) override;
    void areaBtnCallBack(const std::shared_ptr<engine::ui::Widget>& tab);
    void taskSystemListRsp(const std::vector<bs::clientex::TaskSystemItem>& tasks,
                           std::optional<int64_t> pageId, bool inGame) override;
    void drawTaskSystemGiftRsp(const bs::clientex::DrawTaskSystemGiftRsp& reply) override;
    void claim(int64_t taskId);
    void close();

    // The tab's task tag: 1 daily, 4 challenge; 0 for another name.
    static int taskTagOf(const std::string& tabName);
    const std::string& currentlayer() const { return currentlayer_; }
    bool claimPending() const { return claimPending_; }
    const std::shared_ptr<core::Loading>& loading() const { return loading_; }
    std::shared_ptr<engine::ui::ScrollView> contentArea() const;
    // The rows in list order.
    std::vector<std::shared_ptr<mjhall_renwutiao>> rows() const;

    std::shared_ptr<engine::Node> Panel_Mask;
    std::shared_ptr<engine::Node> Image_bg;

  private:
    void selectTab(const std::shared_ptr<engine::ui::Widget>& tab);
    void requestList(int taskTag);

    core::redBag_UIglobal::TaskJumpCallback callfunc_;
    std::vector<core::TabEntry> tabs_;
    std::string currentlayer_ = "btn_meirirenwu";
    std::set<int> hiddenPages_;
    std::shared_ptr<core::Loading> loading_;
    hall::NodeEventListeners listeners_;
    bool claimPending_ = false;
};

}  // namespace rewards
