// Feeds arbitrary replies of the hall's server to a client that stands in
// the hall after a login. The input is a run of records: a sub id byte, a
// length byte, then that many bytes of the reply, sent as a hall message
// (command kind 18) through the receive path as the server would send it;
// the client decodes and handles each one (page lists, room plans, match
// details, sign-ups, the rest). Any reply must be handled or refused,
// never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzClient.h"

namespace {

constexpr int kKindHall = 18;
constexpr int kAppList = 10;
// Never destroyed: at exit the engine's own statics may already be gone.
fuzzkit::FuzzClient* client = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzkit::FuzzClient::setUpProcess("hallreply_fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (client) {
        client->reset();
    } else {
        client = new fuzzkit::FuzzClient(fuzzkit::Stage::Hall);
    }
    std::size_t at = 0;
    while (at + 2 <= size) {
        const int sub = data[at];
        const std::size_t length = std::min<std::size_t>(data[at + 1], size - at - 2);
        const std::string reply(reinterpret_cast<const char*>(data) + at + 2, length);
        at += 2 + length;
        client->receive(fuzzkit::FuzzClient::envelope(kKindHall, sub, reply, 0, kAppList, 2));
    }
    client->settle();
    return 0;
}
