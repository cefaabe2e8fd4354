#pragma once
// The red-envelope chest of the time-limited task in a match: a chest that
// is greyed until the server says it may be claimed, a countdown shown for
// the last seconds of the task window, and the games played out of those
// needed. A press while claimable sends the claim to the current match's
// server; a press otherwise shows the hint of the match's configuration.
#include <memory>
#include <string>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"

namespace rewards {

class redBag_node : public engine::Node {
  public:
    static constexpr const char* kRoundsPrefix = "对局";
    static constexpr const char* kDefaultHint = "完成对局即可领取红包";
    static constexpr const char* kCountdownKey = "redBagCountDown";

    static std::shared_ptr<redBag_node> create();
    redBag_node();
    ~redBag_node() override;

    // Seconds left in the window; the countdown shows while they are at most
    // `shownFrom` and hides at 0.
    void refreshCountDownTime(int secondsLeft, int shownFrom);
    void refreshRoundProgress(int current, int needed);
    void enableRedBag(bool claimable, const std::string& text);
    void robRedBagSuccess();
    // What a press does.
    void press();

    bool claimable() const { return claimable_; }
    int secondsLeft() const { return secondsLeft_; }

    std::shared_ptr<engine::ui::Button> chest;
    std::shared_ptr<engine::Label> countDown;
    std::shared_ptr<engine::Label> progress;

  private:
    void tick();
    std::string hint() const;

    bool claimable_ = false;
    int secondsLeft_ = 0;
    int shownFrom_ = 0;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace rewards
