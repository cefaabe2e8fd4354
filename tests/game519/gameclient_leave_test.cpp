// Every way out of the game: the quit button and the back key with their
// confirmation, the "exit" control and the wait view's quit; each ends in
// the leave action of the match state.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/TipLayer.h"
#include "engine/Director.h"
#include "game519/src/WaitStartView.h"
#include "tests/game519/TestCards.h"
#include "tests/game519/gameclient_fixture.h"

namespace game519test {
namespace {

using ::testing::IsEmpty;

// Drives each way out of a seated game and checks two results: whether the client is gone, and
// whether a leave request for the match went out. startIn seats the player, forces the match state
// and notes how many records were already sent, so leaveRequests sees only what the test caused.
// With the quit button, state 0 leaves at once, while 1 and 2 ask first; only 2 then sends a leave
// request. client() is fetched afresh at each step because it turns null once the game has gone.
class LeaveTest : public GameClientFixture {
  protected:
    // Null means either that no box is open or that the client has gone, so the tests check
    // client() beside it where the difference matters.
    std::shared_ptr<core::TipDlg> box() {
        auto game = client();
        return game ? game->getChildByName<core::TipDlg>("tipDlg") : nullptr;
    }
    // The leave requests the hub sent: EnterMatchReq with enter type 2.
    std::vector<bs::matchclient::EnterMatchReq> leaveRequests() const {
        std::vector<bs::matchclient::EnterMatchReq> out;
        const auto records = sentRecords();
        for (size_t i = sendsBefore_; i < records.size(); ++i) {
            // Entering and leaving share this message, so the enter type has to be read as well.
            // Filtering on kind and sub id first keeps other messages from being parsed as this
            // one.
            if (records[i].kind_id != 14 || records[i].sub_id != 10) continue;
            bs::matchclient::EnterMatchReq req;
            req.ParseFromString(records[i].buff);
            if (req.enter_type() == 2) out.push_back(req);
        }
        return out;
    }
    // Counts by name, since a lookup by name returns one child and would not reveal a second box.
    int boxCount() {
        int n = 0;
        for (const auto& child : client()->getChildren()) n += child->getName() == "tipDlg";
        return n;
    }
    void startIn(int state) {
        ASSERT_NO_FATAL_FAILURE(startSeated(1));
        // Set after seating, because an accepted enter puts the client in the playing state by
        // itself.
        client()->setMatchState(state);
        // Taken last, so nothing sent while starting up is counted.
        sendsBefore_ = sentRecords().size();
    }
    size_t sendsBefore_ = 0;
};

TEST_F(LeaveTest, WithoutAMatchTheQuitButtonLeavesAtOnce) {
    ASSERT_NO_FATAL_FAILURE(startIn(0));
    client()->onQuitButton();
    EXPECT_FALSE(client());
    EXPECT_THAT(leaveRequests(), IsEmpty());
}

TEST_F(LeaveTest, WhilePlayingTheQuitButtonAsksAndOkLeavesTheMatch) {
    ASSERT_NO_FATAL_FAILURE(startIn(2));
    client()->onQuitButton();
    ASSERT_TRUE(box());
    EXPECT_EQ(box()->Text_Info->getString(), game519::GameClient::kQuitPlaying);
    // A second press keeps the one box.
    client()->onQuitButton();
    EXPECT_EQ(boxCount(), 1);
    box()->onCancel();
    EXPECT_FALSE(box());
    EXPECT_TRUE(client());

    client()->onQuitButton();
    box()->onSure();
    EXPECT_FALSE(client());
    ASSERT_EQ(leaveRequests().size(), 1u);
    EXPECT_EQ(leaveRequests()[0].match_id(), kMatch);
}

TEST_F(LeaveTest, WhileWaitingTheQuestionIsAboutWithdrawing) {
    ASSERT_NO_FATAL_FAILURE(startIn(1));
    client()->onQuitButton();
    ASSERT_TRUE(box());
    EXPECT_EQ(box()->Text_Info->getString(), game519::GameClient::kQuitWaiting);
    box()->onSure();
    EXPECT_FALSE(client());
    // Withdrawing is no leave of a match.
    EXPECT_THAT(leaveRequests(), IsEmpty());
}

TEST_F(LeaveTest, TheOkTakesTheLeaveOfTheStateAtThatMoment) {
    ASSERT_NO_FATAL_FAILURE(startIn(1));
    client()->onQuitButton();
    // The box was opened in state 1, whose OK sends no leave request. The one request counted
    // below therefore shows that the state is read when OK is pressed.
    client()->setMatchState(2);
    box()->onSure();
    EXPECT_EQ(leaveRequests().size(), 1u);
}

TEST_F(LeaveTest, TheBackKeyFollowsTheState) {
    ASSERT_NO_FATAL_FAILURE(startIn(1));
    // While waiting, the back key does nothing at all, unlike the quit button, which would open
    // the box.
    client()->onKeyReleased(engine::KeyCode::KEY_ESCAPE);
    EXPECT_TRUE(client());
    EXPECT_FALSE(box());

    client()->setMatchState(2);
    client()->onKeyReleased(engine::KeyCode::KEY_ESCAPE);
    ASSERT_TRUE(box());
    // Holding the pointer keeps the first box alive, so a replacement could not pass the
    // comparison by reusing its address.
    const auto first = box();
    client()->onKeyReleased(engine::KeyCode::KEY_ESCAPE);
    EXPECT_EQ(box(), first);

    box()->onCancel();
    client()->setMatchState(0);
    client()->onKeyReleased(engine::KeyCode::KEY_ESCAPE);
    EXPECT_FALSE(client());
}

TEST_F(LeaveTest, ExitAndTheWaitViewsQuitLeaveWithoutAQuestion) {
    ASSERT_NO_FATAL_FAILURE(startIn(2));
    client()->gameView().pressButton("exit");
    EXPECT_FALSE(client());
    EXPECT_EQ(leaveRequests().size(), 1u);
}

TEST_F(LeaveTest, TheWaitViewsQuitWithdrawsTheSignUp) {
    ASSERT_NO_FATAL_FAILURE(startIn(2));
    client()->showWaitView(true);
    // Showing the wait view moves the state from 2 to 1, which is why its quit ends without a
    // leave request.
    EXPECT_EQ(client()->getMatchState(), 1);
    client()->waitStartView()->press("info");
    EXPECT_TRUE(client());
    client()->waitStartView()->press("quit");
    EXPECT_FALSE(client());
    EXPECT_THAT(leaveRequests(), IsEmpty());
}

TEST_F(LeaveTest, TheOwnerOfAFriendRoomGivesItUpBeforeLeaving) {
    ASSERT_NO_FATAL_FAILURE(bootWithPlan(1, {{10012, "1"}}));
    startGame();
    tableStatus(1);
    bs::matchclient::EnterMatchRsp reply;
    reply.set_ring_flag(12310);  // room 123, owner
    client()->dealWithEnterMatchRsp(reply);
    client()->setMatchState(2);
    const size_t before = sentRecords().size();
    client()->onQuitButton();
    box()->onSure();
    const auto records = sentRecords();
    // Guards the two indexed reads below: the give-up must come first and the leave request
    // directly after it.
    ASSERT_GE(records.size(), before + 2);
    EXPECT_EQ(records[before].sub_id, 59);
    bs::matchclient::DuelActionInd giveUp;
    ASSERT_TRUE(giveUp.ParseFromString(records[before].buff));
    EXPECT_EQ(giveUp.act_kind(), 2);
    EXPECT_EQ(giveUp.room_no(), 123);
    EXPECT_EQ(records[before + 1].sub_id, 10);
}

TEST_F(LeaveTest, LeavingDuringTheDealStopsItsTimer) {
    ASSERT_NO_FATAL_FAILURE(startIn(0));
    bs::twoddz::deal_cards deal;
    deal.set_u8seatid(1);
    deal.set_kelcards(std::string(34, '\x21'));
    game(1, bs::twoddz::game_begin());
    game(2, deal);
    // Stops partway through the deal, while its timer is still pending.
    advance(0.35);
    client()->onQuitButton();
    ASSERT_FALSE(client());
    // Runs the clock well past the deal, so a timer that outlived the client would get its chance
    // to fire.
    advance(4);
    EXPECT_THAT(errorMessages(), IsEmpty());
}

}  // namespace
}  // namespace game519test
