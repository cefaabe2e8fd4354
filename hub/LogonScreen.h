#pragma once
// What the hub needs of the logon screen, the content of the logon scene:
// the server's login reply (Client sub id 2) goes to it.
#include <cstdint>
#include <string>

namespace hub {

class LogonScreen {
  public:
    virtual ~LogonScreen() = default;

    virtual void onClientMessage(int apptype, int appid, int subid, const std::string& data,
                                 int64_t session) = 0;
};

}  // namespace hub
