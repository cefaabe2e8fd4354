/*
 * Changes a node's properties over time and builds timelines out of other actions. Property
 * actions read the node's state in startWithTarget and compute every frame from it, so rounding
 * errors do not build up. Sequence, Spawn and Repeat drive their children through update with a
 * local fraction; RepeatForever steps its child instead, having no length of its own to take a
 * fraction of. A child's update can stop the whole composite, so the loops look at target_ again
 * before going on.
 */
#include "engine/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"

namespace engine {
namespace {
// The end lands exactly on the target; eases that overshoot (t above 1 or
// below 0 in the middle) go past it.
float lerp(float a, float b, double t) {
    // Only an exact 1 returns b itself, because a + (b - a) can round to a neighbouring value.
    return t == 1.0 ? b : static_cast<float>(a + (b - a) * t);
}
uint8_t lerpByte(uint8_t a, uint8_t b, double t) {
    if (t == 1.0) return b;
    double v = a + (static_cast<int>(b) - a) * t;
    // An overshooting t can leave the byte range, and casting such a value would be undefined: 0
    // to 255 at t 1.1 gives 280.5, held at 255. Fractions are cut, so t 0.5 gives 127.
    return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0));
}
constexpr double EPS = Action::TIME_EPSILON;
}  // namespace

// --- move ---
std::shared_ptr<MoveTo> MoveTo::create(double d, const Vec2& to) {
    return std::make_shared<MoveTo>(d, to);
}
void MoveTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // Read at the start, not at creation, so that a move in a sequence begins where the previous
    // one left the node. t must not be null.
    from_ = t->getPosition();
}
void MoveTo::update(double t) {
    if (target_) target_->setPosition(lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t));
}

std::shared_ptr<MoveBy> MoveBy::create(double d, const Vec2& delta) {
    return std::make_shared<MoveBy>(d, delta);
}
void MoveBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getPosition();
}
void MoveBy::update(double t) {
    if (!target_) return;
    // The position is computed from from_, not added to the current one, so other changes made to
    // it during the move are overwritten.
    Vec2 to = from_ + delta_;
    target_->setPosition(lerp(from_.x, to.x, t), lerp(from_.y, to.y, t));
}

// --- scale ---
std::shared_ptr<ScaleTo> ScaleTo::create(double d, float s) {
    return std::make_shared<ScaleTo>(d, s, s);
}
std::shared_ptr<ScaleTo> ScaleTo::create(double d, float sx, float sy) {
    return std::make_shared<ScaleTo>(d, sx, sy);
}
void ScaleTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    fromX_ = t->getScaleX();
    fromY_ = t->getScaleY();
}
void ScaleTo::update(double t) {
    if (target_) target_->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t));
}

std::shared_ptr<ScaleBy> ScaleBy::create(double d, float s) {
    return std::make_shared<ScaleBy>(d, s, s);
}
std::shared_ptr<ScaleBy> ScaleBy::create(double d, float sx, float sy) {
    return std::make_shared<ScaleBy>(d, sx, sy);
}
void ScaleBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    fromX_ = t->getScaleX();
    fromY_ = t->getScaleY();
}
void ScaleBy::update(double t) {
    // The factors apply to the starting scale: 2 with a factor of 1.5 ends at 3.
    if (target_) target_->setScale(lerp(fromX_, fromX_ * byX_, t), lerp(fromY_, fromY_ * byY_, t));
}

// --- rotate ---
std::shared_ptr<RotateTo> RotateTo::create(double d, float deg) {
    return std::make_shared<RotateTo>(d, deg);
}
void RotateTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // Both angles are reduced below a full turn, then a difference of more than 180 either way is
    // corrected by one turn. From 350 to 10 the difference -340 becomes 20, so the node turns on
    // to 370, which looks the same as 10.
    from_ = std::fmod(t->getRotation(), 360.0f);
    diff_ = std::fmod(to_, 360.0f) - from_;
    if (diff_ > 180) diff_ -= 360;
    if (diff_ < -180) diff_ += 360;
}
void RotateTo::update(double t) {
    if (target_) target_->setRotation(lerp(from_, from_ + diff_, t));
}

std::shared_ptr<RotateBy> RotateBy::create(double d, float deg) {
    return std::make_shared<RotateBy>(d, deg);
}
void RotateBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getRotation();
}
void RotateBy::update(double t) {
    if (target_) target_->setRotation(lerp(from_, from_ + by_, t));
}

// --- fade / tint ---
std::shared_ptr<FadeTo> FadeTo::create(double d, uint8_t o) {
    return std::make_shared<FadeTo>(d, o);
}
void FadeTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getOpacity();
}
void FadeTo::update(double t) {
    if (target_) target_->setOpacity(lerpByte(from_, to_, t));
}
std::shared_ptr<FadeIn> FadeIn::create(double d) { return std::make_shared<FadeIn>(d); }
std::shared_ptr<FadeOut> FadeOut::create(double d) { return std::make_shared<FadeOut>(d); }

std::shared_ptr<TintTo> TintTo::create(double d, uint8_t r, uint8_t g, uint8_t b) {
    return std::make_shared<TintTo>(d, Color3B(r, g, b));
}
void TintTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getColor();
}
void TintTo::update(double t) {
    if (target_) {
        target_->setColor({lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t),
                           lerpByte(from_.b, to_.b, t)});
    }
}

// --- blink ---
std::shared_ptr<Blink> Blink::create(double d, int times) {
    return std::make_shared<Blink>(d, times);
}
void Blink::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // Recorded before the first update changes it; both the end of the blink and stop put it back.
    originalVisible_ = t->isVisible();
}
void Blink::update(double t) {
    if (!target_) return;
    if (t >= 1.0 || times_ <= 0) {
        target_->setVisible(originalVisible_);
        return;
    }
    // Each slice is hidden in its first half and shown in its second. With times_ 2 a slice is
    // 0.5, so t 0.1 hides the node and t 0.3 shows it.
    double slice = 1.0 / times_;
    double m = std::fmod(t, slice);
    target_->setVisible(m > slice / 2);
}
void Blink::stop() {
    // Must come before the base stop, which clears target_.
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

std::shared_ptr<DelayTime> DelayTime::create(double d) { return std::make_shared<DelayTime>(d); }

// --- sequence ---
static double totalDuration(const std::vector<FiniteTimeActionPtr>& v) {
    double d = 0;
    for (const auto& a : v) d += a->getDuration();
    return d;
}

static std::vector<FiniteTimeActionPtr> nonNull(std::vector<FiniteTimeActionPtr> v) {
    // The composites call their children without a null check, so nulls are dropped here.
    v.erase(std::remove(v.begin(), v.end(), nullptr), v.end());
    return v;
}

std::shared_ptr<Sequence> Sequence::create(std::vector<FiniteTimeActionPtr> actions) {
    return std::make_shared<Sequence>(std::move(actions));
}

Sequence::Sequence(std::vector<FiniteTimeActionPtr> actions)
    : ActionInterval(0), actions_(nonNull(std::move(actions))) {
    // The base was built with 0 because actions_ did not exist yet. For durations 1, 0 and 2,
    // ends_ becomes 1, 1, 3 and duration_ 3.
    duration_ = totalDuration(actions_);
    double end = 0;
    for (const auto& a : actions_) {
        end += a->getDuration();
        ends_.push_back(end);
    }
}

void Sequence::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    next_ = 0;
    started_ = false;
}

void Sequence::update(double t) {
    double now = t * duration_;
    // One call can finish several actions after a long frame. With durations 1, 0 and 2 and t 0.5,
    // now is 1.5: the first two finish and the third gets 0.25.
    while (target_ && next_ < actions_.size()) {
        const auto& a = actions_[next_];
        if (!started_) {
            a->startWithTarget(target_);
            started_ = true;
        }
        double end = ends_[next_];
        if (t >= 1.0 || now + EPS >= end) {
            a->update(1.0);
            if (!target_) return;  // the step removed or stopped the node's actions
            a->stop();
            ++next_;
            started_ = false;
            continue;
        }
        double start = end - a->getDuration();
        a->update(std::clamp((now - start) / a->getDuration(), 0.0, 1.0));
        break;
    }
}

void Sequence::stop() {
    // Only the current action can be running: earlier ones were stopped as they finished and later
    // ones are not started yet.
    if (started_ && next_ < actions_.size()) actions_[next_]->stop();
    started_ = false;
    ActionInterval::stop();
}

// --- spawn ---
std::shared_ptr<Spawn> Spawn::create(std::vector<FiniteTimeActionPtr> actions) {
    return std::make_shared<Spawn>(std::move(actions));
}

Spawn::Spawn(std::vector<FiniteTimeActionPtr> actions)
    : ActionInterval(0), actions_(nonNull(std::move(actions))) {
    for (const auto& a : actions_) duration_ = std::max(duration_, a->getDuration());
}

void Spawn::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    finished_.assign(actions_.size(), false);
    for (const auto& a : actions_) a->startWithTarget(t);
}

void Spawn::update(double t) {
    double now = t * duration_;
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        const auto& a = actions_[i];
        double d = a->getDuration();
        // A child shorter than the spawn finishes early: in a spawn of 2 seconds, a child of 0.5
        // gets 0.5 at t 0.125 and 1 at t 0.25, and is then left alone.
        double local = (t >= 1.0 || d <= 0 || now + EPS >= d) ? 1.0 : std::clamp(now / d, 0.0, 1.0);
        a->update(local);
        if (local >= 1.0) {
            finished_[i] = true;
            a->stop();
        }
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        // finished_ is empty until the first start, hence the size check.
        if (i < finished_.size() && !finished_[i]) actions_[i]->stop();
    }
    ActionInterval::stop();
}

// --- repeat ---
std::shared_ptr<Repeat> Repeat::create(const FiniteTimeActionPtr& a, unsigned times) {
    return std::make_shared<Repeat>(a, times);
}

Repeat::Repeat(const FiniteTimeActionPtr& a, unsigned times)
    : ActionInterval(a ? a->getDuration() * times : 0), inner_(a), times_(a ? times : 0) {}

void Repeat::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    done_ = 0;
    if (inner_ && times_ > 0) inner_->startWithTarget(t);
}

void Repeat::update(double t) {
    if (!inner_ || done_ >= times_) return;
    double d = inner_->getDuration();
    double now = t * duration_;
    // With no inner duration, or at the end, every round still open is run now.
    unsigned passed = times_;
    // EPS counts a round that rounding leaves a hair short of its end. With d 0.5 and 3 rounds, t
    // 0.5 gives now 0.75, so one round has passed and the next gets 0.5.
    if (d > 0 && t < 1.0) passed = static_cast<unsigned>(std::floor(now / d + EPS));
    while (target_ && done_ < times_ && done_ < passed) {
        inner_->update(1.0);
        if (!target_) return;
        inner_->stop();
        ++done_;
        if (done_ < times_) inner_->startWithTarget(target_);
    }
    if (target_ && done_ < times_ && d > 0) {
        inner_->update(std::clamp((now - done_ * d) / d, 0.0, 1.0));
    }
}

void Repeat::stop() {
    if (inner_ && done_ < times_) inner_->stop();
    ActionInterval::stop();
}

std::shared_ptr<RepeatForever> RepeatForever::create(const ActionIntervalPtr& a) {
    return std::make_shared<RepeatForever>(a);
}

void RepeatForever::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    if (inner_) inner_->startWithTarget(t);
}

void RepeatForever::stop() {
    if (inner_) inner_->stop();
    Action::stop();
}

void RepeatForever::step(double dt) {
    if (!inner_ || !target_) return;
    inner_->step(dt);
    // Carry the time past the end into the next round, so rounds keep their
    // exact length whatever the frame times.
    int rounds = 0;
    // The count bounds the work of one call when dt is huge against the inner duration.
    while (target_ && inner_->isDone() && rounds++ < 1000) {
        // Read before the restart, which sets the elapsed time to 0. With a duration of 0.5 and a
        // step of 1.3 the overflows are 0.8 and 0.3, so the newest round ends up 0.3 in.
        double overflow = inner_->getElapsed() - inner_->getDuration();
        inner_->startWithTarget(target_);
        // A zero-length action would be done again at once, so it is restarted only once per step.
        if (inner_->getDuration() <= 0) break;
        if (overflow <= EPS) break;
        inner_->step(overflow);
    }
}

void RepeatForever::update(double t) {
    if (inner_) inner_->update(t);
}

}  // namespace engine
