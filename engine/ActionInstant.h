#pragma once
// Instant actions: a call into client code, removing the node, showing,
// hiding and placing it.
#include <functional>
#include <memory>

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace engine {

// Calls the function (inside the error boundary) when its moment comes.
class CallFunc : public ActionInstant {
  public:
    static std::shared_ptr<CallFunc> create(std::function<void()> fn);
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    void update(double t) override;

  private:
    std::function<void()> fn_;
};

// Removes the node from its parent (with cleanup by default).
class RemoveSelf : public ActionInstant {
  public:
    static std::shared_ptr<RemoveSelf> create(bool cleanup = true);
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
    void update(double t) override;

  private:
    bool cleanup_;
};

class Show : public ActionInstant {
  public:
    static std::shared_ptr<Show> create();
    void update(double t) override;
};

class Hide : public ActionInstant {
  public:
    static std::shared_ptr<Hide> create();
    void update(double t) override;
};

class Place : public ActionInstant {
  public:
    static std::shared_ptr<Place> create(const Vec2& position);
    explicit Place(const Vec2& p) : position_(p) {}
    void update(double t) override;

  private:
    Vec2 position_;
};

}  // namespace engine
