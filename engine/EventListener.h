#pragma once
// Listeners registered with the EventDispatcher. A listener is either tied to
// a node's place in the scene (scene-graph priority: it hears events only
// while the node is in the running scene, front-most node first) or has a
// fixed priority (lower first; negative ones before the scene graph, positive
// ones after it). A fixed-priority listener may still belong to a node: it
// goes away when that node is cleaned up.
#include <functional>
#include <memory>
#include <string>

#include "engine/Event.h"

namespace engine {

class Node;

class EventListener {
  public:
    enum class Type { CUSTOM, TOUCH_ONE_BY_ONE, KEYBOARD };
    virtual ~EventListener() = default;
    Type getType() const { return type_; }

    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    bool isRegistered() const { return registered_; }
    // The listener's node: its scene-graph node or the node that owns it.
    Node* getAssociatedNode() const;
    bool hasSceneGraphPriority() const { return sceneGraph_; }
    int getFixedPriority() const { return fixedPriority_; }

  protected:
    explicit EventListener(Type type) : type_(type) {}

  private:
    friend class EventDispatcher;
    Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    bool sceneGraph_ = false;
    int fixedPriority_ = 0;
    uint64_t order_ = 0;
    Node* node_ = nullptr;
    std::weak_ptr<void> nodeToken_;
};
using EventListenerPtr = std::shared_ptr<EventListener>;

class EventListenerCustom : public EventListener {
  public:
    using Callback = std::function<void(EventCustom&)>;
    static std::shared_ptr<EventListenerCustom> create(const std::string& name, Callback cb);
    EventListenerCustom(std::string name, Callback cb)
        : EventListener(Type::CUSTOM), name_(std::move(name)), callback_(std::move(cb)) {}
    const std::string& getEventName() const { return name_; }
    const Callback& callback() const { return callback_; }

  private:
    std::string name_;
    Callback callback_;
};

// The single-touch listener: it claims a touch by answering true to began,
// then hears that touch's moved, ended or cancelled. With swallowing on, a
// claimed touch reaches no listener after it.
class EventListenerTouchOneByOne : public EventListener {
  public:
    static std::shared_ptr<EventListenerTouchOneByOne> create();
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    void setSwallowTouches(bool on) { swallow_ = on; }
    bool isSwallowTouches() const { return swallow_; }
    bool hasClaimedTouch() const { return claimed_; }

  private:
    friend class EventDispatcher;
    bool swallow_ = false;
    bool claimed_ = false;
};

class EventListenerKeyboard : public EventListener {
  public:
    static std::shared_ptr<EventListenerKeyboard> create();
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

}  // namespace engine
