/*
 * Makes listeners as shared pointers and answers which node a listener is tied to.
 */
#include "engine/EventListener.h"

namespace engine {

Node* EventListener::getAssociatedNode() const {
    // Once the token has expired, the stored pointer is no longer handed out, so callers must be
    // ready for null.
    if (!node_ || nodeToken_.expired()) return nullptr;
    return node_;
}

std::shared_ptr<EventListenerCustom> EventListenerCustom::create(const std::string& name,
                                                                 Callback cb) {
    return std::make_shared<EventListenerCustom>(name, std::move(cb));
}

std::shared_ptr<EventListenerTouchOneByOne> EventListenerTouchOneByOne::create() {
    return std::make_shared<EventListenerTouchOneByOne>();
}

std::shared_ptr<EventListenerKeyboard> EventListenerKeyboard::create() {
    return std::make_shared<EventListenerKeyboard>();
}

}  // namespace engine
