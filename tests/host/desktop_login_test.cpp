// The desktop host against the loopback game server: a login goes out as
// the host's own request, the reply comes back through the client's entry on
// the main thread and is kept for getUserInfo, the client's sends arrive as
// envelopes, and the connection's states reach onSocketStateToKel.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "client.pb.h"
#include "engine/MainThreadQueue.h"
#include "gate.pb.h"
#include "host/DesktopHost.h"
#include "tests/host/desktop_fixture.h"
#include "tools/GameTestServer.h"

namespace {

using host::DesktopHost;
using testkit::RecordingEntry;
using tools::GameTestServer;
using tools::TestAccounts;
using namespace std::chrono_literals;

// Member order matters: server_ is built from accounts_, and host_ comes last because it is given
// a pointer to entry_ and must be gone before it.
class DesktopLogin : public ::testing::Test {
  protected:
    void SetUp() override {
        // The queue is shared by the whole process, so work left by an earlier test could
        // otherwise reach this one.
        engine::MainThreadQueue::instance().clear();
        // account() takes the front of this list, which is undefined for an empty one.
        ASSERT_FALSE(accounts_.all().empty());
        ASSERT_TRUE(server_.start());
    }
    void TearDown() override {
        // The host goes first, so that anything it queues up to its end is cleared by the next
        // line and cannot run in a later test.
        host_.reset();
        engine::MainThreadQueue::instance().clear();
    }
    // Replaces any earlier host, so a reference from a previous call is dead after this one. The
    // entry is set before the host is returned, ahead of any login.
    DesktopHost& makeHost(host::DesktopHostConfig config) {
        host_ = std::make_unique<DesktopHost>(std::move(config));
        host_->setScriptEntry(&entry_);
        return *host_;
    }
    // Only valid after SetUp has started the server, whose port it reads.
    DesktopHost& hostOnServer() { return makeHost(testkit::localConfig({server_.port()})); }
    // n counts all states recorded since entry_.got was last empty, not just new ones: a second
    // login in the same test waits for 4.
    bool waitForStates(size_t n) {
        return testkit::drainUntil([&] { return entry_.states().size() >= n; });
    }
    const tools::TestAccount& account() const { return accounts_.all().front(); }

    testkit::LogCapture logs_;
    // The shipped accounts file: the same one the local server runs with.
    tools::TestAccounts accounts_ = tools::TestAccounts::load(tools::TestAccounts::defaultPath());
    tools::GameTestServer server_{accounts_};
    RecordingEntry entry_;
    std::unique_ptr<DesktopHost> host_;
};

TEST_F(DesktopLogin, ReplyReachesTheEntryOnTheMainThreadAndIsKept) {
    DesktopHost& host = hostOnServer();
    host.postLoginReq(account().account, account().password, 1);
    // The second state is the last event of a successful login, so the reply has been recorded by
    // then as well.
    ASSERT_TRUE(waitForStates(2));

    // Connected, then the reply, then the game connection is up.
    ASSERT_EQ(entry_.got.size(), 3u);
    EXPECT_EQ(entry_.got[0].bytes, DesktopHost::kLogonConnected);
    EXPECT_EQ(entry_.got[1].what, "reveDataFromC");
    EXPECT_EQ(entry_.got[2].bytes, DesktopHost::kGameConnected);
    // drainUntil runs the queue on the test's thread, which therefore stands for the main thread.
    for (const auto& g : entry_.got) EXPECT_EQ(g.thread, std::this_thread::get_id());

    bs::gate::TransferDataReq message;
    // The entry receives the whole envelope; the login reply is a second message serialized inside
    // its data field.
    ASSERT_TRUE(message.ParseFromString(entry_.got[1].bytes));
    EXPECT_EQ(message.data_cmd_kind(), 13);
    EXPECT_EQ(message.data_cmd_subid(), 2);
    bs::client::LoginRsp reply;
    ASSERT_TRUE(reply.ParseFromString(message.data()));
    EXPECT_EQ(reply.login_result(), 0);
    // What the host keeps is the inner reply, without the envelope around it.
    EXPECT_EQ(host.getUserInfo(), message.data());
    EXPECT_EQ(host.getUserID(), account().userId);
    EXPECT_EQ(host.getChannelDef("nLoginType"), "0");
    EXPECT_EQ(host.getITEventServerInfo(), "127.0.0.1|" + std::to_string(server_.port()));
    // Both times may be absent, so they are checked before being dereferenced.
    ASSERT_TRUE(host.getITEventStartTime() && host.getITEventEndTime());
    EXPECT_LE(*host.getITEventStartTime(), *host.getITEventEndTime());

    // What the server got: the host's login request, addressed to the login server.
    const auto received = server_.received();
    // Exactly one message: the login causes no other traffic to the server.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].data_cmd_kind(), 13);
    EXPECT_EQ(received[0].data_cmd_subid(), 1);
    EXPECT_EQ(received[0].att_apptype(), 7);
    bs::client::LoginReq request;
    ASSERT_TRUE(request.ParseFromString(received[0].data()));
    EXPECT_EQ(request.account(), account().account);
    EXPECT_EQ(request.password(), account().password);
    EXPECT_EQ(request.login_mode(), 1);

    // The capture spans the whole test, so the password must not show up in any step of the login.
    EXPECT_FALSE(logs_.contains(account().password));
}

TEST_F(DesktopLogin, RefusedLoginLeavesTheUserLoggedOut) {
    DesktopHost& host = hostOnServer();
    host.postLoginReq(account().account, "not-the-password", 1);
    // Waits for the reply and not for two states, because a refused login never reports the game
    // connection and the wait would run out.
    ASSERT_TRUE(testkit::drainUntil([&] { return entry_.messages().size() == 1; }));

    bs::gate::TransferDataReq message;
    bs::client::LoginRsp reply;
    ASSERT_TRUE(message.ParseFromString(entry_.messages()[0]));
    ASSERT_TRUE(reply.ParseFromString(message.data()));
    EXPECT_NE(reply.login_result(), 0);
    EXPECT_EQ(host.getUserID(), 0);
    EXPECT_EQ(entry_.states(), std::vector<std::string>{DesktopHost::kLogonConnected});
    EXPECT_FALSE(logs_.contains("not-the-password"));
}

TEST_F(DesktopLogin, TokenLoginSetsTheLoginKind) {
    ASSERT_FALSE(account().token.empty());
    DesktopHost& host = hostOnServer();
    host.postToken(account().token, 6);
    ASSERT_TRUE(waitForStates(2));
    EXPECT_EQ(host.getUserID(), account().userId);
    // The kind given to postToken comes back as text; after a password login the same entry reads
    // "0".
    EXPECT_EQ(host.getChannelDef("nLoginType"), "6");
    bs::client::LoginReq request;
    ASSERT_TRUE(request.ParseFromString(server_.received().at(0).data()));
    EXPECT_EQ(request.token(), account().token);
    EXPECT_EQ(request.token_kind(), 6);
}

TEST_F(DesktopLogin, SendsArriveAsEnvelopesAndMalformedRecordsStayHome) {
    auto config = testkit::localConfig({server_.port()});
    // Short enough for the 400 ms wait below to outlast it twice over.
    config.replyTimeout = 200ms;
    DesktopHost& host = makeHost(config);
    host.postLoginReq(account().account, account().password, 1);
    // Both states must be in before the quiet period starts, or the check for a third one would
    // prove nothing.
    ASSERT_TRUE(waitForStates(2));
    // The reply ended the wait for it: the connection outlives the reply time.
    EXPECT_FALSE(testkit::drainUntilWithin([&] { return entry_.states().size() > 2; }, 400ms));

    // The fifth field states 99 bytes while the data has 3, so the record must not be sent.
    host::MobileBase wrongSize{9, 2, 13, 10, 99, "abc"};
    host.send_msg(wrongSize);
    // The length is given explicitly because the data contains a zero byte; read as a C string it
    // would end after 08 01.
    const std::string buff("\x08\x01\x00\xff", 4);
    host.send_msg(host::MobileBase{9, 2, 13, 10, 4, buff});
    // One login request and one valid record make 2.
    ASSERT_TRUE(testkit::drainUntil([&] { return server_.receivedCount() >= 2; }));

    const auto received = server_.received();
    // The malformed record was handed over first, so had it gone out, it would stand at
    // received[1] or raise the count to 3.
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].att_apptype(), 9);
    EXPECT_EQ(received[1].att_appid(), 2);
    EXPECT_EQ(received[1].data_cmd_kind(), 13);
    EXPECT_EQ(received[1].data_cmd_subid(), 10);
    EXPECT_EQ(received[1].data(), buff);
}

// Which gates a login connects to: the given ones once kept, else those of
// the chosen environment. The other gates lead nowhere.
TEST_F(DesktopLogin, GateChoice) {
    // The two flags say which environment's gate leads to the server; setup runs on the new host
    // before the login.
    struct Case {
        const char* name;
        bool liveIsServer;
        bool testIsServer;
        std::function<void(DesktopHost&, int serverPort)> setup;
        const char* firstState;
    };
    const Case cases[] = {
        {"live by default", true, false, [](DesktopHost&, int) {}, DesktopHost::kLogonConnected},
        {"test servers", false, true, [](DesktopHost& h, int) { h.changeTestEnvironment(true); },
         DesktopHost::kLogonConnected},
        {"kept gates", false, false,
         [](DesktopHost& h, int port) {
             h.postIpAndPort("127.0.0.1", 0);  // not a port: skipped
             h.postIpAndPort("127.0.0.1", port);
             h.postSaveIpAndPort();
         },
         DesktopHost::kLogonConnected},
        {"given but not kept", false, false,
         [](DesktopHost& h, int port) { h.postIpAndPort("127.0.0.1", port); },
         DesktopHost::kLogonConnectTimeout},
    };
    // Every gate that should not be chosen points here, so a wrong choice shows up as a connect
    // timeout and not as a passing login.
    const int nowhere = testkit::closedPort();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // entry_ is shared by all cases; without clearing it, states()[0] would still be the first
        // case's result.
        entry_.got.clear();
        DesktopHost& host =
            makeHost(testkit::localConfig({c.liveIsServer ? server_.port() : nowhere},
                                          {c.testIsServer ? server_.port() : nowhere}));
        c.setup(host, server_.port());
        host.postLoginReq(account().account, account().password, 1);
        ASSERT_TRUE(waitForStates(1));
        // Only the first state counts here, since it already tells whether the chosen gate
        // answered.
        EXPECT_EQ(entry_.states()[0], c.firstState);
    }
}

TEST_F(DesktopLogin, NoGateAnswersReportsConnectTimeout) {
    const int nowhere = testkit::closedPort();
    DesktopHost& host = makeHost(testkit::localConfig({nowhere}));
    host.postLoginReq(account().account, account().password, 1);
    ASSERT_TRUE(waitForStates(1));
    EXPECT_EQ(entry_.states(), std::vector<std::string>{DesktopHost::kLogonConnectTimeout});
    EXPECT_TRUE(entry_.messages().empty());
    // The gate is reported even though the connection to it failed.
    EXPECT_EQ(host.getITEventServerInfo(), "127.0.0.1|" + std::to_string(nowhere));

    // Nothing is connected, so a send goes nowhere and breaks nothing.
    host.send_msg(host::MobileBase{9, 2, 13, 10, 1, "x"});
    EXPECT_EQ(host.getUserID(), 0);
}

TEST_F(DesktopLogin, SilentServerReportsServerTimeout) {
    testkit::Listener silent;
    auto config = testkit::localConfig({silent.port()});
    config.replyTimeout = 300ms;
    makeHost(config).postLoginReq(account().account, account().password, 1);
    // The system completes the connection from the listen backlog, so accepting after the login
    // request is fine. The main queue is not drained while accept and readFrame block, so
    // connecting and sending must not depend on it.
    testkit::Socket peer = silent.accept();
    ASSERT_TRUE(peer.valid());
    // Proves that the login request went out; from here on the peer stays silent and the 300 ms
    // reply time runs out.
    ASSERT_TRUE(peer.readFrame());
    ASSERT_TRUE(waitForStates(2));
    EXPECT_EQ(entry_.states(), (std::vector<std::string>{DesktopHost::kLogonConnected,
                                                         DesktopHost::kLogonServerTimeout}));
    // After the timeout the host must drop the connection itself, since the peer still holds its
    // end open.
    EXPECT_TRUE(peer.peerClosed());
}

TEST_F(DesktopLogin, LoggedOnElsewhereEndsTheSessionQuietly) {
    DesktopHost& host = hostOnServer();
    host.postLoginReq(account().account, account().password, 1);
    ASSERT_TRUE(waitForStates(2));

    host.another_login();
    // Checked before the queue is drained: the user is logged out by the call itself.
    EXPECT_EQ(host.getUserID(), 0);
    EXPECT_EQ(host.getUserInfo(), "");
    // Gives a state queued by the closing a chance to arrive, so the unchanged count of 2 means
    // something.
    engine::MainThreadQueue::instance().drain();
    EXPECT_EQ(entry_.states().size(), 2u);  // closed by the client: no state

    // The next login opens a new connection.
    host.postLoginReq(account().account, account().password, 1);
    // Two states from the first login and two from this one.
    ASSERT_TRUE(waitForStates(4));
    EXPECT_EQ(host.getUserID(), account().userId);
    // One request for each login, so another_login itself sent nothing the server counted.
    EXPECT_EQ(server_.receivedCount(), 2u);
}

}  // namespace
