// The desktop host gets a dropped session back: over real loopback TCP the
// test plays the server, logs the host in, drops the socket and watches the
// host come back with the same login after its back-off, report each step
// through onSocketStateToKel, and give up within its bounds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client.pb.h"
#include "engine/MainThreadQueue.h"
#include "gate.pb.h"
#include "host/DesktopHost.h"
#include "tests/host/desktop_fixture.h"

namespace {

using host::DesktopHost;
using testkit::Listener;
using testkit::RecordingEntry;
using testkit::Socket;
using namespace std::chrono_literals;

constexpr const char* kPassword = "pw-not-for-logs-731";
constexpr std::int64_t kUser = 4242;

// One listener plays the gate and entry_ collects what the host reports. States pile up across
// connections, so the tests count from the start of the host: 2 for the first login, then whatever
// the drop adds.
class DesktopReconnect : public ::testing::Test {
  protected:
    void SetUp() override { engine::MainThreadQueue::instance().clear(); }
    void TearDown() override {
        // The host goes before the queue is cleared, so work it posted up to its end is thrown
        // away instead of running in the next test.
        host_.reset();
        engine::MainThreadQueue::instance().clear();
    }

    // The port is read from listener_ here, once: a test that replaces the listener later leaves
    // the host aiming at the old port. With doubling from 20 ms and a ceiling of 80 ms, the delays
    // for attempts 0 to 3 are 20, 40, 80 and 80 ms.
    DesktopHost& makeHost(int attempts = 4) {
        auto config = testkit::localConfig({listener_.port()});
        config.reconnect.firstDelay = 20ms;
        config.reconnect.maxDelay = 80ms;
        config.reconnect.attempts = attempts;
        // Long enough for a busy machine, short enough for the silent case.
        config.replyTimeout = 2000ms;
        host_ = std::make_unique<DesktopHost>(std::move(config));
        host_->setScriptEntry(&entry_);
        return *host_;
    }

    // The host's next connection: accepted, its login read.
    bool acceptLogin(Socket& socket, std::string& login) {
        // The 10 s limit is well above the host's 2 s reply time, so an attempt that follows an
        // unanswered one is still caught here.
        socket = listener_.accept(10s);
        if (!socket.valid()) return false;
        auto frame = socket.readFrame(10s);
        if (!frame) return false;
        login = *frame;
        return true;
    }
    bool replyLogin(const Socket& socket, int result) {
        return socket.writeAll(testkit::frame(testkit::loginReplyEnvelope(result, kUser)));
    }
    // The states from `from` on, once `n` of them have come.
    bool waitForStates(std::size_t n) {
        // n counts the states since the host was made, not new ones: after the login's 2, waiting
        // for 3 more means passing 5.
        return testkit::drainUntil([&] { return entry_.states().size() >= n; });
    }
    std::vector<std::string> statesFrom(std::size_t from) const {
        const auto all = entry_.states();
        // Clamped, because an iterator past the end would be undefined: with 2 states and a start
        // of 5 the result is empty and the caller's comparison fails.
        return {all.begin() + static_cast<long>(std::min(from, all.size())), all.end()};
    }
    bool waitForLog(const std::string& text) {
        return testkit::drainUntil([&] { return logs_.contains(text); });
    }
    // Logs in once over a first socket: states 0 and 1 are taken.
    bool loggedIn(DesktopHost& host, Socket& first, std::string& login) {
        host.postLoginReq("reconnect-user", kPassword, 1);
        // The user id is read after both states have arrived. The chain stops at the first failed
        // step, so a missing connection is not followed by further waits.
        if (!acceptLogin(first, login) || !replyLogin(first, 0) || !waitForStates(2)) return false;
        return host.getUserID() == kUser;
    }

    testkit::LogCapture logs_;
    Listener listener_;
    RecordingEntry entry_;
    std::unique_ptr<DesktopHost> host_;
};

TEST_F(DesktopReconnect, DroppedSessionLogsInAgainWithTheSameLogin) {
    DesktopHost& host = makeHost();
    Socket first;
    std::string login;
    ASSERT_TRUE(loggedIn(host, first, login));

    first.close();
    Socket second;
    std::string again;
    ASSERT_TRUE(acceptLogin(second, again)) << "no reconnect after the drop";
    // Whole frames are compared, so account, password and the rest of the request must go out
    // again byte for byte.
    EXPECT_EQ(again, login);
    ASSERT_TRUE(replyLogin(second, 0));
    ASSERT_TRUE(waitForStates(5));
    EXPECT_EQ(statesFrom(2), (std::vector<std::string>{DesktopHost::kGameDisconnected,
                                                       DesktopHost::kLogonConnected,
                                                       DesktopHost::kGameConnected}));
    EXPECT_EQ(host.getUserID(), kUser);
    // Both login replies reached the client.
    EXPECT_EQ(entry_.messages().size(), 2u);

    // The session's connection is the new one: the client's sends go there.
    const std::string buff("\x08\x01", 2);
    // The fifth field is the length of buff, 2 here. The frame must turn up on the second socket;
    // a host that kept the old connection would fail the read below.
    host.send_msg(host::MobileBase{9, 2, 13, 10, 2, buff});
    auto sent = second.readFrame(10s);
    ASSERT_TRUE(sent);
    bs::gate::TransferDataReq message;
    ASSERT_TRUE(message.ParseFromString(*sent));
    EXPECT_EQ(message.data(), buff);
    for (const auto& line : logs_.lines()) EXPECT_EQ(line.find(kPassword), std::string::npos);
}

TEST_F(DesktopReconnect, ReconnectWithoutReplyWaitsAgainThenComesBack) {
    DesktopHost& host = makeHost();
    Socket first;
    std::string login;
    ASSERT_TRUE(loggedIn(host, first, login));
    first.close();

    // Kept open to the end of the test: were this socket closed, the host would see a drop instead
    // of running into its 2 s reply time.
    Socket silent;
    std::string again;
    ASSERT_TRUE(acceptLogin(silent, again));
    // No reply: the reply time runs out and the host tries once more.
    Socket third;
    ASSERT_TRUE(acceptLogin(third, again));
    EXPECT_EQ(again, login);
    ASSERT_TRUE(replyLogin(third, 0));
    // 2 states of the login plus 5: the drop, a connection whose login gets no answer, the
    // timeout, then another connection and its accepted login.
    ASSERT_TRUE(waitForStates(7));
    EXPECT_EQ(statesFrom(2), (std::vector<std::string>{
                                 DesktopHost::kGameDisconnected, DesktopHost::kLogonConnected,
                                 DesktopHost::kGameWaitingTimeout, DesktopHost::kLogonConnected,
                                 DesktopHost::kGameConnected}));
}

TEST_F(DesktopReconnect, GivesUpAfterItsAttemptsWhenNoGateAnswers) {
    const int attempts = 3;
    DesktopHost& host = makeHost(attempts);
    Socket first;
    std::string login;
    ASSERT_TRUE(loggedIn(host, first, login));

    // Replaced before the drop: in the other order the first attempt, due after some 20 ms, could
    // still find the port open.
    listener_ = Listener();  // the gate's port is closed from now on
    first.close();
    ASSERT_TRUE(waitForLog("no reconnect after 3 attempts"));
    // 2 states of the login, 1 for the drop and 1 per failed attempt: 2 + 1 + 3 = 6. The log texts
    // around it spell out the 3, so a change of attempts has to be made there too.
    ASSERT_TRUE(waitForStates(2 + 1 + attempts));
    std::vector<std::string> expected{DesktopHost::kGameDisconnected};
    expected.insert(expected.end(), attempts, DesktopHost::kGameConnectTimeout);
    EXPECT_EQ(statesFrom(2), expected);
    for (int n = 1; n <= attempts; ++n)
        EXPECT_TRUE(logs_.contains("reconnect " + std::to_string(n) + " of 3"));
}

TEST_F(DesktopReconnect, RefusedLoginOnReconnectEndsTheSession) {
    DesktopHost& host = makeHost();
    Socket first;
    std::string login;
    ASSERT_TRUE(loggedIn(host, first, login));
    first.close();

    Socket second;
    std::string again;
    ASSERT_TRUE(acceptLogin(second, again));
    ASSERT_TRUE(replyLogin(second, 1));
    // The refusal has to be handled before the socket closes; otherwise the host could take the
    // close for one more drop and try again.
    ASSERT_TRUE(waitForLog("login refused on reconnect"));
    second.close();
    ASSERT_TRUE(waitForLog("connection ended"));
    EXPECT_EQ(host.getUserID(), 0);
    EXPECT_FALSE(logs_.contains("reconnect 2 of"));
}

TEST_F(DesktopReconnect, LoggedOnElsewhereDoesNotComeBack) {
    DesktopHost& host = makeHost();
    Socket first;
    std::string login;
    ASSERT_TRUE(loggedIn(host, first, login));
    host.another_login();
    // The host hangs up by itself here, so the test waits for the close at its own end. No state
    // follows the login's two, unlike a drop by the server.
    EXPECT_TRUE(first.peerClosed(10s));
    EXPECT_FALSE(logs_.contains("reconnect 1 of"));
    EXPECT_EQ(entry_.states().size(), 2u);
}

TEST_F(DesktopReconnect, ASessionTheServerLoggedOutDoesNotComeBack) {
    DesktopHost& host = makeHost();
    Socket first;
    std::string login;
    ASSERT_TRUE(loggedIn(host, first, login));
    // Logged on elsewhere: the server says so, then closes.
    bs::client::LogoutRsp logout;
    logout.set_logout_reason(1);
    ASSERT_TRUE(
        first.writeAll(testkit::frame(testkit::envelope(13, 4, logout.SerializeAsString(), 7))));
    // Message 1 is the login reply, message 2 the logout. Once both are in, the close that follows
    // is one the host has been told about, and it must not reconnect.
    ASSERT_TRUE(testkit::drainUntil([&] { return entry_.messages().size() == 2; }))
        << "the logout never reached the client";
    first.close();
    ASSERT_TRUE(waitForLog("connection ended"));
    EXPECT_TRUE(logs_.contains("the server ended the session"));
    EXPECT_FALSE(logs_.contains("reconnect 1 of"));
    ASSERT_TRUE(waitForStates(3));
    EXPECT_EQ(statesFrom(2), std::vector<std::string>{DesktopHost::kGameDisconnected});
}

struct DelayCase {
    const char* name;
    int attempt;
    long long expectedMs;
};
void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.name << " attempt " << c.attempt; }

class ReconnectDelay : public ::testing::TestWithParam<DelayCase> {};

TEST_P(ReconnectDelay, DoublesUpToTheCeiling) {
    host::ReconnectPolicy policy;
    policy.firstDelay = 250ms;
    policy.maxDelay = 3000ms;
    // The delay is 250 ms times 2 to the power of the attempt, cut at 3000: attempt 3 gives 2000,
    // attempt 4 would give 4000 and is cut. Doubling 1000000 times would overflow any built-in
    // integer, so the ceiling must apply before that.
    EXPECT_EQ(policy.delayBefore(GetParam().attempt).count(), GetParam().expectedMs);
}

INSTANTIATE_TEST_SUITE_P(Attempts, ReconnectDelay,
                         ::testing::Values(DelayCase{"First", 0, 250}, DelayCase{"Second", 1, 500},
                                           DelayCase{"Fourth", 3, 2000},
                                           DelayCase{"Capped", 4, 3000},
                                           DelayCase{"FarOut", 1000000, 3000}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// ---- what the host shows of the connection ----

namespace {

using Kind = host::ConnectionStatus::Kind;

bool calledGlobal(const RecordingEntry& entry, const std::string& name) {
    for (const auto& g : entry.got)
        if (g.what == name) return true;
    return false;
}

TEST_F(DesktopReconnect, ShowsItsAttemptsThenSendsTheClientBackToItsLogon) {
    DesktopHost& host = makeHost(2);
    Socket first;
    std::string login;
    ASSERT_TRUE(loggedIn(host, first, login));
    EXPECT_EQ(host.connectionStatus().kind, Kind::Online);

    listener_ = Listener();
    first.close();
    // Lost is accepted as well: two refused attempts after about 20 and 40 ms can be over before
    // the first look, and waiting for Reconnecting alone would then run out.
    ASSERT_TRUE(testkit::drainUntil([&] {
        return host.connectionStatus().kind == Kind::Reconnecting ||
               host.connectionStatus().kind == Kind::Lost;
    }));
    ASSERT_TRUE(waitForLog("no reconnect after 2 attempts"));
    ASSERT_TRUE(
        testkit::drainUntil([&] { return calledGlobal(entry_, DesktopHost::kBackToLogon); }));
    EXPECT_EQ(host.connectionStatus().kind, Kind::Lost);
    EXPECT_TRUE(logs_.contains("reconnect 1 of 2"));
}

TEST_F(DesktopReconnect, ABackAfterAReconnectIsOnlineAgain) {
    DesktopHost& host = makeHost();
    Socket first;
    std::string login;
    ASSERT_TRUE(loggedIn(host, first, login));
    first.close();
    Socket second;
    std::string again;
    ASSERT_TRUE(acceptLogin(second, again));
    // The login frame has arrived but has no reply, so the attempt is still open. The attempt
    // shown counts from 1, unlike the argument of delayBefore, which starts at 0.
    EXPECT_EQ(host.connectionStatus().kind, Kind::Reconnecting);
    EXPECT_EQ(host.connectionStatus().attempt, 1);
    ASSERT_TRUE(replyLogin(second, 0));
    ASSERT_TRUE(waitForStates(5));
    EXPECT_EQ(host.connectionStatus().kind, Kind::Online);
    EXPECT_FALSE(calledGlobal(entry_, DesktopHost::kBackToLogon));
}

struct FailedLoginCase {
    const char* name;
    int result;  // of the login reply; -1: no gate answers
    std::int64_t user;
    const char* reason;
};

void PrintTo(const FailedLoginCase& c, std::ostream* os) { *os << c.name; }

class DesktopLoginFails : public DesktopReconnect,
                          public testing::WithParamInterface<FailedLoginCase> {};

TEST_P(DesktopLoginFails, AtOnceWithItsReason) {
    const FailedLoginCase& c = GetParam();
    DesktopHost& host = makeHost();
    // Done after makeHost, so the host keeps the port of the listener that goes away here.
    if (c.result < 0) listener_ = Listener();
    host.postLoginReq("failing-user", kPassword, 1);
    if (c.result >= 0) {
        Socket socket;
        std::string login;
        ASSERT_TRUE(acceptLogin(socket, login));
        // replyLogin would send kUser; the NoUser case needs result 0 together with user 0, which
        // the host must treat as a failure.
        ASSERT_TRUE(socket.writeAll(testkit::frame(testkit::loginReplyEnvelope(c.result, c.user))));
    }
    ASSERT_TRUE(testkit::drainUntilWithin(
        [&] { return host.connectionStatus().kind == Kind::LoginFailed; }, 10s));
    EXPECT_EQ(host.connectionStatus().reason, c.reason);
    // There was no session to lose, so the client is not sent back to its logon.
    EXPECT_FALSE(calledGlobal(entry_, DesktopHost::kBackToLogon));
}

INSTANTIATE_TEST_SUITE_P(Ways, DesktopLoginFails,
                         testing::Values(FailedLoginCase{"NoGate", -1, 0, "无法连接服务器"},
                                         FailedLoginCase{"NoUser", 0, 0, "登录回复没有用户"}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
