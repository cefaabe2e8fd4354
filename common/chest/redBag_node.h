#pragma once
// The in-game red-envelope chest at the right edge of a table whose plan
// runs the timed red-envelope task: a countdown, the game progress, a tip
// bubble and a chest that lights up when it can be claimed. Its owner (the
// game client) routes every TimeLimitedTaskInd of the server to it.
//
// A tap on a lit chest sends the claim once; the chest stays unclaimable
// until the server answers. When no answer comes before the loading
// time-out the chest is lit again, so a lost reply does not take the claim
// away (a second claim of a chest already opened is refused by the server).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/CXUiViewBase.h"
#include "engine/ActionTimeline.h"
#include "matchclient.pb.h"

namespace common {

class redBag_node : public core::CXUiViewBase {
  public:
    static constexpr const char* kLayout = "animation/redBag_node.csb";
    static constexpr const char* kSpringLayout = "animation/redBag_node_spring.csb";
    static constexpr const char* kTipEveryGame = "每打一局游戏都可领取宝箱哦～";
    static constexpr const char* kTipThreeGames = "在5分钟内完成3局游戏即可领取宝箱";
    static constexpr double kClaimTimeout = 10;
    static constexpr engine::Color3B kGrey{110, 110, 110};

    void onCreate();
    void onEnter() override;
    void onExit() override;

    void refreshCountDownTime(std::optional<int64_t> seconds, std::optional<int64_t> threshold);
    void refreshRoundProgress(std::optional<int64_t> played, std::optional<int64_t> needed);
    void enableRedBag(bool claimable, const std::string& count);
    void robRedBagSuccess();
    void setTip(const std::string& text);
    void setMode(int value) { mode = value; }
    void setCallBack(std::function<void()> function) { callback_ = std::move(function); }
    void onTap();

    // The owner's part: the chest's calls for one indication of the server
    // (countdown, lighting, success, refusal). The amount animation and the
    // owner's own views stay with the owner.
    void onTimeLimitedTaskInd(const bs::matchclient::TimeLimitedTaskInd& ind,
                              bool withProgress = false);

    bool isCountingDown() const;
    bool claimPending() const { return pending_; }

    bool bCanGet = false;
    int mode = 0;
    bool bIsSpringFuzi = false;
    int64_t clockTime = 0;
    std::optional<long long> lastTime;
    int64_t total_round = 0;
    bool isTip = false;
    int64_t threshold_ = 0;

  private:
    engine::NodePtr child(const char* path) const;
    void stopCountDown();
    void tick();
    void showClock();
    void dimChest(bool lit);
    void flashTip();

    std::shared_ptr<engine::ActionTimeline> timeline_;
    std::function<void()> callback_;
    std::string lastCount_;
    bool pending_ = false;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace common
