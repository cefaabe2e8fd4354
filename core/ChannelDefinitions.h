#pragma once
// Reads the host's channel definitions into the boot globals, in their
// fixed order. "channel_ios" comes first because the App-Store test that
// decides three overrides compares it with the App-Store channel list.
#include <optional>
#include <string>

namespace host {
class NativeHost;
}

namespace core {

struct Globals;

class ChannelDefinitions {
  public:
    // Fills `globals` from the host. Needs the running App (the App-Store
    // test reads the globals through it) and globals.platform already set.
    static void read(host::NativeHost& host, Globals& globals);

    // "phone_game_id": a whole number, else 0.
    static long long gameIdOf(const std::optional<std::string>& text);
};

}  // namespace core
