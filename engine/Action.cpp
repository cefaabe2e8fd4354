/*
 * Keeps an action's node and clock: starting resets the progress, stepping turns elapsed time into
 * the fraction given to update, and stopping clears target_.
 */
#include "engine/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

bool ActionInterval::isDone() const { return elapsed_ + TIME_EPSILON >= duration_; }

void ActionInterval::step(double dt) {
    elapsed_ += dt;
    double t = 1.0;
    // Zero durations and times within TIME_EPSILON of the end keep t at exactly 1.
    if (duration_ > 0 && elapsed_ + TIME_EPSILON < duration_)
        t = std::clamp(elapsed_ / duration_, 0.0, 1.0);
    update(t);
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(double) {
    done_ = true;
    update(1.0);
}

}  // namespace engine
