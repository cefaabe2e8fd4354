#pragma once
// The few platform services the hub reaches on its scene and match paths:
// connection-quality and analytics reports, the channel login kind and the
// hot-update delegate. They go through the bridge `help` when it is part of
// the build; without it the reports are skipped and the login kind is empty.
#include <cstdint>
#include <functional>
#include <string>

namespace hub {

class HubPlatform {
  public:
    // Connection-quality report of a room or game entry (event "3") with
    // the given state ("2" ok, "3" failed), ending now.
    void reportRoomEntry(const std::string& state, const std::string& describe);
    // Analytics end of play: page name, empty room id, plan id, JSON text.
    void reportPlayEnd(const std::string& page, int64_t planId, const std::string& json);
    // The hall is entered: the push service and analytics learn the user.
    void reportHallUser(int64_t userId, long long gameId);
    // The player logged out to the logon scene.
    void reportLogout();
    // "u8logon" under a channel-SDK login.
    std::string u8LogonType();
    // Logon start: Game Center on App-Store channels, the network kind.
    void startGameCenter();
    void recordNetType();

    // Clears the game delegate of the hot-update service; that service sets
    // it when it is created. Unset: there is no delegate to clear.
    std::function<void()> clearUpdateDelegate;
};

}  // namespace hub
