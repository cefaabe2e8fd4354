// A kept message is parsed into for each read; a read inside another gets a
// message of its own, and the kept one is handed back after each read, also
// when its use throws.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/KeptMessage.h"
#include "gate.pb.h"

namespace {

using Envelope = bs::gate::TransferDataReq;

std::string envelope(int kind, const std::string& data) {
    Envelope message;
    message.set_data_cmd_kind(kind);
    message.set_data(data);
    return message.SerializeAsString();
}

TEST(KeptMessageTest, AReadInsideAnotherLeavesTheOuterMessageAsItWas) {
    core::KeptMessage<Envelope> kept;
    std::vector<const Envelope*> seen;
    std::vector<std::string> outerAfter;
    int handedBack = 0;
    auto done = [&](Envelope&) { ++handedBack; };
    kept.read(
        envelope(1, "outer"),
        [&](const Envelope& outer) {
            seen.push_back(&outer);
            kept.read(
                envelope(2, "inner"),
                [&](const Envelope& inner) {
                    seen.push_back(&inner);
                    EXPECT_EQ(inner.data(), "inner");
                },
                done);
            outerAfter.push_back(outer.data());
        },
        done);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_EQ(outerAfter, std::vector<std::string>{"outer"});
    // Only the kept message is handed back, once.
    EXPECT_EQ(handedBack, 1);

    // The next read reuses the kept message and sees nothing of the last.
    kept.read(envelope(3, ""), [&](const Envelope& next) {
        EXPECT_EQ(&next, seen[0]);
        EXPECT_EQ(next.data(), "");
        EXPECT_EQ(next.data_cmd_kind(), 3);
    });
}

TEST(KeptMessageTest, AUseThatThrowsStillHandsTheMessageBackAndFreesIt) {
    core::KeptMessage<Envelope> kept;
    int handedBack = 0;
    EXPECT_THROW(kept.read(
                     envelope(1, "x"), [](const Envelope&) { throw std::runtime_error("use"); },
                     [&](Envelope& message) {
                         ++handedBack;
                         message.Clear();
                     }),
                 std::runtime_error);
    EXPECT_EQ(handedBack, 1);
    // Not left in use: the next read is parsed into the kept message again.
    const Envelope* first = nullptr;
    kept.read(envelope(1, "a"), [&](const Envelope& m) { first = &m; });
    kept.read(envelope(1, "b"), [&](const Envelope& m) { EXPECT_EQ(&m, first); });
    // Bytes that do not parse throw, as the parse does.
    EXPECT_THROW(kept.read(std::string("\xff", 1), [](const Envelope&) {}), std::runtime_error);
}

}  // namespace
