#pragma once
// The sign-up detail dialog of a cycle match, the match list's child
// "MatchSignDetailView": the plan in three tabs (overview, rules, prizes),
// the time left to the start, and the sign-up or cancel button whose action
// the opener supplies; it sends no sign-up itself. While it is on screen it
// counts down every second and asks every second for the plan's start
// point; both timers belong to the dialog and end with it.
//
// The time left is the start (a local date and time of the client's zone)
// less now, both as instants of the injectable clock, so a daylight-saving
// change between now and the start counts as the hour it really is.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CXUiViewBase.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"
#include "hallclient.pb.h"

namespace match {

class common_mactchSignDetailView : public core::CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "commonModule/comm_new_room_match_tanchuang.csb";
    core::ResourceBinding RESOURCE_BINDING{
        {"dikuang", core::bindVar("dikuang", dikuang)},
        {"Panel_5", core::bindVar("Panel_5", Panel_5)},
        {"dikuang_rule", core::bindVar("dikuang_rule", dikuang_rule)}};

    static constexpr const char* kName = "MatchSignDetailView";
    static constexpr const char* kStartsSoon = "即将开始";
    static constexpr float kPrizeRowHeight = 40;

    static std::shared_ptr<common_mactchSignDetailView> create();
    common_mactchSignDetailView() { isNeedDoLayerOut = true; }
    void onCreate();
    void onEnter() override;
    void onExit() override;

    void setType(int type);
    void setCallBack(std::function<void(engine::ui::Widget& button)> action);
    void setPlanId(std::int64_t plan) { planId_ = plan; }
    std::int64_t getPlanId() const { return planId_; }
    void setTitle(const std::string& text);
    void setMatchFee(const std::string& text);
    void setMatchStartTime(std::optional<std::int64_t> start);
    // Replaces the prize rows with these (a reused dialog never doubles them).
    void setPrizeContent(const std::vector<bs::hallclient::PlanPrize>& prizes);
    void setPlayerCnt();

    // The seconds from now to a start time (YYYYMMDDHHMM digits, further
    // digits ignored) in the clock's zone: nothing when it does not read as
    // a date from 1970 on, -1 when it has passed.
    static std::optional<std::int64_t> secondsUntil(std::int64_t start);
    // The text of a prize row's rank.
    static std::string rankText(int first, int last);

    std::shared_ptr<engine::Node> dikuang;
    std::shared_ptr<engine::Node> Panel_5;
    std::shared_ptr<engine::Node> dikuang_rule;
    std::shared_ptr<engine::ui::ListView> prizeTable() const { return prizeTable_; }
    const std::vector<bs::hallclient::PlanPrize>& prizeRows() const { return prizes_; }

  private:
    void wireTabs();
    void selectTab(const std::string& button);
    void tick();
    void poll();
    void showLeft();
    engine::NodePtr at(const std::string& path) const;

    std::int64_t planId_ = 0;
    int hours_ = 0, minutes_ = 0, seconds_ = 0;
    bool ticking_ = false;
    bool polling_ = false;
    std::vector<bs::hallclient::PlanPrize> prizes_;
    std::shared_ptr<engine::ui::ListView> prizeTable_;
    std::function<void(engine::ui::Widget&)> action_;
};

}  // namespace match
