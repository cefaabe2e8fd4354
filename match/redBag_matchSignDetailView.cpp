/*
 * Shows one match plan's sign-up state and keeps it moving with two one-second timers. The setters
 * write straight into nodes looked up by path under I_Bg, so they need the layout to be bound
 * first. setMatchStartTime splits the remaining time into hours, minutes and seconds, which tick
 * then counts down without asking the clock again. The second timer requests an update for the
 * current plan id; new counts and start times come back in through the setters. onEnter starts the
 * timers and onExit stops them.
 */
#include "match/redBag_matchSignDetailView.h"

#include "core/GlobalFunView.h"
#include "core/customWidget.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "hub/DataTrans.h"
#include "hub/DataTransBuilders.h"
#include "match/common_mactchSignDetailView.h"

namespace match {
namespace {

// The keys under which the timers are scheduled; unscheduling has to use the same key.
constexpr const char* kTick = "hallSignDetailTick";
constexpr const char* kPoll = "hallSignDetailPoll";

// A node that is missing or is not a text is skipped silently, so a layout without one of the
// labels still works.
void setText(const engine::NodePtr& node, const std::string& text) {
    if (auto label = std::dynamic_pointer_cast<engine::ui::Text>(node)) label->setString(text);
}

void show(const engine::NodePtr& node, bool visible) {
    if (node) node->setVisible(visible);
}

}  // namespace

std::shared_ptr<redBag_matchSignDetailView> redBag_matchSignDetailView::create() {
    auto view = core::CXUiViewBase::create<redBag_matchSignDetailView>();
    view->setName(kName);
    return view;
}

// Paths are relative to I_Bg, with the child names separated by slashes.
engine::NodePtr redBag_matchSignDetailView::at(const std::string& path) const {
    return core::childAtPath(I_Bg, path);
}

void redBag_matchSignDetailView::onCreate() {
    // Clears the texts of the layout, so that its placeholders do not show before the setters have
    // run.
    for (const char* empty :
         {"I_SignStatus/L_SignStatus/T_ReverseTime", "I_SignStatus/L_Progress/LB_Progress/T_Num",
          "I_SignStatus/L_Progress/T_Title", "I_MatchFee/T_FeeContent", "I_Prize/T_PrizeContent"})
        setText(at(empty), "");
    if (auto bar = std::dynamic_pointer_cast<engine::ui::LoadingBar>(
            at("I_SignStatus/L_Progress/LB_Progress")))
        bar->setPercent(0);
    // B_Cancel closes the dialog only; withdrawing a sign-up belongs to B_CancelSign and the
    // opener's action.
    core::onCustomTouch(std::dynamic_pointer_cast<engine::ui::Widget>(at("B_Cancel")),
                        [this](engine::ui::Widget&) {
                            // Keeps the view alive until the handler ends, as removal may drop the
                            // last other reference.
                            std::shared_ptr<Node> hold = shared_from_this();
                            removeFromParent();
                        });
}

void redBag_matchSignDetailView::onEnter() {
    CXUiViewBase::onEnter();
    // The flags keep a second timer from being scheduled under a key that is already running.
    if (!ticking_) {
        ticking_ = true;
        schedule([this](float) { tick(); }, 1.0, kTick);
    }
    if (!polling_) {
        polling_ = true;
        schedule(
            [this](float) {
                // The plan id is read on each run, so a later setPlanId takes effect with the next
                // request.
                hub::DataTransBuilders(hub::DataTrans::getInstance())
                    .sendDisplayPlanUpdateReq(planId_);
            },
            1.0, kPoll);
    }
}

void redBag_matchSignDetailView::onExit() {
    if (ticking_) unschedule(kTick);
    if (polling_) unschedule(kPoll);
    // Cleared so that the next onEnter schedules both timers again.
    ticking_ = polling_ = false;
    CXUiViewBase::onExit();
}

// Type 0 shows the progress bar and any other type the sign-up status. Only type 2 also shows and
// enables B_CancelSign, so types 0 and 1 have no way to withdraw here.
void redBag_matchSignDetailView::setType(int type) {
    show(at("I_SignStatus/L_Progress"), type == 0);
    show(at("I_SignStatus/L_SignStatus"), type != 0);
    if (auto cancel = std::dynamic_pointer_cast<engine::ui::Widget>(at("B_CancelSign"))) {
        cancel->setVisible(type == 2);
        cancel->setEnabled(type == 2);
    }
}

// Both buttons run the same action, which tells them apart by the widget it receives. The handler
// reads action_ at the time of the touch, so a later call replaces the action and an empty one
// makes touches do nothing.
void redBag_matchSignDetailView::setCallBack(std::function<void(engine::ui::Widget&)> action) {
    action_ = std::move(action);
    for (const char* name : {"B_ConfirmSign", "B_CancelSign"})
        core::onCustomTouch(std::dynamic_pointer_cast<engine::ui::Widget>(at(name)),
                            [this](engine::ui::Widget& button) {
                                if (action_) action_(button);
                            });
}

void redBag_matchSignDetailView::setSignedCnt(std::int64_t signedCount, std::int64_t fixedCount) {
    setText(at("I_SignStatus/L_Progress/LB_Progress/T_Num"),
            std::to_string(signedCount) + "/" + std::to_string(fixedCount));
    // For 30 of 120 this gives 25. The test avoids a division by zero when the plan has no fixed
    // count.
    const float percent =
        fixedCount > 0 ? static_cast<float>(signedCount) * 100.0f / static_cast<float>(fixedCount)
                       : 0;
    if (auto bar = std::dynamic_pointer_cast<engine::ui::LoadingBar>(
            at("I_SignStatus/L_Progress/LB_Progress")))
        bar->setPercent(percent);
}

void redBag_matchSignDetailView::setLockingTimeSignedCnt(std::int64_t count) {
    setText(at("I_SignStatus/L_SignStatus/T_SignedCnt"), std::to_string(count));
}

void redBag_matchSignDetailView::setTitle(const std::string& text) {
    setText(at("I_SignStatus/L_Progress/T_Title"), text);
}

void redBag_matchSignDetailView::setMatchFee(const std::string& text) {
    setText(at("I_MatchFee/T_FeeContent"), text);
}

void redBag_matchSignDetailView::setPrizeContent(const std::string& text) {
    setText(at("I_Prize/T_PrizeContent"), text);
}

void redBag_matchSignDetailView::setMatchStartTime(std::optional<std::int64_t> start) {
    // Without a start time the labels keep what they last showed.
    if (!start) return;
    const std::string digits = std::to_string(*start);
    // The number is read by digit position: month at 4, day at 6, hour at 8 and minute at 10, two
    // digits each. Twelve digits are therefore the least that fill the label, and substr would
    // throw if its start lay beyond the end of a shorter text.
    if (digits.size() >= 12)
        setText(at("I_SignStatus/L_SignStatus/T_StartTime"),
                digits.substr(4, 2) + "月" + digits.substr(6, 2) + "日 " + digits.substr(8, 2) +
                    ":" + digits.substr(10, 2));
    const auto left = common_mactchSignDetailView::secondsUntil(*start);
    const auto field = at("I_SignStatus/L_SignStatus/T_ReverseTime");
    const auto label = at("I_SignStatus/L_SignStatus/T_FixText3");
    // The countdown and its caption are shown or hidden together; they are hidden when no
    // remaining time could be worked out.
    show(field, left.has_value());
    show(label, left.has_value());
    if (!left) return;
    if (*left < 0) return setText(field, common_mactchSignDetailView::kStartsSoon);
    // With 3725 seconds left this gives 1 hour, (3725 - 3600) / 60 = 2 minutes and 3725 % 60 = 5
    // seconds.
    hours_ = static_cast<int>(*left / 3600);
    minutes_ = static_cast<int>((*left - hours_ * 3600LL) / 60);
    seconds_ = static_cast<int>(*left % 60);
    showLeft();
}

void redBag_matchSignDetailView::showLeft() {
    setText(at("I_SignStatus/L_SignStatus/T_ReverseTime"), std::to_string(hours_) + "时" +
                                                               std::to_string(minutes_) + "分" +
                                                               std::to_string(seconds_) + "秒");
}

// Takes one second off and borrows from the next larger unit: 1:00:00 becomes 0:59:59.
void redBag_matchSignDetailView::tick() {
    if (--seconds_ < 0) {
        seconds_ = 59;
        if (--minutes_ < 0) {
            minutes_ = 59;
            --hours_;
        }
    }
    // Only a borrow at 0:00:00 makes the hours negative, which marks the end. The counters return
    // to zero and ticking_ is cleared, so onExit does not unschedule this timer a second time.
    if (hours_ < 0) {
        setText(at("I_SignStatus/L_SignStatus/T_ReverseTime"),
                common_mactchSignDetailView::kStartsSoon);
        unschedule(kTick);
        ticking_ = false;
        hours_ = minutes_ = seconds_ = 0;
        return;
    }
    showLeft();
}

}  // namespace match
