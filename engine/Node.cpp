/*
 * Keeps the scene tree and carries transforms, colour, running state, timers and actions along it.
 * Children are attached in addRealChild and detached in detachChild, which keep the parent link,
 * treeGeneration_ and the paint marks in step and send the enter and exit notifications. World
 * transforms and displayed colours are computed on demand by following the parent links. Timers
 * and actions sit in the Director's scheduler under separate keys and take over the node's paused_
 * flag. Notifications and action steps walk copies of the lists, because the code they call may
 * change them.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Scene.h"

namespace engine {
namespace {
// Shared by all nodes, so whoever was added or reordered last has the highest number.
uint64_t g_arrival = 0;
// The leading control byte keeps this key apart from a timer that a caller names "update".
const char* const UPDATE_KEY = "\x01update";
}  // namespace

NodePtr Node::create() { return std::make_shared<Node>(); }

Node::Node() : lifeToken_(std::make_shared<int>(0)) {}

Node::~Node() {
    if (!children_.empty()) ++treeGeneration_;
    // Children with other owners outlive this node, so their raw parent link must not be left
    // dangling.
    for (auto& c : children_) c->parent_ = nullptr;
    for (auto& a : actions_) a->stop();
}

// --- tree ---

void Node::addChild(const NodePtr& child) {
    addChildHelper(child, child ? child->localZOrder_ : 0, std::nullopt, std::nullopt);
}
void Node::addChild(const NodePtr& child, int z) {
    addChildHelper(child, z, std::nullopt, std::nullopt);
}
void Node::addChild(const NodePtr& child, int z, int64_t tag) {
    addChildHelper(child, z, tag, std::nullopt);
}
void Node::addChild(const NodePtr& child, int z, const std::string& name) {
    addChildHelper(child, z, std::nullopt, name);
}

void Node::addChildHelper(const NodePtr& child, int z, std::optional<int64_t> tag,
                          std::optional<std::string> name) {
    addRealChild(child, z, tag, std::move(name));
}

void Node::addRealChild(const NodePtr& child, int z, std::optional<int64_t> tag,
                        std::optional<std::string> name) {
    // The checks come before any change, so a refused child leaves both nodes as they were. The
    // ancestor walk keeps cycles out of the tree; the loops that follow parent_ would never end in
    // one.
    if (!child) throw std::invalid_argument("addChild: child is null");
    if (child.get() == this)
        throw std::invalid_argument("addChild: a node cannot be its own child");
    if (child->parent_) throw std::logic_error("addChild: child already has a parent");
    for (Node* p = parent_; p; p = p->parent_) {
        if (p == child.get()) throw std::logic_error("addChild: child is an ancestor");
    }
    child->localZOrder_ = z;
    if (tag) child->tag_ = *tag;
    if (name) child->name_ = std::move(*name);
    child->orderOfArrival_ = ++g_arrival;
    child->parent_ = this;
    children_.push_back(child);
    childrenDirty_ = true;
    ++treeGeneration_;
    // Its subtree may hold boxes measured under another parent.
    child->markPaintCascade();
    if (running_) {
        // onEnter may take the child out again, so a handle keeps it alive and running_ is tested
        // before the second call. If this node's own transition is unfinished, the child is told
        // later, by this node's onEnterTransitionDidFinish.
        NodePtr keep = child;
        keep->onEnter();
        if (transitionFinished_ && keep->running_) keep->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(const NodePtr& child, bool cleanup) { removeRealChild(child, cleanup); }

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ == nullptr) return;
    NodePtr keep;
    // A raw pointer does not own the node, so the owning handle is looked up in the real parent's
    // list.
    for (const auto& c : child->parent_->children_) {
        if (c.get() == child) keep = c;
    }
    if (!keep) return;
    // Through the caller-facing removeChild when the child is one of ours, so
    // that containers keeping lists of their children see it go.
    for (const auto& c : getChildren()) {
        if (c.get() == child) {
            // This virtual call may change the list being walked, so the loop must not continue
            // after it.
            removeChild(keep, cleanup);
            return;
        }
    }
    if (child->parent_ == this) removeRealChild(keep, cleanup);
}

void Node::removeRealChild(const NodePtr& child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::detachChild(const NodePtr& child, bool cleanup) {
    // The argument may be a reference to the very element erased below; the copy keeps the node
    // alive to the end.
    NodePtr keep = child;
    // Where it was drawn must be drawn again without it.
    if (const std::optional<Rect> box = keep->drawnWorldBox()) {
        auto& left = leftBoxes();
        left.push_back(*box);
        // Past 64 entries the list collapses into one bounding box, which keeps it short at the
        // price of repainting the gaps: boxes spanning x 0 to 10 and 50 to 60 become one spanning
        // 0 to 60.
        if (left.size() > 64) {
            float x0 = left[0].getMinX(), y0 = left[0].getMinY();
            float x1 = left[0].getMaxX(), y1 = left[0].getMaxY();
            for (const Rect& b : left) {
                x0 = std::min(x0, b.getMinX()), y0 = std::min(y0, b.getMinY());
                x1 = std::max(x1, b.getMaxX()), y1 = std::max(y1, b.getMaxY());
            }
            left.assign(1, Rect(x0, y0, x1 - x0, y1 - y0));
        }
        // Stops the same drawn box from being recorded again if the node is re-added and removed
        // before it is next drawn.
        keep->paint_.wasDrawn = false;
    }
    notePaintChangeBelow();
    // The exit calls and cleanup run with the parent link intact, so overrides can still reach the
    // parent.
    if (keep->running_) {
        keep->onExitTransitionDidStart();
        keep->onExit();
    }
    if (cleanup) keep->cleanup();
    // Looked up only now, because the calls above may have sorted or changed children_.
    auto it = std::find(children_.begin(), children_.end(), keep);
    if (it != children_.end()) children_.erase(it);
    keep->parent_ = nullptr;
    ++treeGeneration_;
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (auto c = getChildByName(name)) removeChild(c.get(), cleanup);
}

void Node::removeChildByTag(int64_t tag, bool cleanup) {
    if (auto c = getChildByTag(tag)) removeChild(c.get(), cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) { removeAllRealChildren(cleanup); }

void Node::removeAllRealChildren(bool cleanup) {
    auto copy = children_;
    for (const auto& c : copy) {
        // An earlier child's exit code may already have removed this one or moved it to another
        // parent.
        if (c->parent_ == this) detachChild(c, cleanup);
    }
}

// Sorting waits until the children are read, so a run of adds costs one sort. Z-order decides
// first, then arrival: children with (z, arrival) of (0, 5), (-1, 9) and (0, 3) end up as (-1, 9),
// (0, 3), (0, 5).
void Node::sortChildren() const {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const NodePtr& a, const NodePtr& b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenDirty_ = false;
}

const std::vector<NodePtr>& Node::children() const {
    sortChildren();
    // This is the live list, not a copy: adding or removing a child while iterating over it
    // invalidates the iteration.
    return children_;
}

const std::vector<NodePtr>& Node::getChildren() const { return children(); }

NodePtr Node::getChildByName(const std::string& name) const {
    // When names repeat, the first match in sorted order wins.
    for (const auto& c : children()) {
        if (c->name_ == name) return c;
    }
    return nullptr;
}

NodePtr Node::getChildByTag(int64_t tag) const {
    for (const auto& c : children()) {
        if (c->tag_ == tag) return c;
    }
    return nullptr;
}

NodePtr Node::findChildByName(const std::string& name) const {
    for (const auto& c : children()) {
        if (c->name_ == name) return c;
        // A child's subtree is searched before its next sibling, so a deep match under an early
        // child beats a direct child that sorts later.
        if (auto found = c->findChildByName(name)) return found;
    }
    return nullptr;
}

NodePtr Node::getParentPtr() const {
    if (!parent_) return nullptr;
    return parent_->weak_from_this().lock();
}

void Node::setLocalZOrder(int z) {
    if (localZOrder_ != z) markPaintDirty();
    localZOrder_ = z;
    if (parent_) {
        // The new arrival number places the node after siblings that share its z-order, as if it
        // had just been added.
        orderOfArrival_ = ++g_arrival;
        parent_->childrenDirty_ = true;
        ++treeGeneration_;
    }
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

// --- repaint ---

void Node::markPaintDirty() {
    paint_.dirty = true;
    // Stamps are compared with paintEpoch() + 1, which 0 does not match, so all three boxes count
    // as stale.
    paint_.ownAt = 0;
    paint_.subtreeAt = 0;
    paint_.inParentAt = 0;
    notePaintChangeAbove();
}

void Node::markPaintCascade() {
    paint_.belowStale = paint_.belowUndrawn = true;
    markPaintDirty();
}

void Node::markPaintMoved() {
    // Only the box in the parent's space depends on this node's transform, so the other two stamps
    // stay valid.
    paint_.moved = true;
    paint_.inParentAt = 0;
    notePaintChangeAbove();
}

void Node::notePaintChangeAbove() {
    // An ancestor that is already marked and has a zero stamp passed the news up when it was
    // marked, so the climb ends there. Many changes under one parent in a frame therefore cost a
    // single full climb.
    for (Node* p = parent_; p != nullptr && (!p->paint_.subtreeDirty || p->paint_.subtreeAt != 0);
         p = p->parent_) {
        p->paint_.subtreeDirty = true;
        p->paint_.subtreeAt = 0;
    }
}

void Node::notePaintChangeBelow() {
    paint_.subtreeDirty = true;
    paint_.subtreeAt = 0;
    notePaintChangeAbove();
}

std::optional<Rect> Node::drawnWorldBox() const {
    if (!paint_.wasDrawn || paint_.drawn.size.width < 0 || paint_.drawn.size.height < 0)
        return std::nullopt;
    // The parent's transform now is the one it was drawn with, unless it
    // changed since; then its own old box, drawn again, holds this one.
    AffineTransform t = paint_.drawnToParent;
    // The old transform takes the box into the parent's space, and the parent's present one takes
    // it on to the world.
    if (parent_ != nullptr) t = parent_->getNodeToWorldTransform().concat(t);
    return t.applyToRect(paint_.drawn);
}

namespace {
uint64_t g_paintEpoch = 0;
}  // namespace

// Moving the epoch makes each stored stamp stale at once without visiting a node: at epoch 4
// current boxes carry 5, and after the step 6 is expected.
void Node::repaintAll() { ++g_paintEpoch; }
uint64_t Node::paintEpoch() { return g_paintEpoch; }

std::vector<Rect>& Node::leftBoxes() {
    static std::vector<Rect> boxes;
    return boxes;
}

// --- geometry ---

Vec2 Node::getAnchorPointInPoints() const {
    const Size& s = getContentSize();
    return {s.width * anchor_.x, s.height * anchor_.y};
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) return false;
    }
    return true;
}

uint8_t Node::getDisplayedOpacity() const {
    // The parent's flag decides, not this node's, and the recursion ends at the first parent that
    // does not cascade. An opacity of 128 under a displayed 128 gives 128 * 128 / 255 = 64,
    // rounded down.
    if (!parent_ || !parent_->cascadeOpacity_) return opacity_;
    return static_cast<uint8_t>(opacity_ * parent_->getDisplayedOpacity() / 255);
}

Color3B Node::getDisplayedColor() const {
    if (!parent_ || !parent_->cascadeColor_) return color_;
    Color3B p = parent_->getDisplayedColor();
    return {static_cast<uint8_t>(color_.r * p.r / 255), static_cast<uint8_t>(color_.g * p.g / 255),
            static_cast<uint8_t>(color_.b * p.b / 255)};
}

AffineTransform Node::getNodeToParentTransform() const {
    // Negated because rotation_ counts clockwise while sin and cos count the other way. At 90
    // degrees and scale 1, cs is 0 and sn is -1, so the local x axis points to (0, -1).
    double rad = -static_cast<double>(rotation_) * std::numbers::pi / 180.0;
    float cs = rotation_ == 0 ? 1.0f : static_cast<float>(std::cos(rad));
    float sn = rotation_ == 0 ? 0.0f : static_cast<float>(std::sin(rad));
    AffineTransform t;
    t.a = cs * scaleX_;
    t.b = sn * scaleX_;
    t.c = -sn * scaleY_;
    t.d = cs * scaleY_;
    Vec2 ap = getAnchorPointInPoints();
    float x = position_.x, y = position_.y;
    // Shifting the target by the unscaled anchor offset makes the origin land on the position when
    // the node is neither scaled nor rotated.
    if (ignoreAnchor_) {
        x += ap.x;
        y += ap.y;
    }
    // Picks the translation that puts the anchor on (x, y) whatever the scale and rotation. A 100
    // by 50 node anchored at its middle and placed at (200, 100) gets tx 150 and ty 75; with
    // ignoreAnchor_ set it gets 200 and 100.
    t.tx = x - (t.a * ap.x + t.c * ap.y);
    t.ty = y - (t.b * ap.x + t.d * ap.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor is applied outside what is already gathered, so a point passes through the
    // node's own transform first and the root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const {
    return getWorldToNodeTransform().apply(world);
}
Vec2 Node::convertToWorldSpace(const Vec2& local) const {
    return getNodeToWorldTransform().apply(local);
}
Vec2 Node::convertToNodeSpaceAR(const Vec2& world) const {
    // The anchor offset is in local units, so it is taken off after the conversion; a point on the
    // anchor yields (0, 0).
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(const Vec2& local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    const Size& s = getContentSize();
    return getNodeToParentTransform().applyToRect({0, 0, s.width, s.height});
}

bool Node::hitTest(const Vec2& world) const {
    // A node folded to no area (scaled to 0 on either axis, or under such a
    // parent) is hit nowhere: the inverse of its transform maps every point
    // onto its origin, which its rectangle holds.
    const AffineTransform toWorld = getNodeToWorldTransform();
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) return false;
    const Size& s = getContentSize();
    // Taking the point into node space lets an upright rectangle test serve rotated and scaled
    // nodes too. Visibility plays no part here.
    return Rect(0, 0, s.width, s.height).containsPoint(toWorld.inverse().apply(world));
}

// --- notifications ---

void Node::onEnter() {
    transitionFinished_ = false;
    // Set before the children enter: a child added by one of their onEnter calls is then entered
    // at once by addRealChild. It is not in the copy below, so it does not enter twice.
    running_ = true;
    ++treeGeneration_;
    auto copy = children();
    for (const auto& c : copy) {
        if (c->parent_ == this && !c->running_) c->onEnter();
    }
    resume();
}

void Node::onEnterTransitionDidFinish() {
    transitionFinished_ = true;
    auto copy = children();
    for (const auto& c : copy) {
        // Skips children that left meanwhile and those addRealChild has already told.
        if (c->parent_ == this && c->running_ && !c->transitionFinished_)
            c->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    auto copy = children();
    for (const auto& c : copy) {
        if (c->parent_ == this && c->running_) c->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    // Timers and actions are paused and running_ is cleared before the children are told, so a
    // child added during their exit is not entered.
    pause();
    running_ = false;
    ++treeGeneration_;
    transitionFinished_ = false;
    auto copy = children();
    for (const auto& c : copy) {
        if (c->parent_ == this && c->running_) c->onExit();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Director::getInstance().getEventDispatcher().removeEventListenersForTarget(this);
    auto copy = children();
    // Reaches children whether or not they are running; the tree links themselves stay as they
    // are.
    for (const auto& c : copy) c->cleanup();
}

// --- timers ---

void Node::schedule(TimerCallback cb, double interval, const std::string& key) {
    schedule(std::move(cb), interval, Scheduler::REPEAT_FOREVER, 0.0, key);
}

void Node::schedule(TimerCallback cb, double interval, unsigned repeat, double delay,
                    const std::string& key) {
    // Keep the node alive while its own callback runs, even if it removes itself.
    auto wrapped = [weak = weak_from_this(), cb = std::move(cb)](float dt) {
        auto keep = weak.lock();
        cb(dt);
    };
    // Passing paused_ lets a timer set before the node enters the scene wait for resume().
    Director::getInstance().getScheduler().scheduleForTarget(
        std::move(wrapped), this, key, interval, repeat, delay, paused_, lifeToken_);
}

void Node::scheduleOnce(TimerCallback cb, double delay, const std::string& key) {
    // Zero repeats after the first call means that cb runs once, after the delay.
    schedule(std::move(cb), 0.0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    Director::getInstance().getScheduler().unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    Director::getInstance().getScheduler().unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance().getScheduler().isScheduled(key, this);
}

void Node::scheduleUpdate() {
    auto& s = Director::getInstance().getScheduler();
    // A second call changes nothing, so update does not run twice a frame.
    if (s.isScheduled(UPDATE_KEY, this)) return;
    auto cb = [this, weak = weak_from_this()](float dt) {
        auto keep = weak.lock();
        update(dt);
    };
    s.scheduleForTarget(std::move(cb), this, UPDATE_KEY, 0.0, Scheduler::REPEAT_FOREVER, 0.0,
                        paused_, lifeToken_);
}

void Node::unscheduleUpdate() { unschedule(UPDATE_KEY); }

void Node::update(float) {}

void Node::pause() {
    // Remembered so that timers and actions added later start in the same state. Timers and
    // actions have separate keys, so both need pausing. Children are not touched.
    paused_ = true;
    auto& s = Director::getInstance().getScheduler();
    s.pauseTarget(this);
    s.pauseTarget(actionsKey());
}

void Node::resume() {
    paused_ = false;
    auto& s = Director::getInstance().getScheduler();
    s.resumeTarget(this);
    s.resumeTarget(actionsKey());
}

// --- actions ---

ActionPtr Node::runAction(const ActionPtr& action) {
    if (!action) return nullptr;
    // Listed before it starts, so code run by startWithTarget can already find or stop it.
    actions_.push_back(action);
    action->startWithTarget(this);
    // One scheduler entry steps all the node's actions; stepActions drops it when the list runs
    // empty, and the next runAction adds it again.
    if (!actionsScheduled_) {
        actionsScheduled_ = true;
        auto step = [this, weak = weak_from_this()](float) {
            auto keep = weak.lock();
            stepActions(Director::getInstance().getScheduler().frameDelta());
        };
        Director::getInstance().getScheduler().scheduleFrame(
            std::move(step), actionsKey(), Scheduler::PRIORITY_ACTIONS, paused_, lifeToken_);
    }
    return action;
}

void Node::stepActions(double dt) {
    // Actions may start or stop actions of this node while they run, so the
    // step walks a copy; the copy's buffer is kept for the next frame (taken
    // out and given back, so a nested step would get one of its own).
    std::vector<ActionPtr> copy;
    copy.swap(stepBuffer_);
    copy.assign(actions_.begin(), actions_.end());
    for (const auto& a : copy) {
        // An action stopped by one stepped earlier in this pass must not run again. Actions
        // started during the pass are not in the copy and wait for the next step.
        if (std::find(actions_.begin(), actions_.end(), a) == actions_.end()) continue;
        a->step(dt);
        if (a->getTarget() == this && a->isDone()) {
            a->stop();
            // Searched afresh, since step and stop may have changed actions_ and made older
            // iterators invalid.
            auto it = std::find(actions_.begin(), actions_.end(), a);
            if (it != actions_.end()) actions_.erase(it);
        }
    }
    copy.clear();
    stepBuffer_.swap(copy);
    if (actions_.empty() && actionsScheduled_) {
        actionsScheduled_ = false;
        Director::getInstance().getScheduler().unscheduleAllForTarget(actionsKey());
    }
}

void Node::stopAllActions() {
    // The list is emptied before any stop() runs, so an action started from within one is kept
    // rather than wiped.
    auto copy = std::move(actions_);
    actions_.clear();
    for (const auto& a : copy) a->stop();
}

void Node::stopAction(const ActionPtr& action) {
    auto it = std::find(actions_.begin(), actions_.end(), action);
    if (it == actions_.end()) return;
    // The argument may refer to the list element about to be erased, so a handle of its own is
    // needed for stop().
    ActionPtr keep = *it;
    actions_.erase(it);
    keep->stop();
}

void Node::stopActionByTag(int tag) {
    if (auto a = getActionByTag(tag)) stopAction(a);
}

// Looks from the start after each stop, because stopping may change the list. stopAction erases
// the match first, so the same entry is not found again.
void Node::stopAllActionsByTag(int tag) {
    while (auto a = getActionByTag(tag)) stopAction(a);
}

ActionPtr Node::getActionByTag(int tag) const {
    for (const auto& a : actions_) {
        if (a->getTag() == tag) return a;
    }
    return nullptr;
}

size_t Node::getNumberOfRunningActions() const { return actions_.size(); }

}  // namespace engine
