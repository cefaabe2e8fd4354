#include "hub/NoticePoll.h"

#include "core/HostCallbacks.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "hub/DataTrans.h"
#include "hub/HallController.h"
#include "hub/KelLogonView.h"
#include "hub/SceneStack.h"

namespace hub {

NoticePoll::~NoticePoll() = default;

void NoticePoll::open() {
    auto hall = scenes_.hall();
    if (!scenes_.logon() || !hall || timer_) return;
    timer_ = engine::Director::getInstance().getScheduler().scheduleForTarget(
        [this](float) { poll(); }, life_.get(), "timerReceiveResult", DataTrans::kPollInterval,
        engine::Scheduler::REPEAT_FOREVER, 0, false, life_);
    hall->timerReceiveResultCallBack = timer_;
}

void NoticePoll::close() {
    if (timer_) engine::Director::getInstance().getScheduler().unschedule(*timer_);
    timer_.reset();
    // Also a hall controller whose scene is on its way out keeps no entry.
    if (HallController* hall = scenes_.hallEvenLeaving()) hall->timerReceiveResultCallBack.reset();
}

void NoticePoll::poll() {
    engine::NodePtr logon = scenes_.logonNode();
    auto* view = logon ? dynamic_cast<KelLogonView*>(logon->getParent()) : nullptr;
    if (!view) return;
    const std::string notice = view->getReceiveMsg();
    core::HostCallbacks& callbacks = core::HostCallbacks::get();
    if (callbacks.has("onresult")) {
        callbacks.call("onresult", {notice});
    } else if (!notice.empty()) {
        engine::logLine("host notice dropped: no onresult handler");
    }
}

}  // namespace hub
