#pragma once
// The loopback world's daily rewards, installed on a GameTestServer beside
// the world's main road: the sign-in week (its configuration and today's
// claim), the new-user seven-day gift (this world has none to give), the
// online-time gifts (a list of levels none of which is reached yet) and the
// lucky-word exchange (the activity is over).
//
// By default every player has signed in today, so the hall opens no sign-in
// dialog; with `claimableDay` set, the day's sign-in waits to be claimed
// (until it is, once per connection's player).
#include <chrono>
#include <cstdint>
#include <optional>

#include "tools/GameTestServer.h"

namespace tools {

class LoopbackRewards {
  public:
    struct Options {
        // The sign-in day (1 to 7) that waits to be claimed; nothing: signed.
        std::optional<int> claimableDay;
        // The gold of each day of the week, day 1 first.
        std::int64_t dayGold = 500;
        // How long the sign-in configuration takes to come, as a busy server
        // answers after the web has (the hall's entry pop-ups read both).
        std::chrono::milliseconds signConfigDelay{0};
    };
    static constexpr const char* kSignedText = "今日已签到";

    // Installs the answers (before the server starts).
    static void install(GameTestServer& server, Options options);
};

}  // namespace tools
