// Bad input from the server ends the connection and is reported as a
// connection state; what came before it is delivered once, nothing after it
// is, and the next login connects again.
#include <gtest/gtest.h>

#include <memory>

#include "engine/MainThreadQueue.h"
#include "host/DesktopHost.h"
#include "tests/host/desktop_fixture.h"

namespace {

using host::DesktopHost;
using testkit::frame;
using testkit::header;

constexpr std::size_t kLimit = 64 * 1024;  // as localConfig sets it
using namespace std::chrono_literals;

class DesktopBadInput : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::MainThreadQueue::instance().clear();
        host_ = std::make_unique<DesktopHost>(testkit::localConfig({listener_.port()}));
        host_->setScriptEntry(&entry_);
    }
    void TearDown() override {
        host_.reset();
        engine::MainThreadQueue::instance().clear();
    }
    // Logs in and takes the host's connection on the peer side; the login
    // request is read off the wire.
    testkit::Socket connect() {
        host_->postLoginReq("tester01", "pw", 1);
        testkit::Socket peer = listener_.accept();
        EXPECT_TRUE(peer.valid());
        EXPECT_TRUE(peer.readFrame());
        return peer;
    }

    testkit::LogCapture logs_;
    testkit::Listener listener_;
    testkit::RecordingEntry entry_;
    std::unique_ptr<DesktopHost> host_;
};

TEST_F(DesktopBadInput, ConnectionDropsAndNothingAfterTheBadBytesArrives) {
    const std::string reply = testkit::loginReplyEnvelope(0, 42);
    const std::string before = testkit::envelope(13, 11, "fund");
    const std::string after = testkit::envelope(13, 11, "after");
    struct Case {
        const char* name;
        bool loggedIn;    // a successful login reply comes first
        std::string bad;  // sent right after the good frames, in the same write
        bool closeAfter;  // the peer closes once it has written
        const char* state;
    };
    const Case cases[] = {
        {"frame over the limit", true, header(kLimit + 1) + std::string(64, 'z') + frame(after),
         false, DesktopHost::kGameDisconnected},
        {"not an envelope", true, frame("this is not an envelope") + frame(after), false,
         DesktopHost::kGameDisconnected},
        {"frame never completes", true, header(100) + std::string(10, 'z'), false,
         DesktopHost::kGameDisconnected},
        {"peer closes mid-frame", true, header(100) + std::string(10, 'z'), true,
         DesktopHost::kGameDisconnected},
        {"peer closes mid-header", true, std::string("\0\0", 2), true,
         DesktopHost::kGameDisconnected},
        {"bad input before the login reply", false, frame("this is not an envelope"), false,
         DesktopHost::kLogonServerTimeout},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        entry_.got.clear();
        testkit::Socket peer = connect();
        std::vector<std::string> good;
        if (c.loggedIn) good.push_back(reply);
        good.push_back(before);
        std::string bytes;
        for (const auto& g : good) bytes += frame(g);
        ASSERT_TRUE(peer.writeAll(bytes + c.bad));
        if (c.closeAfter) peer.close();

        const size_t states = c.loggedIn ? 3 : 2;
        ASSERT_TRUE(testkit::drainUntil([&] { return entry_.states().size() == states; }));
        EXPECT_EQ(entry_.states().back(), c.state);
        if (!c.closeAfter) {
            EXPECT_TRUE(peer.peerClosed());
        }
        engine::MainThreadQueue::instance().waitAndDrain(50ms);
        EXPECT_EQ(entry_.messages(), good);
    }
}

TEST_F(DesktopBadInput, NextLoginConnectsAgain) {
    testkit::Socket first = connect();
    ASSERT_TRUE(first.writeAll(frame("this is not an envelope")));
    ASSERT_TRUE(testkit::drainUntil([&] { return entry_.states().size() == 2; }));

    // The client keeps running: the next login gets a fresh connection.
    testkit::Socket second = connect();
    ASSERT_TRUE(second.writeAll(frame(testkit::loginReplyEnvelope(0, 42))));
    ASSERT_TRUE(testkit::drainUntil([&] { return entry_.messages().size() == 1; }));
    EXPECT_EQ(host_->getUserID(), 42);
    ASSERT_TRUE(testkit::drainUntil([&] { return entry_.states().size() == 4; }));
    EXPECT_EQ(entry_.states(), (std::vector<std::string>{
                                   DesktopHost::kLogonConnected, DesktopHost::kLogonServerTimeout,
                                   DesktopHost::kLogonConnected, DesktopHost::kGameConnected}));
}

TEST_F(DesktopBadInput, DestroyingTheHostMidConnectionDeliversNothingLate) {
    testkit::Socket peer = connect();
    host_.reset();
    ASSERT_TRUE(peer.peerClosed());
    // Whatever was queued before the host went finds no entry.
    engine::MainThreadQueue::instance().drain();
    EXPECT_TRUE(entry_.messages().empty());
}

}  // namespace
