#pragma once
// What a native host shows of its server connection, apart from the
// scripts: nothing while it is up; a small bar while reconnect attempts
// run; a notice when they ended without the session back, or when a login
// failed at once (no gate accepted the connection, its certificate was
// refused, the login reply refused or named no user).
#include <string>

namespace host {

struct ConnectionStatus {
    enum class Kind { Online, Reconnecting, Lost, LoginFailed };
    Kind kind = Kind::Online;
    int attempt = 0;     // Reconnecting: this attempt ...
    int attempts = 0;    // ... of so many
    std::string reason;  // LoginFailed: why, for the player

    bool operator==(const ConnectionStatus&) const = default;
};

}  // namespace host
