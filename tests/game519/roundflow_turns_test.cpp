// Turn notices and what they offer, plays and their replies, the end of a
// round by the concession, the low-cards warning, the hint, trustee and
// surrender.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "core/TipLayer.h"
#include "engine/Director.h"
#include "game519/src/GameLogic.h"
#include "game519/src/SoundMangerDDZ.h"
#include "game519/src/TuoguanView.h"
#include "tests/game519/TestCards.h"
#include "tests/game519/gameclient_fixture.h"
#include "tests/support/Snapshot.h"
#include "tests/support/Touch.h"

namespace game519test {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;

// The suit is chosen by hand here: card("2", 4) is 4 * 32 = 128 plus the face value of the 2.
std::uint8_t card(const char* face, int suit) {
    return static_cast<std::uint8_t>(suit * 32 + testkit::faceValue(face));
}

// Most cases skip the deal and write the needed hand, counts or banker straight into round() and
// table(). What is under test then still arrives as a server message through game() or played().
class TurnsTest : public GameClientFixture {
  protected:
    // Seated in seat 1, a round begun.
    void seatAndBegin(int planType = 1) {
        // A fatal failure leaves only this helper, not the test that called it. The tests
        // therefore wrap seatAndBegin() in the same macro again.
        ASSERT_NO_FATAL_FAILURE(startSeated(1, planType));
        game(1, bs::twoddz::game_begin());
    }
    void trustee(int seat, int on) {
        bs::twoddz::set_auto message;
        message.set_u8seatid(seat);
        message.set_is_auto(on);
        game(12, message);
    }
    // The own hand as the table and the round know it.
    void holdHand(const CardBytes& cards) {
        // Round and table store the hand separately and both have to be set. The count in a turn
        // is measured against the hand, while raising cards and the hint work on the row.
        round().handdata = cards;
        table().setHandCardData(cards, static_cast<int>(cards.size()));
    }
    // Compares the whole text including its argument, so "playPass(1)" does not match a pass by
    // another voice. The list keeps growing across rounds within a test, which is why a second
    // warning is counted as 2.
    size_t countOf(const std::string& sound) {
        const auto& played = game519::SoundMangerDDZ::getInstance().played();
        return static_cast<size_t>(std::count(played.begin(), played.end(), sound));
    }
};

// The chair and offset of the clock are compared only if clockRuns is set; for NoActionState their
// zeros are mere fillers.
struct TurnCase {
    const char* name;
    int seat;
    int state;
    bool trustee;
    const char* row;
    bool clockRuns;
    int clockChair;
    float clockOffset;
    bool bankerPrompt;
};

void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class TurnOffer : public TurnsTest, public testing::WithParamInterface<TurnCase> {};

// Row, clock and banker's prompt are independent of each other. With the trustee on, the own
// concession turn shows no row, yet its clock runs on chair 1 and the prompt still gets its four
// numbers.
TEST_P(TurnOffer, OffersTheRowOfTheStateOnTheOwnTurn) {
    const TurnCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(seatAndBegin());
    // The trustee has to be on before the turn arrives, since the offer is decided when the turn
    // is handled.
    if (c.trustee) trustee(1, 1);
    // No hand has been dealt, so a count of 0 agrees with what the client holds.
    game(3, turn(c.seat, c.state, 0));
    EXPECT_EQ(table().operview.row, c.row);
    EXPECT_EQ(table().timeview.running, c.clockRuns);
    if (c.clockRuns) {
        EXPECT_EQ(table().timeview.chair, c.clockChair);
        EXPECT_EQ(table().timeview.offset, c.clockOffset);
        EXPECT_EQ(table().timeview.seconds, 30);
    }
    // The banker's prompt carries four numbers and shows nothing.
    EXPECT_EQ(table().rangview.bankerForm && table().rangview.numbers.size() == 4, c.bankerPrompt);
    // Numbers and visibility are separate: the prompt can be filled with its four values while the
    // view itself stays hidden.
    if (c.bankerPrompt) {
        EXPECT_FALSE(table().rangview.isVisible());
    }
    // State and seat are stored for all the cases, also for state 7, which offers no row and
    // starts no clock.
    EXPECT_EQ(round().u8state, c.state);
    EXPECT_EQ(round().u8seatid, c.seat);
}

// The clock is shifted by 100 only for the own lead and follow, where the play row is up. Call,
// rob and concession leave it at 0, as do the opponent's turns.
INSTANTIATE_TEST_SUITE_P(
    States, TurnOffer,
    testing::Values(TurnCase{"OwnCall", 1, 2, false, "call", true, 1, 0, false},
                    TurnCase{"OwnCallInTrustee", 1, 2, true, "", true, 1, 0, false},
                    TurnCase{"OpponentsCall", 2, 2, false, "", true, 2, 0, false},
                    TurnCase{"OwnRob", 1, 3, false, "qiang", true, 1, 0, false},
                    TurnCase{"OwnConcession", 1, 4, false, "rang", true, 1, 0, true},
                    TurnCase{"OwnConcessionInTrustee", 1, 4, true, "", true, 1, 0, true},
                    TurnCase{"OpponentsConcession", 2, 4, false, "", true, 2, 0, false},
                    TurnCase{"OwnLead", 1, 5, false, "outcard", true, 1, 100, false},
                    TurnCase{"OwnFollow", 1, 6, false, "outcard", true, 1, 100, false},
                    TurnCase{"OpponentsFollow", 2, 6, false, "", true, 2, 0, false},
                    TurnCase{"NoActionState", 1, 7, false, "", false, 0, 0, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(TurnsTest, TurnClockTakesTheTimeTheTurnGives) {
    ASSERT_NO_FATAL_FAILURE(seatAndBegin());
    auto t = turn(2, 6, 0);
    // Set to 12 so that it differs from the 30 s that an unchanged turn() gives in the cases
    // above.
    t.set_u32lastmicroticket(12);
    game(3, t);
    EXPECT_EQ(table().timeview.seconds, 12);
}

TEST_F(TurnsTest, WithTheTrusteeBarUpALeadAsksNothingAndChecksNothing) {
    ASSERT_NO_FATAL_FAILURE(seatAndBegin());
    trustee(1, 1);
    ASSERT_TRUE(client()->isTuoguanShown());
    // The button is put up beforehand. If it is still up after the turn, the turn left it alone;
    // had it started hidden, the test could not tell that from an offer being withdrawn.
    table().operview.showBtnRenShu(true);
    mark();
    // A count the check would question, and surrender allowed.
    game(3, turn(1, 5, 9, /*allowDefeated=*/1));
    EXPECT_EQ(table().operview.row, "");
    EXPECT_TRUE(table().operview.renShu);
    EXPECT_THAT(gameSends(), IsEmpty());
    // The lead cleared the table all the same.
    EXPECT_EQ(table().turnCardCnt, 0);
    // Without a play row there is nothing to make room for, so the clock keeps its plain position.
    EXPECT_EQ(table().timeview.offset, 0);
}

TEST_F(TurnsTest, SurrenderIsOfferedOnTheOwnTurnWhenAllowedAndConfirmed) {
    ASSERT_NO_FATAL_FAILURE(seatAndBegin());
    // Permission alone is not enough: the opponent's turn carries the same allowed flag and must
    // not bring up the button.
    game(3, turn(2, 6, 0, 1));
    EXPECT_FALSE(table().operview.renShu);
    game(3, turn(1, 6, 0, 1));
    EXPECT_TRUE(table().operview.renShu);

    mark();
    table().pressButton("OperRenShu");
    auto box = client()->getChildByName<core::TipDlg>("tipDlg");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Text_Info->getString(), game519::RoundFlow::kSurrenderQuestion);
    // A second press while the box is open opens no second box.
    table().pressButton("OperRenShu");
    EXPECT_EQ(std::count_if(client()->getChildren().begin(), client()->getChildren().end(),
                            [](const auto& n) { return n->getName() == "tipDlg"; }),
              1);
    // Confirming is what sends the surrender and closes the box. The button goes at the same
    // moment, without waiting for an answer from the server.
    box->onSure();
    EXPECT_FALSE(client()->getChildByName("tipDlg"));
    auto sent = gameSendsOf<bs::twoddz::goto_failure>(17);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].useatid(), 1);
    EXPECT_FALSE(table().operview.renShu);
}

// ---- playing ----

TEST_F(TurnsTest, APlayGoesOutOnlyWhenTheRaisedCardsFormACardType) {
    ASSERT_NO_FATAL_FAILURE(seatAndBegin());
    // The row is shown from high to low, so the places are K 0, 7 1, 7 2, 5 3 and 3 4; the raises
    // below count on that.
    holdHand(testkit::cards("3 5 7 7 K"));
    game(3, turn(1, 5, 5));
    mark();
    // With no card raised the press is ignored. It must not go out as an empty play, because an
    // empty play means a pass.
    table().pressButton("btn_out");
    EXPECT_THAT(gameSends(), IsEmpty());
    // Sorted: K 7 7 5 3.
    table().setShoot(1, true);  // a 7
    table().setShoot(4, true);  // the 3
    table().pressButton("btn_out");
    EXPECT_THAT(gameSends(), IsEmpty());
    // After a rejected choice the row stays up, so the player can raise other cards and press
    // again.
    EXPECT_EQ(table().operview.row, "outcard");

    table().setShoot(4, false);
    table().setShoot(2, true);  // the other 7
    table().pressButton("btn_out");
    auto plays = gameSendsOf<bs::twoddz::out_cards_req>(7);
    ASSERT_EQ(plays.size(), 1u);
    // Read in groups, 2 02 01 05 is a pair, 2 cards, 1 unit, and 5 for the 7s, counting the 3s as
    // 1.
    EXPECT_EQ(plays[0].pt(), 2020105);
    EXPECT_EQ(table().operview.row, "");
    // Row and clock close as soon as the play is sent, not when the reply arrives. A refused play
    // therefore has to open both again.
    EXPECT_FALSE(table().timeview.running);
}

// With an empty table the hint suggests a single card, the 4 at the low end, although the hand
// also holds a pair of nines.
TEST_F(TurnsTest, TheHintRaisesTheLowestCardWhenLeading) {
    ASSERT_NO_FATAL_FAILURE(seatAndBegin());
    holdHand(testkit::cards("4 9 9 A 2"));
    game(3, turn(1, 5, 5));
    table().pressButton("btn_tishi");
    EXPECT_EQ(table().getShootCard(), testkit::cards("4"));
}

TEST_F(TurnsTest, TheHintPassesAtOnceWhenNothingBeatsTheTable) {
    ASSERT_NO_FATAL_FAILURE(seatAndBegin());
    // The ace is the highest single here and does not beat a 2, and the two nines are no answer to
    // a single card. One press on the hint thus has to end in a pass.
    holdHand(testkit::cards("4 9 9 A"));
    played(2, CardBytes{card("2", 4)}, turn(1, 6, 4));
    mark();
    table().pressButton("btn_tishi");
    auto plays = gameSendsOf<bs::twoddz::out_cards_req>(7);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].count(), 0);
}

TEST_F(TurnsTest, ARefusedPlayIsNotDrawnAndItsTurnOpensAgain) {
    ASSERT_NO_FATAL_FAILURE(seatAndBegin());
    holdHand(testkit::cards("3 5 7 7 K"));
    game(3, turn(1, 5, 5));
    const CardBytes sevens = testkit::cards("7 7");
    // The reply names the own seat and two sevens, but its error code is not zero. The client must
    // skip removing and laying the cards and still open the turn that comes with it.
    played(1, sevens, turn(1, 5, 5), /*errcode=*/3);
    EXPECT_EQ(round().handdata.size(), 5u);
    EXPECT_TRUE(table().lay_outcard[0].cards.empty());
    EXPECT_EQ(table().operview.row, "outcard");
    EXPECT_TRUE(table().timeview.running);
}

TEST_F(TurnsTest, AnOwnPassLowersTheRaisedCardsAndMarksThePanel) {
    ASSERT_NO_FATAL_FAILURE(seatAndBegin());
    holdHand(testkit::cards("3 5 7"));
    // A raised card has to be there first, otherwise the empty selection after the pass would
    // prove nothing.
    table().setShoot(0, true);
    played(1, {}, turn(2, 5, 3));
    EXPECT_EQ(panel(1).mark, 0);  // the next turn is the opponent's
    EXPECT_TRUE(table().getShootCard().empty());
    EXPECT_EQ(countOf("playPass(1)"), 1u);  // the own user is a man
}

// opponentCards is the count before the play and playedCards is taken from it. The concession is
// compared with what is left.
struct EndCase {
    const char* name;
    bool opponentIsBanker;
    int concession;
    int opponentCards;
    int playedCards;
    bool roundOver;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class RoundOver : public TurnsTest, public testing::WithParamInterface<EndCase> {};

// A farmer is done once the cards left are no more than the concession: 4 - 2 = 2 ends the round
// at a concession of 2, while 4 - 1 = 3 does not. A banker gets no such help and goes on with 3 -
// 1 = 2 until no card is left.
TEST_P(RoundOver, TheReplyOfTheLastPlayOpensNoTurn) {
    const EndCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(seatAndBegin());
    round().banker_id = c.opponentIsBanker ? 2 : 1;
    round().nRangCnt = c.concession;
    round().hand_cnt = {{1, 10}, {2, c.opponentCards}};
    // Both trustees are switched on first, so that the end of the round has something to clear. If
    // the round goes on, both stay on.
    trustee(1, 1);
    trustee(2, 1);
    const CardBytes deck = testkit::cards("3 4 5 6 7 8 9 10 J Q K A");
    // Two cards give a 3 and a 4, which form no pair. That does not matter here, since the reply
    // is taken from the server as it is and only the number of cards counts.
    const CardBytes cards(deck.begin(), deck.begin() + c.playedCards);
    played(2, cards, turn(1, 6, 10));
    EXPECT_EQ(round().hand_cnt[2], c.opponentCards - c.playedCards);
    // An opened turn stores its state; the end of the round leaves it.
    EXPECT_EQ(round().u8state == 6, !c.roundOver);
    EXPECT_EQ(client()->isTuoguanShown(), !c.roundOver);
    EXPECT_EQ(panel(2).tuoguan, !c.roundOver);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoundOver,
    testing::Values(EndCase{"FarmerDownToTheConcession", false, 2, 4, 2, true},
                    EndCase{"FarmerAboveTheConcession", false, 2, 4, 1, false},
                    EndCase{"FarmerWithoutConcessionMustPlayOut", false, 0, 2, 1, false},
                    EndCase{"FarmerPlaysOut", false, 0, 1, 1, true},
                    EndCase{"BankerKeepsPlayingWithinTheConcession", true, 2, 3, 1, false},
                    EndCase{"BankerPlaysOut", true, 2, 1, 1, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(TurnsTest, NoCountsNoRoundEnd) {
    ASSERT_NO_FATAL_FAILURE(seatAndBegin());
    round().hand_cnt.clear();
    played(2, testkit::cards("3"), turn(1, 6, 10));
    // State 1 is what the begin of the round set. With no counts stored, the reply neither ends
    // the round nor opens the state 6 turn it carries, and the opponent's panel gets no count.
    EXPECT_EQ(round().u8state, 1);
    EXPECT_FALSE(panel(2).cardcnt);
}

TEST_F(TurnsTest, TheWarningStartsAtFiveCardsPlusTheRobsForTheBankerAndSoundsOnce) {
    ASSERT_NO_FATAL_FAILURE(seatAndBegin());
    round().banker_id = 1;
    // The own seat is the banker and there was one rob, so the limit is 5 + 1 = 6. The opponent
    // goes from 8 to 7 without a warning, then to 6, where it starts.
    round().nQiangCnt = 1;
    round().hand_cnt = {{1, 10}, {2, 8}};
    played(2, testkit::cards("3"), turn(2, 5, 7));
    EXPECT_FALSE(client()->isWarningShown());
    played(2, testkit::cards("4"), turn(2, 5, 6));
    EXPECT_TRUE(client()->isWarningShown());
    // At 5 cards the warning is already showing. It stays up and the sound must not play again.
    played(2, testkit::cards("5"), turn(2, 5, 5));
    EXPECT_EQ(countOf("playWarning()"), 1u);

    // The end of the round stops it and arms the sound again.
    game(9, bs::twoddz::game_end());
    EXPECT_FALSE(client()->isWarningShown());
    game(1, bs::twoddz::game_begin());
    // Now the own seat is the farmer and the rob no longer counts, so the limit is 5 and 6 - 1 = 5
    // just reaches it.
    round().banker_id = 2;
    round().nQiangCnt = 1;
    round().hand_cnt = {{1, 10}, {2, 6}};
    played(2, testkit::cards("3"), turn(2, 5, 5));
    EXPECT_TRUE(client()->isWarningShown());
    EXPECT_EQ(countOf("playWarning()"), 2u);
}

TEST_F(TurnsTest, TheFarmersWarningIgnoresTheRobs) {
    ASSERT_NO_FATAL_FAILURE(seatAndBegin());
    round().banker_id = 2;
    // Two robs would lift the limit to 7 if they counted. The opponent is left with 7 - 1 = 6, so
    // a warning here would mean they had been added.
    round().nQiangCnt = 2;
    round().hand_cnt = {{1, 10}, {2, 7}};
    played(2, testkit::cards("3"), turn(1, 6, 10));
    EXPECT_FALSE(client()->isWarningShown());
}

// ---- trustee ----

TEST_F(TurnsTest, TrusteeGreysTheHandAndCancellingItAsksTheServer) {
    ASSERT_NO_FATAL_FAILURE(seatAndBegin());
    holdHand(testkit::cards("3 5 7"));
    // The own turn is open before the trustee starts. Its state 6 stays stored, and the play row
    // is brought back from it at the end of the test.
    game(3, turn(1, 6, 3));
    trustee(1, 1);
    EXPECT_TRUE(round().bTuoGuan);
    EXPECT_TRUE(client()->isTuoguanShown());
    EXPECT_TRUE(table().isHuiPai());
    EXPECT_EQ(table().operview.row, "");
    closeNetworkTip();
    const std::string png =
        testkit::snapshot(*engine::Director::getInstance().getRunningScene(), "table_trustee");
    EXPECT_EQ(testkit::placeholdersOfLastSnapshot(), std::vector<std::string>{});
    // The bar's two halves, its label and its cancel button are drawn.
    const auto picture = testkit::SnapshotImage::load(png);
    ASSERT_TRUE(picture.valid());
    for (const char* name : {"bg_left", "sp_tuoguan", "bt_cancel"}) {
        auto node = client()->tuoguanView()->getChildByName(name);
        ASSERT_TRUE(node) << name;
        const engine::Vec2 at = testkit::worldCentre(*node);
        // World positions count upward from the bottom and picture rows downward from the top, so
        // a height y becomes row 639 - y. At y = 100 the centre is row 539, and the 40 by 20 box
        // around it starts at row 529.
        EXPECT_TRUE(picture.hasDetail(static_cast<int>(at.x) - 20,
                                      639 - static_cast<int>(at.y) - 10, 40, 20))
            << name;
    }

    mark();
    // Cancelling acts on the client at once: bar, flag and grey cards go before the server has
    // answered. The message sent carries 0 for off.
    client()->tuoguanView()->pressCancel();
    EXPECT_FALSE(client()->isTuoguanShown());
    EXPECT_FALSE(round().bTuoGuan);
    EXPECT_FALSE(table().isHuiPai());
    auto sent = gameSendsOf<bs::twoddz::set_auto>(12);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].u8seatid(), 1);
    EXPECT_EQ(sent[0].is_auto(), 0);
    EXPECT_EQ(sent[0].auto_type(), 0);

    // The server's confirmation hands the turn back to the player.
    table().openTimer(2);
    // The clock was just moved to chair 2, so finding it on chair 1 shows that the confirmation
    // really opened the own turn again.
    trustee(1, 0);
    EXPECT_EQ(table().operview.row, "outcard");
    EXPECT_EQ(table().timeview.chair, 1);
    EXPECT_EQ(table().timeview.offset, 100);
}

TEST_F(TurnsTest, TheOpponentsTrusteeOnlyMarksItsPanel) {
    ASSERT_NO_FATAL_FAILURE(seatAndBegin());
    // Seat 2 is not the own seat, so the mark goes to its panel; the round's own flag and the bar
    // must stay untouched.
    trustee(2, 1);
    EXPECT_TRUE(panel(2).tuoguan);
    EXPECT_FALSE(round().bTuoGuan);
    EXPECT_FALSE(client()->isTuoguanShown());
    trustee(2, 0);
    EXPECT_FALSE(panel(2).tuoguan);
}

TEST_F(TurnsTest, TheMultipleAndTheSurrenderingSeatComeAtAnyTime) {
    ASSERT_NO_FATAL_FAILURE(seatAndBegin());
    bs::twoddz::score_change change;
    change.set_u32scorevalue(6);
    game(14, change);
    EXPECT_EQ(table().getLandScore(), 6);
    bs::twoddz::goto_failure surrender;
    surrender.set_useatid(2);
    game(17, surrender);
    EXPECT_EQ(round().surrenderSeat, 2);
    // The seat is kept from the surrender until the next round begins. Without this reset the old
    // seat would be carried into the following result.
    game(1, bs::twoddz::game_begin());
    EXPECT_FALSE(round().surrenderSeat);
}

// ---- the same turn again ----
// A turn comes again as it was (a refused play opens it anew): what it
// offers follows the hand row and the table as they are by then.

class SameTurnTest : public TurnsTest {
  protected:
    void SetUp() override {
        TurnsTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests of this
        // fixture need not check the seating again.
        ASSERT_NO_FATAL_FAILURE(seatAndBegin());
    }
    // The opponent's play on the table and the own turn to follow it.
    void followTurn(const char* onTable) {
        const CardBytes play = testkit::cards(onTable);
        // Puts the cards on the table directly instead of through a reply, so no counts change and
        // no round can end on the way.
        table().setOutCardData(2, play, static_cast<int>(play.size()));
        game(3, turn(1, 6, static_cast<int>(round().handdata.size())));
    }
    // The same turn again, the table's play left as it stands.
    void sameTurnAgain() { game(3, turn(1, 6, static_cast<int>(round().handdata.size()))); }
    // Holds only after a follow turn, which decides between the full play row and the single
    // button for having no answer.
    bool canBeat() { return !table().operview.nocanOnly; }
    bool shown(const char* button) { return table().operview.button(button).isVisible(); }
};

// Four separate ways to change the row. An answer remembered from the last turn has to be dropped
// for each of them.
enum class RowChange { ServerHand, DrawnAgain, Removed, Added };

struct RowChangeCase {
    const char* name;
    const char* hand;
    RowChange change;
    const char* cards;  // the server's hand, or the card drawn, removed or added
    bool beatsBefore, beatsAfter;
};

void PrintTo(const RowChangeCase& c, std::ostream* os) { *os << c.name; }

class RowChanged : public SameTurnTest, public testing::WithParamInterface<RowChangeCase> {};

TEST_P(RowChanged, TheSameTurnAgainAsksWhatTheRowBeatsNow) {
    const RowChangeCase& c = GetParam();
    holdHand(testkit::cards(c.hand));
    followTurn("2");
    // Fixes the answer given before the change. The case is only worth something if the same turn
    // gives the opposite answer afterwards.
    ASSERT_EQ(canBeat(), c.beatsBefore);

    const CardBytes cards = testkit::cards(c.cards);
    switch (c.change) {
        case RowChange::ServerHand: {
            // The new hand has as many cards as the old one, three, so comparing counts alone
            // would miss the change.
            bs::twoddz::player_cards own;
            own.set_u8seatid(1);
            own.set_u8cardcnt(static_cast<int>(cards.size()));
            own.set_kelcards(std::string(cards.begin(), cards.end()));
            game(15, own);
            break;
        }
        case RowChange::DrawnAgain:
            // Changes the card object itself, past the table's own methods. Place 0 is the highest
            // card, so 5 4 3 turns into BJ 4 3 without the row being set again.
            table().sp_handcard_list.at(0)->resetCard(cards[0]);
            break;
        case RowChange::Removed:
            table().removeHandCard(cards, 1);
            break;
        case RowChange::Added:
            table().addHandCard(cards[0]);
            break;
    }
    sameTurnAgain();
    EXPECT_EQ(canBeat(), c.beatsAfter);
    // The two buttons exclude each other: with no answer in hand only btn_nocan is shown,
    // otherwise the hint appears and btn_nocan goes.
    EXPECT_EQ(shown("btn_nocan"), !c.beatsAfter);
    EXPECT_EQ(shown("btn_tishi"), c.beatsAfter);
}

// The table shows a single 2 each time, which only a joker beats in these hands. Adding or losing
// the joker is what flips the answer.
const RowChangeCase kRowChanges[] = {
    {"AHandOfTheSameCountFromTheServer", "3 4 5", RowChange::ServerHand, "3 4 BJ", false, true},
    {"ACardDrawnAgainAsAnother", "3 4 5", RowChange::DrawnAgain, "BJ", false, true},
    {"TheCardThatBeatsRemoved", "3 4 SJ", RowChange::Removed, "SJ", true, false},
    {"ACardThatBeatsAdded", "3 4", RowChange::Added, "BJ", false, true},
};

INSTANTIATE_TEST_SUITE_P(Changes, RowChanged, testing::ValuesIn(kRowChanges),
                         [](const auto& info) { return std::string(info.param.name); });

// The play button of the same turn again follows the cards raised since,
// also by a raise that does not redraw the row.
TEST_F(SameTurnTest, ThePlayButtonFollowsTheCardsRaisedSinceTheLastTurn) {
    holdHand(testkit::cards("3 9 9 K"));  // shown K 9 9 3
    // Reads the button anew on each call, so the checks see what the latest turn made of it.
    const auto out = [&] { return table().operview.button("btn_out").isEnabled(); };
    followTurn("5 5");
    EXPECT_FALSE(out());
    table().setShoot(1, true);
    table().setShoot(2, true);
    sameTurnAgain();
    EXPECT_TRUE(out()) << "the nines raised";
    // One nine is left raised, and a single card does not answer a pair of fives.
    table().setShoot(1, false);
    sameTurnAgain();
    EXPECT_FALSE(out()) << "one nine lowered";
    // Sets the flag on the card itself and bypasses table().setShoot(). The turn must therefore
    // read the raised state from the cards, not from a record made at the last redraw.
    table().sp_handcard_list.at(1)->setbShoot(true);
    sameTurnAgain();
    EXPECT_TRUE(out()) << "raised again without a redraw";
}

// The play row stands from turn to turn; each turn still shows the buttons
// and states of its own kind, after any row before it.
TEST_F(SameTurnTest, APlayRowAfterAnotherShowsTheButtonsOfItsOwnTurn) {
    // The small joker is the deciding card: it beats the 2 but not the big joker, so the table
    // alone switches between the two forms of the row.
    holdHand(testkit::cards("3 4 SJ"));
    struct Step {
        const char* what;
        int seat, state;
        const char* onTable;  // the play to follow; none for a lead
        bool row, nocanOnly, passEnabled;
    };
    // The order of the steps is part of the test. Each row is shown after a different one, so a
    // button left hidden or disabled by the step before would come to light.
    const Step steps[] = {
        {"nothing beats the big joker", 1, 6, "BJ", true, true, false},
        {"the joker beats a 2", 1, 6, "2", true, false, true},
        {"a lead", 1, 5, nullptr, true, false, false},
        {"a follow after the lead", 1, 6, "2", true, false, true},
        {"the opponent's turn", 2, 6, "2", false, false, false},
        {"the own turn again", 1, 6, "2", true, false, true},
        {"a bid in between", 1, 2, nullptr, false, false, false},
        {"a follow after the bid", 1, 6, "2", true, false, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // For a lead and a bid nothing is laid, and the 2 from an earlier step is not taken away
        // here. The lead must still come out as a lead because of its state 5.
        if (step.onTable) {
            const CardBytes play = testkit::cards(step.onTable);
            table().setOutCardData(2, play, static_cast<int>(play.size()));
        }
        game(3, turn(step.seat, step.state, 3));
        const game519::OperView& panel = table().operview;
        EXPECT_EQ(panel.lay_out->isVisible(), step.row);
        // With the row hidden, the state of its buttons says nothing about this turn.
        if (!step.row) continue;
        EXPECT_EQ(panel.nocanOnly, step.nocanOnly);
        for (const char* button : {"btn_pass", "btn_tishi", "btn_out"})
            EXPECT_EQ(shown(button), !step.nocanOnly) << button;
        EXPECT_EQ(shown("btn_nocan"), step.nocanOnly);
        // Whoever leads has to play, so passing is disabled on a lead and enabled on a follow. In
        // the form with btn_nocan alone the pass button is hidden and its state is not compared.
        if (!step.nocanOnly) {
            EXPECT_EQ(panel.button("btn_pass").isEnabled(), step.passEnabled);
        }
    }
}

// A turn hides the state label its seat's panel shows, whichever it is.
TEST_F(SameTurnTest, ATurnHidesTheStateLabelItsPanelShows) {
    game519::Player& opponent = panel(2);
    const auto label = [&](const char* name) { return opponent.getChildByName(name)->isVisible(); };
    // The panel shows one state label at a time: the call comes first, then the pass from
    // onUserOutCard(false) replaces it.
    opponent.onUserCallScore(game519::Player::kCall);
    ASSERT_TRUE(label("player_call"));
    opponent.onUserOutCard(false);
    EXPECT_FALSE(label("player_call"));
    EXPECT_TRUE(label("player_pass"));
    game(3, turn(2, 6, 3));
    EXPECT_FALSE(label("player_pass"));
    // The stored mark has to go along with the label; 0 stands for no mark.
    EXPECT_EQ(opponent.mark, 0);
}

}  // namespace
}  // namespace game519test
