// The table view's buttons are found by name: each answer button sends its
// own decision (the buttons of a pair share their request and differ in the
// answer), and only the release of a button of the table does anything.
#include <gtest/gtest.h>

#include "game519/src/GameProtocol.h"
#include "game519/src/GameView.h"
#include "tests/game519/gameclient_fixture.h"
#include "twoddz.pb.h"

namespace game519test {
namespace {

using P = game519::GameProtocol;

class TableButtonsTest : public GameClientFixture {};

TEST_F(TableButtonsTest, EachAnswerButtonSendsItsOwnDecision) {
    ASSERT_NO_FATAL_FAILURE(startSeated(1));
    struct Case {
        const char* button;
        int subid;
        int actionFlag;  // of a bid; 0 for a concession
        int answer;
    };
    const Case cases[] = {
        {"btn_call", P::SUB_C_CALL_LAND, 1, 1},    {"btn_nocall", P::SUB_C_CALL_LAND, 1, 0},
        {"btn_qiang", P::SUB_C_CALL_LAND, 2, 1},   {"btn_noqiang", P::SUB_C_CALL_LAND, 2, 0},
        {"btn_rang", P::SUB_C_GIVEUP_FIRST, 0, 1}, {"btn_norang", P::SUB_C_GIVEUP_FIRST, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        mark();
        client()->onTouch_btn(c.button, game519::GameView::kTouchEnded);
        const auto sends = gameSends();
        ASSERT_EQ(sends.size(), 1u);
        EXPECT_EQ(sends[0].subid, c.subid);
        if (c.subid == P::SUB_C_CALL_LAND) {
            bs::twoddz::bid_score bid;
            ASSERT_TRUE(bid.ParseFromString(sends[0].data));
            EXPECT_EQ(bid.u8seatid(), 1);
            EXPECT_EQ(bid.u8actionflag(), c.actionFlag);
            EXPECT_EQ(bid.uyesorno(), c.answer);
        } else {
            bs::twoddz::giveup_first concession;
            ASSERT_TRUE(concession.ParseFromString(sends[0].data));
            EXPECT_EQ(concession.seatid(), 1);
            EXPECT_EQ(concession.byesorno(), c.answer);
        }
    }
}

TEST_F(TableButtonsTest, OnlyTheReleaseOfATableButtonActs) {
    ASSERT_NO_FATAL_FAILURE(startSeated(1));
    mark();
    client()->onTouch_btn("btn_call", game519::GameView::kTouchEnded - 1);
    client()->onTouch_btn("btn_unknown", game519::GameView::kTouchEnded);
    client()->onTouch_btn("", game519::GameView::kTouchEnded);
    EXPECT_TRUE(gameSends().empty());
    EXPECT_TRUE(errorMessages().empty());
}

}  // namespace
}  // namespace game519test
