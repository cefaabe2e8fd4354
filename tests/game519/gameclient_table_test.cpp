// The table's match messages the game client handles itself: table
// statuses (formed, broken up, players changed) and the start of a round.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/TipLayer.h"
#include "core/protoTrans.h"
#include "game519/src/WaitStartView.h"
#include "hallclient.pb.h"
#include "tests/game519/gameclient_fixture.h"

namespace game519test {
namespace {

// Sends table statuses and a round start to the client and checks seats, panels, carried amounts
// and the top bar. The table_stat value picks the path: 1 forms the table, 2 breaks it up and 3
// reports changed players. What follows a break-up depends on the plan type given at boot, so
// those tests boot with their own plan, form the table first and then break it up.
class TableTest : public GameClientFixture {
  protected:
    // Call it after bootWithPlan, because the plan's detail is dereferenced here without a check,
    // and before the table breaks up, when the value is used.
    void setSecondsNextRound(int seconds) {
        bs::hallclient::GetMatchDetailRsp detail = *user().getMatchDetail(kPlan);
        auto title = core::protoTrans::hallclient_TitleMatchItem(detail.detail_titlematch());
        title.set_seconds_next_round(seconds);
        detail.set_detail_titlematch(title.SerializeAsString());
        user().setMatchDetail(kPlan, detail);
    }
};

TEST_F(TableTest, AFormedTableSeatsThePlayersAndClearsTheWaiting) {
    ASSERT_NO_FATAL_FAILURE(bootWithPlan(1));
    startGame();
    // The wait view and the ready buttons are put up by hand, so that the formed table has
    // something to clear.
    client()->showWaitView(true);
    client()->gameView().ShowBtnReadyForFreeMatch(true);
    tableStatus(2);
    EXPECT_FALSE(client()->findSelf_view(game519::GameClient::kWaitStartView));
    EXPECT_EQ(client()->waitAniMode(), "MatchStart");
    EXPECT_FALSE(client()->gameView().operview.readyButtons);
    ASSERT_EQ(client()->tempUserMap.size(), 2u);
    // The map is keyed by seat: the own user was put in seat 2, which leaves seat 1 to the other
    // user.
    EXPECT_EQ(client()->tempUserMap[2].nick_name, "我");
    EXPECT_EQ(client()->tempUserMap[1].nick_name, "对家");
    EXPECT_EQ(user().GetTableUsers().size(), 2u);
}

TEST_F(TableTest, ABrokenFreeMatchTableOffersTheNextRoundWithItsCountdown) {
    ASSERT_NO_FATAL_FAILURE(bootWithPlan(10));
    setSecondsNextRound(15);
    startGame();
    tableStatus(1);
    tableStatus(1, /*stat=*/2);
    EXPECT_FALSE(client()->seat_id);
    EXPECT_TRUE(client()->gameView().operview.readyButtons);
    EXPECT_EQ(client()->gameView().operview.readyCountdown, 15);
    EXPECT_FALSE(panel(1).isVisible());
    EXPECT_FALSE(panel(2).isVisible());
}

TEST_F(TableTest, ABrokenInvitationTableSaysSoAndLeavesOnOk) {
    ASSERT_NO_FATAL_FAILURE(bootWithPlan(5));
    startGame();
    tableStatus(1);
    tableStatus(1, 2);
    // This tip hangs on the running scene and not on the client, unlike the quit confirmation.
    auto scene = hub::DataTrans::currentScene();
    auto tip = scene->getChildByName<core::TipDlg>("tipDlg");
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->Text_Info->getString(), game519::GameClient::kTableDissolved);
    tip->onSure();
    EXPECT_FALSE(client());
}

TEST_F(TableTest, ChangedPlayersUpdateTheCarriedAmountAndHideAnEmptySeat) {
    ASSERT_NO_FATAL_FAILURE(startSeated(1));
    bs::matchclient::TableStatus status;
    status.set_table_id(kTable);
    // Only the own user is listed, so seat 2 counts as empty and its panel must go.
    status.set_table_stat(3);
    auto* own = status.add_users_rm();
    own->set_user_id(kOwnUser);
    own->set_seat_index(1);
    own->set_health(300);
    own->set_health_saving(45);
    match(5, status);
    // Health and saved health are added: 300 + 45.
    EXPECT_EQ(client()->totalHealth, 345);
    EXPECT_FALSE(panel(2).isVisible());
    EXPECT_EQ(client()->seat_id, 1);
}

TEST_F(TableTest, ARoundStartResetsTheTable) {
    ASSERT_NO_FATAL_FAILURE(startSeated(1, /*planType=*/2));
    // A leftover card and a hidden top bar give the reset something to undo.
    client()->gameView().addHandCard(0x21);
    client()->gameView().HeadView_Hide();
    bs::matchclient::RoundStart start;
    start.set_round_index(3);
    start.set_round_base(40);
    start.set_service_fee(6);
    start.set_round_strid("r-77");
    match(12, start);
    auto& table = client()->gameView();
    EXPECT_TRUE(table.handCards().empty());
    // The consumption notice hides the top bar while it slides in and out.
    EXPECT_FALSE(table.headview.isVisible());
    EXPECT_EQ(table.xiaohaovalue, "本局固定消耗6");
    // Lets the notice finish, after which the top bar has to be back with the new round's values.
    advance(5.1);
    EXPECT_TRUE(table.headview.isVisible());
    EXPECT_EQ(table.headview.baseScore, 40);
    EXPECT_EQ(table.headview.matchCurRound, 3);
    EXPECT_EQ(table.xiaohaoFee, 6);
    EXPECT_EQ(client()->base_score, 40);
    EXPECT_EQ(user().getRoundID(), "r-77");
}

TEST_F(TableTest, FreeMatchRoundsShowNoRoundIndicator) {
    ASSERT_NO_FATAL_FAILURE(startSeated(1, /*planType=*/10));
    bs::matchclient::RoundStart start;
    start.set_round_index(3);
    match(12, start);
    // -1 stands for no indicator, although the message did carry round 3.
    EXPECT_EQ(client()->gameView().headview.matchCurRound, -1);
}

}  // namespace
}  // namespace game519test
