// Feeds arbitrary bytes to the client as the server's stream. The first
// byte picks where the client stands when the stream starts (the logon
// screen, the hall after a login, or a running table of the card game; see
// FuzzClient); the rest is cut into frames as the desktop host cuts the
// socket stream (a bad length ends the stream there), each frame goes to
// the client's receive entry (reveDataFromC), the hub reads the envelope
// and routes it by command kind to the logon screen, the hall, the match
// entry or the game, and a frame of the main loop runs after each message.
// A message the client cannot read is a script error, which the error
// boundary takes; anything else (a crash, a sanitizer report, an escaped
// exception, a hang) is a fault.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/FuzzClient.h"
#include "host/FrameCodec.h"

namespace {

constexpr std::size_t kMaxFrameBytes = 1 << 20;  // the desktop host's default
constexpr std::array<fuzzkit::Stage, 3> kStages = {fuzzkit::Stage::Logon, fuzzkit::Stage::Hall,
                                                   fuzzkit::Stage::Table};
// One client at a time (the engine and the app are process-wide), moved
// to the stage of each input.
// Never destroyed at exit: the engine's own statics may already be gone.
fuzzkit::FuzzClient* client = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzkit::FuzzClient::setUpProcess("envelope_fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::size_t stage = data[0] % kStages.size();
    if (client) {
        client->moveTo(kStages[stage]);
    } else {
        client = new fuzzkit::FuzzClient(kStages[stage]);
    }
    host::FrameCodec stream(kMaxFrameBytes);
    stream.feed(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    while (std::optional<std::string> frame = stream.next()) client->receive(std::move(*frame));
    client->settle();
    return 0;
}
