// The way in for the game's messages: GameData of the client's session,
// dropped until a table status names the own seat, then dispatched by game
// sub id; and the way out through the hub to the session's table.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/game519/gameclient_fixture.h"
#include "tests/support/CaseNames.h"

namespace game519test {
namespace {

using ::testing::IsEmpty;

// Wraps the client fixture with one helper, so a test can send the same opening message at
// different moments and compare what the client made of it.
class DispatchTest : public GameClientFixture {
  protected:
    // Sends the round's opening message under game sub id 1. It checks nothing itself, because
    // whether the message takes effect is what the tests vary.
    void begin(std::int64_t base) {
        bs::twoddz::game_begin begin;
        begin.set_nbasescore(base);
        game(1, begin);
    }
};

// Sends the same message at three points: before any table status, after a status without the own
// user, and after one that seats the own user. Only the last may move u8state from 0 to 1 and set
// the base score to 10.
TEST_F(DispatchTest, GameMessagesAreDroppedUntilATableStatusNamesTheOwnSeat) {
    ASSERT_NO_FATAL_FAILURE(bootWithPlan());
    startGame();
    begin(10);
    EXPECT_EQ(round().u8state, 0);
    EXPECT_FALSE(round().bPlay);

    // A table without the own user gives no seat either.
    bs::matchclient::TableStatus strangers;
    // Uses the table id the session later gets, so the missing own user is what keeps the seat
    // empty, not a different table.
    strangers.set_table_id(kTable);
    strangers.set_table_stat(1);
    auto* other = strangers.add_users_rm();
    other->set_user_id(kOtherUser);
    other->set_seat_index(1);
    match(5, strangers);
    begin(10);
    EXPECT_FALSE(client()->seat_id);
    EXPECT_FALSE(round().bPlay);

    tableStatus(2);
    EXPECT_EQ(client()->seat_id, 2);
    EXPECT_EQ(user().seat_id, 2);
    EXPECT_EQ(user().get_table_id(kSession), kTable);
    begin(10);
    EXPECT_EQ(round().u8state, 1);
    EXPECT_EQ(table().headview.baseScore, 10);
}

// Once a status with stat 2 has cleared the seat, a score change to 8 must leave the land score at
// 1.
TEST_F(DispatchTest, ABrokenTableDropsTheMessagesThatFollow) {
    ASSERT_NO_FATAL_FAILURE(startSeated(1));
    begin(10);
    tableStatus(1, /*stat=*/2);
    EXPECT_FALSE(client()->seat_id);
    bs::twoddz::score_change change;
    change.set_u32scorevalue(8);
    game(14, change);
    EXPECT_EQ(table().getLandScore(), 1);
}

TEST_F(DispatchTest, UnusedAndUnknownSubIdsChangeNothing) {
    ASSERT_NO_FATAL_FAILURE(startSeated(1));
    begin(10);
    const int state = round().u8state;
    bs::twoddz::score_change change;
    change.set_u32scorevalue(8);
    // The payload is a valid score_change, which sub id 14 would apply. If one of these ids were
    // routed there, the land score would read 8 instead of 1.
    for (int sub : {16, 7, 10, 13, 99}) game(sub, change);
    EXPECT_EQ(table().getLandScore(), 1);
    EXPECT_EQ(round().u8state, state);
    EXPECT_THAT(errorMessages(), IsEmpty());
}

TEST_F(DispatchTest, BytesThatDoNotParseAreAScriptErrorAndChangeNothing) {
    ASSERT_NO_FATAL_FAILURE(startSeated(1));
    begin(10);
    gameBytes(4, std::string("\xff\xff\xff", 3));
    EXPECT_EQ(errorMessages().size(), 1u);
    EXPECT_EQ(round().nQiangCnt, 0);
    // The next message is handled as usual.
    bs::twoddz::score_change change;
    change.set_u32scorevalue(4);
    game(14, change);
    EXPECT_EQ(table().getLandScore(), 4);
}

TEST_F(DispatchTest, BidAnswersStopTheTurnClockFirst) {
    ASSERT_NO_FATAL_FAILURE(startSeated(1));
    begin(10);
    game(3, turn(2, 2, 0));
    // Fatal on purpose: the final check means something only if the clock was running before the
    // bid arrived.
    ASSERT_TRUE(table().timeview.running);
    bs::twoddz::bid_score bid;
    bid.set_u8seatid(2);
    bid.set_u8actionflag(1);
    game(4, bid);
    EXPECT_FALSE(table().timeview.running);
}

// The same call is made with and without a table. The arguments are both 1 while the sent seat is
// 2, so the seat comes from the table status and not from the caller.
TEST_F(DispatchTest, RequestsGoToTheSessionsTableAndNowhereWithoutOne) {
    ASSERT_NO_FATAL_FAILURE(bootWithPlan());
    startGame();
    mark();
    // No table status yet: no table id to address.
    round().sendCallScore(1, 1);
    EXPECT_THAT(gameSends(), IsEmpty());

    tableStatus(2);
    mark();
    round().sendCallScore(1, 1);
    const auto sent = gameSendsOf<bs::twoddz::bid_score>(4);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].u8seatid(), 2);
}

struct ChairCase {
    int ownSeat;
    int seat;
    int chair;
};

void PrintTo(const ChairCase& c, std::ostream* os) {
    *os << "own" << c.ownSeat << " seat" << c.seat;
}

// TEST_F's fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would add a second Test base.
class ChairFormula : public GameClientFixture, public testing::WithParamInterface<ChairCase> {};

TEST_P(ChairFormula, TheOwnSeatIsAlwaysChairOne) {
    ASSERT_NO_FATAL_FAILURE(startSeated(GetParam().ownSeat));
    // With own seat 2, seat 2 maps to chair 1 and seat 1 to chair 2.
    EXPECT_EQ(client()->switchchair(GetParam().seat), GetParam().chair);
    // The seat panels were given their users by the same rule.
    const std::int64_t expectedUser = GetParam().seat == GetParam().ownSeat ? kOwnUser : kOtherUser;
    EXPECT_EQ(panel(GetParam().chair).getUserId(), expectedUser);
}

// Covers both own seats against both table seats, which is every pairing of a two-seat table.
INSTANTIATE_TEST_SUITE_P(Seats, ChairFormula,
                         testing::Values(ChairCase{1, 1, 1}, ChairCase{1, 2, 2}, ChairCase{2, 2, 1},
                                         ChairCase{2, 1, 2}),
                         testkit::IndexedName());

TEST_F(DispatchTest, NoChairWithoutAnOwnSeat) {
    ASSERT_NO_FATAL_FAILURE(bootWithPlan());
    startGame();
    EXPECT_FALSE(client()->switchchair(1));
}

}  // namespace
}  // namespace game519test
