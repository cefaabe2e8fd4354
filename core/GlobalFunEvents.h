#pragma once
// Named custom events of the global library, on the Director's dispatcher,
// and the analytics page marker. Events are delivered synchronously: every
// listener has run before a dispatch returns.
#include <functional>
#include <string>

#include "engine/Event.h"
#include "engine/Node.h"

namespace engine {
class CustomEventName;
}

namespace core {

// Called with the listener's node first and the event second.
using NodeEventMethod = std::function<void(engine::Node& node, engine::EventCustom& event)>;

// A listener of the node at fixed priority 1; it goes away with the node or
// with removeCustomEventListener. Nothing without a node.
void registerCustomEventListener(const engine::NodePtr& node, const std::string& eventName,
                                 NodeEventMethod method);
// Removes every custom-event listener of the node (also those of
// registerListenerWithSceneGraph), whatever their names. The event name is
// not looked at. Without a node it logs an error line.
void removeCustomEventListener(const engine::NodePtr& node, const std::string& eventName = "");
// A global listener at fixed priority 1; it stays until the listeners of its
// name are removed from the dispatcher. A target object is captured by the
// function itself.
void registerCustomListener(const std::string& eventName,
                            std::function<void(engine::EventCustom& event)> function);
// A listener tied to the node's place in the scene: it sleeps while the node
// is off the running scene and goes away with the node. The event name
// defaults to the node's name.
void registerListenerWithSceneGraph(const engine::NodePtr& node, NodeEventMethod method,
                                    const std::string& eventName = "");
// Dispatches a prepared event, only when somebody listens to its name.
void dispatchEventAndCheck(engine::EventCustom& event);
// Dispatches an empty event of that name, only when somebody listens.
void dispatchEventByName(const std::string& eventName);
// The same for a name raised often, kept as an engine::CustomEventName.
void dispatchEventByName(const engine::CustomEventName& eventName);

// Marks the page of a screen class: each page-table row of that class name
// sets g_pageid and g_pagename and reports the page's appearance.
void setEventPage(const std::string& screenClassName);

}  // namespace core
