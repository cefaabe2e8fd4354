// Feeds arbitrary messages of the card game's table server to a client
// that sits at a running table (see FuzzClient). The input is a run of
// records: a game sub id byte, two length bytes (big-endian), then that
// many bytes of the game message, each wrapped as the table server wraps
// it (MatchClient game data of the table's session) and sent through the
// receive path, where the hub hands it to the game (onMatchRead) and the
// game decodes it: deals, bids, plays, turns, results, table data. Any
// message must be played or refused, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzClient.h"

namespace {

// Never destroyed: at exit the engine's own statics may already be gone.
fuzzkit::FuzzClient* client = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzkit::FuzzClient::setUpProcess("gamemsg_fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (client) {
        client->reset();
    } else {
        client = new fuzzkit::FuzzClient(fuzzkit::Stage::Table);
    }
    std::size_t at = 0;
    while (at + 3 <= size) {
        const int sub = data[at];
        const std::size_t wanted = (std::size_t{data[at + 1]} << 8) | data[at + 2];
        const std::size_t length = std::min(wanted, size - at - 3);
        const std::string message(reinterpret_cast<const char*>(data) + at + 3, length);
        at += 3 + length;
        client->receive(fuzzkit::FuzzClient::gameMessage(sub, message));
    }
    client->settle();
    return 0;
}
