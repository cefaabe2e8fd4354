/*
 * Wraps an interval action so that its progress follows a curve instead of running evenly. Callers
 * use the create method of a named struct, which returns an ActionEase holding that curve. The
 * wrapper is itself an interval action, so it can go into a sequence or be eased again.
 */
#pragma once
// Easing wrappers: they run an interval action with its time bent by an easing
// curve. Every curve maps 0 to 0 and 1 to 1, so end values stay exact.
#include <functional>
#include <memory>

#include "engine/Action.h"

namespace engine {

// The duration is copied from the inner action at construction; the total time stays the same and
// only the pace changes.
class ActionEase : public ActionInterval {
  public:
    using Curve = std::function<double(double)>;
    ActionEase(const ActionIntervalPtr& inner, Curve curve);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    // Stops the inner action too, so one that restores state when stopped, such as Blink, still
    // does so.
    void stop() override;
    const ActionIntervalPtr& getInnerAction() const { return inner_; }

  private:
    ActionIntervalPtr inner_;
    // Called only for t strictly between 0 and 1; results below 0 or above 1 are passed on
    // unchanged.
    Curve curve_;
};
using ActionEasePtr = std::shared_ptr<ActionEase>;

// The curves themselves, t in 0..1.
namespace ease {
// rate is an exponent: 1 is linear and a larger one starts more slowly; at rate 2, t 0.5 gives
// 0.25.
double in(double t, double rate);
// The inverse of in for the same rate.
double out(double t, double rate);
double inOut(double t, double rate);
double sineIn(double t);
double sineOut(double t);
double sineInOut(double t);
double exponentialIn(double t);
double exponentialOut(double t);
double exponentialInOut(double t);
double backIn(double t);
double backOut(double t);
double backInOut(double t);
// period is the length of one swing as a share of the whole run, so a smaller one swings more
// often.
double elasticIn(double t, double period);
double elasticOut(double t, double period);
double elasticInOut(double t, double period);
double bounceIn(double t);
double bounceOut(double t);
double bounceInOut(double t);
}  // namespace ease

struct EaseIn {
    static ActionEasePtr create(const ActionIntervalPtr& a, double rate);
};
struct EaseOut {
    static ActionEasePtr create(const ActionIntervalPtr& a, double rate);
};
struct EaseInOut {
    static ActionEasePtr create(const ActionIntervalPtr& a, double rate);
};
struct EaseSineIn {
    static ActionEasePtr create(const ActionIntervalPtr& a);
};
struct EaseSineOut {
    static ActionEasePtr create(const ActionIntervalPtr& a);
};
struct EaseSineInOut {
    static ActionEasePtr create(const ActionIntervalPtr& a);
};
struct EaseExponentialIn {
    static ActionEasePtr create(const ActionIntervalPtr& a);
};
struct EaseExponentialOut {
    static ActionEasePtr create(const ActionIntervalPtr& a);
};
struct EaseExponentialInOut {
    static ActionEasePtr create(const ActionIntervalPtr& a);
};
struct EaseBackIn {
    static ActionEasePtr create(const ActionIntervalPtr& a);
};
struct EaseBackOut {
    static ActionEasePtr create(const ActionIntervalPtr& a);
};
struct EaseBackInOut {
    static ActionEasePtr create(const ActionIntervalPtr& a);
};
struct EaseElasticIn {
    static ActionEasePtr create(const ActionIntervalPtr& a, double period = 0.3);
};
struct EaseElasticOut {
    static ActionEasePtr create(const ActionIntervalPtr& a, double period = 0.3);
};
struct EaseElasticInOut {
    static ActionEasePtr create(const ActionIntervalPtr& a, double period = 0.3);
};
struct EaseBounceIn {
    static ActionEasePtr create(const ActionIntervalPtr& a);
};
struct EaseBounceOut {
    static ActionEasePtr create(const ActionIntervalPtr& a);
};
struct EaseBounceInOut {
    static ActionEasePtr create(const ActionIntervalPtr& a);
};

}  // namespace engine
