// The hub's own handling of the match-entry messages: MatchStart, the enter
// reply, coming back to a running table and the automatic ready action.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/eventConfig.h"
#include "engine/UserDefault.h"
#include "hallclient.pb.h"
#include "tests/hub/HubFixture.h"
#include "tests/support/CaseNames.h"

namespace hub {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// Delivers match messages to the hub and checks the requests it sends, the user data it records,
// the tips it shows and the calls the game client receives. A test boots to the hall first and
// usually holds a plan's detail; MatchStart then records the session, and a successful enter reply
// loads the game. The list of sent records grows through a test, so many tests note its size and
// look only at what follows. Two session ids tell the running match from a second one.
constexpr int64_t kSession = 7001;
constexpr int64_t kOther = 7002;

// The four routing numbers of a send, gathered so that one matcher can compare them together.
struct Address {
    int type, id, kind, sub;
};

Address addressOf(const host::MobileBase& r) { return {r.app_type, r.app_id, r.kind_id, r.sub_id}; }

// With an empty description gmock builds the failure text from the matcher's name and its
// parameters.
MATCHER_P4(IsAddress, type, id, kind, sub, "") {
    return arg.type == type && arg.id == id && arg.kind == kind && arg.sub == sub;
}

class MatchEntryTest : public HubFixture {
  protected:
    std::vector<host::MobileBase> sendsFrom(size_t first) const {
        auto all = sentRecords();
        // The clamp makes a start beyond the end yield an empty list instead of an iterator past
        // the end.
        return {all.begin() + static_cast<long>(std::min(first, all.size())), all.end()};
    }
};

TEST_F(MatchEntryTest, MatchStartRecordsTheSessionAndAsksToEnter) {
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    // The sign-up is stored under 0 because the message below carries plan 0. It must be dropped
    // under that id, although the session stands for the plan elsewhere.
    user().addSignInfo(0);
    deliverMatchStart(kSession, 519, /*plan=*/0, /*match=*/900, /*group=*/3);

    // No plan id: the session stands for the plan, whose detail is asked for.
    EXPECT_EQ(user().getmatchidbyplanid(kSession), 900);
    // The order matters to the checks below: the detail request goes out first, the request to
    // enter second.
    ASSERT_EQ(sentRecords().size(), 2u);
    EXPECT_THAT(addressOf(sentRecords()[0]), IsAddress(10, 2, 18, 13));
    EXPECT_EQ(sent<bs::hallclient::GetMatchDetailReq>(0).plan_id(), kSession);
    EXPECT_THAT(addressOf(sentRecords()[1]), IsAddress(15, kMatchPhaseApp, 14, 10));
    const auto enter = sent<bs::matchclient::EnterMatchReq>(1);
    EXPECT_EQ(enter.enter_type(), 0);
    EXPECT_EQ(enter.match_id(), 900);
    EXPECT_EQ(enter.match_group(), 3);

    EXPECT_EQ(user().cur_att_sessionid, kSession);
    EXPECT_EQ(user().get_game_kind(kSession), 519);
    EXPECT_EQ(user().get_mp_appid(kSession), kMatchPhaseApp);
    EXPECT_EQ(user().get_rank_appid(kSession), 51);
    EXPECT_EQ(user().get_rank_objectid(kSession), 61);
    EXPECT_FALSE(user().HasSignUp(0));
    EXPECT_THAT(tips().requests(), IsEmpty());
}

TEST_F(MatchEntryTest, MatchStartOfTheRunningGamesSessionSetsItPlayingWithoutAQuestion) {
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    holdPlan(7);
    startGame(kSession);
    // Starting the game has sent requests of its own, so only those after this point belong to the
    // second MatchStart.
    const size_t before = sentRecords().size();
    deliverMatchStart(kSession, 519);
    EXPECT_THAT(game()->calls, Contains("setMatchState(2)"));
    EXPECT_THAT(tips().requests(), IsEmpty());
    const auto sends = sendsFrom(before);
    // Just the request to enter goes out; no plan detail is asked for, unlike in the MatchStart
    // without a plan id.
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_THAT(addressOf(sends[0]), IsAddress(15, kMatchPhaseApp, 14, 10));
}

// Each test starts with session kSession running, plan 8 held and signed up for, and nothing sent
// since the count in before. startOther() then announces match 901 of group 4, whose numbers
// differ from the running match 900 of group 3, so an answer sent for the wrong match shows up.
class OtherMatchTest : public MatchEntryTest {
  protected:
    void SetUp() override {
        MatchEntryTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(bootToHall());
        holdPlan(7);
        holdPlan(8);
        startGame(kSession);
        user().addSignInfo(8);
        before = sentRecords().size();
    }
    void startOther() { deliverMatchStart(kOther, 519, /*plan=*/8, /*match=*/901, /*group=*/4); }
    size_t before = 0;
};

TEST_F(OtherMatchTest, AnotherMatchStartingDuringAGameIsAskedAboutWithACountdown) {
    startOther();
    ASSERT_EQ(tips().requests().size(), 1u);
    const TipRequest& question = tips().requests()[0];
    EXPECT_EQ(question.text, "每日赛比赛已经开始，是否加入？");
    EXPECT_EQ(question.mode, 2);
    EXPECT_EQ(question.seconds, 10);
    // Both callbacks are needed, since declining also has to be answered to the server.
    EXPECT_TRUE(question.onOk && question.onCancel);
    // Nothing is answered before the player does.
    EXPECT_THAT(sendsFrom(before), IsEmpty());
    EXPECT_EQ(user().cur_att_sessionid, kSession);
}

TEST_F(OtherMatchTest, DecliningAnswersTheMatchPhaseServerAndDropsTheSignUp) {
    startOther();
    // Cancel and a countdown that runs out both end here.
    tips().requests()[0].onCancel();
    const auto sends = sendsFrom(before);
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_THAT(addressOf(sends[0]), IsAddress(15, kMatchPhaseApp, 14, 10));
    // before is also the index of the first record sent after the set-up, here the answer itself.
    const auto leave = sent<bs::matchclient::EnterMatchReq>(before);
    // Enter type 2 turns the match down, where type 0 asks to enter it.
    EXPECT_EQ(leave.enter_type(), 2);
    EXPECT_EQ(leave.match_id(), 901);
    EXPECT_EQ(leave.match_group(), 4);
    EXPECT_FALSE(user().HasSignUp(8));
    EXPECT_EQ(user().cur_att_sessionid, kSession);
    EXPECT_NE(game(), nullptr);
}

TEST_F(OtherMatchTest, AcceptingLeavesThePlayingGameAndEntersTheNewMatch) {
    // State 2 is the one a MatchStart gives to the running game. With it the old match is left by
    // a request of its own before the new one is entered.
    game()->matchState = 2;
    startOther();
    // Returning true is what lets the tip box close after the OK button.
    EXPECT_TRUE(tips().requests()[0].onOk());
    const auto sends = sendsFrom(before);
    ASSERT_EQ(sends.size(), 2u);
    // The old game is left with enter type 2 for its own session...
    const auto leave = sent<bs::matchclient::EnterMatchReq>(before);
    EXPECT_EQ(leave.enter_type(), 2);
    EXPECT_EQ(leave.match_id(), 900);
    // ...then the new session is recorded and entered.
    const auto enter = sent<bs::matchclient::EnterMatchReq>(before + 1);
    EXPECT_EQ(enter.enter_type(), 0);
    EXPECT_EQ(enter.match_id(), 901);
    EXPECT_EQ(user().cur_att_sessionid, kOther);
    // The old game is dropped within the callback, while the hall view is looked for only after a
    // frame has run.
    EXPECT_EQ(hub().runningGame(), nullptr);
    advance(1.0 / 60);
    EXPECT_EQ(runningView(), "KelHallView");
}

// A tip box that is already open: countdown requests are dropped, as the
// tip dialog does.
class BusyTips : public TipPresenter {
  public:
    // Refuses a request that has a countdown and accepts the rest without showing them. Neither
    // callback of a refused request is ever run.
    bool onTip(TipRequest request) override { return !request.seconds.has_value(); }
    void onTipToast(const std::string&) override {}
};

TEST_F(OtherMatchTest, AQuestionThatFindsATipOpenIsDroppedAndTheSignUpStays) {
    // From here on tips() gets no more requests, so the test judges by the sends and the user data
    // alone.
    hub().setTipPresenter(std::make_unique<BusyTips>());
    startOther();
    // No answer goes out: the player does not lose a match he signed up for.
    EXPECT_THAT(sendsFrom(before), IsEmpty());
    EXPECT_TRUE(user().HasSignUp(8));
    EXPECT_EQ(user().cur_att_sessionid, kSession);
    EXPECT_NE(game(), nullptr);
}

// stored is the value kept under cache_downloaded_725, review sets the channel's shenHe entry to
// 1, and hostRuns tells whether the host should get the game.
struct HostGameCase {
    const char* stored;
    bool review;
    bool hostRuns;
};

void PrintTo(const HostGameCase& c, std::ostream* os) {
    *os << "stored " << testkit::orNone(c.stored) << (c.review ? " review" : " live");
}

class HostGameTest : public MatchEntryTest, public ::testing::WithParamInterface<HostGameCase> {};

TEST_P(HostGameTest, KindSevenTwentyFiveIsHandedToTheHostWhenItsPackageIsThere) {
    const HostGameCase& c = GetParam();
    if (c.review) script().channelDefs["shenHe"] = "1";
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    engine::UserDefault::getInstance().setStringForKey("cache_downloaded_725", c.stored);
    // The two amounts, 500 and 1, come back as the last two arguments of the host call checked
    // below.
    holdPlan(7, 1, {{10001, "500"}, {10008, "1"}}, 725);
    bs::hallclient::GetMatchDetailRsp detail = *user().getMatchDetail(7);
    user().setCurMatchDetail(detail);
    deliverMatchStart(kSession, 725);
    const auto zombies = host().callsNamed("saveInfosForBeatZombies");
    if (c.hostRuns) {
        ASSERT_EQ(zombies.size(), 1u);
        // In order: the match id, the match group, the app id of the match phase server, then the
        // two amounts from the plan's detail.
        EXPECT_THAT(zombies[0].args, ElementsAre(host::BridgeValue(900), host::BridgeValue(3),
                                                 host::BridgeValue(kMatchPhaseApp),
                                                 host::BridgeValue(500), host::BridgeValue(1)));
        // When the host takes over, the hub must not enter the match as well.
        EXPECT_THAT(sentRecords(), IsEmpty());
    } else {
        EXPECT_THAT(zombies, IsEmpty());
        ASSERT_EQ(sentRecords().size(), 1u);
        EXPECT_EQ(sent<bs::matchclient::EnterMatchReq>(0).enter_type(), 0);
    }
}

// A stored 1 or the review setting alone is enough for the host to run the game; with neither, the
// hub enters the match itself.
INSTANTIATE_TEST_SUITE_P(Cases, HostGameTest,
                         ::testing::Values(HostGameCase{"0", false, false},
                                           HostGameCase{"1", false, true},
                                           HostGameCase{"0", true, true}),
                         testkit::IndexedName());

TEST_F(MatchEntryTest, AnEnterReplyOfEnterTypeTwoChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    bs::matchclient::EnterMatchRsp reply;
    reply.set_enter_type(2);
    // The reply names a table server on purpose: were it treated as a real entry, this id would be
    // recorded for the session.
    reply.set_tablelogic_appid(kTableApp);
    deliver(14, 11, reply, kSession);
    EXPECT_EQ(hub().runningGame(), nullptr);
    EXPECT_FALSE(user().get_table_logic_appid(kSession).has_value());
    EXPECT_THAT(sentRecords(), IsEmpty());
}

TEST_F(MatchEntryTest, AFailedEntryShowsTheServersTextAndWithdrawsTheSignUp) {
    script().channelDefs["use_olvanalytics_data"] = "0";
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    holdPlan(7);
    // Ties match 900 to plan 7. The failed reply names only the match, and the withdrawal has to
    // name the plan.
    user().setMatchID(7, 900);
    deliverEnterRsp(kSession, 900, 0, /*resultCode=*/2, "人数已满");
    ASSERT_EQ(tips().requests().size(), 1u);
    EXPECT_EQ(tips().requests()[0].text, "人数已满");
    EXPECT_EQ(tips().requests()[0].mode, 0);
    EXPECT_EQ(core::eventConfig::get().g_roomId, "7");
    ASSERT_EQ(sentRecords().size(), 1u);
    EXPECT_THAT(addressOf(sentRecords()[0]), IsAddress(13, kPlanApp, 14, 3));
    // Withdrawing uses the join request with its cancel flag set and goes to the plan's server,
    // not to the match phase server.
    const auto withdraw = sent<bs::matchclient::JoinReq>(0);
    EXPECT_EQ(withdraw.plan_id(), 7);
    EXPECT_TRUE(withdraw.is_cancel());
    EXPECT_EQ(hub().runningGame(), nullptr);
}

// With no plan held there is no sign-up to trace, so nothing may be sent. A reply without text
// falls back to the hub's own message.
TEST_F(MatchEntryTest, AFailedEntryWithoutDetailOrTextOnlyShowsTheDefaultText) {
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    deliverEnterRsp(kSession, 900, 0, /*resultCode=*/5);
    ASSERT_EQ(tips().requests().size(), 1u);
    EXPECT_EQ(tips().requests()[0].text, "进入比赛失败，请稍后再试");
    EXPECT_THAT(sentRecords(), IsEmpty());
}

TEST_F(MatchEntryTest, ASuccessfulEntryLoadsTheGameAndHandsItTheReply) {
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    holdPlan(7);
    startGame(kSession);
    ASSERT_NE(game(), nullptr);
    // The game view carries its session id as its tag.
    EXPECT_EQ(game()->getTag(), kSession);
    // ElementsAre also fixes the order: the wait view goes away and the task button is set up
    // before the reply reaches the client.
    EXPECT_THAT(game()->calls,
                ElementsAre("showWaitView(false)", "initTaskNotifyBtn()",
                            "dealWithEnterMatchRsp(900)", "showBtnRuleAndStart(true)"));
    EXPECT_EQ(user().getCurMatchDetail()->plan_id(), 7);
    EXPECT_EQ(user().get_table_logic_appid(kSession), kTableApp);
    EXPECT_EQ(globals().global_nPosWhenQuitFromGame, 3);
    EXPECT_FALSE(hub().rejoinPending());
}

class RejoinTest : public MatchEntryTest {
  protected:
    void enterRunningTable() {
        ASSERT_NO_FATAL_FAILURE(bootToHall());
        holdPlan(7);
        // A table number other than 0 turns the entry into a return to a running table.
        startGame(kSession, 519, /*table=*/5);
    }
};

TEST_F(RejoinTest, ComingBackToATableAsksForItAndResynchronisesOnTheFirstRoundStart) {
    // Must come before the game starts. A client that does not offer requestGameData leaves the
    // request for the table data to the hub.
    offered.erase(GameOp::requestGameData);
    ASSERT_NO_FATAL_FAILURE(enterRunningTable());
    const auto sends = sentRecords();
    // The first record is the request to enter, the second the request to come back to table 5.
    ASSERT_EQ(sends.size(), 2u);
    EXPECT_THAT(addressOf(sends[1]), IsAddress(14, kTableApp, 14, 21));
    const auto back = sent<bs::matchclient::BackGameReq>(1);
    EXPECT_EQ(back.group_id(), 3);
    EXPECT_EQ(back.match_id(), 900);
    EXPECT_EQ(back.table_id(), 5);
    EXPECT_EQ(user().get_table_id(kSession), 5);
    EXPECT_THAT(game()->calls, Contains("showBtnRuleAndStart(false)"));
    // The reply is not handed on as a fresh entry, which would start the client as if the match
    // were new.
    EXPECT_THAT(game()->calls, Not(Contains("dealWithEnterMatchRsp(900)")));
    EXPECT_TRUE(hub().rejoinPending());

    // A round start with an empty body, sent by app 44 of type 14. The hub takes the address for
    // its data request from this sender, so 44 appears again below.
    deliverBytes(14, 12, "", kSession, {14, 44});
    ASSERT_EQ(sentRecords().size(), 3u);
    EXPECT_THAT(addressOf(sentRecords()[2]), IsAddress(14, 44, 14, 6));
    const auto resync = sent<bs::matchclient::GameData>(2);
    EXPECT_EQ(resync.data_id(), 10);
    EXPECT_EQ(resync.game_kind(), 519);
    EXPECT_EQ(resync.table_id(), 5);
    EXPECT_TRUE(resync.data().empty());
    EXPECT_FALSE(hub().rejoinPending());

    deliverBytes(14, 12, "", kSession, {14, 44});
    // The pending flag was cleared by the first round start, so a second one must not ask again.
    // Both messages still reach the client, hence two reads.
    EXPECT_EQ(sentRecords().size(), 3u);
    EXPECT_EQ(game()->reads.size(), 2u);
}

TEST_F(RejoinTest, AClientThatAsksForTheTableItselfIsLeftToDoSo) {
    ASSERT_NO_FATAL_FAILURE(enterRunningTable());
    deliverBytes(14, 12, "", kSession, {14, 44});
    EXPECT_THAT(game()->calls, Contains("requestGameData(44," + std::to_string(kSession) + ")"));
    // Only the two sends of the entry remain: the client got the call with the sender's id 44 and
    // the session, so the hub adds no request of its own.
    EXPECT_EQ(sentRecords().size(), 2u);
}

TEST_F(RejoinTest, ARoundStartOfAnotherSessionLeavesTheRejoinPending) {
    ASSERT_NO_FATAL_FAILURE(enterRunningTable());
    // Only a round start of the session being rejoined may use up the pending flag, or the real
    // one would find nothing left to do.
    deliverBytes(14, 12, "", kOther, {14, 44});
    EXPECT_TRUE(hub().rejoinPending());
}

struct ReadyCase {
    int gameKind;
    int planType;
    bool ready;
};

void PrintTo(const ReadyCase& c, std::ostream* os) {
    *os << "kind " << c.gameKind << " plan " << c.planType;
}

class ReadyTest : public MatchEntryTest, public ::testing::WithParamInterface<ReadyCase> {};

TEST_P(ReadyTest, FreePlansReportReadyOneSecondAfterEntryExceptForTheCardGames) {
    const ReadyCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    holdPlan(7, c.planType, {}, c.gameKind);
    user().setMatchID(7, 900);
    deliverMatchStart(kSession, c.gameKind);
    deliverEnterRsp(kSession);
    // Counted after the entry, so that its own requests are not mistaken for the ready action.
    const size_t before = sentRecords().size();
    advance(0.9);
    // Checks at 0.9 and 1.1 seconds enclose the one second delay without depending on the exact
    // frame.
    EXPECT_EQ(sentRecords().size(), before);
    advance(0.2);
    if (!c.ready) {
        EXPECT_EQ(sentRecords().size(), before);
        // The remaining checks read the ready request, which does not exist in these cases.
        return;
    }
    ASSERT_EQ(sentRecords().size(), before + 1);
    EXPECT_THAT(addressOf(sentRecords()[before]), IsAddress(15, kMatchPhaseApp, 14, 1));
    const auto ready = sent<bs::matchclient::PlayerActionReq>(before);
    EXPECT_EQ(ready.act_type(), 5);
    EXPECT_EQ(ready.match_id(), 900);
    EXPECT_EQ(ready.match_group(), 3);
}

TEST_F(MatchEntryTest, TheReadyTimerEndsWithTheGameItWasSetFor) {
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    holdPlan(7, 10, {}, 518);
    user().setMatchID(7, 900);
    deliverMatchStart(kSession, 518);
    deliverEnterRsp(kSession);
    advance(0.5);
    hub().QuitMatch(kSession);
    // Taken after quitting, so requests sent by QuitMatch itself do not count. The clock then runs
    // to 1.5 seconds after entry, well past the moment the timer would have fired.
    const size_t before = sentRecords().size();
    advance(1.0);
    EXPECT_EQ(sentRecords().size(), before);
}

// Only kind 518 with plan type 10 reports ready. Kinds 519 and 725 change just the game and 518
// with type 1 just the plan, so each condition is tested on its own.
INSTANTIATE_TEST_SUITE_P(Cases, ReadyTest,
                         ::testing::Values(ReadyCase{518, 10, true}, ReadyCase{519, 10, false},
                                           ReadyCase{725, 10, false}, ReadyCase{518, 1, false}),
                         testkit::IndexedName());

}  // namespace
}  // namespace hub
