#pragma once
// The hall's own sign-up dialog of a cycle match, the hall screen's child
// "MatchSignDetailView": one page with the sign-up state or a progress bar,
// the fee, the prizes as one text, and the sign-up and cancel buttons whose
// action the opener supplies. The hall controller keeps its signed count
// and start time current. Like the match list's dialog it counts down in
// the client's clock and zone and asks for the plan's start point every
// second while on screen; both timers end with it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/CXUiViewBase.h"
#include "engine/ui/Widget.h"
#include "hall/MatchSignDetailTarget.h"

namespace match {

class redBag_matchSignDetailView : public core::CXUiViewBase, public hall::MatchSignDetailTarget {
  public:
    const char* RESOURCE_FILENAME = "match/match_baoming.csb";
    core::ResourceBinding RESOURCE_BINDING{
        {"P_BlackCover", core::bindVar("P_BlackCover", P_BlackCover)},
        {"I_Bg", core::bindVar("I_Bg", I_Bg)}};

    static std::shared_ptr<redBag_matchSignDetailView> create();
    redBag_matchSignDetailView() { isNeedDoLayerOut = true; }
    void onCreate();
    void onEnter() override;
    void onExit() override;

    void setType(int type);
    void setCallBack(std::function<void(engine::ui::Widget& button)> action);
    void setPlanId(std::int64_t plan) { planId_ = plan; }
    std::int64_t getPlanId() const override { return planId_; }
    // The bar stays empty for a plan of no fixed count.
    void setSignedCnt(std::int64_t signedCount, std::int64_t fixedCount) override;
    void setLockingTimeSignedCnt(std::int64_t count);
    void setTitle(const std::string& text);
    void setMatchStartTime(std::optional<std::int64_t> start) override;
    void setMatchFee(const std::string& text);
    void setPrizeContent(const std::string& text);

    std::shared_ptr<engine::Node> P_BlackCover;
    std::shared_ptr<engine::Node> I_Bg;
    engine::NodePtr at(const std::string& path) const;

  private:
    void tick();
    void showLeft();

    std::int64_t planId_ = 0;
    int hours_ = 0, minutes_ = 0, seconds_ = 0;
    bool ticking_ = false;
    bool polling_ = false;
    std::function<void(engine::ui::Widget&)> action_;
};

}  // namespace match
