#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"

namespace engine::ui {
namespace {
constexpr int AUTO_SCROLL_TAG = 0x5c011;

// The inner container tells its scroll view when a child goes, however it
// was removed.
class InnerContainer : public Layout {
  public:
    std::function<void(Node*)> onRemoved;
    void removeChild(const NodePtr& child, bool cleanup = true) override {
        bool mine = child && child->getParent() == this;
        Layout::removeChild(child, cleanup);
        if (mine && onRemoved) onRemoved(child.get());
    }
    void removeAllChildrenWithCleanup(bool cleanup) override {
        auto kids = children();
        Layout::removeAllChildrenWithCleanup(cleanup);
        if (onRemoved) {
            for (const auto& k : kids) onRemoved(k.get());
        }
    }
};
}  // namespace

std::shared_ptr<ScrollView> ScrollView::create() { return std::make_shared<ScrollView>(); }

ScrollView::ScrollView() {
    auto inner = std::make_shared<InnerContainer>();
    inner->onRemoved = [this, token = lifeToken()](Node* child) {
        if (!token.expired()) onInnerChildRemoved(child);
    };
    inner_ = inner;
    setClippingEnabled(true);
    setTouchEnabled(true);
    inner_->setAnchorPoint({0, 0});
    addRealChild(inner_, 1, std::nullopt, std::nullopt);
}

void ScrollView::addChildHelper(const NodePtr& child, int z, std::optional<int64_t> tag,
                                std::optional<std::string> name) {
    if (tag)
        inner_->addChild(child, z, *tag);
    else if (name)
        inner_->addChild(child, z, *name);
    else
        inner_->addChild(child, z);
}

const std::vector<NodePtr>& ScrollView::getChildren() const { return inner_->getChildren(); }
NodePtr ScrollView::getChildByName(const std::string& name) const {
    return inner_->getChildByName(name);
}
NodePtr ScrollView::getChildByTag(int64_t tag) const { return inner_->getChildByTag(tag); }
void ScrollView::removeChild(const NodePtr& child, bool cleanup) {
    inner_->removeChild(child, cleanup);
}
void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    inner_->removeAllChildrenWithCleanup(cleanup);
}

void ScrollView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    setInnerContainerSize(inner_->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
    markPaintDirty();
    const Size& view = Layout::getContentSize();
    Size s{std::max(size.width, view.width), std::max(size.height, view.height)};
    inner_->setContentSize(s);
    // A new size keeps the left and top edges of the content on the view's.
    inner_->setPosition(0, view.height - s.height);
}

// A scroll only moves the inner container, which reports its own move: the
// view draws the same, and what the container holds keeps its boxes.
void ScrollView::setInnerContainerPosition(const Vec2& p) { inner_->setPosition(p); }

float ScrollView::minX() const {
    return Layout::getContentSize().width - inner_->getContentSize().width;
}
float ScrollView::minY() const {
    return Layout::getContentSize().height - inner_->getContentSize().height;
}

Vec2 ScrollView::clampPosition(const Vec2& p) const {
    return {std::clamp(p.x, std::min(minX(), 0.0f), 0.0f),
            std::clamp(p.y, std::min(minY(), 0.0f), 0.0f)};
}

void ScrollView::fire(EventType t) {
    if (eventCallback_) eventCallback_(this, t);
}

void ScrollView::moveContainerTo(const Vec2& wanted) {
    Vec2 before = inner_->getPosition();
    Vec2 p = clampPosition(wanted);
    if (p == before) return;
    inner_->setPosition(p);
    fire(EventType::SCROLLING);
    if (p.y != before.y && p.y == std::min(minY(), 0.0f)) fire(EventType::SCROLL_TO_TOP);
    if (p.y != before.y && p.y == 0) fire(EventType::SCROLL_TO_BOTTOM);
    if (p.x != before.x && p.x == 0) fire(EventType::SCROLL_TO_LEFT);
    if (p.x != before.x && p.x == std::min(minX(), 0.0f)) fire(EventType::SCROLL_TO_RIGHT);
}

void ScrollView::jumpToTop() {
    stopAutoScroll();
    inner_->setPositionY(minY());
}
void ScrollView::jumpToBottom() {
    stopAutoScroll();
    inner_->setPositionY(0);
}
void ScrollView::jumpToLeft() {
    stopAutoScroll();
    inner_->setPositionX(0);
}
void ScrollView::jumpToRight() {
    stopAutoScroll();
    inner_->setPositionX(minX());
}
void ScrollView::jumpToTopLeft() {
    jumpToTop();
    jumpToLeft();
}
void ScrollView::jumpToBottomRight() {
    jumpToBottom();
    jumpToRight();
}

void ScrollView::jumpToPercentVertical(float percent) {
    stopAutoScroll();
    float m = minY();
    inner_->setPositionY(m - m * std::clamp(percent, 0.0f, 100.0f) / 100.0f);
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    stopAutoScroll();
    inner_->setPositionX(minX() * std::clamp(percent, 0.0f, 100.0f) / 100.0f);
}

void ScrollView::scrollToTop(double time, bool att) {
    autoScrollTo({inner_->getPositionX(), minY()}, time, att);
}
void ScrollView::scrollToBottom(double time, bool att) {
    autoScrollTo({inner_->getPositionX(), 0}, time, att);
}
void ScrollView::scrollToLeft(double time, bool att) {
    autoScrollTo({0, inner_->getPositionY()}, time, att);
}
void ScrollView::scrollToRight(double time, bool att) {
    autoScrollTo({minX(), inner_->getPositionY()}, time, att);
}

void ScrollView::scrollToPercentVertical(float percent, double time, bool att) {
    float m = minY();
    autoScrollTo({inner_->getPositionX(), m - m * std::clamp(percent, 0.0f, 100.0f) / 100.0f}, time,
                 att);
}

void ScrollView::scrollToPercentHorizontal(float percent, double time, bool att) {
    autoScrollTo({minX() * std::clamp(percent, 0.0f, 100.0f) / 100.0f, inner_->getPositionY()},
                 time, att);
}

void ScrollView::autoScrollTo(const Vec2& target, double time, bool attenuated) {
    stopAutoScroll();
    Vec2 p = clampPosition(target);
    if (time <= 0) {
        moveContainerTo(p);
        onAutoScrollEnded();
        return;
    }
    ActionIntervalPtr move = MoveTo::create(time, p);
    if (attenuated) move = EaseOut::create(move, 2.0);
    auto seq = Sequence::create(move, CallFunc::create([this] { onAutoScrollEnded(); }));
    seq->setTag(AUTO_SCROLL_TAG);
    inner_->runAction(seq);
}

void ScrollView::stopAutoScroll() { inner_->stopAllActionsByTag(AUTO_SCROLL_TAG); }

bool ScrollView::isAutoScrolling() const {
    return inner_->getActionByTag(AUTO_SCROLL_TAG) != nullptr;
}

void ScrollView::onAutoScrollEnded() { fire(EventType::AUTOSCROLL_ENDED); }

// --- touches ---
// A touch that begins on a widget inside reaches the view through
// interceptTouchEvent; the view's own listener then leaves it alone.

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    bool hit = Layout::onTouchBegan(touch, event);
    if (hit && !intercepting_) handlePressLogic(touch);
    return hit;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Layout::onTouchMoved(touch, event);
    if (!intercepting_) handleMoveLogic(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Layout::onTouchEnded(touch, event);
    if (!intercepting_) handleReleaseLogic(touch);
    intercepting_ = false;
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Layout::onTouchCancelled(touch, event);
    if (!intercepting_) handleReleaseLogic(touch);
    intercepting_ = false;
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (!isTouchEnabled()) {
        Layout::interceptTouchEvent(type, sender, touch);
        return;
    }
    if (direction_ == Direction::NONE) return;
    switch (type) {
        case TouchEventType::BEGAN:
            intercepting_ = true;
            handlePressLogic(touch);
            break;
        case TouchEventType::MOVED:
            if (sender->getTouchBeganPosition().distance(touch->getLocation()) >
                CHILD_FOCUS_CANCEL_OFFSET) {
                // A drag: the widget it began on loses its press.
                sender->setHighlighted(false);
                handleMoveLogic(touch);
            }
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            handleReleaseLogic(touch);
            if (sender->isSwallowTouches()) intercepting_ = false;
            break;
    }
}

void ScrollView::handlePressLogic(Touch* touch) {
    stopAutoScroll();
    dragging_ = true;
    pressPoint_ = touch->getLocation();
    fire(EventType::SCROLLING_BEGAN);
}

void ScrollView::handleMoveLogic(Touch* touch) {
    Vec2 d = touch->getDelta();
    switch (direction_) {
        case Direction::NONE:
            return;
        case Direction::VERTICAL:
            d.x = 0;
            break;
        case Direction::HORIZONTAL:
            d.y = 0;
            break;
        case Direction::BOTH:
            break;
    }
    moveContainerTo(inner_->getPosition() + d);
}

void ScrollView::handleReleaseLogic(Touch*) {
    if (!dragging_) return;
    dragging_ = false;
    fire(EventType::SCROLLING_ENDED);
}

}  // namespace engine::ui
