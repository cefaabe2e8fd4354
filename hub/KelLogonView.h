#pragma once
// The host's logon view: the node that holds the logon screen in the logon
// scene. Through it the client fetches the notices the host has queued.
#include <memory>
#include <string>

#include "engine/Node.h"

namespace hub {

class KelLogonView : public engine::Node {
  public:
    static std::shared_ptr<KelLogonView> create();
    const char* getDescription() const override { return "KelLogonView"; }

    // One pending host notice (a JSON text), the empty text when none.
    std::string getReceiveMsg();
};

}  // namespace hub
