#pragma once
// Events the dispatcher delivers: named custom events, the single touch and
// keys (the back key above all).
#include <any>
#include <string>

#include "engine/Geometry.h"

namespace engine {

class Node;

class Event {
  public:
    enum class Type { CUSTOM, TOUCH, KEYBOARD };
    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;
    Type getType() const { return type_; }
    // A listener stops the event from reaching the listeners after it.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    // The node of the listener being called (scene-graph or owned listeners).
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* n) { currentTarget_ = n; }

  private:
    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

// The custom event the desktop window raises when the right mouse button is
// released; its user data is the world point (Vec2).
inline constexpr const char* EVENT_MOUSE_RIGHT_UP = "mouse_right_up";

class EventCustom : public Event {
  public:
    explicit EventCustom(std::string name, std::any userData = {})
        : Event(Type::CUSTOM), name_(std::move(name)), userData_(std::move(userData)) {}
    const std::string& getEventName() const { return name_; }
    std::any& getUserData() { return userData_; }
    const std::any& getUserData() const { return userData_; }
    void setUserData(std::any d) { userData_ = std::move(d); }

  private:
    std::string name_;
    std::any userData_;
};

enum class TouchPhase { BEGAN, MOVED, ENDED, CANCELLED };

// One finger. Locations are in world (design) coordinates.
class Touch {
  public:
    int getId() const { return id_; }
    const Vec2& getLocation() const { return location_; }
    const Vec2& getPreviousLocation() const { return previous_; }
    const Vec2& getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    // Used by the Director when it feeds touches.
    void setTouchInfo(int id, const Vec2& location, bool isStart);

  private:
    int id_ = 0;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

class EventTouch : public Event {
  public:
    EventTouch(TouchPhase phase, Touch* touch) : Event(Type::TOUCH), phase_(phase), touch_(touch) {}
    TouchPhase getPhase() const { return phase_; }
    Touch* getTouch() const { return touch_; }

  private:
    TouchPhase phase_;
    Touch* touch_;
};

enum class KeyCode {
    KEY_NONE = 0,
    KEY_ESCAPE = 6,
    // The phone's back key arrives as the escape key, as on the desktop.
    KEY_BACK = KEY_ESCAPE,
    KEY_BACKSPACE = 7,
    KEY_ENTER = 35,
    KEY_MENU = 15,
};

class EventKeyboard : public Event {
  public:
    EventKeyboard(KeyCode key, bool pressed)
        : Event(Type::KEYBOARD), key_(key), pressed_(pressed) {}
    KeyCode getKeyCode() const { return key_; }
    bool isPressed() const { return pressed_; }

  private:
    KeyCode key_;
    bool pressed_;
};

}  // namespace engine
