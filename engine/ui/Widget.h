#pragma once
// The base of the UI widgets: a node that can take touches. With touch on, a
// widget claims a touch that begins on it (visible, enabled, inside its
// content and inside every clipping ancestor) and reports BEGAN, MOVED, then
// ENDED when the touch is released on it or CANCELED when it is released off
// it (or the touch is cancelled). A click listener hears the ENDED ones.
#include <functional>
#include <memory>
#include <string>

#include "engine/EventListener.h"
#include "engine/Node.h"

namespace engine::ui {

enum class TextureResType { LOCAL, PLIST };

class Widget : public Node {
  public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    enum class BrightStyle { NONE, NORMAL, HIGHLIGHT };
    using TouchCallback = std::function<void(Widget* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Widget* sender)>;

    static std::shared_ptr<Widget> create();
    Widget();
    ~Widget() override;
    const char* getDescription() const override { return "Widget"; }

    // Replaces the earlier touch listener.
    void addTouchEventListener(TouchCallback cb) { touchCallback_ = std::move(cb); }
    void addClickEventListener(ClickCallback cb) { clickCallback_ = std::move(cb); }

    virtual void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Disabling also dims the widget (bright off); enabling brightens it.
    virtual void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    virtual void setBright(bool on);
    bool isBright() const { return bright_; }
    // Pressed look while a claimed touch is on the widget.
    virtual void setHighlighted(bool on);
    bool isHighlighted() const { return highlighted_; }
    void setSwallowTouches(bool on);
    bool isSwallowTouches() const { return swallow_; }
    // Whether touches also go to the enclosing scroll view (so that a drag
    // that starts on a button still scrolls the list).
    void setPropagateTouchEvents(bool on) { propagate_ = on; }
    bool isPropagateTouchEvents() const { return propagate_; }

    // With adapting on, the widget takes the size of its picture or text;
    // a size set by setContentSize turns it off.
    virtual void ignoreContentAdaptWithSize(bool ignore) { ignoreSize_ = ignore; }
    void setContentSize(const Size& size) override;
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }

    const Vec2& getTouchBeganPosition() const { return touchBegan_; }
    const Vec2& getTouchMovePosition() const { return touchMoved_; }
    const Vec2& getTouchEndPosition() const { return touchEnded_; }

    // Inside the content rectangle.
    bool hitTest(const Vec2& world) const override;
    // hitTest and inside every clipping ancestor.
    bool isTouchInside(const Vec2& world) const;

    // The touch handlers, public so that containers can forward touches.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // A container (scroll view) hears the touches of the widgets inside it.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

    void onEnter() override;

  protected:
    // Called for each phase after the widget's own handling; widgets that
    // react to presses (check box, slider, text field) override these.
    virtual void onPressStateChanged() {}
    virtual void releaseUpEvent();
    virtual void cancelUpEvent();
    virtual void pushDownEvent();
    virtual void moveEvent();
    void propagateTouchEvent(TouchEventType type, Touch* touch);
    void registerListener();
    void unregisterListener();

    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool swallow_ = true;
    bool propagate_ = true;
    bool ignoreSize_ = true;
    Vec2 touchBegan_, touchMoved_, touchEnded_;
    std::shared_ptr<EventListenerTouchOneByOne> listener_;
};
using WidgetPtr = std::shared_ptr<Widget>;

}  // namespace engine::ui
