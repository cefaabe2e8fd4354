// The receive path: envelopes fed through reveDataFromC reach the hall
// controller first and then the target of their command kind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client.pb.h"
#include "core/HostCallbacks.h"
#include "engine/Director.h"
#include "gate.pb.h"
#include "host/ScriptEntry.h"
#include "hub/DdsClientHandler.h"
#include "hub/LeastPlazaView.h"
#include "tests/hub/HubFixture.h"

namespace hub {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A 64-bit session whose low half is another session's whole id.
constexpr int64_t kSession = (int64_t{1} << 32) + 5;

class RoutingTest : public HubFixture {
  protected:
    // Needs an existing hall, so call it only after the hall has been opened. The cast to a
    // reference throws std::bad_cast if the controller is of another type.
    LeastPlazaView& hall() { return dynamic_cast<LeastPlazaView&>(*hub().hallControllerNode()); }
};

TEST_F(RoutingTest, EachKindReachesItsTargetAfterTheHall) {
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    startGame(kSession);
    // One message and its expected effect on the game: a read through onMatchRead, one optional
    // call, or nothing. The hall must see it in every case.
    struct Case {
        const char* what;
        int kind;
        int sub;
        int64_t session;
        bool toGame;           // onMatchRead
        const char* gameCall;  // an optional operation called instead, or ""
    };
    // The order of rows matters: the row with session 0 relies on the one before it having made
    // kSession current. Session 5 is what kSession, 4294967301, becomes when cut to 32 bits, so
    // that row fails if any step of the routing narrows the id.
    const Case cases[] = {
        {"round end of the game's session", 14, 14, kSession, true, ""},
        {"session 0 keeps the current session", 14, 14, 0, true, ""},
        {"another session", 14, 14, 5, false, ""},
        {"back-game reply is only parsed", 14, 22, kSession, false, ""},
        {"message prompt", 13, 7, kSession, false, "onMessagePrompt(0)"},
        {"balance reply", 13, 11, kSession, false, "onMyUserInfoUpdate(0)"},
        {"other client message", 13, 9, kSession, false, ""},
        {"hall-client message", 18, 20, kSession, false, ""},
        {"friend message", 36, 4, kSession, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto client = game();
        ASSERT_NE(client, nullptr);
        // Counted afresh for each row, so the checks below compare differences and do not depend
        // on what earlier rows left behind.
        const size_t reads = client->reads.size();
        const size_t calls = client->calls.size();
        const int seen = hall().messageCount();
        deliverBytes(c.kind, c.sub, "", c.session);
        EXPECT_EQ(hall().messageCount(), seen + 1);
        EXPECT_EQ(hall().lastMessage().kind, c.kind);
        // A non-zero session becomes the current one; 0 keeps it.
        EXPECT_EQ(hall().lastMessage().session, c.session ? c.session : kSession);
        ASSERT_EQ(client->reads.size(), reads + (c.toGame ? 1 : 0));
        if (c.toGame) {
            EXPECT_EQ(client->reads.back().subid, c.sub);
            // Holds for the row with session 0 too: the game is handed the session that the
            // message was resolved to, not the 0 in the envelope.
            EXPECT_EQ(client->reads.back().session, kSession);
        }
        // Tests the first character: an empty string starts with its terminating zero, so such a
        // row expects no call at all.
        if (*c.gameCall) {
            ASSERT_EQ(client->calls.size(), calls + 1);
            EXPECT_EQ(client->calls.back(), c.gameCall);
        } else {
            EXPECT_EQ(client->calls.size(), calls);
        }
    }
}

TEST_F(RoutingTest, OptionalOperationsAreSkippedWhenTheClientLacksThem) {
    // Set before the game starts, so that its client offers none of the optional operations. The
    // two messages below are the ones that call onMessagePrompt and onMyUserInfoUpdate on a full
    // client.
    offered = {};
    lacking = FakeGameClient::plainOps();
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    startGame(kSession);
    deliverBytes(13, 7, "", kSession);
    deliverBytes(13, 11, "", kSession);
    EXPECT_THAT(game()->calls, IsEmpty());
    // A missing operation must be skipped silently; an attempt to call it would show up as an
    // error here.
    EXPECT_THAT(errorMessages(), IsEmpty());
}

TEST_F(RoutingTest, TableAndPhaseMessagesRecordTheirSendersForTheSession) {
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    startGame(kSession);
    // The last argument is the sender as app type and app id. Subs 5 and 12 record the id as the
    // table's, subs 17 and 18 under the other key. Each pair uses two different ids, so the second
    // check proves that the newer sender replaces the older.
    deliverBytes(14, 5, "", kSession, {14, 44});
    EXPECT_EQ(user().get_table_logic_appid(kSession), 44);
    deliverBytes(14, 12, "", kSession, {14, 45});
    EXPECT_EQ(user().get_table_logic_appid(kSession), 45);
    deliverBytes(14, 17, "", kSession, {15, 32});
    EXPECT_EQ(user().get_mp_appid(kSession), 32);
    deliverBytes(14, 18, "", kSession, {15, 33});
    EXPECT_EQ(user().get_mp_appid(kSession), 33);
    // A stage event of another session changes nothing of this one.
    deliverBytes(14, 18, "", 5, {15, 34});
    EXPECT_EQ(user().get_mp_appid(kSession), 33);
    // The foreign event is not stored under its own session either; the lookup gives an empty
    // optional, not 0.
    EXPECT_FALSE(user().get_mp_appid(5).has_value());
}

TEST_F(RoutingTest, WithoutAGameOnlyTheHallSeesGameMessages) {
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    deliverBytes(13, 7, "", 0);
    deliverBytes(14, 14, "", 77);
    EXPECT_EQ(hall().messageCount(), 2);
    EXPECT_EQ(hall().lastMessage().session, 77);
    // The session becomes current although no game runs for it: the hub takes it over before it
    // looks for a target.
    EXPECT_EQ(hub().currentSessionId(), 77);
    EXPECT_THAT(sentRecords(), IsEmpty());
}

TEST_F(RoutingTest, LoginReplyGoesToTheLogonScreenWhichOpensTheHallOnce) {
    ASSERT_NO_FATAL_FAILURE(bootToLogon());
    EXPECT_EQ(runningView(), "KelLogonView");
    bs::client::LoginRsp failed;
    failed.set_login_result(3);
    deliver(13, 2, failed);
    // One frame, so that a scene change wrongly started by the refused login would show in the
    // check below.
    advance(1.0 / 60);
    EXPECT_EQ(runningView(), "KelLogonView");

    bs::client::LoginRsp ok;
    ok.set_login_result(0);
    ok.mutable_base_info()->set_user_id(10001);
    deliver(13, 2, ok);
    // Delivered before any frame runs, while the scene change of the first reply is still under
    // way. A hall opened twice would give a depth of 3, not 2.
    deliver(13, 2, ok);
    advance(1.0 / 60);
    EXPECT_EQ(runningView(), "KelHallView");
    EXPECT_EQ(depth(), 2u);
    // From the first reply on the hall controller exists and sees every
    // message first: it saw the second reply, which opened nothing more.
    EXPECT_EQ(hall().messageCount(), 1);
    EXPECT_EQ(hall().lastMessage().subid, 2);
}

class RecordingDds : public DdsClientHandler {
  public:
    void onDDSClientMessage(int apptype, int appid, int subid, const std::string& data,
                            int64_t session) override {
        // Keeps the size in place of the data so that a whole call fits in one row of integers.
        // The cast is needed because a size_t in braces would be a narrowing conversion to
        // int64_t, which does not compile.
        got.push_back({apptype, appid, subid, static_cast<int>(data.size()), session});
    }
    std::vector<std::vector<int64_t>> got;
};

TEST_F(RoutingTest, KindFortyOneGoesToTheDownloadedGamesHandlerOrIsLogged) {
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    // No handler is set yet, so the message is dropped with a log line. Its session 9 still
    // becomes the current one, which the next delivery relies on.
    deliverBytes(41, 3, "abc", 9, {20, 21});
    EXPECT_THAT(logLines(), Contains("DdsClient message 3 dropped: no DDSDataTrans"));

    auto dds = std::make_shared<RecordingDds>();
    hub().DDSDataTrans = dds;
    deliverBytes(41, 4, "abcd", 0, {20, 21});
    // App type 20, app id 21, sub 4, four bytes of data, and session 9: the envelope carried 0, so
    // the handler gets the current session left by the dropped message.
    EXPECT_THAT(dds->got, ElementsAre(std::vector<int64_t>{20, 21, 4, 4, 9}));
}

TEST_F(RoutingTest, AnEnvelopeThatDoesNotParseReachesTheErrorHandlerAndTheNextOneIsHandled) {
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    deliverEnvelope("\xff\xff\xff");
    EXPECT_EQ(errorMessages().size(), 1u);
    deliverBytes(13, 9, "", 12);
    // Only the second envelope is counted: the one that failed to parse never reached the hall,
    // and it did not block the path for the next.
    EXPECT_EQ(hall().messageCount(), 1);
    EXPECT_EQ(hub().currentSessionId(), 12);
}

// The envelope a message is read into is the hub's own from one message to
// the next: a message delivered while one is handled reads into another,
// and nothing of one message is left for the next.
TEST_F(RoutingTest, AMessageDeliveredWhileOneIsHandledLeavesBothIntact) {
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    startGame(kSession);
    const auto client = game();
    ASSERT_NE(client, nullptr);
    std::string outerAfterInner;
    // Runs while the hub is still handling the outer message, so the nested call enters the
    // receive path a second time before the first has returned.
    client->onRead = [&](int subid, const std::string& data) {
        // The nested message has sub 5 and comes through this callback as well; it must return
        // here so that only the outer message sends another one.
        if (subid != 14) return;
        host().scriptEntry()->reveDataFromC(envelopeBytes(14, 5, "inner", kSession));
        // Copied only after the nested call. If both messages shared one envelope, this reference
        // would by now show "inner" or a mix of the two.
        outerAfterInner = data;
    };
    deliverBytes(14, 14, std::string(40, 'o'), kSession);
    // The callback refers to locals of this test, so it is taken off the client once the nested
    // delivery is done.
    client->onRead = nullptr;
    EXPECT_EQ(outerAfterInner, std::string(40, 'o'));
    deliverBytes(14, 5, "", kSession);
    deliverBytes(14, 5, "next", 0);
    // In order: the outer message, the nested one, the empty one and "next". The empty body comes
    // after a filled one on purpose, as a reused envelope that was not cleared would show old data
    // there.
    ASSERT_EQ(client->reads.size(), 4u);
    EXPECT_EQ(client->reads[1].data, "inner");
    EXPECT_EQ(client->reads[2].data, "") << "nothing is left of the message before";
    EXPECT_EQ(client->reads[3].data, "next");
    EXPECT_EQ(client->reads[3].session, kSession);
    EXPECT_THAT(errorMessages(), IsEmpty());
}

TEST_F(RoutingTest, HostNoticesArePolledOnlyWhileTheHallSceneRuns) {
    std::vector<std::string> notices;
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    core::HostCallbacks::get().set("onresult", [&](const host::BridgeArgs& args) {
        // A poll may come back with nothing, so empty texts are left out and the list holds real
        // notices only.
        if (!args.empty() && !args[0].toText().empty()) notices.push_back(args[0].toText());
    });
    host().queueNotice(R"({"type":"EnterBackground"})");
    advance(0.31);
    EXPECT_THAT(notices, ElementsAre(R"({"type":"EnterBackground"})"));
    EXPECT_TRUE(hub().isReceiveResultPolling());

    startGame(kSession);
    EXPECT_FALSE(hub().isReceiveResultPolling());
    host().queueNotice(R"({"type":"EnterForeground"})");
    // More than three times the wait that was enough above, so a poll still running under the game
    // would have taken the notice.
    advance(1.0);
    EXPECT_EQ(host().pendingNotices(), 1u);

    hub().QuitMatch(kSession);
    advance(0.35);
    EXPECT_EQ(runningView(), "KelHallView");
    EXPECT_TRUE(hub().isReceiveResultPolling());
    // The notice queued during the game was kept by the host and is delivered once the hall runs
    // again; it comes late but is not lost.
    EXPECT_EQ(host().pendingNotices(), 0u);
    EXPECT_EQ(notices.size(), 2u);
}

TEST_F(RoutingTest, ThePollStopsWithTheHallAndNeedsALogonLayer) {
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    ASSERT_TRUE(hub().isReceiveResultPolling());
    hub().Quit_To_Logon();
    advance(1.0 / 60);
    EXPECT_EQ(runningView(), "KelLogonView");
    EXPECT_FALSE(hub().isReceiveResultPolling());
    // With no hall controller there is nothing to poll for.
    hub().openTimerReceiveResult();
    EXPECT_FALSE(hub().isReceiveResultPolling());
}

// An envelope the host has already read goes the way of its bytes: to the
// hall first, then to the game of its session, with its session made the
// current one; the hub parses nothing for it.
TEST_F(RoutingTest, AnEnvelopeTheHostReadIsRoutedAsItsBytesAre) {
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    startGame(kSession);
    const auto client = game();
    ASSERT_NE(client, nullptr);
    bs::gate::TransferDataReq envelope;
    envelope.set_data_cmd_kind(14);
    envelope.set_data_cmd_subid(14);
    envelope.set_att_sessionid(kSession);
    // The explicit length is needed: built from the bare literal, the string would end at its
    // leading zero byte and be empty. The check below thus also proves that data is passed on by
    // length.
    envelope.set_data(std::string("\0end", 4));
    const int seen = hall().messageCount();
    // Enters with the parsed envelope instead of bytes, the other way into the same routing that
    // reveDataFromC feeds.
    host().scriptEntry()->reveEnvelope(envelope);
    EXPECT_EQ(hall().messageCount(), seen + 1);
    EXPECT_EQ(hall().lastMessage().kind, 14);
    ASSERT_FALSE(client->reads.empty());
    EXPECT_EQ(client->reads.back().subid, 14);
    EXPECT_EQ(client->reads.back().data, std::string("\0end", 4));
    EXPECT_EQ(client->reads.back().session, kSession);
    EXPECT_EQ(hub().currentSessionId(), kSession);
    EXPECT_THAT(errorMessages(), IsEmpty());
}

}  // namespace
}  // namespace hub
