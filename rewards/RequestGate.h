#pragma once
// One request at a time per button: a gate on the screen's node that closes
// when a request goes out and opens again when its answer is handled or the
// loading time-out has passed, whichever comes first. The gate is a timer of
// the node, so it ends with the node.
//
//     if (!RequestGate::pass(*this, "share")) return;   // still waiting
//     send(...);
//     ... on the answer: RequestGate::release(*this, "share");
#include <string>

#include "engine/Node.h"

namespace rewards {

class RequestGate {
  public:
    // The loading overlay's time-out.
    static constexpr double kTimeout = 10;

    // True when no request of that key waits on the node; the gate then closes.
    static bool pass(engine::Node& owner, const std::string& key, double timeout = kTimeout);
    static void release(engine::Node& owner, const std::string& key);
    static bool waiting(const engine::Node& owner, const std::string& key);
};

}  // namespace rewards
