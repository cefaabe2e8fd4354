#pragma once
// A clipped view on a larger inner container. Children added to the scroll
// view go into the inner container (anchored at its lower left corner, at
// least as large as the view). A drag moves the container along the
// direction, kept inside its bounds; jumpTo* move it at once, scrollTo* over
// a time on the virtual clock.
//
// Container positions: x runs from view width - inner width (scrolled right)
// to 0 (left); y from view height - inner height (top) to 0 (bottom).
#include <functional>
#include <memory>

#include "engine/ui/Layout.h"

namespace engine::ui {

class ScrollView : public Layout {
  public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,
        SCROLLING_BEGAN,
        SCROLLING_ENDED,
        AUTOSCROLL_ENDED,
    };
    using EventCallback = std::function<void(ScrollView* sender, EventType type)>;
    // A drag longer than this takes the touch from the widget it began on.
    static constexpr float CHILD_FOCUS_CANCEL_OFFSET = 5;

    static std::shared_ptr<ScrollView> create();
    ScrollView();
    const char* getDescription() const override { return "ScrollView"; }

    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    const std::shared_ptr<Layout>& getInnerContainer() const { return inner_; }
    // Never smaller than the view.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const { return inner_->getContentSize(); }
    void setInnerContainerPosition(const Vec2& p);
    const Vec2& getInnerContainerPosition() const { return inner_->getPosition(); }

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void jumpToTopLeft();
    void jumpToBottomRight();
    // 0: top (or left) .. 100: bottom (or right).
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void scrollToTop(double time, bool attenuated = true);
    void scrollToBottom(double time, bool attenuated = true);
    void scrollToLeft(double time, bool attenuated = true);
    void scrollToRight(double time, bool attenuated = true);
    void scrollToPercentVertical(float percent, double time, bool attenuated = true);
    void scrollToPercentHorizontal(float percent, double time, bool attenuated = true);
    void stopAutoScroll();
    bool isAutoScrolling() const;

    void setBounceEnabled(bool on) { bounce_ = on; }
    bool isBounceEnabled() const { return bounce_; }
    void setInertiaScrollEnabled(bool on) { inertia_ = on; }
    bool isInertiaScrollEnabled() const { return inertia_; }
    void setScrollBarEnabled(bool on) { scrollBar_ = on; }
    bool isScrollBarEnabled() const { return scrollBar_; }
    void addEventListener(EventCallback cb) { eventCallback_ = std::move(cb); }

    // The caller-facing children are those of the inner container.
    const std::vector<NodePtr>& getChildren() const override;
    NodePtr getChildByName(const std::string& name) const override;
    NodePtr getChildByTag(int64_t tag) const override;
    void removeChild(const NodePtr& child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void setContentSize(const Size& size) override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

  protected:
    void addChildHelper(const NodePtr& child, int localZOrder, std::optional<int64_t> tag,
                        std::optional<std::string> name) override;
    // Clamped container position for a wanted one.
    Vec2 clampPosition(const Vec2& p) const;
    void moveContainerTo(const Vec2& p);
    void autoScrollTo(const Vec2& p, double time, bool attenuated);
    virtual void handlePressLogic(Touch* touch);
    virtual void handleMoveLogic(Touch* touch);
    virtual void handleReleaseLogic(Touch* touch);
    virtual void onAutoScrollEnded();
    // A child left the inner container (also by its own removeFromParent).
    virtual void onInnerChildRemoved(Node*) {}
    void fire(EventType t);
    float minX() const;
    float minY() const;

    std::shared_ptr<Layout> inner_;
    Direction direction_ = Direction::VERTICAL;
    bool bounce_ = false;
    bool inertia_ = true;
    bool scrollBar_ = true;
    bool dragging_ = false;
    bool intercepting_ = false;
    Vec2 pressPoint_;
    EventCallback eventCallback_;
};

}  // namespace engine::ui
