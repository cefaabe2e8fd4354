#pragma once
// Base classes of the actions a node runs. An action is stepped by its node
// every frame with the frame's time; interval actions turn elapsed time into
// a fraction 0..1 and apply it through update(t), so that a composed action
// (sequence, spawn, ease) lands exactly on its end values at its end time.
//
// One action object runs on one node at a time.
#include <memory>

namespace engine {

class Node;

class Action : public std::enable_shared_from_this<Action> {
  public:
    static constexpr int INVALID_TAG = -1;
    // Two times closer than this are the same moment (sums of frame times).
    static constexpr double TIME_EPSILON = 1e-9;

    virtual ~Action() = default;

    virtual void startWithTarget(Node* target);
    // Detaches the action from its node; it does nothing more afterwards.
    virtual void stop();
    virtual bool isDone() const = 0;
    // dt in seconds since the previous step.
    virtual void step(double dt) = 0;
    // t in 0..1 for finite actions.
    virtual void update(double t) = 0;

    Node* getTarget() const { return target_; }
    // The node the action was started on, kept after it stops.
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

  protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;
};
using ActionPtr = std::shared_ptr<Action>;

class FiniteTimeAction : public Action {
  public:
    double getDuration() const { return duration_; }

  protected:
    explicit FiniteTimeAction(double duration) : duration_(duration < 0 ? 0 : duration) {}
    double duration_;
};
using FiniteTimeActionPtr = std::shared_ptr<FiniteTimeAction>;

// An action that runs over a duration.
class ActionInterval : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(double dt) override;
    double getElapsed() const { return elapsed_; }

  protected:
    explicit ActionInterval(double duration) : FiniteTimeAction(duration) {}
    double elapsed_ = 0;
};
using ActionIntervalPtr = std::shared_ptr<ActionInterval>;

// An action that happens at once, on its first step.
class ActionInstant : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(double dt) override;

  protected:
    ActionInstant() : FiniteTimeAction(0) {}
    bool done_ = false;
};

}  // namespace engine
