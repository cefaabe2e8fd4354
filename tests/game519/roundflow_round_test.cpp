// A whole round as the client plays it: the deal, calling and robbing,
// the bottom cards, the concession, plays and passes, and the result.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "game519/src/GameEndView.h"
#include "game519/src/GameLogic.h"
#include "game519/src/SoundMangerDDZ.h"
#include "tests/game519/TestCards.h"
#include "tests/game519/gameclient_fixture.h"
#include "tests/support/CaseNames.h"
#include "tests/support/Checked.h"

namespace game519test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The suit sits above the low five bits of the byte and the face value fills them, so suit 2 adds
// 64 and suit 4 adds 128. Cards of the same face stay distinct bytes as long as their suits
// differ.
std::uint8_t card(const char* face, int suit) {
    return static_cast<std::uint8_t>(suit * 32 + testkit::faceValue(face));
}

// Takes the hand by value because sortCard orders its argument in place. The caller's copy keeps
// the received order, which the tests still compare with handdata.
CardBytes sorted(CardBytes cards) {
    game519::GameLogic::sortCard(cards);
    return cards;
}

// Built from the iterator pair, so the length comes from the vector and a zero byte inside the
// cards does not end the string.
std::string bytes(const CardBytes& cards) { return std::string(cards.begin(), cards.end()); }

// Plays the server's part: the helpers fill a message and hand it to game() under its number, 1
// for the begin, 4 for a bid, 6 for a concession, while result() only builds the message for
// number 9.
class RoundTest : public GameClientFixture {
  protected:
    void begin(std::int64_t base = 10) {
        bs::twoddz::game_begin message;
        message.set_nbasescore(base);
        game(1, message);
    }
    // In the round below, flag 1 goes with a call and flag 2 with a rob. The robs value is the
    // running total that the client takes over, not an increment.
    void bid(int seat, int flag, int yes, int robs) {
        bs::twoddz::bid_score message;
        message.set_u8seatid(seat);
        message.set_u8actionflag(flag);
        message.set_uyesorno(yes);
        message.set_uqiangcnt(robs);
        game(4, message);
    }
    void concession(int seat, int yes, int count) {
        bs::twoddz::giveup_first message;
        message.set_seatid(seat);
        message.set_byesorno(yes);
        message.set_urangcnt(count);
        game(6, message);
    }
    // Builds two result lines that cancel out, ownDelta on the first. With 20 the lines are +20
    // won and -20 lost; with 0 neither line would count as won, since bwin needs a delta above
    // zero.
    bs::twoddz::game_end result(std::int64_t ownDelta, const std::string& idle) {
        bs::twoddz::game_end end;
        for (std::int64_t delta : {ownDelta, -ownDelta}) {
            auto* line = end.add_results();
            line->set_deltascore(delta);
            line->set_bwin(delta > 0);
        }
        end.set_idlecards(idle);
        return end;
    }
};

// The steps build on one another: hand, counts and marks left by one stage are the starting point
// of the next. mark() starts a new stretch of sent messages, which is why a later query for
// message 7 finds one play again and not two.
TEST_F(RoundTest, FromTheDealToTheResult) {
    ASSERT_NO_FATAL_FAILURE(startSeated(1));
    begin(10);
    EXPECT_EQ(round().u8state, 1);
    EXPECT_TRUE(round().bPlay);
    EXPECT_EQ(table().headview.baseScore, 10);
    EXPECT_EQ(table().getLandScore(), 1);

    // The deal: the own seat's slice, animated, then laid out sorted.
    const CardBytes hand = testkit::cards("3 3 4 4 5 5 6 7 8 9 10 J Q K A 2 SJ");
    // The label card is hand[16], the last of the 17, so it lies in the own hand and back_card
    // must come out as the player's own.
    deal(1, hand, /*firstBanker=*/1, hand[16]);
    // Two copies of the hand exist with different orders: handdata stays as received, the row on
    // the table is sorted once the deal has run out.
    EXPECT_EQ(round().handdata, hand);
    EXPECT_EQ(table().handCards(), sorted(hand));
    EXPECT_EQ(panel(2).cardcnt, 17);
    EXPECT_EQ(round()._firstSendCardCnt, 17);
    ASSERT_TRUE(round().back_card);
    EXPECT_TRUE(round().back_card->isMy);

    // Calling: the own turn offers the call row; the press sends the bid.
    game(3, turn(1, 2, 17));
    EXPECT_EQ(table().operview.row, "call");
    // The press only sends the request. The mark on the own panel is checked after the server's
    // bid for seat 1 has come back through bid().
    table().pressButton("btn_call");
    auto bids = gameSendsOf<bs::twoddz::bid_score>(4);
    ASSERT_EQ(bids.size(), 1u);
    EXPECT_EQ(bids[0].u8seatid(), 1);
    EXPECT_EQ(bids[0].u8actionflag(), 1);
    EXPECT_EQ(bids[0].uyesorno(), 1);
    EXPECT_EQ(bids[0].uqiangcnt(), 1);
    bid(1, 1, 1, 0);
    EXPECT_EQ(panel(1).mark, game519::Player::kCall);
    EXPECT_EQ(table().operview.row, "");

    // Robbing: the opponent robs.
    game(3, turn(2, 3, 17));
    EXPECT_EQ(table().operview.row, "");
    bid(2, 2, 1, 1);
    EXPECT_EQ(panel(2).mark, game519::Player::kQiang);
    EXPECT_EQ(round().nQiangCnt, 1);
    EXPECT_EQ(table().headview.rangCnt, 1);

    // The own seat is the banker and takes the bottom cards.
    const CardBytes bottom{card("6", 2), card("7", 2), card("8", 2)};
    bidEnd(1, bottom);
    CardBytes twenty = hand;
    twenty.insert(twenty.end(), bottom.begin(), bottom.end());
    EXPECT_EQ(table().handCards(), sorted(twenty));
    // The dealt hand already holds a 6, a 7 and an 8. A count of three therefore shows that
    // sharing a face with a bottom card does not earn the flag.
    EXPECT_EQ(std::count_if(table().sp_handcard_list.begin(), table().sp_handcard_list.end(),
                            [](const auto& c) { return c->hasMark("red_flag"); }),
              3);
    // The landlord sign belongs to the last card of the sorted row, so it has to be placed after
    // the bottom cards are sorted in.
    EXPECT_TRUE(table().sp_handcard_list.back()->bLand);
    // The banker's count grows by the three bottom cards, 17 + 3 = 20, while the other seat stays
    // at 17.
    EXPECT_EQ(round().hand_cnt, (std::map<int, int>{{1, 20}, {2, 17}}));
    EXPECT_EQ(panel(2).cardcnt, 17);
    EXPECT_EQ(panel(2).rangPaiCnt, 1);
    EXPECT_EQ(table().headview.backCards, bottom);
    EXPECT_FALSE(round().back_card);
    EXPECT_EQ(table().timeview.chair, 1);
    // The landlord mark is set with the bid's end; its badge lands on the
    // banker's panel with the effect.
    EXPECT_TRUE(panel(1).bBanker);
    EXPECT_FALSE(panel(2).bBanker);
    EXPECT_FALSE(panel(1).sp_land->isVisible());
    advance(1.4);
    EXPECT_TRUE(panel(1).bBanker);
    EXPECT_TRUE(panel(1).sp_land->isVisible());
    EXPECT_FALSE(panel(2).bBanker);

    // The banker's concession turn: the banker's prompt; the banker's 20
    // cards are the 17 dealt and the bottom, so nothing is asked.
    mark();
    game(3, turn(1, 4, 20));
    EXPECT_EQ(table().operview.row, "rang");
    EXPECT_TRUE(table().rangview.bankerForm);
    EXPECT_EQ(table().rangview.numbers, (std::vector<int>{3, 3, 4, 4}));
    EXPECT_THAT(gameSends(), IsEmpty());
    // A hand the server sends all the same keeps the banker's landlord and
    // bottom marks.
    bs::twoddz::player_cards own;
    // This replaces the row with the same 20 cards in unsorted order. The row must be sorted again
    // and its marks set anew, because marks kept only on the old card objects would be gone.
    own.set_u8seatid(1);
    own.set_u8cardcnt(20);
    own.set_kelcards(bytes(twenty));
    game(15, own);
    EXPECT_EQ(table().handCards(), sorted(twenty));
    EXPECT_TRUE(table().sp_handcard_list.back()->bLand);
    EXPECT_TRUE(table().sp_handcard_list.back()->hasMark("land_flag"));
    EXPECT_EQ(std::count_if(table().sp_handcard_list.begin(), table().sp_handcard_list.end(),
                            [](const auto& c) { return c->hasMark("red_flag"); }),
              3);

    table().pressButton("btn_rang");
    auto concede = gameSendsOf<bs::twoddz::giveup_first>(6);
    ASSERT_EQ(concede.size(), 1u);
    EXPECT_EQ(concede[0].seatid(), 1);
    EXPECT_EQ(concede[0].byesorno(), 1);
    EXPECT_EQ(concede[0].urangcnt(), 1);
    // The server's count decides: the press asked for 1, and the 2 in the answer is what the round
    // and the opponent's panel take over.
    concession(1, 1, 2);
    EXPECT_EQ(round().nRangCnt, 2);
    EXPECT_EQ(panel(1).mark, game519::Player::kRang);
    EXPECT_EQ(panel(2).rangPaiCnt, 2);

    // The lead: the play row with the clock shifted, and a pair goes out.
    mark();
    game(3, turn(1, 5, 20));
    EXPECT_EQ(table().operview.row, "outcard");
    EXPECT_EQ(table().operview.rowState, 5);
    EXPECT_EQ(table().timeview.chair, 1);
    EXPECT_EQ(table().timeview.offset, 100);
    // The row runs from high to low, so with 20 cards the last two places, 18 and 19, hold the two
    // 3s.
    table().setShoot(18, true);
    table().setShoot(19, true);
    const CardBytes pair = table().getShootCard();
    table().pressButton("btn_out");
    auto plays = gameSendsOf<bs::twoddz::out_cards_req>(7);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].pt(), 2020101);  // pair, 2 cards, 1 unit, the 3s
    EXPECT_EQ(plays[0].count(), 2);
    EXPECT_EQ(plays[0].kelcards(), bytes(pair));
    EXPECT_EQ(plays[0].cards(), bytes(pair));
    EXPECT_THAT(gameSendsOf<bs::twoddz::player_cards>(15), IsEmpty());
    // Nothing leaves the hand before the server's answer.
    EXPECT_EQ(table().handCards().size(), 20u);

    // The answer to a play carries the next turn as well. It takes the pair out of both copies of
    // the hand, 20 - 2 = 18, lays it on the table and moves the clock to seat 2.
    played(1, pair, turn(2, 6, 17));
    EXPECT_EQ(round().handdata.size(), 18u);
    EXPECT_EQ(table().handCards().size(), 18u);
    EXPECT_EQ(table().lay_outcard[0].cards, pair);
    EXPECT_TRUE(table().lay_outcard[0].landlord);
    EXPECT_EQ(round().hand_cnt[1], 18);
    EXPECT_EQ(table().timeview.chair, 2);

    // The opponent beats it; the own follow turn; a pass.
    const CardBytes fours{card("4", 3), card("4", 4)};
    // Place 0 of lay_outcard holds the own play and place 1 the opponent's. The landlord flag
    // follows the player who laid the cards, so it is off here.
    played(2, fours, turn(1, 6, 18));
    EXPECT_EQ(table().lay_outcard[1].cards, fours);
    EXPECT_FALSE(table().lay_outcard[1].landlord);
    EXPECT_EQ(panel(2).cardcnt, 15);
    EXPECT_EQ(table().operview.rowState, 6);
    mark();
    table().pressButton("btn_pass");
    plays = gameSendsOf<bs::twoddz::out_cards_req>(7);
    ASSERT_EQ(plays.size(), 1u);
    // A pass travels as the same message 7 as a play, with type and count zero and both card
    // fields empty.
    EXPECT_EQ(plays[0].pt(), 0);
    EXPECT_EQ(plays[0].count(), 0);
    EXPECT_TRUE(plays[0].kelcards().empty());
    EXPECT_TRUE(plays[0].cards().empty());
    EXPECT_EQ(table().operview.row, "");

    // The result: overlay, idle cards, everything of the round put away.
    game(9, result(20, std::string("\x21\x22\x23\x24", 4)));
    EXPECT_FALSE(round().bPlay);
    EXPECT_EQ(round().nRangCnt, 0);
    EXPECT_EQ(round().nQiangCnt, 0);
    EXPECT_FALSE(table().headview.isVisible());
    EXPECT_TRUE(table().handCards().empty());
    // The row on the table is emptied, but handdata keeps the 18 cards left after the pair. Code
    // that runs after a result cannot take an empty row to mean an empty handdata.
    EXPECT_EQ(round().handdata.size(), 18u);
    EXPECT_FALSE(panel(1).bBanker);
    EXPECT_EQ(panel(2).rangPaiCnt, 0);
    auto overlay = std::dynamic_pointer_cast<game519::GameEndView>(
        client()->findSelf_view(game519::GameClient::kGameEndView));
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->ownSeat, 1);
    EXPECT_THAT(game519::SoundMangerDDZ::getInstance().played(), Contains("playEnd(20)"));
    EXPECT_TRUE(table().unusedCardsView.shown);
    EXPECT_FALSE(table().unusedCardsView.faceDown);
    // The strip has nine places. The four idle cards fill the front and the remaining five stay
    // zero, the value that also stands for a back.
    EXPECT_EQ(table().unusedCardsView.cards, (CardBytes{0x21, 0x22, 0x23, 0x24, 0, 0, 0, 0, 0}));

    // 3 s later the table is cleared.
    advance(3.1);
    EXPECT_TRUE(table().lay_outcard[1].cards.empty());
    EXPECT_FALSE(table().unusedCardsView.shown);
    EXPECT_FALSE(overlay->isVisible());
}

TEST_F(RoundTest, ADealOf20RunsTwentyOneTicksWithTheOpponentsBacksGrowing) {
    ASSERT_NO_FATAL_FAILURE(startSeated(2));
    begin();
    const CardBytes hand = testkit::cards("3 3 4 4 5 5 6 6 7 7 8 8 9 9 10 10 J J Q Q");
    bs::twoddz::deal_cards message;
    message.set_u8seatid(2);
    message.set_udealcardscnt(20);
    // The card field holds one slice per seat in seat order. Twenty zero bytes fill seat 1's
    // slice, so the own cards of seat 2 begin at offset (2 - 1) * 20 = 20.
    message.set_kelcards(std::string(20, '\0') + bytes(hand));
    game(2, message);
    for (int tick = 1; tick <= 20; ++tick) {
        advance(0.1);
        EXPECT_EQ(panel(2).cardcnt, tick);
        ASSERT_EQ(table().handCards().size(), static_cast<size_t>(tick));
        // Received order while dealing.
        EXPECT_EQ(testkit::last(table().handCards()), hand[static_cast<size_t>(tick - 1)]);
    }
    // All 20 cards lie on the table after tick 20, yet the timer is still alive. The tick after it
    // stops the timer and sorts the row, so the deal takes 2.1 s and not 2.0 s.
    EXPECT_TRUE(round().timeID);
    advance(0.1);
    EXPECT_FALSE(round().timeID);
    EXPECT_EQ(table().handCards(), sorted(hand));
}

TEST_F(RoundTest, TheOtherSeatsDealSetsOnlyTheLabelCard) {
    ASSERT_NO_FATAL_FAILURE(startSeated(1));
    begin();
    bs::twoddz::deal_cards message;
    message.set_u8seatid(2);
    message.set_firstbanker(2);
    message.set_labelcard(0x2c);
    // The 34 bytes are two slices of 17, so there is card data that a client ignoring the seat
    // number could wrongly take for its own hand.
    message.set_kelcards(std::string(34, '\x21'));
    game(2, message);
    advance(2);
    ASSERT_TRUE(round().back_card);
    EXPECT_FALSE(round().back_card->isMy);
    EXPECT_EQ(round().back_card->labelcard, 0x2c);
    EXPECT_TRUE(round().handdata.empty());
    EXPECT_FALSE(round()._firstSendCardCnt);
    EXPECT_FALSE(panel(2).cardcnt);
}

TEST_F(RoundTest, ANewDealCancelsThePendingCleanUpOfTheLastResult) {
    ASSERT_NO_FATAL_FAILURE(startSeated(1));
    begin();
    // The result starts the 3 s wait for the clean-up. The new round begins 0.5 s later, while
    // that wait is still running.
    game(9, result(-5, ""));
    // An empty idle-card field shows nine backs.
    EXPECT_EQ(table().unusedCardsView.cards, CardBytes(9, 0));
    advance(0.5);
    begin();
    deal(1, testkit::cards("3 4 5 6 7 8 9 10 J Q K A 2 3 4 5 6"));
    // 2.4 s after the result: the deal is done; 4.4 s: the clean-up is due.
    advance(2.0);
    // The new round's strip of backs stays.
    EXPECT_TRUE(table().unusedCardsView.shown);
    // Face down separates the new round's strip from the one of the result, which lies face up.
    EXPECT_TRUE(table().unusedCardsView.faceDown);
}

struct PanelCase {
    int planType;
    bool resultPanel;
};

// Found by GoogleTest through argument-dependent lookup. Without it a failing case would be
// printed as the raw bytes of the struct.
void PrintTo(const PanelCase& c, std::ostream* os) { *os << "plan" << c.planType; }

class ResultPanel : public RoundTest, public testing::WithParamInterface<PanelCase> {};

// The surrender has to come after begin(), because a new round clears the remembered seat, and
// before the result, which passes that seat on to the panel.
TEST_P(ResultPanel, ShowsOutsideFullCountLoopAndScheduledMatches) {
    ASSERT_NO_FATAL_FAILURE(startSeated(2, GetParam().planType));
    begin();
    bs::twoddz::goto_failure surrender;
    surrender.set_useatid(1);
    game(17, surrender);
    game(9, result(3, ""));
    EXPECT_EQ(table().gameEndShown, GetParam().resultPanel);
    // The seat is compared only for plan types 5 and 10, where the panel opens; for 1, 2 and 3 no
    // panel receives it.
    if (GetParam().resultPanel) {
        EXPECT_EQ(table().gameEndSurrenderSeat, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Plans, ResultPanel,
                         testing::Values(PanelCase{1, false}, PanelCase{2, false},
                                         PanelCase{3, false}, PanelCase{5, true},
                                         PanelCase{10, true}),
                         testkit::IndexedName());

}  // namespace
}  // namespace game519test
