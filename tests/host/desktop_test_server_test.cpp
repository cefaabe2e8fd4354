// The loopback game server: login replies from its test accounts, a record
// of what it received, and clients with bad input dropped while the others
// are still served.
#include <gtest/gtest.h>

#include "client.pb.h"
#include "engine/Crypto.h"
#include "gate.pb.h"
#include "tests/host/desktop_fixture.h"
#include "tools/GameTestServer.h"

namespace {

using tools::GameTestServer;
using tools::TestAccount;
using tools::TestAccounts;

tools::TestAccounts twoAccounts() {
    tools::TestAccount a{"alice", "alice-pw", "alice-token", 11, 111, "爱丽丝", "", 2, 1, 0, 0};
    // bob has no token, so a password is the one way in for him; alice can use either.
    tools::TestAccount b{"bob", "bob-pw", "", 22, 222, "鲍勃", "", 1, 2, 3, 1};
    return tools::TestAccounts({a, b});
}

TEST(TestServerLogin, RepliesFromTheAccounts) {
    // loginReply is called directly: the server is not started and no socket is involved.
    tools::GameTestServer server(twoAccounts());
    struct Case {
        const char* name;
        const char* account;
        const char* password;
        const char* token;
        std::int64_t userId;  // 0: refused
    };
    // The forged token comes with alice's right password and is refused all the same, so a token
    // that is sent decides alone. The known token works with account and password empty.
    const Case cases[] = {
        {"right password", "bob", "bob-pw", "", 22},
        {"wrong password", "bob", "alice-pw", "", 0},
        {"unknown account", "carol", "bob-pw", "", 0},
        {"empty password", "bob", "", "", 0},
        {"known token", "", "", "alice-token", 11},
        {"unknown token", "alice", "alice-pw", "forged", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bs::client::LoginReq request;
        request.set_account(c.account);
        request.set_password(c.password);
        request.set_token(c.token);
        const bs::client::LoginRsp reply = server.loginReply(request);
        if (c.userId == 0) {
            EXPECT_NE(reply.login_result(), 0);
            // The same text for each refusal, so the reply does not tell an unknown account from a
            // wrong password.
            EXPECT_EQ(reply.login_info(), tools::GameTestServer::kLoginFailed);
            EXPECT_FALSE(reply.has_base_info());
            continue;
        }
        EXPECT_EQ(reply.login_result(), 0);
        EXPECT_EQ(reply.base_info().user_id(), c.userId);
        EXPECT_EQ(reply.extra_info().user_id(), c.userId);
        // The reply carries the password's digest only.
        const std::string password = c.userId == 11 ? "alice-pw" : "bob-pw";
        // The expected digest comes from the account, not from c.password, which is empty in the
        // token case: user 11 gives md5Hex of alice-pw.
        EXPECT_EQ(reply.extra_info().login_pass(), engine::crypto::md5Hex(password));
    }
}

TEST(TestServerWire, BadClientIsDroppedAndOthersAreServed) {
    testkit::LogCapture logs;
    // The frame limit is set to 1024 bytes, so the header below, announcing 1025, is one over.
    tools::GameTestServer server(twoAccounts(), 1024);
    ASSERT_TRUE(server.start());

    testkit::Socket notEnvelope = testkit::connectLoopback(server.port());
    testkit::Socket overLimit = testkit::connectLoopback(server.port());
    ASSERT_TRUE(notEnvelope.writeAll(testkit::frame("this is not an envelope")));
    // A header and no body: the server has to hang up on the announced length, without waiting for
    // the bytes.
    ASSERT_TRUE(overLimit.writeAll(testkit::header(1025)));
    EXPECT_TRUE(notEnvelope.peerClosed());
    EXPECT_TRUE(overLimit.peerClosed());

    bs::client::LoginReq login;
    login.set_account("alice");
    login.set_password("alice-pw");
    testkit::Socket good = testkit::connectLoopback(server.port());
    ASSERT_TRUE(
        good.writeAll(testkit::frame(testkit::envelope(13, 1, login.SerializeAsString(), 7))));
    auto answer = good.readFrame();
    ASSERT_TRUE(answer);
    bs::gate::TransferDataReq reply;
    ASSERT_TRUE(reply.ParseFromString(*answer));
    EXPECT_EQ(reply.data_cmd_kind(), 13);
    EXPECT_EQ(reply.data_cmd_subid(), 2);

    const auto received = server.received();
    // Neither dropped client leaves a record; the one entry is the good login.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].data(), login.SerializeAsString());
    EXPECT_FALSE(logs.contains("alice-pw"));
}

TEST(TestServerWire, AddedAnswersAndUnansweredMessages) {
    testkit::LogCapture logs;
    tools::GameTestServer server(twoAccounts());
    // Kind 13, sub 10 gets this handler; the vector it returns is what goes back, here one
    // envelope.
    server.on(13, 10, [](const tools::GameTestServer::Envelope& request) {
        tools::GameTestServer::Envelope reply;
        reply.set_data_cmd_kind(13);
        reply.set_data_cmd_subid(11);
        reply.set_data("funds for " + request.data());
        return std::vector<tools::GameTestServer::Envelope>{reply};
    });
    ASSERT_TRUE(server.start());
    testkit::Socket client = testkit::connectLoopback(server.port());
    // A message nobody answers is recorded; the next one is answered.
    ASSERT_TRUE(client.writeAll(testkit::frame(testkit::envelope(18, 1, "groups")) +
                                testkit::frame(testkit::envelope(13, 10, "me"))));
    // Both frames went out in one write, so the server has to cut the stream apart itself; the
    // first frame to come back belongs to the second message.
    auto answer = client.readFrame();
    ASSERT_TRUE(answer);
    bs::gate::TransferDataReq reply;
    ASSERT_TRUE(reply.ParseFromString(*answer));
    EXPECT_EQ(reply.data_cmd_subid(), 11);
    EXPECT_EQ(reply.data(), "funds for me");
    // No wait is needed: the answer to the second message came back, so both have been read by
    // now.
    ASSERT_EQ(server.receivedCount(), 2u);
    EXPECT_EQ(server.received()[0].data_cmd_kind(), 18);
}

}  // namespace
