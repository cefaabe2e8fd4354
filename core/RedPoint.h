#pragma once
// A red point bound to a question about the user state: shown while the
// question answers true, hidden otherwise. The answer is taken at once and
// again on every custom event named like the node (the hall raises each of
// its points' names when "redBagHall_NewPoint" arrives); the listener lives
// with the node and sleeps while it is off the running scene.
//
//     core::RedPoint::bind(mailDot, [&mails] { return mails.unread() > 0; }, true);
#include <functional>

#include "engine/Node.h"

namespace core {

class RedPoint {
  public:
    using Predicate = std::function<bool()>;

    // With pulse, a shown point restarts its pulse (3 s rest, then a short
    // bounce) each time the rule runs.
    static void bind(const engine::NodePtr& node, Predicate predicate, bool pulse);
    // The rule itself: show (and pulse) on a true answer; hide and stop the
    // node's actions on a false one or without a question.
    static void apply(engine::Node& node, const Predicate& predicate, bool pulse);
};

}  // namespace core
