// The sign-up side of command kind MatchClient as the hall controller sees
// it first, and the sign-up it sends for the hub.
#include <gtest/gtest.h>

#include <algorithm>

#include "bridge/HelpCallTable.h"
#include "matchclient.pb.h"
#include "tests/hall/PlazaFixture.h"

namespace hall {
namespace {

// Plays MatchClient replies into a booted hall controller, then calls its sign-up once directly.
// What comes out is read in three places: the records sent, the sign-ups that user() holds, and
// the log shared by listeners and stub views. The entry tests prepare a plan, a sign-up and a
// match id by hand before the reply is delivered, because the reply names only the match.
constexpr int kMatch = 14;
constexpr int kHall = 18;
using Strings = std::vector<std::string>;

class PlazaMatchTest : public PlazaFixture {
  protected:
    // The boot settings are written before bootToHall so that they are in place while the client
    // starts. Entering the hall sends requests of its own, and clearSends drops them; otherwise
    // sends.front() would show one of those.
    void SetUp() override {
        PlazaFixture::SetUp();
        bootConfig.os = "android";
        // Analytics records reach the host.
        script().channelDefs["use_olvanalytics_data"] = "1";
        ASSERT_NO_FATAL_FAILURE(bootToHall());
        clearSends();
    }
};

TEST_F(PlazaMatchTest, AJoinReplyForAnUnknownPlanAsksForItsDetailFirst) {
    bs::matchclient::JoinRsp reply;
    reply.set_plan_id(7);
    reply.set_result(0);
    deliver(kMatch, 4, reply, 5);
    const auto sends = sentRecords();
    ASSERT_FALSE(sends.empty());
    EXPECT_EQ(sends.front().kind_id, kHall);
    EXPECT_EQ(sends.front().sub_id, 13);
    // The hub did its bookkeeping; the hall's overlay was hidden after it.
    EXPECT_TRUE(user().HasSignUp(7));
    EXPECT_EQ(log->back(), "hideLoadingView");

    clearSends();
    // The reply object is reused with its result still 0, so the only difference from plan 7 is
    // that plan 8's detail is already held.
    holdPlan(8);
    reply.set_plan_id(8);
    deliver(kMatch, 4, reply, 5);
    EXPECT_TRUE(sentOf(kHall, 13).empty());
}

TEST_F(PlazaMatchTest, AnEnteredMatchEndsItsSignUpAndIsReported) {
    listen({"Sign_State_Change"});
    holdPlan(7);
    user().addSignInfo(7);
    // Ties match 900 to plan 7. The reply below carries only 900, so this link is what leads back
    // to the sign-up.
    user().setMatchID(7, 900);
    plaza()->screenNode()->addChild(target("MatchSignDetailView"));
    host().clear();

    bs::matchclient::EnterMatchRsp reply;
    reply.set_match_id(900);
    deliver(kMatch, 11, reply, 5);
    EXPECT_FALSE(user().HasSignUp(7));
    EXPECT_FALSE(plaza()->screenNode()->getChildByName("MatchSignDetailView"));
    EXPECT_EQ(log->front(), "event:Sign_State_Change");

    host::BridgeCall report;
    // Keeps the last matching call. Without a match, report stays default-built and the size
    // assertion stops the test before args is indexed.
    for (const auto& call : host().bridgeCalls())
        if (call.method == "playStart_hall") report = call;
    // The Android SDK takes the plan (the game session) before the room.
    ASSERT_EQ(report.args.size(), 4u);
    EXPECT_EQ(report.args[1].toText(), "7");
    EXPECT_EQ(report.args[2].toText(), "");
    // Compared as text, so key order counts and the numbers must be quoted. The event id is plan
    // 7, not match 900.
    EXPECT_EQ(report.args[3].toText(),
              "{\"类型\":\"进入游戏\",\"赛事ID\":\"7\",\"游戏ID\":\"519\",\"显示的名称\":"
              "\"二人斗地主\",\"赛事名称\":\"新手场\",\"人满报名人数\":\"2\"}");
}

TEST_F(PlazaMatchTest, AFailedEntryIsLeftToTheHub) {
    listen({"Sign_State_Change"});
    holdPlan(7);
    user().addSignInfo(7);
    user().setMatchID(7, 900);
    bs::matchclient::EnterMatchRsp reply;
    reply.set_match_id(900);
    reply.set_result_code(3);
    deliver(kMatch, 11, reply, 5);
    EXPECT_TRUE(user().HasSignUp(7));
    // Counts over the whole log, since other entries may stand before or after the event.
    EXPECT_EQ(std::count(log->begin(), log->end(), "event:Sign_State_Change"), 0);
}

TEST_F(PlazaMatchTest, SignUpGoesToThePlansMatchServerOnlyWithItsDetail) {
    plaza()->sendSignUp(7, false);
    EXPECT_TRUE(sentRecords().empty());

    // The 35 given here comes back as app_id of the sent record, and the true passed to sendSignUp
    // comes back as is_cancel.
    holdPlan(7, 35);
    plaza()->sendSignUp(7, true);
    const auto sends = sentOf(kMatch, 3);
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends[0].app_type, 13);
    EXPECT_EQ(sends[0].app_id, 35);
    bs::matchclient::JoinReq request;
    ASSERT_TRUE(request.ParseFromString(sends[0].buff));
    EXPECT_EQ(request.plan_id(), 7);
    EXPECT_TRUE(request.is_cancel());
}

}  // namespace
}  // namespace hall
