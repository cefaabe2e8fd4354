#pragma once
// The client's entry points as the host calls them. A server message goes
// unchanged to the message hub: its bytes to Kel_PostData, an envelope the
// host has read to Kel_PostEnvelope. A host notice and the named globals go
// to the handlers registered in HostCallbacks.
//
// A server message runs inside the one error boundary of the host's
// delivery (the main-thread queue's), under the frame "Kel_PostData", so a
// message that fails reaches the global error handler once and the next one
// is handled as usual. A notice and a global call run inside a boundary of
// their own.
//
// Registered with the host it is given for as long as it lives; that host
// must outlive it.
#include <string>

#include "host/ScriptEntry.h"

namespace host {
class NativeHost;
}

namespace core {

class HubEntry;

class ScriptEntryImpl : public host::ScriptEntry {
  public:
    ScriptEntryImpl(host::NativeHost& host, HubEntry& hub);
    ~ScriptEntryImpl() override;
    ScriptEntryImpl(const ScriptEntryImpl&) = delete;
    ScriptEntryImpl& operator=(const ScriptEntryImpl&) = delete;

    // The running App's entry (made by the boot chain). Throws before boot.
    static ScriptEntryImpl& get();

    void reveDataFromC(const std::string& bytes) override;
    void reveEnvelope(const bs::gate::TransferDataReq& envelope) override;
    // The notice goes to the handler "onresult" with the JSON text.
    void onresult(const std::string& json) override;
    void callGlobal(const std::string& name, const host::BridgeArgs& args) override;

    HubEntry& hub() { return hub_; }

  private:
    host::NativeHost& host_;
    HubEntry& hub_;
};

// The global through which a game module sends one game message: hands both
// unchanged to sendGameDataToC of the message hub.
void sendGameDataToC(int data_id, const std::string& bytes);

}  // namespace core
