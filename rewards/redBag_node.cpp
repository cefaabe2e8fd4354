/*
 * Keeps a chest button, a countdown label and a round label in step with the values handed in. A
 * one-second scheduler job lowers the remaining time and redraws the countdown, while the
 * claimable flag decides whether a press sends a claim or shows a toast. Sending clears the flag,
 * so a further claim needs another enableRedBag call.
 */
#include "rewards/redBag_node.h"

#include <cstdio>

#include "core/UserInfo.h"
#include "engine/Director.h"
#include "hub/DataTrans.h"

namespace rewards {

std::shared_ptr<redBag_node> redBag_node::create() { return std::make_shared<redBag_node>(); }

redBag_node::redBag_node() {
    setName("redBag_node");
    chest = engine::ui::Button::create("commonModule/comm_btn_yellow.png");
    chest->setScale9Enabled(true);
    chest->setContentSize({90, 90});
    chest->setTitleText("红包");
    chest->setName("btn_redBag");
    // The click handler captures a raw this, so it checks this token first; once the node is
    // destroyed the token has expired and the press is dropped.
    std::weak_ptr<int> alive = life_;
    chest->addClickEventListener([this, alive](engine::ui::Widget*) {
        if (!alive.expired()) press();
    });
    addChild(chest);
    countDown = engine::Label::createWithSystemFont("", "", 22);
    countDown->setName("countDown");
    countDown->setPosition(0, -60);
    countDown->setVisible(false);
    addChild(countDown);
    progress = engine::Label::createWithSystemFont("", "", 22);
    progress->setName("roundProgress");
    progress->setPosition(0, 60);
    progress->setVisible(false);
    addChild(progress);
    enableRedBag(false, "");
}

redBag_node::~redBag_node() {
    engine::Director::getInstance().getScheduler().unscheduleAllForTarget(this);
}

void redBag_node::refreshCountDownTime(int secondsLeft, int shownFrom) {
    secondsLeft_ = secondsLeft;
    shownFrom_ = shownFrom;
    auto& scheduler = engine::Director::getInstance().getScheduler();
    // Without dropping the earlier job, a second call could leave two timers lowering the same
    // count.
    scheduler.unschedule(kCountdownKey, this);
    tick();
    // The check also keeps secondsLeft_ - 1 from going negative and wrapping when cast to
    // unsigned. The first run comes after a one-second delay, so 3 seconds ask for 2 repeats.
    if (secondsLeft_ > 0) {
        scheduler.scheduleForTarget(
            [this](float) {
                --secondsLeft_;
                tick();
            },
            this, kCountdownKey, 1.0, static_cast<unsigned>(secondsLeft_ - 1), 1.0, false, life_);
    }
}

void redBag_node::tick() {
    // With shownFrom_ at 60, 75 seconds left stays hidden, 60 shows 01:00 and 0 hides the label
    // again.
    const bool shown = secondsLeft_ > 0 && secondsLeft_ <= shownFrom_;
    countDown->setVisible(shown);
    if (!shown) return;
    const int minutes = secondsLeft_ / 60;
    const int seconds = secondsLeft_ % 60;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    countDown->setString(text);
}

void redBag_node::refreshRoundProgress(int current, int needed) {
    progress->setVisible(needed != 0);
    progress->setString(kRoundsPrefix + std::to_string(current) + "/" + std::to_string(needed));
}

void redBag_node::enableRedBag(bool claimable, const std::string& text) {
    claimable_ = claimable;
    chest->setBright(claimable);
    chest->setColor(claimable ? engine::Color3B{255, 255, 255} : engine::Color3B{140, 140, 140});
    // Empty text keeps the title the chest already has.
    if (!text.empty()) chest->setTitleText(text);
}

void redBag_node::robRedBagSuccess() { enableRedBag(false, ""); }

std::string redBag_node::hint() const { return kDefaultHint; }

void redBag_node::press() {
    auto& hub = hub::DataTrans::getInstance();
    if (!claimable_) {
        hub.onTipToast(hint());
        return;
    }
    const auto& detail = core::UserInfo::getInstance().getCurMatchDetail();
    // With no current match the press ends here and the chest stays claimable.
    if (!detail) return;
    // One claim per claimable state: the server's answer sets the next.
    enableRedBag(false, "");
    hub.onSend_TimeLimitedTaskInd(detail->app_id());
}

}  // namespace rewards
