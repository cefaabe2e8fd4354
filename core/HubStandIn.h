#pragma once
// The message hub of an assembly without the hub subsystem: the host entry
// points still have a target. Server and game messages are dropped with a
// log line; the start opens an empty scene, so the client shows something
// and its main loop runs.
#include <string>

#include "core/HubEntry.h"

namespace core {

class HubStandIn : public HubEntry {
  public:
    void Kel_PostData(const std::string& bytes) override;
    void sendGameDataToC(int data_id, const std::string& bytes) override;
    void onLogonStart() override;
};

}  // namespace core
