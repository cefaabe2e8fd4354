#pragma once
// A screen's own custom-event listeners, kept by event name, so that
// removing the listeners of one event removes this screen's listeners of
// that event and nothing else: neither its listeners of other events nor
// other screens' listeners of the same event. Each listener is owned by the
// node (it goes when the node is cleaned up) and holds the node weakly.
//
//     listeners_.listen(shared_from_this(), "Fund_Change", [](engine::Node& n, auto&) { ... });
//     listeners_.forget("Fund_Change");
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/GlobalFunEvents.h"
#include "engine/EventListener.h"
#include "engine/Node.h"

namespace hall {

class NodeEventListeners {
  public:
    void listen(const engine::NodePtr& node, const std::string& eventName,
                core::NodeEventMethod method);
    // This node's listeners of the event.
    void forget(const std::string& eventName);
    void forgetAll();
    bool listens(const std::string& eventName) const;

  private:
    std::map<std::string, std::vector<std::shared_ptr<engine::EventListenerCustom>>> byName_;
};

}  // namespace hall
