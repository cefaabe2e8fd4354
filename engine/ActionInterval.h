/*
 * Declares the actions that change a node over a length of time. Each is made by create, then
 * started on a node and fed fractions by step or by an enclosing composite. Starting values are
 * read anew at each start, so an action can be run again after it ends, which the repeating
 * actions rely on. The finite composites nest, because each is itself an interval action whose
 * duration is computed from its children when it is built.
 */
#pragma once
// The interval actions: move, scale, rotate, fade, tint, delay, blink and the
// composites sequence, spawn, repeat and repeat-for-ever.
#include <memory>
#include <vector>

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace engine {

// Goes to a fixed position from wherever the node is at the start; repeated, it has nowhere left
// to go after the first round unless something moves the node back.
class MoveTo : public ActionInterval {
  public:
    static std::shared_ptr<MoveTo> create(double duration, const Vec2& to);
    MoveTo(double duration, const Vec2& to) : ActionInterval(duration), to_(to) {}
    void startWithTarget(Node* target) override;
    void update(double t) override;

  protected:
    Vec2 from_;
    Vec2 to_;
};

// The offset counts from the position at each start, so repeated rounds travel on: three rounds of
// 10 end 30 away.
class MoveBy : public ActionInterval {
  public:
    static std::shared_ptr<MoveBy> create(double duration, const Vec2& delta);
    MoveBy(double duration, const Vec2& delta) : ActionInterval(duration), delta_(delta) {}
    void startWithTarget(Node* target) override;
    void update(double t) override;

  private:
    Vec2 from_;
    Vec2 delta_;
};

class ScaleTo : public ActionInterval {
  public:
    static std::shared_ptr<ScaleTo> create(double duration, float s);
    static std::shared_ptr<ScaleTo> create(double duration, float sx, float sy);
    ScaleTo(double duration, float sx, float sy) : ActionInterval(duration), toX_(sx), toY_(sy) {}
    void startWithTarget(Node* target) override;
    void update(double t) override;

  private:
    float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ActionInterval {
  public:
    static std::shared_ptr<ScaleBy> create(double duration, float s);
    static std::shared_ptr<ScaleBy> create(double duration, float sx, float sy);
    ScaleBy(double duration, float sx, float sy) : ActionInterval(duration), byX_(sx), byY_(sy) {}
    void startWithTarget(Node* target) override;
    void update(double t) override;

  private:
    float fromX_ = 1, fromY_ = 1, byX_, byY_;
};

// Turns the shorter way to an angle (degrees, clockwise).
class RotateTo : public ActionInterval {
  public:
    static std::shared_ptr<RotateTo> create(double duration, float degrees);
    RotateTo(double duration, float degrees) : ActionInterval(duration), to_(degrees) {}
    void startWithTarget(Node* target) override;
    void update(double t) override;

  private:
    // diff_ is the signed turn chosen at the start; from_ + diff_ may lie outside 0 to 360.
    float from_ = 0, to_, diff_ = 0;
};

// Turns by the full amount without reducing it, so 720 gives two whole turns.
class RotateBy : public ActionInterval {
  public:
    static std::shared_ptr<RotateBy> create(double duration, float degrees);
    RotateBy(double duration, float degrees) : ActionInterval(duration), by_(degrees) {}
    void startWithTarget(Node* target) override;
    void update(double t) override;

  private:
    float from_ = 0, by_;
};

class FadeTo : public ActionInterval {
  public:
    static std::shared_ptr<FadeTo> create(double duration, uint8_t opacity);
    FadeTo(double duration, uint8_t opacity) : ActionInterval(duration), to_(opacity) {}
    void startWithTarget(Node* target) override;
    void update(double t) override;

  protected:
    uint8_t from_ = 255, to_;
};

// Does not make the node transparent first: one already at 255 stays as it is for the whole
// duration.
class FadeIn : public FadeTo {
  public:
    static std::shared_ptr<FadeIn> create(double duration);
    explicit FadeIn(double duration) : FadeTo(duration, 255) {}
};

// Ends at opacity 0; it neither calls setVisible nor removes the node.
class FadeOut : public FadeTo {
  public:
    static std::shared_ptr<FadeOut> create(double duration);
    explicit FadeOut(double duration) : FadeTo(duration, 0) {}
};

// Blends each colour channel on its own.
class TintTo : public ActionInterval {
  public:
    static std::shared_ptr<TintTo> create(double duration, uint8_t r, uint8_t g, uint8_t b);
    TintTo(double duration, const Color3B& to) : ActionInterval(duration), to_(to) {}
    void startWithTarget(Node* target) override;
    void update(double t) override;

  private:
    Color3B from_, to_;
};

// Toggles visibility `times` times over the duration; ends as it started.
class Blink : public ActionInterval {
  public:
    static std::shared_ptr<Blink> create(double duration, int times);
    Blink(double duration, int times) : ActionInterval(duration), times_(times) {}
    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;

  private:
    // With 0 or less the node keeps its starting visibility throughout.
    int times_;
    bool originalVisible_ = true;
};

// Takes up time and touches nothing; in a sequence it puts off what follows.
class DelayTime : public ActionInterval {
  public:
    static std::shared_ptr<DelayTime> create(double duration);
    explicit DelayTime(double duration) : ActionInterval(duration) {}
    void update(double) override {}
};

// Runs its actions one after the other; instant ones fire at their moment.
class Sequence : public ActionInterval {
  public:
    static std::shared_ptr<Sequence> create(std::vector<FiniteTimeActionPtr> actions);
    // Lets callers list actions of different types as arguments; each pointer must convert to
    // FiniteTimeActionPtr, which leaves out RepeatForever.
    template <class... A>
    static std::shared_ptr<Sequence> create(std::shared_ptr<A>... actions) {
        return create(std::vector<FiniteTimeActionPtr>{actions...});
    }
    explicit Sequence(std::vector<FiniteTimeActionPtr> actions);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;

  private:
    // Holds no null entries; ends_ runs parallel to it, so neither may change alone.
    std::vector<FiniteTimeActionPtr> actions_;
    std::vector<double> ends_;  // end time of each action within the sequence
    size_t next_ = 0;           // first action not yet finished
    bool started_ = false;      // actions_[next_] has been started
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
  public:
    static std::shared_ptr<Spawn> create(std::vector<FiniteTimeActionPtr> actions);
    template <class... A>
    static std::shared_ptr<Spawn> create(std::shared_ptr<A>... actions) {
        return create(std::vector<FiniteTimeActionPtr>{actions...});
    }
    explicit Spawn(std::vector<FiniteTimeActionPtr> actions);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;

  private:
    std::vector<FiniteTimeActionPtr> actions_;
    // One flag per action, reset at each start; a set flag keeps a finished action from being
    // updated or stopped again.
    std::vector<bool> finished_;
};

// Runs an action `times` times in a row.
class Repeat : public ActionInterval {
  public:
    static std::shared_ptr<Repeat> create(const FiniteTimeActionPtr& action, unsigned times);
    // The duration is the inner duration times the count; a null action gives no rounds and a
    // duration of 0.
    Repeat(const FiniteTimeActionPtr& action, unsigned times);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;

  private:
    FiniteTimeActionPtr inner_;
    unsigned times_;
    // Rounds completed in this run; while it is below times_, stop must also stop the inner
    // action.
    unsigned done_ = 0;
};

// Runs an interval action again and again until stopped.
class RepeatForever : public Action {
  public:
    static std::shared_ptr<RepeatForever> create(const ActionIntervalPtr& action);
    explicit RepeatForever(const ActionIntervalPtr& action) : inner_(action) {}
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(double dt) override;
    void update(double t) override;

  private:
    // Kept as an interval action because step reads its elapsed time to carry the surplus over.
    ActionIntervalPtr inner_;
};

}  // namespace engine
