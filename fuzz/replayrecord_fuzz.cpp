// Feeds arbitrary bytes to the replay-record reader. Any input must give
// either a record or a ReplayRecordError, never a crash, a read past the end
// or another exception; a record that is read is walked fully.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game519/src/ReplayRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const game519::ReplayRecord r = game519::ReplayRecord::parse(text);
        size_t n = r.round_id.size() + r.remain.size();
        for (const auto& p : r.players) n += p.userid.size() + p.nick.size();
        for (const auto& d : r.actions_deals) n += d.cards.size();
        for (const auto& p : r.actions_play) n += p.cards.size() + p.type.size();
        (void)r.seatOf(r.players.front().userid);
        (void)n;
    } catch (const game519::ReplayRecordError& e) {
        (void)e.playerMessage();  // malformed input is expected
    }
    return 0;
}
