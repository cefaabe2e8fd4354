/*
 * Registers custom-event listeners with the director's dispatcher and keeps a handle to each under
 * its event name, which forget and forgetAll use to take them off again.
 */
#include "hall/NodeEventListeners.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"

namespace hall {
namespace {

engine::EventDispatcher& dispatcher() {
    return engine::Director::getInstance().getEventDispatcher();
}

}  // namespace

void NodeEventListeners::listen(const engine::NodePtr& node, const std::string& eventName,
                                core::NodeEventMethod method) {
    if (!node) return;
    // A strong pointer captured here would let the listener keep its own node alive.
    engine::NodeWeak weak = node;
    auto listener = dispatcher().addCustomEventListener(
        eventName,
        [weak, method = std::move(method)](engine::EventCustom& event) {
            if (auto alive = weak.lock()) method(*alive, event);
        },
        node.get());
    // Listening twice to one event adds two entries under its name, and forget removes both.
    byName_[eventName].push_back(std::move(listener));
}

void NodeEventListeners::forget(const std::string& eventName) {
    const auto it = byName_.find(eventName);
    if (it == byName_.end()) return;
    for (const auto& listener : it->second) dispatcher().removeEventListener(listener);
    byName_.erase(it);
}

void NodeEventListeners::forgetAll() {
    for (const auto& [name, listeners] : byName_)
        for (const auto& listener : listeners) dispatcher().removeEventListener(listener);
    byName_.clear();
}

// Answers from this map, which changes only through listen, forget and forgetAll, so the node's
// cleanup does not alter the answer.
bool NodeEventListeners::listens(const std::string& eventName) const {
    const auto it = byName_.find(eventName);
    return it != byName_.end() && !it->second.empty();
}

}  // namespace hall
