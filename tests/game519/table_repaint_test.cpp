// The table as the window draws it, only where it changed, against a whole
// repaint of every frame: the deal, the bid with its clock ticking, plays
// flying to the table and the result panel.
#include <gtest/gtest.h>

#include <string>

#include "engine/Director.h"
#include "tests/game519/TestCards.h"
#include "tests/game519/gameclient_fixture.h"
#include "tests/support/RepaintCompare.h"
#include "tests/support/Touch.h"

namespace game519test {
namespace {

// Plays one scripted round in order, with the test standing in for the server, and runs a stretch
// of frames after each step so the comparison sees the change while it animates. Each step builds
// on the table left by the one before. An empty string from the comparer means a stretch matched.
class TableRepaintTest : public GameClientFixture {
  protected:
    // The assertion returns only from this helper, so after a mismatch the round plays on and
    // later stretches can report too.
    void frames(int n, const std::string& what) { ASSERT_EQ(compare.frames(n), "") << what; }
    testkit::RepaintCompare compare;
};

TEST_F(TableRepaintTest, EveryFrameOfARoundEqualsAWholeRepaint) {
    ASSERT_NO_FATAL_FAILURE(startSeated(1, /*planType=*/10));
    frames(70, "the table coming in");
    tableStatus(1);
    game(1, bs::twoddz::game_begin());
    frames(10, "the game beginning");
    const CardBytes hand = testkit::cards("3 4 5 6 7 8 9 9 9 9 J Q K A 2 SJ 3");
    deal(1, hand, /*firstBanker=*/1, hand[0]);
    closeNetworkTip();
    frames(20, "the hand dealt");
    game(3, turn(1, 2, 17));
    frames(90, "the call turn with its clock");
    testkit::tap("GameView/btn_call");
    frames(20, "the call pressed");
    bs::twoddz::bid_score call;
    call.set_u8seatid(1);
    call.set_u8actionflag(1);
    call.set_uyesorno(1);
    game(4, call);
    game(3, turn(2, 3, 17));
    frames(20, "the opponent's turn");
    // Three bottom cards join the 17 dealt, so the landlord's row grows to 20.
    bidEnd(1, {0xcf, 0x43, 0x44});
    frames(90, "the bottom cards and the landlord");
    game(3, turn(1, 5, 20));
    frames(20, "the lead");
    testkit::tap("GameView/btn_tishi");
    frames(10, "a hint raising cards");
    testkit::tap("GameView/btn_out");
    // The reply names hand[0] whatever the hint raised; the sent play isn't read back.
    played(1, {hand[0]}, turn(2, 6, 17));
    frames(60, "a card played");
    played(2, {0x28, 0x48, 0x68, 0x88}, turn(1, 6, 19));
    frames(90, "a bomb");
    bs::twoddz::game_end end;
    // The first line wins 300, the second loses 300, so bwin is true, then false.
    for (std::int64_t delta : {300, -300}) {
        auto* line = end.add_results();
        line->set_deltascore(delta);
        line->set_bwin(delta > 0);
        line->set_count(2);
        line->set_kelcards(std::string("\x21\x22", 2));
    }
    end.set_umultinum(4);
    game(9, end);
    frames(90, "the result");
}

}  // namespace
}  // namespace game519test
