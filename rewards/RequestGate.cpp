/*
 * Keeps each gate as a one-shot timer with an empty callback: while it is scheduled the gate is
 * closed, and firing or unscheduling opens it.
 */
#include "rewards/RequestGate.h"

namespace rewards {
namespace {

// The prefix keeps gates apart from the node's other timers.
std::string timerKey(const std::string& key) { return "requestGate." + key; }

}  // namespace

bool RequestGate::pass(engine::Node& owner, const std::string& key, double timeout) {
    if (waiting(owner, key)) return false;
    owner.scheduleOnce([](float) {}, timeout, timerKey(key));
    return true;
}

void RequestGate::release(engine::Node& owner, const std::string& key) {
    owner.unschedule(timerKey(key));
}

bool RequestGate::waiting(const engine::Node& owner, const std::string& key) {
    return owner.isScheduled(timerKey(key));
}

}  // namespace rewards
