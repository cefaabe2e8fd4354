#include "engine/EventDispatcher.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "engine/ErrorBoundary.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine {
namespace {

// The place of a node in the drawing order of the awake scenes (children
// below zero, the node, the rest), as a key that compares like the order of
// that walk: the scene's rank, then 2i+1 for the child taken at index i on
// each level, ending in 2m, m being the node's leading children below zero
// (it is drawn after them and before the rest). Only the listeners' nodes
// are looked at, so an event costs in proportion to its listeners, not to
// the scene. False when the node is in no awake scene (or hidden, for touch).
bool drawKey(const Node& node, const std::vector<Scene*>& scenes, bool visibleOnly,
             std::vector<size_t>& key) {
    key.clear();
    const auto& kids = node.children();
    size_t below = 0;
    while (below < kids.size() && kids[below]->getLocalZOrder() < 0) ++below;
    key.push_back(2 * below);
    const Node* at = &node;
    for (;;) {
        if (visibleOnly && !at->isVisible()) return false;
        const Node* parent = at->getParent();
        if (!parent) break;
        const auto& siblings = parent->children();
        const auto it = std::find_if(siblings.begin(), siblings.end(),
                                     [at](const NodePtr& n) { return n.get() == at; });
        if (it == siblings.end()) return false;
        key.push_back(2 * static_cast<size_t>(it - siblings.begin()) + 1);
        at = parent;
    }
    const auto scene = std::find(scenes.begin(), scenes.end(), at);
    if (scene == scenes.end()) return false;
    key.push_back(static_cast<size_t>(scene - scenes.begin()));
    std::reverse(key.begin(), key.end());
    return true;
}

bool alive(const EventListener& l, Node* node, const std::weak_ptr<void>& token) {
    return l.isRegistered() && (!node || !token.expired());
}

}  // namespace

void EventDispatcher::add(const EventListenerPtr& l) {
    touchRanking_.reset();
    l->registered_ = true;
    l->order_ = nextOrder_++;
    listeners_.push_back(l);
    if (l->node_) ++perNode_[l->node_];
    if (l->type_ == EventListener::Type::CUSTOM) {
        auto [named, added] =
            customByName_.try_emplace(static_cast<EventListenerCustom&>(*l).getEventName());
        named->second.push_back(l);
        if (added) namesChanged();
    }
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(const EventListenerPtr& l,
                                                             Node* node) {
    if (!l || !node || l->registered_) return;
    l->sceneGraph_ = true;
    l->fixedPriority_ = 0;
    l->node_ = node;
    l->nodeToken_ = node->lifeToken();
    add(l);
}

void EventDispatcher::addEventListenerWithFixedPriority(const EventListenerPtr& l, int priority,
                                                        Node* owner) {
    if (!l || l->registered_) return;
    if (priority == 0) throw std::invalid_argument("fixed priority 0 is the scene graph's");
    l->sceneGraph_ = false;
    l->fixedPriority_ = priority;
    l->node_ = owner;
    l->nodeToken_ = owner ? owner->lifeToken() : std::weak_ptr<void>();
    add(l);
}

std::shared_ptr<EventListenerCustom> EventDispatcher::addCustomEventListener(
    const std::string& name, EventListenerCustom::Callback cb, Node* owner) {
    auto l = EventListenerCustom::create(name, std::move(cb));
    addEventListenerWithFixedPriority(l, 1, owner);
    return l;
}

void EventDispatcher::removeEventListener(const EventListenerPtr& l) {
    if (!l) return;
    auto it = std::find(listeners_.begin(), listeners_.end(), l);
    if (it == listeners_.end()) return;
    l->registered_ = false;
    listeners_.erase(it);
    forgetNodeOf(*l);
    touchRanking_.reset();
    if (l->type_ == EventListener::Type::CUSTOM) dropFromIndex(*l);
}

void EventDispatcher::forgetNodeOf(const EventListener& l) {
    if (!l.node_) return;
    const auto counted = perNode_.find(l.node_);
    if (counted != perNode_.end() && --counted->second == 0) perNode_.erase(counted);
}

void EventDispatcher::dropFromIndex(const EventListener& l) {
    auto named = customByName_.find(static_cast<const EventListenerCustom&>(l).getEventName());
    if (named == customByName_.end()) return;
    auto& list = named->second;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const EventListenerPtr& p) { return p.get() == &l; }),
               list.end());
    if (list.empty()) {
        customByName_.erase(named);
        namesChanged();
    }
}

void EventDispatcher::removeEventListenersForTarget(const Node* node, bool recursive) {
    if (!node) return;
    if (perNode_.count(node) != 0) {
        for (auto& l : listeners_) {
            if (l->node_ == node) l->registered_ = false;
        }
        purge();
    }
    if (recursive) {
        for (const auto& c : node->children()) removeEventListenersForTarget(c.get(), true);
    }
}

void EventDispatcher::removeEventListenersForTarget(const Node* node, EventListener::Type type) {
    if (!node) return;
    for (auto& l : listeners_) {
        if (l->node_ == node && l->type_ == type) l->registered_ = false;
    }
    purge();
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
    for (auto& l : listeners_) {
        if (l->type_ == EventListener::Type::CUSTOM &&
            static_cast<EventListenerCustom&>(*l).getEventName() == name) {
            l->registered_ = false;
        }
    }
    purge();
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    for (auto& l : listeners_) {
        if (l->type_ == type) l->registered_ = false;
    }
    purge();
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& l : listeners_) l->registered_ = false;
    purge();
}

void EventDispatcher::purge() {
    // The ranking would keep the removed listeners (and what they hold).
    touchRanking_.reset();
    auto dead = [](const EventListenerPtr& l) { return !alive(*l, l->node_, l->nodeToken_); };
    for (const auto& l : listeners_)
        if (dead(l)) forgetNodeOf(*l);
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), dead), listeners_.end());
    for (auto it = customByName_.begin(); it != customByName_.end();) {
        auto& list = it->second;
        list.erase(std::remove_if(list.begin(), list.end(), dead), list.end());
        if (!list.empty()) {
            ++it;
            continue;
        }
        it = customByName_.erase(it);
        namesChanged();
    }
}

bool EventDispatcher::hasCustomEventListener(const std::string& name) const {
    auto named = customByName_.find(name);
    if (named == customByName_.end()) return false;
    for (const auto& l : named->second) {
        if (alive(*l, l->node_, l->nodeToken_)) return true;
    }
    return false;
}

size_t EventDispatcher::listenerCount() const {
    size_t n = 0;
    for (const auto& l : listeners_) n += alive(*l, l->node_, l->nodeToken_) ? 1 : 0;
    return n;
}

size_t EventDispatcher::listenerCountForTarget(const Node* node) const {
    size_t n = 0;
    for (const auto& l : listeners_)
        n += (l->node_ == node && alive(*l, l->node_, l->nodeToken_)) ? 1 : 0;
    return n;
}

std::vector<EventDispatcher::Ordered> EventDispatcher::ordered(const Listeners& candidates,
                                                               EventListener::Type type,
                                                               bool visibleOnly) const {
    return heldInOrder(ranked(candidates, type, visibleOnly));
}

EventDispatcher::Listeners EventDispatcher::ranked(const Listeners& candidates,
                                                   EventListener::Type type,
                                                   bool visibleOnly) const {
    struct Item {
        EventListenerPtr l;
        std::vector<size_t> key;
    };
    std::vector<Item> before, graph, after;
    for (const auto& l : candidates) {
        if (l->type_ != type || !alive(*l, l->node_, l->nodeToken_)) continue;
        if (l->sceneGraph_) {
            Item item{l, {}};
            if (!l->node_->isRunning() || !drawKey(*l->node_, scenes_, visibleOnly, item.key))
                continue;
            graph.push_back(std::move(item));
        } else {
            (l->fixedPriority_ < 0 ? before : after).push_back({l, {}});
        }
    }
    auto byPriority = [](const Item& a, const Item& b) {
        if (a.l->fixedPriority_ != b.l->fixedPriority_)
            return a.l->fixedPriority_ < b.l->fixedPriority_;
        return a.l->order_ < b.l->order_;
    };
    std::sort(before.begin(), before.end(), byPriority);
    std::sort(after.begin(), after.end(), byPriority);
    // The node drawn last (on top) hears first.
    std::sort(graph.begin(), graph.end(), [](const Item& a, const Item& b) {
        if (a.key != b.key) return a.key > b.key;
        return a.l->order_ < b.l->order_;
    });
    Listeners out;
    out.reserve(before.size() + graph.size() + after.size());
    for (auto* list : {&before, &graph, &after}) {
        for (auto& it : *list) out.push_back(std::move(it.l));
    }
    return out;
}

std::vector<EventDispatcher::Ordered> EventDispatcher::heldInOrder(const Listeners& ranked) {
    std::vector<Ordered> out;
    out.reserve(ranked.size());
    for (const auto& l : ranked) {
        if (!l->enabled_ || !alive(*l, l->node_, l->nodeToken_)) continue;
        std::shared_ptr<void> hold;
        if (l->node_) hold = l->node_->weak_from_this().lock();
        out.push_back({l, std::move(hold)});
    }
    return out;
}

std::vector<EventDispatcher::Ordered> EventDispatcher::touchStartOrder() {
    // Ranking depends on the listeners, the awake scenes and the trees'
    // order and visibility; whether a listener is enabled or its node
    // still there is asked at each touch.
    if (!touchRanking_ || touchRankedAt_ != Node::treeGeneration()) {
        touchRanking_ = std::make_shared<const Listeners>(
            ranked(listeners_, EventListener::Type::TOUCH_ONE_BY_ONE, true));
        touchRankedAt_ = Node::treeGeneration();
    }
    return heldInOrder(*touchRanking_);
}

void EventDispatcher::dispatchEvent(Event& event) {
    if (!enabled_) return;
    ++dispatching_;
    switch (event.getType()) {
        case Event::Type::TOUCH:
            dispatchTouch(static_cast<EventTouch&>(event));
            break;
        case Event::Type::CUSTOM: {
            auto& ev = static_cast<EventCustom&>(event);
            const auto named = customByName_.find(ev.getEventName());
            if (named != customByName_.end()) dispatchCustom(ev, named->second);
            break;
        }
        case Event::Type::KEYBOARD: {
            auto& ev = static_cast<EventKeyboard&>(event);
            for (const auto& o : ordered(listeners_, EventListener::Type::KEYBOARD, false)) {
                if (!o.listener->registered_) continue;
                auto& kl = static_cast<EventListenerKeyboard&>(*o.listener);
                event.setCurrentTarget(kl.getAssociatedNode());
                const auto& cb = ev.isPressed() ? kl.onKeyPressed : kl.onKeyReleased;
                if (cb) guarded("keyboard listener", [&] { cb(ev.getKeyCode(), &event); });
                if (event.isStopped()) break;
            }
            break;
        }
    }
    --dispatching_;
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, std::any userData) {
    EventCustom ev(name, std::move(userData));
    dispatchEvent(ev);
}

void EventDispatcher::dispatchCustomEventIfHeard(const std::string& name) {
    if (!enabled_) return;
    const auto named = customByName_.find(name);
    raiseIfHeard(name, named == customByName_.end() ? nullptr : &named->second);
}

void EventDispatcher::dispatchCustomEventIfHeard(const CustomEventName& name) {
    if (enabled_) raiseIfHeard(name.str(), listenersOf(name));
}

const EventDispatcher::Listeners* EventDispatcher::listenersOf(const CustomEventName& name) const {
    const std::uint64_t now = namesGeneration_.load(std::memory_order_relaxed);
    if (name.owner_ != this || name.names_ != now) {
        const auto named = customByName_.find(name.str());
        name.listeners_ = named == customByName_.end() ? nullptr : &named->second;
        name.owner_ = this;
        name.names_ = now;
    }
    return name.listeners_;
}

void EventDispatcher::raiseIfHeard(const std::string& name, const Listeners* named) {
    // As hasCustomEventListener: a name whose listeners are all gone makes
    // no event.
    if (!named || std::none_of(named->begin(), named->end(), [](const EventListenerPtr& l) {
            return alive(*l, l->node_, l->nodeToken_);
        }))
        return;
    EventCustom ev(name);
    ++dispatching_;
    dispatchCustom(ev, *named);
    --dispatching_;
}

// The list is the dispatcher's own, and listeners may add or remove
// listeners of the name while they are called: each path takes what it
// calls out of the list before the first call and does not look at it again.
void EventDispatcher::dispatchCustom(EventCustom& event, const Listeners& named) {
    if (dispatchToSole(event, named)) return;
    for (const auto& o : ordered(named, EventListener::Type::CUSTOM, false)) {
        if (!o.listener->registered_) continue;
        callListener(o, event);
        if (event.isStopped()) break;
    }
}

// A name with one listener that ranks by fixed priority, the usual custom
// event, is heard without building an order. False when the name has more
// listeners or one ranked by the scene graph: ordered() ranks those.
bool EventDispatcher::dispatchToSole(EventCustom& event, const Listeners& named) {
    if (named.size() != 1 || named.front()->sceneGraph_) return false;
    // A copy: the listener may be removed, and the list changed, inside.
    Ordered sole{named.front(), nullptr};
    const EventListener& l = *sole.listener;
    if (!l.enabled_ || !alive(l, l.node_, l.nodeToken_)) return true;
    if (l.node_) sole.hold = l.node_->weak_from_this().lock();
    callListener(sole, event);
    return true;
}

void EventDispatcher::callListener(const Ordered& o, Event& event) {
    auto& cl = static_cast<EventListenerCustom&>(*o.listener);
    event.setCurrentTarget(cl.getAssociatedNode());
    // The callback is set once, at construction, and o holds the listener:
    // it outlives the call even when the listener is removed inside.
    if (const auto& cb = cl.callback())
        guarded("custom event listener", [&] { cb(static_cast<EventCustom&>(event)); });
}

void EventDispatcher::dispatchTouch(EventTouch& event) {
    Touch* touch = event.getTouch();
    if (event.getPhase() == TouchPhase::BEGAN) {
        for (auto& l : listeners_) {
            if (l->type_ == EventListener::Type::TOUCH_ONE_BY_ONE) {
                static_cast<EventListenerTouchOneByOne&>(*l).claimed_ = false;
            }
        }
        for (const auto& o : touchStartOrder()) {
            auto& tl = static_cast<EventListenerTouchOneByOne&>(*o.listener);
            if (!tl.registered_ || !tl.onTouchBegan) continue;
            event.setCurrentTarget(tl.getAssociatedNode());
            bool claimed = false;
            auto cb = tl.onTouchBegan;
            guarded("touch listener", [&] { claimed = cb(touch, &event); });
            if (claimed && tl.registered_) {
                tl.claimed_ = true;
                if (tl.swallow_) break;
            }
        }
        return;
    }
    // Only the listeners that claimed the touch hear the rest of it: those
    // are ranked, not every touch listener of the scene at every move.
    Listeners claimed;
    for (const auto& l : listeners_) {
        if (l->type_ == EventListener::Type::TOUCH_ONE_BY_ONE &&
            static_cast<EventListenerTouchOneByOne&>(*l).claimed_) {
            claimed.push_back(l);
        }
    }
    for (const auto& o : ordered(claimed, EventListener::Type::TOUCH_ONE_BY_ONE, false)) {
        auto& tl = static_cast<EventListenerTouchOneByOne&>(*o.listener);
        if (!tl.registered_ || !tl.claimed_) continue;
        event.setCurrentTarget(tl.getAssociatedNode());
        std::function<void(Touch*, Event*)> cb;
        switch (event.getPhase()) {
            case TouchPhase::MOVED:
                cb = tl.onTouchMoved;
                break;
            case TouchPhase::ENDED:
                cb = tl.onTouchEnded;
                break;
            case TouchPhase::CANCELLED:
                cb = tl.onTouchCancelled;
                break;
            case TouchPhase::BEGAN:
                break;
        }
        if (event.getPhase() != TouchPhase::MOVED) tl.claimed_ = false;
        if (cb) guarded("touch listener", [&] { cb(touch, &event); });
        if (tl.swallow_) break;
    }
}

}  // namespace engine
