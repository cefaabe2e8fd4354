/*
 * Applies one-off effects from update, which the inherited step or an enclosing composite calls;
 * those that touch the node do nothing once target_ is cleared.
 */
#include "engine/ActionInstant.h"

#include "engine/ErrorBoundary.h"
#include "engine/Node.h"

namespace engine {

std::shared_ptr<CallFunc> CallFunc::create(std::function<void()> fn) {
    return std::make_shared<CallFunc>(std::move(fn));
}
void CallFunc::update(double) {
    // An empty function is skipped, since calling one would throw.
    if (fn_) guarded("CallFunc", fn_);
}

std::shared_ptr<RemoveSelf> RemoveSelf::create(bool cleanup) {
    return std::make_shared<RemoveSelf>(cleanup);
}
void RemoveSelf::update(double) {
    Node* t = target_;
    if (!t) return;
    // Holds a reference so that the node outlives its own removal, in case the parent held the
    // last one.
    NodePtr keep = t->weak_from_this().lock();
    t->removeFromParentAndCleanup(cleanup_);
}

std::shared_ptr<Show> Show::create() { return std::make_shared<Show>(); }
void Show::update(double) {
    if (target_) target_->setVisible(true);
}

std::shared_ptr<Hide> Hide::create() { return std::make_shared<Hide>(); }
void Hide::update(double) {
    if (target_) target_->setVisible(false);
}

std::shared_ptr<Place> Place::create(const Vec2& p) { return std::make_shared<Place>(p); }
void Place::update(double) {
    if (target_) target_->setPosition(position_);
}

}  // namespace engine
