/*
 * Turns touches from the event dispatcher into a widget's pressed state and its touch and click
 * callbacks. While touch is on, a registered listener leads to the four handlers: onTouchBegan()
 * decides whether to claim the touch, and the later ones keep highlighted_ current, which at
 * release tells a press from a drag that left. Each phase is also offered to the nearest enclosing
 * widget before the widget's own callback runs.
 */
#include "engine/ui/Widget.h"

#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

std::shared_ptr<Widget> Widget::create() { return std::make_shared<Widget>(); }

Widget::Widget() {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
}

// Listeners hold only this node's life token, so they fall away by themselves.
Widget::~Widget() = default;

void Widget::registerListener() {
    // Makes repeated calls harmless, such as touch being switched on twice or onEnter() following
    // it. A listener that is no longer registered is replaced by a new one, which takes over the
    // current swallow_.
    if (listener_ && listener_->isRegistered()) return;
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(swallow_);
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_,
                                                                                        this);
}

void Widget::unregisterListener() {
    if (!listener_) return;
    Director::getInstance().getEventDispatcher().removeEventListener(listener_);
    listener_.reset();
}

void Widget::onEnter() {
    // A widget removed with cleanup lost its listener; it gets it back when shown again.
    if (touchEnabled_) registerListener();
    Node::onEnter();
}

void Widget::setTouchEnabled(bool on) {
    // The flag is kept apart from the listener, because onEnter() reads it to decide whether to
    // register again.
    touchEnabled_ = on;
    if (on)
        registerListener();
    else
        unregisterListener();
}

void Widget::setEnabled(bool on) {
    markPaintDirty();
    enabled_ = on;
    // Enabled and bright are two states: setBright() can later be called alone, and a widget
    // dimmed that way still takes touches, since onTouchBegan() tests enabled_ and not bright_.
    setBright(on);
}

void Widget::setBright(bool on) {
    markPaintDirty();
    bright_ = on;
    onPressStateChanged();
}

void Widget::setHighlighted(bool on) {
    // A drag sets it on every move: only a change draws again.
    if (highlighted_ == on) return;
    markPaintDirty();
    // Set before the hook runs, so an override of onPressStateChanged() reads the new state.
    highlighted_ = on;
    onPressStateChanged();
}

void Widget::setSwallowTouches(bool on) {
    swallow_ = on;
    if (listener_) listener_->setSwallowTouches(on);
}

void Widget::setContentSize(const Size& size) {
    markPaintDirty();
    ignoreSize_ = false;
    Node::setContentSize(size);
}

bool Widget::hitTest(const Vec2& world) const { return Node::hitTest(world); }

bool Widget::isTouchInside(const Vec2& world) const {
    if (!hitTest(world)) return false;
    // Checks all ancestors, not just the nearest, so a button half scrolled out of a clipping
    // layout answers only on the part inside it.
    for (const Node* p = getParent(); p; p = p->getParent()) {
        if (auto* l = dynamic_cast<const Layout*>(p);
            l && l->isClippingEnabled() && !l->hitTest(world)) {
            return false;
        }
        if (auto* c = dynamic_cast<const ClippingNode*>(p); c && !c->stencilContains(world))
            return false;
    }
    return true;
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    Vec2 loc = touch->getLocation();
    // All tests come before any state is written, so a refused touch leaves the last positions and
    // the highlight as they were.
    if (!enabled_ || !touchEnabled_ || !isVisibleInTree() || !isTouchInside(loc)) return false;
    touchBegan_ = loc;
    setHighlighted(true);
    propagateTouchEvent(TouchEventType::BEGAN, touch);
    pushDownEvent();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    touchMoved_ = touch->getLocation();
    // The highlight follows the finger: it goes when the touch leaves and comes back when it
    // returns.
    setHighlighted(isTouchInside(touchMoved_));
    propagateTouchEvent(TouchEventType::MOVED, touch);
    moveEvent();
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    touchEnded_ = touch->getLocation();
    propagateTouchEvent(TouchEventType::ENDED, touch);
    // Read before it is cleared, but after the container has heard ENDED, so a container that
    // drops the highlight there turns the release into a cancel. The release point itself is not
    // tested; the last move decides. Leaving and coming back before release still clicks, while a
    // last move outside gives CANCELED.
    bool wasHighlighted = highlighted_;
    setHighlighted(false);
    if (wasHighlighted)
        releaseUpEvent();
    else
        cancelUpEvent();
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    touchEnded_ = touch->getLocation();
    propagateTouchEvent(TouchEventType::CANCELED, touch);
    setHighlighted(false);
    cancelUpEvent();
}

void Widget::propagateTouchEvent(TouchEventType type, Touch* touch) {
    if (!propagate_) return;
    // Nodes that are not widgets are stepped over, and the first widget found gets the event. Its
    // interceptTouchEvent() decides whether it travels further.
    for (Node* p = getParent(); p; p = p->getParent()) {
        if (auto* w = dynamic_cast<Widget*>(p)) {
            w->interceptTouchEvent(type, this, touch);
            return;
        }
    }
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // Plain widgets pass it on to the next container up.
    for (Node* p = getParent(); p; p = p->getParent()) {
        if (auto* w = dynamic_cast<Widget*>(p)) {
            // The sender stays the widget that was touched, however many levels the event climbs.
            // propagate_ is asked only of that widget, not of those in between.
            w->interceptTouchEvent(type, sender, touch);
            return;
        }
    }
}

void Widget::pushDownEvent() {
    if (touchCallback_) touchCallback_(this, TouchEventType::BEGAN);
}

void Widget::moveEvent() {
    if (touchCallback_) touchCallback_(this, TouchEventType::MOVED);
}

void Widget::releaseUpEvent() {
    // The touch callback hears ENDED before the click callback runs; cancelUpEvent() never reaches
    // the click one.
    if (touchCallback_) touchCallback_(this, TouchEventType::ENDED);
    if (clickCallback_) clickCallback_(this);
}

void Widget::cancelUpEvent() {
    if (touchCallback_) touchCallback_(this, TouchEventType::CANCELED);
}

}  // namespace engine::ui
