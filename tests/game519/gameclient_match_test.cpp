// The match notices the game client handles: turns and stages (the stage
// view between turns), ranks, the prize that ends the match, refused ready
// actions, base-score changes, sign-up progress and friend-room actions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <tuple>

#include "core/TipLayer.h"
#include "core/protoTrans.h"
#include "game519/src/MatchLose.h"
#include "game519/src/MatchWin.h"
#include "game519/src/TongYongView.h"
#include "game519/src/WaitForNextStageView.h"
#include "game519/src/WaitStartView.h"
#include "hall/MarqueeText3.h"
#include "hallclient.pb.h"
#include "tests/game519/gameclient_fixture.h"
#include "tests/support/Snapshot.h"

namespace game519test {
namespace {

using game519::WaitForNextStageView;

// Feeds match notices to a seated client and reads the effect off its members and named child
// views. The stage and turn helpers depend on order: stage() gives the number of turns against
// which later turnEnd() calls are placed. A view that has closed shows up as a null lookup, and
// tests for single panels count the children by name instead. Further down, the prize text is
// checked as a plain function over a table of cases, and the idle countdown is stepped with the
// manual clock.
class MatchTest : public GameClientFixture {
  protected:
    // The title item sits inside the match detail as serialized bytes, so it is decoded, changed
    // and serialized back. The detail is stored both for the plan and as the current one, so a
    // reader of either finds the new title.
    void setTitle(const std::string& text) {
        bs::hallclient::GetMatchDetailRsp detail = *user().getMatchDetail(kPlan);
        auto title = core::protoTrans::hallclient_TitleMatchItem(detail.detail_titlematch());
        title.set_show_title(text);
        detail.set_detail_titlematch(title.SerializeAsString());
        user().setMatchDetail(kPlan, detail);
        user().setCurMatchDetail(detail);
    }
    void stage(int turnsSet, int stageType = 1) {
        bs::matchclient::StageEvent event;
        event.set_is_start(true);
        event.set_stage_type(stageType);
        event.set_turns_set(turnsSet);
        match(18, event);
    }
    // Start and end of a turn share sub id 17 and differ only in is_start. A promoted count of 0
    // stands for none, and the stage view then hides that line.
    void turnEnd(int turnIndex, int tables, int promoted) {
        bs::matchclient::OneTurnEvent event;
        event.set_is_start(false);
        event.set_turn_index(turnIndex);
        event.set_playing_table_count(tables);
        event.set_promote_count(promoted);
        match(17, event);
    }
    // The item list alone decides between the win and the lose panel: the prize words are set even
    // when `items` is empty.
    void prize(const std::vector<std::pair<std::string, int>>& items, int rank = 4) {
        bs::matchclient::MatchPrize message;
        message.set_rank_no(rank);
        message.set_prize_words("金币×100");
        for (const auto& [name, count] : items) {
            auto* item = message.add_prize_items();
            item->set_item_name(name);
            item->set_item_count(count);
        }
        match(19, message);
    }
    std::shared_ptr<WaitForNextStageView> stageView() {
        return client()->getChildByName<WaitForNextStageView>("WaitForNextStageView");
    }
};

// What the stage view must show after one turn end; `ticked` has one flag for each of the six
// slots of the bar.
struct TurnCase {
    int turnIndex;
    int headStage;
    std::array<bool, 6> ticked;
};

// Three turns on a bar of six slots use slots 3 to 5. Turn index 0 puts the head at 4 and index 1
// at 5, which is 6 - 3 + index + 1.
TEST_F(MatchTest, ATurnEndShowsTheLastSlotsOfTheStageBar) {
    startSeated(1, /*planType=*/2);
    stage(3);
    for (const TurnCase& c : {TurnCase{0, 4, {false, false, false, true, true, true}},
                              TurnCase{1, 5, {false, false, false, true, true, true}}}) {
        turnEnd(c.turnIndex, 7, 0);
        auto view = stageView();
        ASSERT_TRUE(view) << "turn " << c.turnIndex;
        EXPECT_EQ(view->ticked, c.ticked) << "turn " << c.turnIndex;
        EXPECT_EQ(view->headStage, c.headStage) << "turn " << c.turnIndex;
        EXPECT_TRUE(view->StageLoadingBar->isVisible());
        EXPECT_EQ(view->Num_Remain->getString(), "7");
        // No promoted count: the promoted line is hidden.
        EXPECT_FALSE(view->Image_JinJi->isVisible());
    }
    // Fetched again after the loop, so these values belong to the last case, turn index 1.
    auto view = stageView();
    // The numbers halve from slot to slot towards the end: 8, 4, 2. Slot 2 lies before the first
    // of the three turns, so its number stays hidden.
    EXPECT_EQ(view->goldNums[3]->getString(), "8");
    EXPECT_EQ(view->goldNums[4]->getString(), "4");
    EXPECT_EQ(view->goldNums[5]->getString(), "2");
    EXPECT_FALSE(view->goldNums[2]->isVisible());
    // Two of three turns are over: 2 / 3 is 66.7 percent.
    EXPECT_NEAR(view->barPercent, 66.7, 0.1);
    // The client keeps the index plus one, so index 1 is stored as 2.
    EXPECT_EQ(client()->_curTurn, 2);
    // The tip lies over the table and would otherwise be in the picture.
    closeNetworkTip();
    EXPECT_FALSE(
        testkit::snapshot(*engine::Director::getInstance().getRunningScene(), "game519_stage_view")
            .empty());

    bs::matchclient::OneTurnEvent start;
    start.set_is_start(true);
    // The start of the next turn closes the stage view.
    match(17, start);
    EXPECT_FALSE(stageView());
}

// Turn counts at their extremes neither overflow nor show the bar.
TEST_F(MatchTest, ATurnEndWithCountsAtTheirExtremesHidesTheStageBar) {
    startSeated(1, /*planType=*/2);
    // Each pair would overflow an int somewhere in plain slot arithmetic: INT_MAX + 1 for the next
    // turn, or 6 - INT_MIN for the first slot.
    for (const auto& [turnsSet, turnIndex] : {std::pair{3, INT_MAX}, std::pair{3, INT_MIN},
                                              std::pair{INT_MIN, 0}, std::pair{INT_MAX, INT_MIN}}) {
        SCOPED_TRACE(std::to_string(turnsSet) + " turns, index " + std::to_string(turnIndex));
        stage(turnsSet);
        turnEnd(turnIndex, 7, 0);
        auto view = stageView();
        ASSERT_TRUE(view);
        // Only the bar is dropped; the number of tables still playing is shown as usual.
        EXPECT_FALSE(view->StageLoadingBar->isVisible());
        EXPECT_EQ(view->Num_Remain->getString(), "7");
    }
    // The last pair has index INT_MIN, and adding one to it is still in range. This check depends
    // on that pair staying last in the list.
    EXPECT_EQ(client()->_curTurn, INT_MIN + 1);
}

TEST_F(MatchTest, TheEliminationStageEndingShowsTablesLeftWithoutTheBar) {
    startSeated(1, 2);
    stage(0, /*stageType=*/0);
    turnEnd(0, 3, 5);  // keeps the promoted count
    // This message sets no promoted count, so the 5 shown below can only come from the turn end
    // before it.
    bs::matchclient::DieoutStageEnding ending;
    ending.set_playing_table_count(2);
    match(16, ending);
    auto view = stageView();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->StageLoadingBar->isVisible());
    EXPECT_EQ(view->Num_Remain->getString(), "2");
    EXPECT_TRUE(view->Image_JinJi->isVisible());
    EXPECT_EQ(view->NumJinJi->getString(), "5");
}

TEST_F(MatchTest, RanksGoToTheirPanelsAndTheStageView) {
    startSeated(1, 2);
    stage(3);
    // Opens the stage view before the ranks arrive; the checks at the end dereference it directly.
    turnEnd(0, 1, 0);
    // Ranks come in two parts, the top list as serialized bytes and the other users as a nested
    // message. In both, ids and ranks are parallel lists, so every id needs its rank added at the
    // same position.
    bs::matchclient::TopRankList top;
    top.add_user_id(kOtherUser);
    top.add_user_rank(1);
    bs::matchclient::MatchRankData ranks;
    ranks.set_current_count(12);
    ranks.set_top_rank_data(top.SerializeAsString());
    ranks.mutable_other_users()->add_user_id(kOwnUser);
    ranks.mutable_other_users()->add_user_rank(3);
    ranks.mutable_other_users()->add_user_id(4242);  // not at this table
    ranks.mutable_other_users()->add_user_rank(2);
    match(9, ranks);
    // Each pair is the user's rank and the current count: the own user is 3rd of 12, and the other
    // user, known only from the top list, is 1st of 12.
    EXPECT_EQ(panel(1).rank, std::make_pair(3, 12));
    EXPECT_EQ(panel(2).rank, std::make_pair(1, 12));
    // The stage view shows the own user's rank, not that of the leader.
    EXPECT_EQ(stageView()->Left_Gold_Rank->getString(), "3");
    EXPECT_EQ(stageView()->Right_Gold_Rank->getString(), "12");
}

TEST_F(MatchTest, APrizeWithoutItemsEndsTheMatchWithTheLosePanelOnce) {
    startSeated(1, 2);
    setTitle("周末赛");
    // Starts from playing, so that the drop to kNoMatch is a real change.
    client()->setMatchState(game519::GameClient::kPlaying);
    stage(3);
    turnEnd(0, 1, 0);
    prize({});
    // The repeated notice must not stack a second panel, hence the count of children below.
    prize({});
    EXPECT_EQ(client()->getMatchState(), game519::GameClient::kNoMatch);
    EXPECT_FALSE(stageView());
    EXPECT_FALSE(client()->getChildByName("MatchWin"));
    auto lose = client()->getChildByName<game519::MatchLose>("MatchLose");
    ASSERT_TRUE(lose);
    EXPECT_EQ(lose->T_Title->getString(), "周末赛");
    EXPECT_EQ(lose->AL_Rank->getString(), "4");
    size_t panels = 0;
    for (const auto& child : client()->getChildren()) panels += child->getName() == "MatchLose";
    EXPECT_EQ(panels, 1u);
    EXPECT_FALSE(panel(1).isVisible());
}

TEST_F(MatchTest, APrizeWithItemsOpensTheWinPanelWithThePrizeWords) {
    startSeated(1, 2);
    setTitle("周末赛");
    // One item is enough to choose the win panel; its text is the prize words of the message, not
    // a list built from the items.
    prize({{"金币", 100}}, 1);
    prize({{"金币", 100}}, 1);
    auto win = client()->getChildByName<game519::MatchWin>("MatchWin");
    ASSERT_TRUE(win);
    EXPECT_EQ(win->T_Prize->getString(), "金币×100");
    EXPECT_EQ(win->AL_Rank->getString(), "1");
    EXPECT_FALSE(client()->getChildByName("MatchLose"));
    closeNetworkTip();
    EXPECT_FALSE(
        testkit::snapshot(*engine::Director::getInstance().getRunningScene(), "game519_match_win")
            .empty());
}

TEST_F(MatchTest, ARefusedReadyShowsTheServerTextAndKeepsTheGame) {
    startSeated(1, 10);
    bs::matchclient::PlayerActionRsp refused;
    refused.set_result_code(3);
    refused.set_result_info("金币不足");
    match(2, refused);
    // The box belongs to the host and is no node of the scene, so it is looked up in the fake
    // host's record of calls.
    const auto boxes = host().callsNamed("MessageBox");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].args.size(), 2u);
    EXPECT_TRUE(client());
}

TEST_F(MatchTest, BaseScoreAndSignUpProgressReachTheirViews) {
    startSeated(1, 1);
    bs::matchclient::BaseScoreEvent base;
    base.set_base_score(80);
    match(20, base);
    EXPECT_EQ(client()->base_score, 80);
    // The text is checked twice, in the client's messages for bar 3 and on the bar, because being
    // queued does not prove that it is displayed.
    EXPECT_THAT(client()->rollMessages(3), testing::Contains("基础积分变更为80"));
    // The text scrolls on the third bar itself.
    auto bar = client()->marqueeBar(3)->getChildByName<hall::MarqueeText3>("bar");
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_THAT(bar->rollMsgs(), testing::Contains("基础积分变更为80"));

    bs::matchclient::FixedNumberPlanRsp progress;
    progress.set_signup_count(3);
    progress.set_need_count(6);
    match(24, progress);
    auto wait = client()->waitStartView();
    // The progress is kept as serialized bytes and may be absent, so both pointers are tested
    // before it is parsed.
    ASSERT_TRUE(wait && wait->progress);
    bs::matchclient::FixedNumberPlanRsp shown;
    ASSERT_TRUE(shown.ParseFromString(*wait->progress));
    EXPECT_EQ(shown.signup_count(), 3);
}

TEST_F(MatchTest, ARoomCreatedMakesTheOwnerAndShowsTheRoomNumber) {
    startSeated(1, 1);
    bs::matchclient::DuelActionInd act;
    act.set_act_kind(1);
    act.set_act_ok(true);
    act.set_room_no(123456);
    act.set_my_health(500);
    act.set_saved_health(20);
    match(59, act);
    EXPECT_TRUE(client()->isOwner);
    EXPECT_EQ(client()->privateRoomNo, 123456);
    // The carried amount is the sum of both parts: 500 + 20.
    EXPECT_EQ(client()->totalHealth, 520);
}

TEST_F(MatchTest, ARefusedRoomActionSaysWhyAndGivesTheOwnedRoomUpOnOk) {
    startSeated(1, 1);
    client()->isPersonal = true;
    client()->isOwner = true;
    // The refusal below names no room, so the number in the give-up message can only come from
    // this field.
    client()->privateRoomNo = 654321;
    bs::matchclient::DuelActionInd act;
    act.set_act_kind(3);
    act.set_act_ok(false);
    act.set_result_info("房间已满");
    match(59, act);
    auto tip = client()->getChildByName<core::TipDlg>("tipDlg");
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->Text_Info->getString(), "房间已满");
    mark();
    const size_t before = sentRecords().size();
    tip->onSure();
    const auto records = sentRecords();
    // Makes sure that the OK sent something before the record at `before` is read.
    ASSERT_GT(records.size(), before);
    bs::matchclient::DuelActionInd giveUp;
    ASSERT_TRUE(giveUp.ParseFromString(records[before].buff));
    EXPECT_EQ(giveUp.act_kind(), 2);
    EXPECT_EQ(giveUp.room_no(), 654321);
}

}  // namespace
}  // namespace game519test

namespace game519test {
namespace {

// Each tuple holds first rank, last rank and award; `text` is the whole expected table, with lines
// joined by \r\n.
struct PrizeCase {
    const char* name;
    std::vector<std::tuple<int, int, std::string>> prizes;
    const char* text;
};
// Found by googletest through the type's namespace; it keeps failure output readable instead of a
// dump of the struct's bytes.
void PrintTo(const PrizeCase& c, std::ostream* os) {
    *os << c.name << " (" << c.prizes.size() << " prizes)";
}

// Needs no client fixture, since prizeText is static and works on the plan item alone.
class PrizeTableTest : public testing::TestWithParam<PrizeCase> {};

TEST_P(PrizeTableTest, OneLinePerPrize) {
    bs::hallclient::TitleMatchItem plan;
    for (const auto& [begin, end, award] : GetParam().prizes) {
        auto* prize = plan.add_plan_prizes();
        prize->set_rank_begein(begin);
        prize->set_rank_end(end);
        prize->set_other_award(award);
    }
    EXPECT_EQ(game519::TongYongView::prizeText(plan), GetParam().text);
}

// Equal ranks give one rank, a rising pair gives a range, and a reversed pair such as 5 to 4 gives
// the award without any rank. The line break stands between lines and not after the last one. The
// lambda puts the case name into the test name, so names must be unique and purely alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Prizes, PrizeTableTest,
    testing::Values(PrizeCase{"None", {}, ""},
                    PrizeCase{"OneRank", {{1, 1, "100金币"}}, "第1名:100金币"},
                    PrizeCase{"Range", {{2, 3, "50金币"}}, "第2名-第3名:50金币"},
                    PrizeCase{"Reversed", {{5, 4, "参与奖"}}, "参与奖"},
                    PrizeCase{"TwoLines", {{1, 1, "A"}, {2, 3, "B"}}, "第1名:A\r\n第2名-第3名:B"}),
    [](const testing::TestParamInfo<PrizeCase>& info) { return std::string(info.param.name); });

TEST_F(MatchTest, ThePrizeButtonOpensThePlanPrizeTableOnce) {
    startSeated(1, 2);
    bs::hallclient::GetMatchDetailRsp detail = *user().getMatchDetail(kPlan);
    auto title = core::protoTrans::hallclient_TitleMatchItem(detail.detail_titlematch());
    auto* prize = title.add_plan_prizes();
    prize->set_rank_begein(1);
    prize->set_rank_end(1);
    prize->set_other_award("100金币");
    detail.set_detail_titlematch(title.SerializeAsString());
    // Only the current detail receives the new row, while the one stored for the plan is left as
    // it was.
    user().setCurMatchDetail(detail);
    client()->showPrizeView();
    client()->showPrizeView();
    auto view = client()->getChildByName<game519::TongYongView>("PrizeView");
    ASSERT_TRUE(view);
    EXPECT_EQ(view->T_Prize->getString(), "第1名:100金币");
    // The second call must find the open view and add no other, which a lookup by name could not
    // show.
    size_t views = 0;
    for (const auto& child : client()->getChildren()) views += child->getName() == "PrizeView";
    EXPECT_EQ(views, 1u);
    closeNetworkTip();
    EXPECT_FALSE(
        testkit::snapshot(*engine::Director::getInstance().getRunningScene(), "game519_prize_table")
            .empty());
}

}  // namespace
}  // namespace game519test

namespace game519test {
namespace {

TEST_F(MatchTest, TheFreeMatchIdleCountdownTakesThePlayerOutAtZero) {
    startSeated(1, 10);
    bs::hallclient::GetMatchDetailRsp detail = *user().getMatchDetail(kPlan);
    auto title = core::protoTrans::hallclient_TitleMatchItem(detail.detail_titlematch());
    // Has to be in place before the table breaks up, as that is when the countdown takes its
    // starting value.
    title.set_seconds_next_round(3);
    detail.set_detail_titlematch(title.SerializeAsString());
    user().setMatchDetail(kPlan, detail);
    user().setCurMatchDetail(detail);
    client()->setMatchState(game519::GameClient::kPlaying);
    tableStatus(1, /*stat=*/2);
    ASSERT_TRUE(client());
    EXPECT_EQ(client()->gameView().operview.readyCountdown, 3);
    // Counts enter requests of every enter type, so the result only means something when compared
    // with the count taken before the countdown runs.
    const auto quits = [&] {
        size_t n = 0;
        for (const auto& record : sentRecords()) n += record.kind_id == 14 && record.sub_id == 10;
        return n;
    };
    const size_t before = quits();
    // Two ticks take the countdown from 3 to 1; the extra 0.1 keeps the check off the exact moment
    // of a tick.
    advance(2.1);
    EXPECT_EQ(client()->gameView().operview.readyCountdown, 1);
    EXPECT_EQ(quits(), before) << "left before the countdown reached 0";
    // That makes 4.1 seconds in all, past the end of the 3 second countdown.
    advance(2.0);
    // At 0 the client leaves the match, once.
    EXPECT_EQ(quits(), before + 1);
    // More time must not send a second request, so the countdown has to stop once it has run out.
    advance(3.0);
    EXPECT_EQ(quits(), before + 1);
}

}  // namespace
}  // namespace game519test
