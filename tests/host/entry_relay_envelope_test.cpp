// A server message the host has already read reaches the client as the
// envelope it read: an entry that takes envelopes reads it no second time,
// an entry that only takes bytes gets it serialized. Either way it runs on
// the main thread inside the queue's one boundary.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ErrorBoundary.h"
#include "engine/MainThreadQueue.h"
#include "gate.pb.h"
#include "host/EntryRelay.h"
#include "host/ScriptEntry.h"

namespace {

bs::gate::TransferDataReq envelopeOf(int kind, int sub, const std::string& data) {
    bs::gate::TransferDataReq envelope;
    envelope.set_data_cmd_kind(kind);
    envelope.set_data_cmd_subid(sub);
    // A fixed value the tests can look for, so a field lost on the way shows.
    envelope.set_att_sessionid(77);
    envelope.set_data(data);
    return envelope;
}

// Takes bytes only, as a host's plain client does.
class BytesEntry : public host::ScriptEntry {
  public:
    std::vector<std::string> bytes;
    // reveEnvelope is not overridden here, so an envelope reaches this class as its serialized
    // bytes.
    void reveDataFromC(const std::string& b) override { bytes.push_back(b); }
    void onresult(const std::string&) override {}
    void callGlobal(const std::string&, const host::BridgeArgs&) override {}
};

// Takes envelopes as they are; one with data "bad" raises a script error.
class EnvelopeEntry : public BytesEntry {
  public:
    std::vector<bs::gate::TransferDataReq> envelopes;
    void reveEnvelope(const bs::gate::TransferDataReq& envelope) override {
        // Stored before the throw, so a failing envelope counts as delivered too.
        envelopes.push_back(envelope);
        if (envelope.data() == "bad") throw std::runtime_error("bad envelope");
    }
};

class RelayEnvelope : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::MainThreadQueue::instance().clear();
        // Message and trace are joined with a bar, so a test can check where the message ends. The
        // handler captures this fixture, and TearDown has to remove it before the fixture is gone.
        engine::setErrorHandler([this](const std::string& message, const std::string& trace) {
            errors.push_back(message + "|" + trace);
        });
    }
    void TearDown() override {
        engine::MainThreadQueue::instance().clear();
        engine::setErrorHandler(nullptr);
    }
    void drain() { engine::MainThreadQueue::instance().drain(); }

    host::EntryRelay relay;
    std::vector<std::string> errors;
};

TEST_F(RelayEnvelope, AnEntryThatTakesEnvelopesGetsTheOneTheHostRead) {
    EnvelopeEntry entry;
    relay.setEntry(&entry);
    // The length is given because the data starts with a zero byte: 1 + 5 letters = 6. Built from
    // the bare literal, the string would be empty.
    relay.postServerEnvelope(envelopeOf(14, 11, std::string("\0start", 6)));
    EXPECT_TRUE(entry.envelopes.empty()) << "only when the main loop drains";
    drain();
    ASSERT_EQ(entry.envelopes.size(), 1u);
    EXPECT_EQ(entry.envelopes[0].data_cmd_kind(), 14);
    EXPECT_EQ(entry.envelopes[0].data_cmd_subid(), 11);
    EXPECT_EQ(entry.envelopes[0].att_sessionid(), 77);
    EXPECT_EQ(entry.envelopes[0].data(), std::string("\0start", 6));
    EXPECT_TRUE(entry.bytes.empty());
}

TEST_F(RelayEnvelope, AnEntryOfBytesGetsTheEnvelopeSerialized) {
    BytesEntry entry;
    relay.setEntry(&entry);
    const auto envelope = envelopeOf(13, 2, "reply");
    relay.postServerEnvelope(envelope);
    drain();
    ASSERT_EQ(entry.bytes.size(), 1u);
    bs::gate::TransferDataReq read;
    ASSERT_TRUE(read.ParseFromString(entry.bytes[0]));
    // Comparing the bytes of both covers the session id and the other fields at once.
    EXPECT_EQ(read.SerializeAsString(), envelope.SerializeAsString());
}

TEST_F(RelayEnvelope, AFailingEnvelopeIsReportedOnceAndTheNextArrives) {
    EnvelopeEntry entry;
    relay.setEntry(&entry);
    relay.postServerEnvelope(envelopeOf(14, 5, "bad"));
    relay.postServerEnvelope(envelopeOf(14, 5, "good"));
    drain();
    // Two arrive although the first one threw: the error stays within its own envelope and the
    // drain goes on.
    ASSERT_EQ(entry.envelopes.size(), 2u);
    EXPECT_EQ(entry.envelopes[1].data(), "good");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("bad envelope|"), std::string::npos) << errors[0];
    const auto frame = errors[0].find("reveDataFromC");
    ASSERT_NE(frame, std::string::npos) << errors[0];
    // The name must occur once in message and trace together. A second boundary nested inside the
    // queue's would show up as a second one here.
    EXPECT_EQ(errors[0].find("reveDataFromC", frame + 1), std::string::npos) << errors[0];
}

TEST_F(RelayEnvelope, AnEnvelopeQueuedWhenTheEntryIsDetachedIsDropped) {
    EnvelopeEntry entry;
    relay.setEntry(&entry);
    relay.postServerEnvelope(envelopeOf(14, 5, "late"));
    // Detached between post and drain: what counts is the entry at the time of the drain, and
    // having none is not an error.
    relay.setEntry(nullptr);
    drain();
    EXPECT_TRUE(entry.envelopes.empty());
    EXPECT_TRUE(errors.empty());
}

}  // namespace
