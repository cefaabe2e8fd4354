#pragma once
// The address of this machine's own host name, as the desktop reports the
// user's IP to the web APIs.
#include <optional>
#include <string>

namespace bridge {

class HostAddress {
  public:
    // The first IPv4 address the system resolves for its own host name;
    // nothing when the name or the lookup fails.
    static std::optional<std::string> ownHostAddress();
};

}  // namespace bridge
