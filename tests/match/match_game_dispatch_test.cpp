// The match-mode base as the hub drives it: server messages of the client's
// session go through reveDataFromC and the hub's routing to onMatchRead;
// the test client records the hooks and the sends are read back decoded.
#include <gtest/gtest.h>

#include <climits>

#include "common/MatchViewKit.h"
#include "common/redBag_waitAni.h"
#include "core/GameCmdDefine.h"
#include "engine/Director.h"
#include "hub/DataTrans.h"
#include "match/game/MatchResult.h"
#include "match/game/WaitForNextStageView.h"
#include "match/game/WaitStartView.h"
#include "tests/match/MatchGameFixture.h"

namespace match {
namespace {

namespace MC = core::cmd::CMDID_MatchClient;
using Calls = std::vector<std::string>;

// Feeds server messages to a running match client and checks the hooks it calls, the user data it
// stores, the overlays it shows and the requests it sends. Most tests set the current plan type,
// start the game, and then serve a message for the session. Recorded hooks and sends pile up from
// startup on, so tests empty them before the step they measure. Several messages depend on earlier
// ones: a table status supplies the players for later rank requests, and an overlay must exist
// before it can be updated or hidden.
class MatchGameDispatchTest : public MatchGameFixture {
  protected:
    void SetUp() override {
        MatchGameFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(bootToHall());
    }

    // Seats are numbered from 1 in the order of the ids, so {9001, kUserId} puts the own user in
    // seat 2. Tests that care about the own seat pass the ids in that order.
    static bs::matchclient::TableStatus table(int stat,
                                              std::vector<std::int64_t> ids = {kUserId, 9001}) {
        bs::matchclient::TableStatus status;
        status.set_table_id(600);
        status.set_table_stat(stat);
        int seat = 1;
        for (auto id : ids) {
            auto* player = status.add_users_rm();
            player->set_user_id(id);
            player->set_seat_index(seat++);
        }
        return status;
    }
    std::vector<bs::matchclient::RankListReq> rankRequests() const {
        return sentMessages<bs::matchclient::RankListReq>(14, MC::IDRankInfoReq);
    }
};

TEST_F(MatchGameDispatchTest, ConstructionResetsTheMatchDataBeforeTheSubclassRuns) {
    setCurrentMatch(1);
    ASSERT_TRUE(startGame());
    auto client = game();
    EXPECT_EQ(client->getMyTag(), kSession);
    EXPECT_EQ(client->_playerCount, 3);
    EXPECT_EQ(client->_gameType, game::G_GameType::EPoker);
    // Checking the front entry pins onCreate as the first recorded hook, whatever startup adds
    // after it.
    EXPECT_EQ(client->calls.front(), "onCreate");
    // The hub entered the match (waiting false).
    EXPECT_EQ(client->getMatchState(), 2);
}

TEST_F(MatchGameDispatchTest, OnlyFalseMeansTheMatchWasEntered) {
    setCurrentMatch(1);
    ASSERT_TRUE(startGame());
    // An empty optional behaves like true and gives state 1, so the parameter has three inputs but
    // two outcomes. A plain truth test on the optional would confuse a contained false with an
    // empty one.
    game()->showWaitView(std::nullopt);
    EXPECT_EQ(game()->getMatchState(), 1);
    game()->showWaitView(true);
    EXPECT_EQ(game()->getMatchState(), 1);
    game()->showWaitView(false);
    EXPECT_EQ(game()->getMatchState(), 2);
}

TEST_F(MatchGameDispatchTest, MessagesWithoutAHandlerGoToOnMatchData) {
    setCurrentMatch(1);
    ASSERT_TRUE(startGame());
    // takeCalls returns the recorded hooks and empties the record, so startup hooks do not leak
    // into the comparison below.
    takeCalls();
    bs::matchclient::RoundEnd any;
    // Each expected entry holds the message id followed by the session, so 4242 must arrive with
    // every one of the three.
    serve(13, any);
    serve(MC::IDDuelActionInd, bs::matchclient::DuelActionInd());
    serve(MC::IDSetHealthTakeRsp, bs::matchclient::SetHealthTakeRsp());
    EXPECT_EQ(takeCalls(),
              (Calls{"onMatchData 13 4242", "onMatchData 59 4242", "onMatchData 63 4242"}));
}

TEST_F(MatchGameDispatchTest, ASubclassHandlerReplacesTheWholeBaseHandling) {
    setCurrentMatch(1);
    ASSERT_TRUE(startGame({.ownRoundStart = true, .duelHandler = true}));
    // The players are known before the round starts, so the base handling would have sent a rank
    // request. Without this status the empty request list below would prove nothing about the
    // override.
    serve(MC::IDTableStatusInd, table(3));
    takeCalls();
    clearSends();
    bs::matchclient::RoundStart start;
    start.set_round_base(50);
    start.set_round_strid("r-1");
    serve(MC::IDRoundStart, start);
    serve(MC::IDDuelActionInd, bs::matchclient::DuelActionInd());
    EXPECT_EQ(takeCalls(), (Calls{"own onRoundStartRsp", "own onDueActionIndRsp 4242"}));
    // No base step ran: no rank request, no round id.
    EXPECT_TRUE(rankRequests().empty());
    EXPECT_NE(user().getRoundID(), std::optional<std::string>("r-1"));
}

TEST_F(MatchGameDispatchTest, RoundStartRunsItsStepsInOrder) {
    setCurrentMatch(1);
    ASSERT_TRUE(startGame());
    serve(MC::IDTableStatusInd, table(3));
    takeCalls();
    clearSends();
    // Stands in for a leftover animation under the name that the round start looks up; it must be
    // gone afterwards.
    auto amount = engine::Node::create();
    game()->addChild(amount, 200, "getRedBagAni");
    bs::matchclient::RoundStart start;
    start.set_round_index(2);
    start.set_round_base(80);
    start.set_round_strid("round-7");
    serve(MC::IDRoundStart, start);
    // The comparison is of the whole list, so it fixes the order of the hooks as well as their
    // values: the round index first, then the base score.
    EXPECT_EQ(takeCalls(), (Calls{"onRoundStart 2", "setBaseScore 80"}));
    ASSERT_EQ(rankRequests().size(), 1u);
    // The two users are those of the table status served above, as the round start itself carries
    // no players.
    EXPECT_EQ(rankRequests()[0].user_list_size(), 2);
    EXPECT_EQ(user().getRoundID(), std::optional<std::string>("round-7"));
    EXPECT_EQ(game()->getChildByName("getRedBagAni"), nullptr);
}

TEST_F(MatchGameDispatchTest, ARoundStartBeforeAnyTableStatusAsksForNoRanks) {
    setCurrentMatch(1);
    ASSERT_TRUE(startGame());
    // With no table status there is no player list to ask about, so the request is left out rather
    // than sent empty.
    serve(MC::IDRoundStart, bs::matchclient::RoundStart());
    EXPECT_TRUE(rankRequests().empty());
}

TEST_F(MatchGameDispatchTest, GameDataReachesOnDataRead) {
    setCurrentMatch(1);
    ASSERT_TRUE(startGame());
    takeCalls();
    // The payload is passed on together with its id, as the single recorded entry shows.
    bs::matchclient::GameData data;
    data.set_data_id(101);
    data.set_data("abc");
    serve(MC::IDGameData, data);
    EXPECT_EQ(takeCalls(), (Calls{"onDataRead 101 abc"}));
}

// ---- table status ----

struct TableCase {
    // One row of the table status test. The two flags after the status number set up an overlay
    // beforehand; the last two fields are expectations. The name becomes part of the test's name,
    // so it must be unique and made of letters, digits or underscores.
    const char* name;
    int planType;
    int stat;
    bool resultPanel;
    bool nextStageShown;
    const char* waitMode;  // nullptr: no wait animation made
    bool roomInfo;
};
// GoogleTest finds this by argument-dependent lookup and prints it for a failing row, in place of
// raw bytes.
void PrintTo(const TableCase& c, std::ostream* os) {
    *os << c.name << " plan type " << c.planType << " stat " << c.stat;
}

class TableStatusTest : public MatchGameDispatchTest,
                        public ::testing::WithParamInterface<TableCase> {};

TEST_P(TableStatusTest, ShowsTheAnimationOfThePlanAndSeatsThePlayers) {
    const TableCase& c = GetParam();
    setCurrentMatch(c.planType, "夜场赛");
    ASSERT_TRUE(startGame());
    // A bare node is enough here, because the client looks for the result panel by its child name.
    if (c.resultPanel) game()->addChild(engine::Node::create(), 1, "MatchResult");
    if (c.nextStageShown) game()->getMatchView(game::KViewLayer::EWaitNextStage, true);
    takeCalls();
    // The own user comes second, so that neither the seat nor the player list can pass by assuming
    // the own record is first.
    serve(MC::IDTableStatusInd, table(c.stat, {9001, kUserId}));
    // Builds the expected hooks in call order. Status 1 on a row with room info gives the match
    // name, clearTable, the room info and then onTableStatus; status 2 skips both middle hooks;
    // status 3 skips just clearTable.
    Calls expected{"setMatchName 夜场赛"};
    if (c.stat == 1) expected.push_back("clearTable");
    if (c.roomInfo) expected.push_back("setUserRoomInfo 2 4242");
    expected.push_back("onTableStatus " + std::to_string(c.stat) + " 2");
    EXPECT_EQ(takeCalls(), expected);
    EXPECT_EQ(user().get_table_id(kSession), 600);
    EXPECT_EQ(user().GetTableUsers().size(), 2u);
    ASSERT_TRUE(game()->_tblPlayerUserId);
    // The ids keep the order of the message and are not sorted or rotated to the own user.
    EXPECT_EQ(*game()->_tblPlayerUserId, (std::vector<std::int64_t>{9001, kUserId}));
    if (c.waitMode) {
        ASSERT_NE(game()->_newMatchInfo, nullptr);
        EXPECT_EQ(game()->_newMatchInfo->mode(), c.waitMode);
    } else {
        EXPECT_EQ(game()->_newMatchInfo, nullptr);
    }
}

// A formed table picks its animation by plan type: 1 gives MatchStart and 2 gives PeiZhuo_Success.
// A split table shows Wait for types 2 and 3 but nothing for type 10, and an open result panel or
// next-stage view suppresses it. Status 3 makes no animation but does refresh the room info.
INSTANTIATE_TEST_SUITE_P(
    Plans, TableStatusTest,
    ::testing::Values(TableCase{"FormedFullTable", 1, 1, false, false, "MatchStart", true},
                      TableCase{"FormedCyclic", 2, 1, false, false, "PeiZhuo_Success", true},
                      TableCase{"SplitCyclic", 2, 2, false, false, "Wait", false},
                      TableCase{"SplitTimed", 3, 2, false, false, "Wait", false},
                      TableCase{"SplitCyclicUnderResult", 2, 2, true, false, nullptr, false},
                      TableCase{"SplitCyclicUnderNextStage", 2, 2, false, true, nullptr, false},
                      TableCase{"SplitFree", 10, 2, false, false, nullptr, false},
                      TableCase{"PlayersUpdated", 2, 3, false, false, nullptr, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchGameDispatchTest, TheOwnSeatComesFromTheOwnRecordWhateverItsPlace) {
    setCurrentMatch(2);
    ASSERT_TRUE(startGame());
    // The own record is the second one and carries seat index 2, which is the value expected in
    // the user data.
    auto status = table(3, {9001, kUserId});
    serve(MC::IDTableStatusInd, status);
    EXPECT_EQ(user().seat_id, 2);
}

TEST_F(MatchGameDispatchTest, AMahjongGameGetsNoWaitAnimation) {
    setCurrentMatch(1);
    ASSERT_TRUE(startGame());
    // Plan type 1 with status 1 would otherwise make the MatchStart animation, as the
    // FormedFullTable row shows, so the game type alone accounts for its absence.
    game()->setGameType(game::G_GameType::EMj);
    serve(MC::IDTableStatusInd, table(1));
    EXPECT_EQ(game()->_newMatchInfo, nullptr);
    EXPECT_EQ(game()->getChildByName("redBag_waitAni"), nullptr);
}

// ---- stages and turns ----

TEST_F(MatchGameDispatchTest, AStageEndPointsRankRequestsAtTheStagesList) {
    setCurrentMatch(1);
    ASSERT_TRUE(startGame());
    takeCalls();
    bs::matchclient::StageEvent stage;
    stage.set_is_start(false);
    stage.set_stage_type(3);
    stage.set_turns_set(3);
    // The message counts turns from zero and the client from one, so index 1 is stored as turn 2
    // of 3.
    stage.set_current_turn_index(1);
    stage.set_promopte_player_count(6);
    stage.set_rank_appid(55);
    // The value does not fit in 32 bits, so a narrowing anywhere on the way to the user data would
    // be caught.
    stage.set_rank_object(123456789012LL);
    serve(MC::IDStageEvent, stage);
    EXPECT_EQ(takeCalls(), (Calls{"onStageEvent 3"}));
    EXPECT_EQ(user().get_rank_appid(kSession), 55);
    EXPECT_EQ(user().get_rank_objectid(kSession), 123456789012LL);
    EXPECT_EQ(game()->_curTurn, 2);
    EXPECT_EQ(game()->_allTurnCnt, 3);
    EXPECT_EQ(game()->_promoteCnt, 6);
}

// One row of the ladder test. The ladder has six slots counted from 1: firstSlot is the first one
// shown and headSlot is where the player's head stands. Both are 0 and unread when the ladder is
// hidden.
struct LadderCase {
    const char* name;
    int turnsSet;
    int turnIndex;
    bool ladderShown;
    int firstSlot;
    int headSlot;
};
void PrintTo(const LadderCase& c, std::ostream* os) {
    *os << c.name << " turns " << c.turnsSet << " index " << c.turnIndex;
}

class TurnEndTest : public MatchGameDispatchTest,
                    public ::testing::WithParamInterface<LadderCase> {};

TEST_P(TurnEndTest, ShowsTheNextStageWithTheLadderOfTheStage) {
    const LadderCase& c = GetParam();
    setCurrentMatch(1);
    ASSERT_TRUE(startGame());
    bs::matchclient::StageEvent stage;
    // The stage start delivers the number of turns; the turn end below has just its own index, so
    // the ladder needs both messages in this order.
    stage.set_is_start(true);
    stage.set_turns_set(c.turnsSet);
    serve(MC::IDStageEvent, stage);
    takeCalls();
    bs::matchclient::OneTurnEvent turn;
    turn.set_is_start(false);
    turn.set_turn_index(c.turnIndex);
    turn.set_playing_table_count(4);
    turn.set_promote_count(6);
    serve(MC::IDOneTurnEvent, turn);
    // The table is cleared before the hook runs, so a subclass sees an empty table there.
    EXPECT_EQ(takeCalls(), (Calls{"clearTable", "onOneTurnEvent end"}));
    auto view = game()->_waitForNextStage;
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->engine::Node::getName(), "WaitNextStageView");
    EXPECT_EQ(common::textOf(view->Num_Remain), "剩余4桌");
    EXPECT_EQ(common::textOf(view->NumJinJi), "晋级人数6");
    EXPECT_EQ(view->StageLoadingBar->isVisible(), c.ladderShown);
    if (c.ladderShown) {
        // The turns sit at the right end of the six slots. Three turns start at slot 6 - 3 + 1 =
        // 4, so slots 1 to 3 are hidden, and turn index 2 puts the head on slot 4 + 2 = 6.
        for (int slot = 1; slot <= 6; ++slot) {
            const auto i = static_cast<size_t>(slot - 1);
            EXPECT_EQ(view->goldNums[i]->isVisible(), slot >= c.firstSlot) << slot;
        }
        // Slots count from 1 but the points array from 0, hence the subtraction.
        EXPECT_EQ(view->JumpHead->getPosition(),
                  game::WaitForNextStageView::kHeadPoints[static_cast<size_t>(c.headSlot - 1)]);
    }
    EXPECT_EQ(game()->_promoteCnt, 6);
}

// Six turns fill the ladder from slot 1, and a seventh no longer fits, so the ladder is hidden.
// The INT_MAX and INT_MIN rows matter because adding one to an index, or subtracting a count, is
// undefined for signed integers when the result leaves their range.
INSTANTIATE_TEST_SUITE_P(
    Stages, TurnEndTest,
    ::testing::Values(LadderCase{"FirstOfThree", 3, 0, true, 4, 4},
                      LadderCase{"LastOfThree", 3, 2, true, 4, 6},
                      LadderCase{"SixTurns", 6, 0, true, 1, 1},
                      LadderCase{"SevenTurnsHidesTheLadder", 7, 0, false, 0, 0},
                      // Counts at their extremes neither overflow
                      // nor show a ladder.
                      LadderCase{"LastTurnIndexAnIntHolds", 3, INT_MAX, false, 0, 0},
                      LadderCase{"LowestTurnIndex", 3, INT_MIN, false, 0, 0},
                      LadderCase{"LowestTurnsSet", INT_MIN, 0, false, 0, 0},
                      LadderCase{"HighestTurnsSet", INT_MAX, INT_MIN, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchGameDispatchTest, ATurnStartHidesTheOverlays) {
    setCurrentMatch(1);
    ASSERT_TRUE(startGame());
    // The sign-up message creates the wait-start view and the next line shows the next-stage view,
    // so both pointers are set and both views have something to lose when the turn starts.
    serve(MC::IDFixedNumberPlanRsp, bs::matchclient::FixedNumberPlanRsp());
    game()->getMatchView(game::KViewLayer::EWaitNextStage, true);
    bs::matchclient::OneTurnEvent turn;
    turn.set_is_start(true);
    serve(MC::IDOneTurnEvent, turn);
    EXPECT_FALSE(game()->_waitstartview->isVisible());
    EXPECT_FALSE(game()->_waitForNextStage->isVisible());
}

TEST_F(MatchGameDispatchTest, TheHeatsEndingShowsTheTablesWithoutALadder) {
    setCurrentMatch(1);
    ASSERT_TRUE(startGame());
    // Supplies the players, without which the rank request counted below would not be sent.
    serve(MC::IDTableStatusInd, table(3));
    takeCalls();
    clearSends();
    bs::matchclient::DieoutStageEnding ending;
    ending.set_playing_table_count(9);
    serve(MC::IDDieoutStageEnding, ending);
    EXPECT_EQ(takeCalls(), (Calls{"clearTable", "onDieoutStageEnding"}));
    EXPECT_EQ(rankRequests().size(), 1u);
    auto view = game()->_waitForNextStage;
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(common::textOf(view->Num_Remain), "剩余9桌");
    // No stage event was served, so there is no turn count from which to lay out a ladder.
    EXPECT_FALSE(view->StageLoadingBar->isVisible());
    // No promoted count received yet: an empty text.
    EXPECT_EQ(common::textOf(view->NumJinJi), "");
}

// ---- ranks ----

// The own user (8001) in both lists, a player of each list alone.
bs::matchclient::MatchRankData rankReply() {
    // Repeats the fixture's own user id, since this free function is outside the class.
    constexpr std::int64_t kOwn = 8001;
    bs::matchclient::TopRankList top;
    // The first pair names its type so that the loop can deduce the list's element type; the
    // second can then be a bare brace list. Rank 3 comes before rank 1 on purpose, so that sorting
    // is really needed.
    for (auto [id, rank] : {std::pair<std::int64_t, int>{9001, 3}, {kOwn, 1}}) {
        top.add_user_id(id);
        top.add_user_rank(rank);
        top.add_user_score(rank * 100);
        top.add_nick_name("玩家" + std::to_string(rank));
    }
    bs::matchclient::MatchRankData ranks;
    ranks.set_current_count(12);
    // The top list travels as serialized bytes inside the reply, while the other users are a plain
    // submessage, so the client has to parse twice.
    ranks.set_top_rank_data(top.SerializeAsString());
    auto* others = ranks.mutable_other_users();
    // The own user again (with other values) and one more player.
    for (auto [id, rank] : {std::pair<std::int64_t, int>{kOwn, 7}, {9002, 2}}) {
        others->add_user_id(id);
        others->add_user_rank(rank);
        others->add_user_score(1);
        others->add_nick_name("其他");
    }
    return ranks;
}

TEST_F(MatchGameDispatchTest, RankRepliesListEachPlayerOnceSortedByRank) {
    setCurrentMatch(1);
    ASSERT_TRUE(startGame());
    // The view has to exist before the reply arrives, because its rank text is checked at the end.
    game()->getMatchView(game::KViewLayer::EWaitNextStage, true);
    takeCalls();
    serve(MC::IDRankInfoRsp, rankReply());
    // The lists hold four entries, but the own user is in both, so three players remain.
    EXPECT_EQ(takeCalls(), (Calls{"onRankInfo 3"}));
    const auto& ranks = game()->ranks;
    ASSERT_EQ(ranks.size(), 3u);
    // The own entry keeps rank 1 and score 100 from the top list; the later one with rank 7 and
    // score 1 is dropped here. The sorted order is then 8001, 9002, 9001 for ranks 1, 2 and 3.
    EXPECT_EQ(ranks[0].userId, kUserId);
    EXPECT_EQ(ranks[0].rankingId, 1);
    EXPECT_EQ(ranks[0].userscore, 100);
    EXPECT_EQ(ranks[1].userId, 9002);
    EXPECT_EQ(ranks[2].userId, 9001);
    // The own rank reached the next-stage view (the last own entry wins there).
    EXPECT_EQ(common::textOf(game()->_waitForNextStage->Gold_Rank), "7/12");
}

TEST_F(MatchGameDispatchTest, OwnIdsBeyond32BitsAreRecognised) {
    setCurrentMatch(1);
    ASSERT_TRUE(startGame());
    const std::int64_t bigId = 6000000000123LL;
    user().setUserID(bigId);
    game()->getMatchView(game::KViewLayer::EWaitNextStage, true);
    bs::matchclient::TopRankList top;
    top.add_user_id(bigId);
    top.add_user_rank(4);
    // Adding 2^32 leaves the low 32 bits unchanged. A comparison cut to 32 bits would take this
    // player for the own user and show 5/30 instead of 4/30.
    top.add_user_id(bigId + (std::int64_t{1} << 32));
    top.add_user_rank(5);
    bs::matchclient::MatchRankData ranks;
    ranks.set_current_count(30);
    ranks.set_top_rank_data(top.SerializeAsString());
    serve(MC::IDRankInfoRsp, ranks);
    EXPECT_EQ(common::textOf(game()->_waitForNextStage->Gold_Rank), "4/30");
    // The look-alike id comes first with seat 1, so a truncated comparison could stop there
    // instead of reaching seat 2.
    serve(MC::IDTableStatusInd, table(3, {bigId + (std::int64_t{1} << 32), bigId}));
    EXPECT_EQ(user().seat_id, 2);
}

// The parameter is the plan type; an empty optional means that no current match is set, which is a
// different case from plan type 0.
class DroppedRanksTest : public MatchGameDispatchTest,
                         public ::testing::WithParamInterface<std::optional<int>> {};

TEST_P(DroppedRanksTest, FreeMatchesPlanZeroAndNoMatchDropRankReplies) {
    if (GetParam()) setCurrentMatch(*GetParam());
    ASSERT_TRUE(startGame());
    takeCalls();
    serve(MC::IDRankInfoRsp, rankReply());
    // Not even the onRankInfo hook runs, so a subclass never learns of the dropped reply.
    EXPECT_TRUE(takeCalls().empty());
}

INSTANTIATE_TEST_SUITE_P(Plans, DroppedRanksTest,
                         ::testing::Values(std::optional<int>(10), std::optional<int>(0),
                                           std::optional<int>()),
                         [](const auto& info) {
                             return info.param ? "PlanType" + std::to_string(*info.param)
                                               : std::string("NoMatch");
                         });

// ---- prize, base score, sign-up, ready ----

TEST_F(MatchGameDispatchTest, APrizeShowsTheWinPanelOnceAndEndsTheMatch) {
    setCurrentMatch(1, "冠军杯");
    ASSERT_TRUE(startGame());
    // Shown first so that the prize has an overlay to hide; the check on it below would otherwise
    // have no view to read.
    game()->getMatchView(game::KViewLayer::EWaitNextStage, true);
    takeCalls();
    bs::matchclient::MatchPrize prize;
    prize.set_rank_no(2);
    // Having an item is what selects the win panel; the next test sends a prize without any and
    // gets the lose panel.
    auto* item = prize.add_prize_items();
    item->set_item_id(10);
    item->set_item_name("金币");
    item->set_item_count(500);
    serve(MC::IDMatchPrize, prize);
    EXPECT_EQ(takeCalls(), (Calls{"onMatchPrize 2"}));
    EXPECT_EQ(game()->getMatchState(), 0);
    EXPECT_FALSE(game()->_waitForNextStage->isVisible());
    auto panel =
        std::dynamic_pointer_cast<game::MatchResult>(game()->getChildByName("MatchResult"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getLocalZOrder(), game::KViewLayer::EMatchPrize);
    EXPECT_TRUE(panel->panel_win->isVisible());
    EXPECT_EQ(common::textOf(panel->panel_win->getChildByName("lblMatchName")), "冠军杯");
    // A second prize adds nothing and calls no hook.
    serve(MC::IDMatchPrize, prize);
    EXPECT_TRUE(takeCalls().empty());
    int panels = 0;
    // The comparison adds 1 for each child with the panel's name, which would reveal a second
    // panel that a lookup by name cannot.
    for (const auto& child : game()->getChildren()) panels += child->getName() == "MatchResult";
    EXPECT_EQ(panels, 1);
}

TEST_F(MatchGameDispatchTest, APrizeWithoutItemsShowsTheLosePanel) {
    setCurrentMatch(1);
    ASSERT_TRUE(startGame());
    bs::matchclient::MatchPrize prize;
    // The rank is set here too, so a rank alone does not count as a win.
    prize.set_rank_no(9);
    serve(MC::IDMatchPrize, prize);
    auto panel =
        std::dynamic_pointer_cast<game::MatchResult>(game()->getChildByName("MatchResult"));
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->panel_win->isVisible());
    EXPECT_TRUE(panel->nodeLose->isVisible());
    EXPECT_EQ(game()->getMatchState(), 0);
}

TEST_F(MatchGameDispatchTest, BaseScoreEvents) {
    setCurrentMatch(1);
    ASSERT_TRUE(startGame());
    takeCalls();
    bs::matchclient::BaseScoreEvent event;
    event.set_base_score(300);
    serve(MC::IDBaseScoreEvent, event);
    // The score is applied before the event hook, so a subclass can rely on it there.
    EXPECT_EQ(takeCalls(), (Calls{"setBaseScore 300", "onBaseScore 300"}));
}

TEST_F(MatchGameDispatchTest, SignUpProgressFillsTheWaitStartView) {
    setCurrentMatch(1);
    ASSERT_TRUE(startGame());
    takeCalls();
    bs::matchclient::FixedNumberPlanRsp progress;
    progress.set_signup_count(3);
    progress.set_need_count(4);
    serve(MC::IDFixedNumberPlanRsp, progress);
    // Progress goes straight to the view; no hook tells the subclass about it.
    EXPECT_TRUE(takeCalls().empty());
    auto view = game()->_waitstartview;
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->getLocalZOrder(), game::KViewLayer::EWaitStart);
    EXPECT_EQ(common::textOf(view->TL_SignProgress), "3/4");
}

TEST_F(MatchGameDispatchTest, ReadyRepliesClearTheTableOrShowTheServersText) {
    setCurrentMatch(10);
    ASSERT_TRUE(startGame());
    takeCalls();
    // The result code is left at its protobuf default of 0, which counts as success.
    bs::matchclient::PlayerActionRsp ok;
    serve(MC::IDPlayerActionRsp, ok);
    EXPECT_EQ(takeCalls(), (Calls{"clearTable", "onPlayerActionSuccess"}));
    bs::matchclient::PlayerActionRsp refused;
    refused.set_result_code(3);
    refused.set_result_info("金币不足");
    serve(MC::IDPlayerActionRsp, refused);
    EXPECT_TRUE(takeCalls().empty());
    ASSERT_FALSE(tips().requests().empty());
    EXPECT_EQ(tips().requests().back().text, "金币不足");
    // A refusal leaves the match entered, so the player stays in state 2 and may try again.
    EXPECT_EQ(game()->getMatchState(), 2);
}

// ---- the first ready of a free match ----

TEST_F(MatchGameDispatchTest, AFreeMatchRaisesTheHandOnceAfterASecond) {
    setCurrentMatch(10);
    ASSERT_TRUE(startGame());
    game()->sendPlayerReadyReq();
    // The two steps straddle the one-second mark: nothing is sent at 0.9 seconds, and the request
    // is there at 1.1.
    advance(0.9);
    EXPECT_TRUE(sentOf(14, MC::IDPlayerActionReq).empty());
    advance(0.2);
    const auto readies = sentMessages<bs::matchclient::PlayerActionReq>(14, MC::IDPlayerActionReq);
    ASSERT_EQ(readies.size(), 1u);
    EXPECT_EQ(readies[0].act_type(), 5);
    // Two more seconds would expose a timer that repeats instead of firing once.
    advance(2);
    EXPECT_EQ(sentOf(14, MC::IDPlayerActionReq).size(), 1u);
}

TEST_F(MatchGameDispatchTest, OtherPlansSendNoReady) {
    setCurrentMatch(3);
    ASSERT_TRUE(startGame());
    game()->sendPlayerReadyReq();
    // Waits well past the one-second delay, so a late send would be noticed.
    advance(2);
    EXPECT_TRUE(sentOf(14, MC::IDPlayerActionReq).empty());
}

TEST_F(MatchGameDispatchTest, AClientThatLeavesWithinTheSecondSendsNoReady) {
    setCurrentMatch(10);
    ASSERT_TRUE(startGame());
    game()->sendPlayerReadyReq();
    advance(0.3);
    // Leaves at 0.3 seconds, while the ready is still pending. The client is gone after this, so
    // the delayed step must not send anything or touch it once the second is up.
    hub::DataTrans::getInstance().BackToPlaze();
    advance(2);
    EXPECT_TRUE(sentOf(14, MC::IDPlayerActionReq).empty());
    EXPECT_EQ(game(), nullptr);
}

}  // namespace
}  // namespace match
