#pragma once
// What the boot chain needs of the message hub: the host's server messages
// go to Kel_PostData, a game module's messages to sendGameDataToC, and the
// start script opens the logon scene through onLogonStart.
#include <string>

namespace core {

class HubEntry {
public:
    virtual ~HubEntry() = default;
    virtual void Kel_PostData(const std::string& bytes) = 0;
    virtual void sendGameDataToC(int data_id, const std::string& bytes) = 0;
    virtual void onLogonStart() = 0;
};

}  // namespace core
