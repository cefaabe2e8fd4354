#pragma once
// Hands host calls to the client's entry points on the main thread. A host
// posts from any thread (its network thread, a test); each call is queued
// on engine::MainThreadQueue and runs when the main loop drains it, in the
// order posted. A server message runs inside the queue's error boundary, the
// one boundary of a message, under the frame "reveDataFromC" of its trace.
// Calls still queued when the
// entry is detached or the relay is destroyed are dropped, so a late
// message never reaches a torn-down client.
#include <memory>
#include <string>

#include "host/BridgeValue.h"
#include "host/ScriptEntry.h"

namespace bs::gate {
class TransferDataReq;
}

namespace host {

class EntryRelay {
  public:
    EntryRelay();
    ~EntryRelay();
    EntryRelay(const EntryRelay&) = delete;
    EntryRelay& operator=(const EntryRelay&) = delete;

    // Main thread. nullptr detaches.
    void setEntry(ScriptEntry* entry);
    ScriptEntry* entry() const;

    // Any thread (the relay must outlive the call itself).
    void postServerMessage(std::string bytes);
    // A server message the host has read already: handed on as it is.
    void postServerEnvelope(bs::gate::TransferDataReq envelope);
    void postGlobalCall(std::string name, BridgeArgs args);

  private:
    struct Slot {
        ScriptEntry* entry = nullptr;
    };
    // The entry registered when a queued call runs, or nullptr when gone.
    static ScriptEntry* liveEntry(const std::weak_ptr<Slot>& weak, const std::string& what);

    std::shared_ptr<Slot> slot_;
};

}  // namespace host
