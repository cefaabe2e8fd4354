#pragma once
// What the boot chain needs of the message hub: the host's server messages
// go to Kel_PostData, a game module's messages to sendGameDataToC, and the
// start script opens the logon scene through onLogonStart.
#include <string>

namespace bs::gate {
class TransferDataReq;
}

namespace core {

class HubEntry {
  public:
    virtual ~HubEntry() = default;
    virtual void Kel_PostData(const std::string& bytes) = 0;
    // A server message the host has read already. A hub that routes parsed
    // envelopes takes it as it is; by default it goes on serialized to
    // Kel_PostData.
    virtual void Kel_PostEnvelope(const bs::gate::TransferDataReq& envelope);
    virtual void sendGameDataToC(int data_id, const std::string& bytes) = 0;
    virtual void onLogonStart() = 0;
};

}  // namespace core
