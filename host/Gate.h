#pragma once
// One game-server address the desktop host may connect to.
#include <string>

namespace host {

struct Gate {
    std::string ip;  // numeric address or host name
    int port = 0;

    // An address that can be tried at all: a name and a TCP port.
    bool usable() const { return !ip.empty() && port > 0 && port <= 65535; }
    bool operator==(const Gate&) const = default;
};

}  // namespace host
