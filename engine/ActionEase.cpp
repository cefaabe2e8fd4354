/*
 * Bends the progress of a wrapped interval action and supplies the curves that do it. The wrapper
 * keeps the clock: its inherited step computes t, update sends t through the curve, and the inner
 * action receives only update calls, never step. The create methods, generated by two macros, each
 * pair one curve with an ActionEase.
 */
#include "engine/ActionEase.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {
constexpr double PI = std::numbers::pi;
}

// A null inner action gives a wrapper of duration 0 whose update does nothing.
ActionEase::ActionEase(const ActionIntervalPtr& inner, Curve curve)
    : ActionInterval(inner ? inner->getDuration() : 0), inner_(inner), curve_(std::move(curve)) {}

void ActionEase::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    if (inner_) inner_->startWithTarget(t);
}

void ActionEase::update(double t) {
    if (!inner_) return;
    // The curve is skipped at both ends, so the inner action gets exactly 0 or 1 even where a
    // formula only comes close, as exponentialIn(1) gives 0.999.
    double e = t >= 1.0 ? 1.0 : (t <= 0.0 ? 0.0 : curve_(t));
    inner_->update(e);
}

void ActionEase::stop() {
    if (inner_) inner_->stop();
    ActionInterval::stop();
}

namespace ease {
double in(double t, double rate) { return std::pow(t, rate); }
double out(double t, double rate) { return std::pow(t, 1.0 / rate); }
// With rate 2, t 0.25 gives 0.125 and t 0.75 gives 0.875.
double inOut(double t, double rate) {
    t *= 2;
    if (t < 1) return 0.5 * std::pow(t, rate);
    return 1.0 - 0.5 * std::pow(2 - t, rate);
}
double sineIn(double t) { return -std::cos(t * PI / 2) + 1; }
double sineOut(double t) { return std::sin(t * PI / 2); }
double sineInOut(double t) { return -0.5 * (std::cos(PI * t) - 1); }
// The power term does not cancel out at t 0, hence the separate case.
double exponentialIn(double t) { return t == 0 ? 0 : std::pow(2, 10 * (t - 1)) - 0.001; }
double exponentialOut(double t) { return t == 1 ? 1 : -std::pow(2, -10 * t) + 1; }
double exponentialInOut(double t) {
    if (t == 0 || t == 1) return t;
    t *= 2;
    if (t < 1) return 0.5 * std::pow(2, 10 * (t - 1));
    return 0.5 * (-std::pow(2, -10 * (t - 1)) + 2);
}
// Below about t 0.63 the result is negative, so the motion first backs away; t 0.5 gives about
// -0.088.
double backIn(double t) {
    const double o = 1.70158;
    return t * t * ((o + 1) * t - o);
}
double backOut(double t) {
    const double o = 1.70158;
    t -= 1;
    return t * t * ((o + 1) * t + o) + 1;
}
double backInOut(double t) {
    const double o = 1.70158 * 1.525;
    t *= 2;
    if (t < 1) return (t * t * ((o + 1) * t - o)) / 2;
    t -= 2;
    return (t * t * ((o + 1) * t + o)) / 2 + 1;
}
// The quarter-period shift s puts a wave peak at t 1, so the curve arrives at 1. period is a
// divisor here and must not be 0.
double elasticIn(double t, double period) {
    if (t == 0 || t == 1) return t;
    double s = period / 4;
    t -= 1;
    return -std::pow(2, 10 * t) * std::sin((t - s) * PI * 2 / period);
}
double elasticOut(double t, double period) {
    if (t == 0 || t == 1) return t;
    double s = period / 4;
    return std::pow(2, -10 * t) * std::sin((t - s) * PI * 2 / period) + 1;
}
double elasticInOut(double t, double period) {
    if (t == 0 || t == 1) return t;
    t *= 2;
    // period is a divisor below, so 0 becomes 0.45.
    if (period == 0) period = 0.3 * 1.5;
    double s = period / 4;
    t -= 1;
    if (t < 0) return -0.5 * std::pow(2, 10 * t) * std::sin((t - s) * PI * 2 / period);
    return std::pow(2, -10 * t) * std::sin((t - s) * PI * 2 / period) * 0.5 + 1;
}
// Four parabolas that meet at height 1; the later three dip to 0.75, 0.9375 and 0.984375. The
// tests must stay in ascending order. t 0.5 falls in the second and gives 0.765625.
static double bounceTime(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}
double bounceIn(double t) { return 1 - bounceTime(1 - t); }
double bounceOut(double t) { return bounceTime(t); }
double bounceInOut(double t) {
    if (t < 0.5) return (1 - bounceTime(1 - t * 2)) * 0.5;
    return bounceTime(t * 2 - 1) * 0.5 + 0.5;
}
}  // namespace ease

// expr is pasted into the lambda and may use its parameter t.
#define HALL_EASE(Name, expr)                                                  \
    ActionEasePtr Name::create(const ActionIntervalPtr& a) {                   \
        return std::make_shared<ActionEase>(a, [](double t) { return expr; }); \
    }
// arg is captured by value because the curve runs after create has returned.
#define HALL_EASE_ARG(Name, expr)                                                 \
    ActionEasePtr Name::create(const ActionIntervalPtr& a, double arg) {          \
        return std::make_shared<ActionEase>(a, [arg](double t) { return expr; }); \
    }

HALL_EASE_ARG(EaseIn, ease::in(t, arg))
HALL_EASE_ARG(EaseOut, ease::out(t, arg))
HALL_EASE_ARG(EaseInOut, ease::inOut(t, arg))
HALL_EASE(EaseSineIn, ease::sineIn(t))
HALL_EASE(EaseSineOut, ease::sineOut(t))
HALL_EASE(EaseSineInOut, ease::sineInOut(t))
HALL_EASE(EaseExponentialIn, ease::exponentialIn(t))
HALL_EASE(EaseExponentialOut, ease::exponentialOut(t))
HALL_EASE(EaseExponentialInOut, ease::exponentialInOut(t))
HALL_EASE(EaseBackIn, ease::backIn(t))
HALL_EASE(EaseBackOut, ease::backOut(t))
HALL_EASE(EaseBackInOut, ease::backInOut(t))
HALL_EASE_ARG(EaseElasticIn, ease::elasticIn(t, arg))
HALL_EASE_ARG(EaseElasticOut, ease::elasticOut(t, arg))
HALL_EASE_ARG(EaseElasticInOut, ease::elasticInOut(t, arg))
HALL_EASE(EaseBounceIn, ease::bounceIn(t))
HALL_EASE(EaseBounceOut, ease::bounceOut(t))
HALL_EASE(EaseBounceInOut, ease::bounceInOut(t))

#undef HALL_EASE
#undef HALL_EASE_ARG

}  // namespace engine
