#pragma once
// Delivers events to listeners, synchronously: a custom event has reached
// every listener of its name before dispatchCustomEvent returns. Listeners
// added while an event is delivered hear the next event; listeners removed
// meanwhile hear nothing more. Every listener call runs inside
// engine::guarded.
//
// Order: fixed priorities below 0, then scene-graph listeners with the
// front-most node first (the reverse of drawing order), then fixed
// priorities above 0; ties in the order of adding. Scene-graph listeners hear
// nothing while their node is off the running scene; for touches also while
// the node or an ancestor is hidden.
#include <any>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/EventListener.h"

namespace engine {

class Node;
class Scene;
class EventDispatcher;

// The name of a custom event raised often (a balance reply raises its event
// every time): it keeps where the dispatcher last found the listeners of the
// name and uses that while no name has gained or lost its listeners since,
// so such a raise does not hash the name. For the script thread, as the
// dispatcher is.
class CustomEventName {
  public:
    explicit CustomEventName(std::string name) : name_(std::move(name)) {}
    const std::string& str() const { return name_; }

  private:
    friend class EventDispatcher;
    std::string name_;
    mutable const EventDispatcher* owner_ = nullptr;
    mutable std::uint64_t names_ = 0;  // the generation of the names when found
    mutable const std::vector<EventListenerPtr>* listeners_ = nullptr;  // none: nullptr
};

class EventDispatcher {
  public:
    EventDispatcher() { namesChanged(); }
    ~EventDispatcher() { namesChanged(); }
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addEventListenerWithSceneGraphPriority(const EventListenerPtr& listener, Node* node);
    // priority must not be 0 (that is the scene graph's place). With an owner
    // the listener is removed when the owner is cleaned up.
    void addEventListenerWithFixedPriority(const EventListenerPtr& listener, int priority,
                                           Node* owner = nullptr);
    // A custom-event listener at fixed priority 1.
    std::shared_ptr<EventListenerCustom> addCustomEventListener(const std::string& name,
                                                                EventListenerCustom::Callback cb,
                                                                Node* owner = nullptr);

    void removeEventListener(const EventListenerPtr& listener);
    // Every listener of the node (scene-graph and owned), optionally of the
    // whole subtree.
    void removeEventListenersForTarget(const Node* node, bool recursive = false);
    // Only the node's listeners of one type.
    void removeEventListenersForTarget(const Node* node, EventListener::Type type);
    void removeCustomEventListeners(const std::string& name);
    void removeEventListenersForType(EventListener::Type type);
    void removeAllEventListeners();

    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    void dispatchEvent(Event& event);
    void dispatchCustomEvent(const std::string& name, std::any userData = {});
    // The event of that name, empty, when a listener of the name is
    // registered: the name is looked up once, and no event is made when
    // nobody listens. The same delivery as dispatchCustomEvent otherwise.
    void dispatchCustomEventIfHeard(const std::string& name);
    void dispatchCustomEventIfHeard(const CustomEventName& name);
    // Whether a listener of that name is registered (awake or not).
    bool hasCustomEventListener(const std::string& name) const;
    size_t listenerCount() const;
    size_t listenerCountForTarget(const Node* node) const;

    // The scenes whose nodes are awake, bottom first (the Director sets the
    // running scene, and during a transition also the incoming one).
    void setActiveScenes(std::vector<Scene*> scenes) {
        scenes_ = std::move(scenes);
        touchRanking_.reset();
    }

  private:
    struct Ordered {
        EventListenerPtr listener;
        std::shared_ptr<void> hold;  // keeps the node's token while it is called
    };
    void add(const EventListenerPtr& listener);
    using Listeners = std::vector<EventListenerPtr>;
    // The listeners of that type among candidates, in the order they hear.
    std::vector<Ordered> ordered(const Listeners& candidates, EventListener::Type type,
                                 bool visibleOnly) const;
    // The registered listeners of that type among candidates whose nodes
    // are awake, in the order they hear; disabled ones too (they are passed
    // over when called).
    Listeners ranked(const Listeners& candidates, EventListener::Type type, bool visibleOnly) const;
    // The enabled ones among ranked, each holding its node while it is called.
    static std::vector<Ordered> heldInOrder(const Listeners& ranked);
    // Who hears the start of a touch, in order: ranked once per change of the
    // trees or of the listeners, not at every touch (a long list has a
    // listener on each of its rows).
    std::vector<Ordered> touchStartOrder();
    void dispatchTouch(EventTouch& event);
    void callListener(const Ordered& o, Event& event);
    // Delivers a custom event to named, the listeners of its name.
    void dispatchCustom(EventCustom& event, const Listeners& named);
    bool dispatchToSole(EventCustom& event, const Listeners& named);
    void purge();
    void dropFromIndex(const EventListener& listener);
    void raiseIfHeard(const std::string& name, const Listeners* named);
    const Listeners* listenersOf(const CustomEventName& name) const;
    // Any dispatcher's names with listeners changed (or a dispatcher came or
    // went): every CustomEventName looks its name up again.
    static void namesChanged() { namesGeneration_.fetch_add(1, std::memory_order_relaxed); }

    Listeners listeners_;
    // The custom listeners of each event name, in the order of adding (a
    // custom event then costs in proportion to its own listeners).
    std::unordered_map<std::string, Listeners> customByName_;
    // How many of listeners_ belong to each node: a node that leaves the
    // scene with none (most of a list's rows) is not looked for among them.
    std::unordered_map<const Node*, size_t> perNode_;
    void forgetNodeOf(const EventListener& listener);
    static inline std::atomic<std::uint64_t> namesGeneration_{1};
    std::vector<Scene*> scenes_;
    // The touch listeners as touchStartOrder last ranked them, and the
    // Node::treeGeneration() they were ranked at; null once listeners came,
    // went or the awake scenes changed. Shared, so that a touch being
    // delivered keeps its order while a listener changes the tree.
    std::shared_ptr<const Listeners> touchRanking_;
    uint64_t touchRankedAt_ = 0;
    uint64_t nextOrder_ = 1;
    int dispatching_ = 0;
    bool enabled_ = true;
};

}  // namespace engine
