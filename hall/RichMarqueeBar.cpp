#include "hall/RichMarqueeBar.h"

#include "engine/Director.h"
#include "engine/ErrorBoundary.h"
#include "engine/Scheduler.h"

namespace hall {
namespace {

constexpr const char* kTimerKey = "RichMarqueeBar.step";

engine::Scheduler& scheduler() { return engine::Director::getInstance().getScheduler(); }

}  // namespace

RichMarqueeBar::~RichMarqueeBar() { scheduler().unscheduleAllForTarget(this); }

void RichMarqueeBar::AddRollMsg(const std::string& text) {
    rollmsg.push_back(text);
    show();
}

bool RichMarqueeBar::isStepping() const { return scheduler().isScheduled(kTimerKey, this); }

void RichMarqueeBar::show() {
    if (isVisible()) return;
    setVisible(true);
    std::weak_ptr<engine::Node> weak = weak_from_this();
    // On the global scheduler, so the bar keeps running under a covering
    // scene; the guard drops the timer once the bar is gone.
    scheduler().scheduleForTarget(
        [weak](float) {
            auto self = std::static_pointer_cast<RichMarqueeBar>(weak.lock());
            if (!self) return;
            engine::guarded("RichMarqueeBar.step", [&] { self->step(); });
        },
        this, kTimerKey, kStepSeconds, engine::Scheduler::REPEAT_FOREVER, 0, false, weak);
}

void RichMarqueeBar::hide() {
    if (!isVisible()) return;
    setVisible(false);
    scheduler().unschedule(kTimerKey, this);
    onHidden();
}

}  // namespace hall
