#pragma once
// The older task list with four tabs (daily, three-day, the festival
// sign-in of one week in August 2018, challenge) and a portrait variant.
// Nothing in the client opens it: an opener creates it itself with its jump
// callback, adds it as "redBag_renwu" to the screen whose replies reach that
// child, and calls show. It implements the same targets as the task centre,
// with the same fixes: its own listeners only, one claim until the answer or
// the time-out.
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

class redBag_renwutiao;

class redBag_renwu : public core::CXUiViewBase,
                     public core::redBag_UIglobal::TaskCentre,
                     public hall::TaskCentreTarget {
  public:
    static constexpr int kFestivalFirstDay = 20180810;
    static constexpr int kFestivalLastDay = 20180817;
    const char* RESOURCE_FILENAME = "redBag_renwu.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Image_bg", core::bindVar("Image_bg", Image_bg)}};

    redBag_renwu() { isNeedDoLayerOut = true; }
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

    // 2 in the portrait hall, 0 otherwise.
    static int appVersionType();
    // 1 daily, 2 three days, 3 festival, 4 challenge; 0 for another name.
    static int taskTagOf(const std::string& tabName);
    // Whether the festival tab shows on this local date (year*10000+month*100+day).
    static bool festivalOn(int localDate);
    const std::string& currentlayer() const { return currentlayer_; }
    std::shared_ptr<engine::ui::ScrollView> contentArea() const;
    std::vector<std::shared_ptr<redBag_renwutiao>> rows() const;

    std::shared_ptr<engine::Node> Image_bg;

  private:
    void selectTab(const std::shared_ptr<engine::ui::Widget>& tab);
    void requestList(int taskTag, int appv);

    core::redBag_UIglobal::TaskJumpCallback callfunc_;
    std::vector<std::shared_ptr<engine::ui::Widget>> tabs_;
    std::string currentlayer_ = "btn_meirirenwu";
    std::set<int> hiddenPages_;
    std::shared_ptr<core::Loading> loading_;
    hall::NodeEventListeners listeners_;
    bool claimPending_ = false;
};

}  // namespace rewards
