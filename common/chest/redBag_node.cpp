/*
 * Keeps the table's chest in step with the server: onTimeLimitedTaskInd passes an indication on to
 * the countdown, the round progress and the chest state, and a tap sends the claim back.
 * enableRedBag is the meeting point, since a server answer, a success and the claim time-out go
 * through it and it ends the pending claim. Both timers sit in the director's scheduler under this
 * node and their own key; onExit removes them, and their callbacks check life_ before touching the
 * node.
 */
#include "common/chest/redBag_node.h"

#include <algorithm>

#include "common/RewardsUi.h"
#include "core/Clock.h"
#include "core/GlobalFunFormat.h"
#include "core/UserInfo.h"
#include "core/Value.h"
#include "core/customWidget.h"
#include "core/protoTrans.h"
#include "engine/ActionInterval.h"
#include "engine/ActionTimeline.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "hub/DataTrans.h"

namespace common {
namespace {

constexpr const char* kCountDownKey = "redBag_node.countDown";
constexpr const char* kClaimKey = "redBag_node.claimTimeout";
constexpr engine::Color3B kFull{255, 255, 255};

engine::Scheduler& scheduler() { return engine::Director::getInstance().getScheduler(); }

// Empty when the setting is absent or is not a number, so a comparison such as the one in onCreate
// is then simply false.
std::optional<double> configNumber(int item) {
    const auto value = core::UserInfo::getInstance().getMatchConfigById(item);
    return value ? core::Value(*value).toNumber() : std::nullopt;
}

}  // namespace

engine::NodePtr redBag_node::child(const char* path) const {
    return RewardsUi::find(getResourceNode(), path);
}

void redBag_node::onCreate() {
    bIsSpringFuzi = configNumber(10038) == 1.0;
    const char* layout = bIsSpringFuzi ? kSpringLayout : kLayout;
    createResoueceNode(layout);
    timeline_ = engine::LayoutLoader::createTimeline(layout);
    getResourceNode()->runAction(timeline_);
    timeline_->gotoFrameAndPause(0);
    for (const char* hidden : {"text_count", "text_can_get", "redBag_light", "time_bg", "round_bg"})
        RewardsUi::setVisible(getResourceNode(), hidden, false);
    dimChest(false);
    if (auto bubble = child("text_bg")) bubble->runAction(engine::FadeOut::create(3));
    auto* self = this;
    if (auto button = RewardsUi::widget(getResourceNode(), "btn_redBag"))
        core::onCustomTouch(*button, [self](engine::ui::Widget&) { self->onTap(); });
}

void redBag_node::onEnter() {
    CXUiViewBase::onEnter();
    // A tip already set through setTip, before entry or on an earlier visit, is kept, and mode
    // then stays as it is too.
    if (isTip) return;
    if (const auto kind = configNumber(10010)) {
        // Only the last two digits count: 302 gives mode 2, 303 gives mode 1.
        if (static_cast<long long>(*kind) % 100 == 2) {
            mode = 2;
            RewardsUi::setText(child("text_bg/text_tip"), kTipEveryGame);
        } else {
            mode = 1;
            RewardsUi::setText(child("text_bg/text_tip"), kTipThreeGames);
        }
    }
    if (const auto tip = core::UserInfo::getInstance().getMatchConfigById(10025)) setTip(*tip);
}

void redBag_node::onExit() {
    stopCountDown();
    scheduler().unschedule(kClaimKey, this);
    pending_ = false;
    CXUiViewBase::onExit();
}

void redBag_node::setTip(const std::string& text) {
    RewardsUi::setText(child("text_bg/text_tip"), text);
    isTip = true;
}

void redBag_node::stopCountDown() { scheduler().unschedule(kCountDownKey, this); }

bool redBag_node::isCountingDown() const { return scheduler().isScheduled(kCountDownKey, this); }

// The clock counts from the start but appears only in the last stretch: with 300 seconds left and
// a threshold of 60 it stays hidden until clockTime reaches 60.
void redBag_node::showClock() {
    RewardsUi::setText(child("time_bg/text_time"), core::timeStrFormat(clockTime));
    RewardsUi::setVisible(getResourceNode(), "time_bg", clockTime > 0 && clockTime <= threshold_);
}

void redBag_node::refreshCountDownTime(std::optional<int64_t> seconds,
                                       std::optional<int64_t> threshold) {
    if (!seconds || *seconds <= 0 || threshold.value_or(0) == 0) {
        RewardsUi::setVisible(getResourceNode(), "time_bg", false);
        stopCountDown();
        return;
    }
    stopCountDown();
    clockTime = *seconds;
    threshold_ = *threshold;
    // Without this the first tick would subtract the time since the previous countdown's last
    // tick.
    lastTime.reset();
    showClock();
    std::weak_ptr<int> alive = life_;
    auto* self = this;
    scheduler().scheduleForTarget(
        [self, alive](float) {
            if (!alive.expired()) self->tick();
        },
        this, kCountDownKey, 1.0, engine::Scheduler::REPEAT_FOREVER, 0, false, life_);
}

void redBag_node::tick() {
    // Ticks stop while the app is in the background; the wall clock tells
    // how much time passed since the previous one.
    const long long now = core::Clock::current().nowSeconds();
    // The first tick counts one second; after 45 seconds in the background a clock of 120 goes to
    // 75. The minimum of 1 keeps the countdown moving when the wall clock is set back or two ticks
    // fall in one second.
    const long long passed = lastTime ? std::max(now - *lastTime, 1LL) : 1;
    lastTime = now;
    clockTime = std::max<int64_t>(clockTime - passed, 0);
    showClock();
    if (clockTime == 0) {
        RewardsUi::setVisible(getResourceNode(), "time_bg", false);
        stopCountDown();
    }
}

void redBag_node::refreshRoundProgress(std::optional<int64_t> played,
                                       std::optional<int64_t> needed) {
    total_round = needed.value_or(0);
    if (total_round == 0) {
        RewardsUi::setVisible(getResourceNode(), "round_bg", false);
        return;
    }
    RewardsUi::setText(child("round_bg/text_round"), "对局" + std::to_string(played.value_or(0)) +
                                                         "/" + std::to_string(total_round));
    RewardsUi::setVisible(getResourceNode(), "round_bg", true);
    if (mode == 2) setTip("每打" + std::to_string(total_round) + "局游戏即可领取宝箱哦");
}

void redBag_node::dimChest(bool lit) {
    if (auto button = child("btn_redBag")) button->setColor(lit ? kFull : kGrey);
}

// Puts the chest in one of its two states and ends a waiting claim, time-out included. count is
// remembered in lastCount_ so that the time-out in onTap can restore the same label. The spring
// layout skips the count label.
void redBag_node::enableRedBag(bool claimable, const std::string& count) {
    bCanGet = claimable;
    pending_ = false;
    scheduler().unschedule(kClaimKey, this);
    lastCount_ = count;
    RewardsUi::setVisible(getResourceNode(), "text_can_get", claimable);
    if (!claimable) RewardsUi::setVisible(getResourceNode(), "round_bg", total_round > 0);
    if (!bIsSpringFuzi) {
        if (auto label = child("text_count")) {
            label->stopAllActions();
            label->setOpacity(255);
            label->setPosition(-8, -11);
            label->setVisible(claimable);
            RewardsUi::setText(label, count);
        }
    }
    if (claimable) {
        timeline_->gotoFrameAndPlay(0, true);
    } else {
        timeline_->gotoFrameAndPause(0);
    }
    dimChest(claimable);
}

void redBag_node::robRedBagSuccess() {
    enableRedBag(false, lastCount_);
    RewardsUi::setVisible(getResourceNode(), "text_can_get", false);
}

void redBag_node::flashTip() {
    auto bubble = child("text_bg");
    if (!bubble) return;
    // An earlier flash or the fade started in onCreate would otherwise go on changing the opacity
    // alongside this sequence.
    bubble->stopAllActions();
    bubble->runAction(engine::Sequence::create(
        engine::FadeIn::create(0.2), engine::DelayTime::create(1), engine::FadeOut::create(0.3)));
}

void redBag_node::onTap() {
    if (!bCanGet) return flashTip();
    core::UserInfo& user = core::UserInfo::getInstance();
    const auto& detail = user.getCurMatchDetail();
    if (!detail) return;
    const auto title = core::protoTrans::tryHallclient_TitleMatchItem(detail->detail_titlematch());
    if (!title) return;
    // Cleared before the send so that a second tap only flashes the tip. The returns above leave
    // it set, so the player can tap again once the match detail is there.
    bCanGet = false;
    pending_ = true;
    hub::DataTrans::getInstance().onSend_TimeLimitedTaskInd(static_cast<int>(title->app_id()));
    std::weak_ptr<int> alive = life_;
    auto* self = this;
    // Interval 0 and repeat 0 with a delay of kClaimTimeout make this fire once, 10 seconds after
    // the tap.
    scheduler().scheduleForTarget(
        [self, alive](float) {
            if (alive.expired() || !self->pending_) return;
            self->enableRedBag(true, self->lastCount_);
        },
        this, kClaimKey, 0, 0, kClaimTimeout, false, life_);
}

void redBag_node::onTimeLimitedTaskInd(const bs::matchclient::TimeLimitedTaskInd& ind,
                                       bool withProgress) {
    refreshCountDownTime(ind.task_left_seconds(), ind.from_second());
    // The progress goes first because enableRedBag reads total_round to decide whether round_bg is
    // shown.
    if (withProgress) refreshRoundProgress(ind.current_round_count(), ind.need_round_count());
    switch (ind.ind_code()) {
        case 0:
            enableRedBag(false, "");
            break;
        case 1:
            enableRedBag(true, "");
            break;
        case 3:
            robRedBagSuccess();
            break;
        case 4:
            RewardsUi::tip(ind.result_info());
            enableRedBag(false, "");
            break;
        // Other codes leave the chest and a waiting claim as they are; only the countdown and the
        // progress have been updated.
        default:
            break;
    }
}

}  // namespace common
