#include "core/GlobalFunEvents.h"

#include "core/HelpHooks.h"
#include "core/eventConfig.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"

namespace core {
namespace {

engine::EventDispatcher& dispatcher() {
    return engine::Director::getInstance().getEventDispatcher();
}

// The listener holds its node weakly: a node that is gone is never called.
engine::EventListenerCustom::Callback callNode(const engine::NodePtr& node,
                                               NodeEventMethod method) {
    engine::NodeWeak weak = node;
    return [weak, method = std::move(method)](engine::EventCustom& event) {
        if (auto alive = weak.lock()) method(*alive, event);
    };
}

}  // namespace

void registerCustomEventListener(const engine::NodePtr& node, const std::string& eventName,
                                 NodeEventMethod method) {
    if (!node) return;
    dispatcher().addCustomEventListener(eventName, callNode(node, std::move(method)), node.get());
}

void removeCustomEventListener(const engine::NodePtr& node, const std::string& eventName) {
    if (!node) {
        engine::logLine("removeCustomEventListener: no node to remove the listeners of \"%s\"",
                        eventName.c_str());
        return;
    }
    dispatcher().removeEventListenersForTarget(node.get(), engine::EventListener::Type::CUSTOM);
}

void registerCustomListener(const std::string& eventName,
                            std::function<void(engine::EventCustom& event)> function) {
    dispatcher().addCustomEventListener(eventName, std::move(function));
}

void registerListenerWithSceneGraph(const engine::NodePtr& node, NodeEventMethod method,
                                    const std::string& eventName) {
    if (!node) return;
    const std::string& name = eventName.empty() ? node->getName() : eventName;
    auto listener = engine::EventListenerCustom::create(name, callNode(node, std::move(method)));
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node.get());
}

// The dispatcher looks the name up once and calls nobody when nobody
// listens: asking first would look it up twice.
void dispatchEventAndCheck(engine::EventCustom& event) { dispatcher().dispatchEvent(event); }

void dispatchEventByName(const std::string& eventName) {
    dispatcher().dispatchCustomEventIfHeard(eventName);
}

void dispatchEventByName(const engine::CustomEventName& eventName) {
    dispatcher().dispatchCustomEventIfHeard(eventName);
}

void setEventPage(const std::string& screenClassName) {
    eventConfig& config = eventConfig::get();
    for (const PageRecord& page : config.g_page_config) {
        if (page.filename != screenClassName) continue;
        config.g_pageid = page.key;
        config.g_pagename = page.value;
        if (auto& report = HelpHooks::get().pageAppearWithName) report(page.value);
    }
}

}  // namespace core
