// The check of the table after every turn, the requests it sends, and the
// two replies that rebuild the table: the whole table and the own hand.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game519/src/GameLogic.h"
#include "tests/game519/TestCards.h"
#include "tests/game519/gameclient_fixture.h"

namespace game519test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Takes its argument by value, so the caller's cards keep their order. Sorting with the game's own
// routine gives the expected hand the order the client uses.
CardBytes sorted(CardBytes cards) {
    game519::GameLogic::sortCard(cards);
    return cards;
}

// Protobuf takes byte fields as std::string. Building from the range keeps a zero byte, where a C
// string would end at it.
std::string bytes(const CardBytes& cards) { return std::string(cards.begin(), cards.end()); }

const char* const kSeventeen = "3 3 4 4 5 5 6 7 8 9 10 J Q K A 2 SJ";

// The own hand as the table and the round know it.
void holdHand(game519::GameClient& client, const CardBytes& cards) {
    // The hand lives in two places, the round's bytes and the row on the table. Both are set so
    // that a test starts with the two in agreement.
    client.round().handdata = cards;
    client.gameView().setHandCardData(cards, static_cast<int>(cards.size()));
}

class ResyncTest : public GameClientFixture {
  protected:
    // Seat 1, a lead in which everything holds: the own seat is the banker
    // with the landlord mark, the bottom cards are known, 17 cards dealt and
    // held on both sides.
    void soundTable(int ownSeat = 1) {
        // A fatal assertion inside a helper ends that helper alone, so the wrapper is needed here
        // and again at each call of soundTable.
        ASSERT_NO_FATAL_FAILURE(startSeated(ownSeat));
        game(1, bs::twoddz::game_begin());
        round().banker_id = ownSeat;
        round().backcards = CardBytes{0x21, 0x22, 0x23};
        // Panels go by view, not by seat: 1 is the own side and 2 the opponent, also when ownSeat
        // is 2. This is why the mark goes to panel 1 while banker_id takes the seat.
        panel(1).setLand(true);
        round()._firstSendCardCnt = 17;
        panel(2).setHandCnt(17);
        holdHand(*client(), testkit::cards(kSeventeen));
        // Comes last, so that requests sent during the setup are not counted by the test.
        mark();
    }
};

enum class Ask { Nothing, OwnHand, FullTable };

struct FindingCase {
    const char* name;
    // Applied to the sound table before the turn notice; left empty when the notice alone makes
    // the case.
    std::function<void(game519::GameClient&)> change;
    int turnSeat;
    int state;
    // The count the notice gives for the hand of turnSeat, to be compared with what the client
    // shows for that seat.
    int serverCount;
    Ask ask;
    // Compared for Ask::FullTable alone; the other cases carry 0.
    int code;  // of a full-table request
    std::string reason;
};

void PrintTo(const FindingCase& c, std::ostream* os) { *os << c.name; }

class Findings : public ResyncTest, public testing::WithParamInterface<FindingCase> {};

TEST_P(Findings, AskForWhatTheLastFindingNeeds) {
    const FindingCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(soundTable());
    // Calling an empty std::function throws, hence the test before the call.
    if (c.change) c.change(*client());
    game(3, turn(c.turnSeat, c.state, c.serverCount));
    // 10 is the request for the whole table and 15 the one for the own hand. Both are gathered so
    // that each branch can also check that the other request was not sent.
    const auto tables = gameSendsOf<bs::twoddz::game_data_req>(10);
    const auto hands = gameSendsOf<bs::twoddz::player_cards>(15);
    switch (c.ask) {
        case Ask::Nothing:
            // Stricter than two empty lists: no game message of any kind may have gone out.
            EXPECT_THAT(gameSends(), IsEmpty());
            break;
        case Ask::OwnHand:
            EXPECT_THAT(tables, IsEmpty());
            ASSERT_EQ(hands.size(), 1u);
            EXPECT_EQ(hands[0].req_reason(), c.reason);
            break;
        case Ask::FullTable:
            EXPECT_THAT(hands, IsEmpty());
            // Fatal, because the lines below index the first element.
            ASSERT_EQ(tables.size(), 1u);
            EXPECT_EQ(tables[0].req_type(), c.code);
            EXPECT_EQ(tables[0].req_reason(), c.reason);
            EXPECT_EQ(tables[0].req_state(), c.state);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, Findings,
    testing::Values(
        FindingCase{"ASoundLead", {}, 1, 5, 17, Ask::Nothing, 0, ""},
        FindingCase{"UnknownBankerAndEmptyHandAskTheTableWithTheHandsCode",
                    [](game519::GameClient& t) {
                        // Two findings at once. The unknown banker still makes it a request for
                        // the whole table, but the code 5 and the reason are those of the empty
                        // hand, found later.
                        t.round().banker_id = 0;
                        holdHand(t, {});
                    },
                    2, 5, 17, Ask::FullTable, 5, "本玩家手牌张数为0"},
        FindingCase{"TwoLandlordMarks", [](game519::GameClient& t) { t.playerAt(2).setLand(true); },
                    2, 6, 17, Ask::FullTable, 2, "庄家标志异常"},
        FindingCase{"NoLandlordMark", [](game519::GameClient& t) { t.playerAt(1).setLand(false); },
                    2, 6, 17, Ask::FullTable, 2, "庄家标志异常"},
        FindingCase{"NoBottomCards", [](game519::GameClient& t) { t.round().backcards.reset(); }, 2,
                    5, 17, Ask::FullTable, 3, "无底牌数据"},
        FindingCase{"BiddingHandUnlikeTheDeal",
                    [](game519::GameClient& t) {
                        // Dealt count, opponent's backs and the server's count all become 16, so
                        // the own hand of 17 is the one number that disagrees.
                        t.round()._firstSendCardCnt = 16;
                        t.playerAt(2).setHandCnt(16);
                    },
                    2, 2, 16, Ask::OwnHand, 0, "本家叫分状态张数异常，张数：17"},
        FindingCase{"BiddingWithoutADeal",
                    [](game519::GameClient& t) { t.round()._firstSendCardCnt.reset(); }, 2, 3, 17,
                    Ask::OwnHand, 0, "本家叫分状态张数异常，张数：17"},
        FindingCase{"OpponentsBacksUnlikeTheDealAreSetRightSilently",
                    [](game519::GameClient& t) { t.playerAt(2).setHandCnt(15); }, 2, 3, 17,
                    Ask::Nothing, 0, ""},
        // At the concession turn the banker holds the dealt cards and the bottom.
        FindingCase{"OpponentBankersConcessionTurnIsSound",
                    [](game519::GameClient& t) {
                        // The opponent as banker holds 17 + 3 = 20 and the own hand stays at 17.
                        // The landlord mark is still on the own panel, yet no request is expected
                        // at this turn.
                        t.round().banker_id = 2;
                        t.playerAt(2).setHandCnt(20);
                    },
                    2, 4, 20, Ask::Nothing, 0, ""},
        FindingCase{"OwnBankersConcessionTurnIsSound",
                    [](game519::GameClient& t) {
                        // The 17 dealt cards and three more make the 20 a banker holds at this
                        // turn. The added 6, 7 and 8 must be other cards than those in the hand,
                        // or the row would contain repeats.
                        holdHand(t, testkit::cards("3 3 4 4 5 5 6 7 8 9 10 J Q K A 2 SJ 6 7 8"));
                    },
                    1, 4, 20, Ask::Nothing, 0, ""},
        FindingCase{"OwnBankersConcessionTurnWithoutTheBottomAsksTheHand",
                    {},
                    1,
                    4,
                    17,
                    Ask::OwnHand,
                    0,
                    "本家叫分状态张数异常，张数：17"},
        FindingCase{"FarmersConcessionTurnWithTheBottomAsksTheHand",
                    [](game519::GameClient& t) {
                        // With the opponent as banker the own side is the farmer and should hold
                        // the 17 dealt cards. The 20 that would be sound for a banker are
                        // therefore reported here.
                        t.round().banker_id = 2;
                        t.playerAt(2).setHandCnt(20);
                        holdHand(t, testkit::cards("3 3 4 4 5 5 6 7 8 9 10 J Q K A 2 SJ 6 7 8"));
                    },
                    2, 4, 20, Ask::OwnHand, 0, "本家叫分状态张数异常，张数：20"},
        FindingCase{"OwnHandAbove20",
                    [](game519::GameClient& t) {
                        // Seven ranks of three cards make 21, one above the limit.
                        holdHand(t, testkit::cards("3 3 3 4 4 4 5 5 5 6 6 6 7 7 7 8 8 8 9 9 9"));
                    },
                    2, 7, 17, Ask::OwnHand, 0, "本玩家手牌张数大于20张，张数为：21"},
        FindingCase{"OpponentAbove20", [](game519::GameClient& t) { t.playerAt(2).setHandCnt(21); },
                    2, 7, 21, Ask::FullTable, 4, "非本玩家手牌数大于20"},
        FindingCase{
            "OwnCountUnlikeTheServers", {}, 1, 6, 16, Ask::OwnHand, 0, "本家手牌数异常，cnt=17"},
        FindingCase{"OpponentsCountUnlikeTheServers",
                    {},
                    2,
                    6,
                    15,
                    Ask::FullTable,
                    6,
                    "对家手牌数异常，cnt=17"},
        FindingCase{"ACardTwiceInTheHandRow",
                    [](game519::GameClient& t) {
                        // Repeats are cards beyond the first of their byte: 0x21 twice gives 1 and
                        // 0x2c three times gives 2, together the 3 in the reason. The server's
                        // count is 6 as well, so the counts agree.
                        holdHand(t, {0x21, 0x21, 0x22, 0x2c, 0x2c, 0x2c});
                    },
                    1, 6, 6, Ask::OwnHand, 0, "本玩家手牌重复张数3"}),
    [](const auto& info) { return info.param.name; });

TEST_F(ResyncTest, ALeadInsideTheLandlordEffectFindsOneBanker) {
    ASSERT_NO_FATAL_FAILURE(startSeated(1));
    game(1, bs::twoddz::game_begin());
    deal(1, testkit::cards(kSeventeen));
    // The second 6, 7 and 8 of the deck: cards the hand does not hold.
    const CardBytes pairs = testkit::cards("6 6 7 7 8 8");
    // The odd indexes pick the second card of each pair. The first ones may be in the hand
    // already, and then the check would report repeats.
    bidEnd(1, CardBytes{pairs[1], pairs[3], pairs[5]});
    mark();
    // The banker leads at once, while the landlord effect still flies.
    game(3, turn(1, 5, 20));
    // The notice says 20, which is 17 dealt and 3 from the bottom, so the hand must have its
    // bottom cards already. The banker must also be found although the landlord effect has not
    // finished.
    EXPECT_THAT(gameSendsOf<bs::twoddz::game_data_req>(10), IsEmpty());
    EXPECT_THAT(gameSendsOf<bs::twoddz::player_cards>(15), IsEmpty());
    // Lets the effect run out; the mark must then be on the own panel and not on both.
    advance(1.4);
    EXPECT_TRUE(panel(1).bBanker);
    EXPECT_FALSE(panel(2).bBanker);
}

// The check after every turn counts the hand row's repeats again whenever
// a byte of the row changed: the row set anew with as many cards, or one
// card showing another byte in place; and asks nothing once it is sound.
TEST_F(ResyncTest, TheRepeatCheckFollowsEveryChangeOfTheRowsBytes) {
    ASSERT_NO_FATAL_FAILURE(soundTable());
    // Sends the same sound turn for 17 cards and returns the reasons of the hand requests it
    // caused. The mark at its start keeps requests of earlier calls out of the result.
    const auto handRequests = [this] {
        mark();
        game(3, turn(1, 5, 17));
        std::vector<std::string> reasons;
        for (const auto& sent : gameSendsOf<bs::twoddz::player_cards>(15))
            reasons.push_back(sent.req_reason());
        return reasons;
    };
    const CardBytes sound = testkit::cards(kSeventeen);
    EXPECT_THAT(handRequests(), IsEmpty());
    // The second call meets an unchanged row and must stay as quiet as the first.
    EXPECT_THAT(handRequests(), IsEmpty());

    CardBytes twice = sound;
    // Overwrites one card with its neighbour's byte. The row still has 17 cards, so a check that
    // watched the length alone would miss the change.
    twice[1] = twice[0];
    holdHand(*client(), twice);
    EXPECT_THAT(handRequests(), ElementsAre("本玩家手牌重复张数1"));
    // The row has not changed since the last turn, but the fault is still there and has to be
    // asked about again.
    EXPECT_THAT(handRequests(), ElementsAre("本玩家手牌重复张数1"));

    holdHand(*client(), sound);
    EXPECT_THAT(handRequests(), IsEmpty());

    // From here a card is changed inside the row without setting the row anew, and
    // round().handdata stays sound. The repeat can be seen only in the cards' own bytes.
    auto& row = table().sp_handcard_list;
    ASSERT_EQ(row.size(), 17u);
    const std::uint8_t was = row[6]->cbdata;
    row[6]->resetCard(row[9]->cbdata);
    EXPECT_THAT(handRequests(), ElementsAre("本玩家手牌重复张数1"));
    // Putting the old byte back is a change too: a repeat count kept from the turn before would go
    // on asking.
    row[6]->resetCard(was);
    EXPECT_THAT(handRequests(), IsEmpty());
}

TEST_F(ResyncTest, TheOpponentsBacksAreSetToTheDealtCount) {
    ASSERT_NO_FATAL_FAILURE(soundTable());
    // In state 3 the deal is the measure: 15 backs against 17 dealt are corrected on the spot,
    // without a request.
    panel(2).setHandCnt(15);
    game(3, turn(2, 3, 17));
    EXPECT_EQ(panel(2).cardcnt, 17);
}

TEST_F(ResyncTest, TheFullRequestNamesTheCountsInSeatOrderTheStateAndTheTime) {
    ASSERT_NO_FATAL_FAILURE(soundTable(/*ownSeat=*/2));
    // The missing bottom cards are what triggers the request. The opponent's 16 match the 16 in
    // the notice, so no count finding replaces the reason.
    round().backcards.reset();
    panel(2).setHandCnt(16);
    game(3, turn(1, 5, 16));
    const auto sent = gameSendsOf<bs::twoddz::game_data_req>(10);
    ASSERT_EQ(sent.size(), 1u);
    // Seat 1 is the opponent (16 shown), seat 2 the own 17 cards.
    EXPECT_THAT(sent[0].req_cardcnt(), ElementsAre(16, 17));
    EXPECT_EQ(sent[0].req_state(), 5);
    // An exact text can be expected only because the fixture's clock gives a fixed time.
    EXPECT_EQ(sent[0].req_time(), "20240506 07:08:09");
}

TEST_F(ResyncTest, AnOpponentCountNeverShownGoesAsZero) {
    ASSERT_NO_FATAL_FAILURE(soundTable());
    // The notice below is for the own seat, so the unknown count is not compared with the
    // server's; it just has to be sent as a number.
    panel(2).setHandCnt(std::nullopt);
    round().backcards.reset();
    game(3, turn(1, 5, 17));
    const auto sent = gameSendsOf<bs::twoddz::game_data_req>(10);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_THAT(sent[0].req_cardcnt(), ElementsAre(17, 0));
}

TEST_F(ResyncTest, EveryTurnChecksAgain) {
    ASSERT_NO_FATAL_FAILURE(soundTable());
    // No reply arrives between the notices, so the own 17 cards differ from the server's 16 three
    // times, and three requests are expected: an unanswered one does not hold back the next.
    for (int i = 0; i < 3; ++i) game(3, turn(1, 6, 16));
    EXPECT_EQ(gameSendsOf<bs::twoddz::player_cards>(15).size(), 3u);
}

// ---- the whole table ----

bs::twoddz::game_data_reply snapshot(int state, int current, int banker) {
    // Fills the fields of the table but no players. The caller adds them in seat order, the first
    // add_plrdata() being seat 1. The bottom cards are set whatever the state, also when there is
    // no banker yet.
    bs::twoddz::game_data_reply reply;
    reply.set_u8state(state);
    reply.set_u8current_player(current);
    reply.set_u32seencardsec(14);
    reply.set_u32base(50);
    reply.set_u32multi(4);
    reply.set_uqiangcnt(1);
    reply.set_urangcnt(2);
    reply.set_u8bankerseat(banker);
    reply.set_remain_cards("\x2d\x2e\x2f");
    reply.set_u8spec_score(2);
    reply.set_remaintype2(1);
    return reply;
}

TEST_F(ResyncTest, ASnapshotRebuildsTheTable) {
    ASSERT_NO_FATAL_FAILURE(soundTable(/*ownSeat=*/2));
    // Differs from the snapshot's state 6, so that the check at the end can tell whether the
    // snapshot overwrote it.
    round().u8state = 3;
    auto reply = snapshot(6, 2, 2);
    auto* seat1 = reply.add_plrdata();
    seat1->set_card_count(4);
    seat1->set_is_auto(true);
    seat1->set_last_out_count(1);
    seat1->set_last_out_kelcards("\x8d");
    auto* seat2 = reply.add_plrdata();
    const CardBytes own = testkit::cards("5 6 7 8 9");
    seat2->set_card_count(5);
    seat2->set_cards(bytes(own));
    // Made unlike `cards` on purpose of the check: if the hand were read from this field, it would
    // show five equal cards.
    seat2->set_kelcards("\x21\x21\x21\x21\x21");
    game(11, reply);

    // Own seat 2 is the banker: its hand from `cards`, with landlord marks.
    EXPECT_EQ(round().handdata, sorted(own));
    EXPECT_EQ(table().handCards(), sorted(own));
    EXPECT_TRUE(table().sp_handcard_list.back()->bLand);
    // Keyed by view like the panels, not by seat: the own seat 2 with 5 cards is under 1, the
    // opponent in seat 1 with 4 cards under 2.
    EXPECT_EQ(round().hand_cnt, (std::map<int, int>{{1, 5}, {2, 4}}));
    EXPECT_TRUE(panel(1).bBanker);
    EXPECT_FALSE(panel(2).bBanker);
    EXPECT_EQ(round().backcards, (CardBytes{0x2d, 0x2e, 0x2f}));
    EXPECT_EQ(table().headview.backCards, (CardBytes{0x2d, 0x2e, 0x2f}));
    EXPECT_EQ(table().headview.backTimes, 2);
    EXPECT_EQ(table().headview.baseScore, 50);
    EXPECT_EQ(table().getLandScore(), 4);
    EXPECT_EQ(round().nRangCnt, 2);
    EXPECT_EQ(round().nQiangCnt, 1);
    EXPECT_EQ(round().u8seatid, 2);
    // The opponent: count, trustee mark, the conceded backs greyed, and the
    // warning at 4 cards (5 plus the concession of 2).
    EXPECT_EQ(panel(2).cardcnt, 4);
    EXPECT_TRUE(panel(2).tuoguan);
    EXPECT_EQ(panel(2).rangPaiCnt, 2);
    EXPECT_TRUE(client()->isWarningShown());
    EXPECT_EQ(table().lay_outcard[1].cards, CardBytes{0x8d});
    // The own follow turn with the shifted clock; the state waits for the
    // next turn notice.
    EXPECT_EQ(table().operview.row, "outcard");
    EXPECT_EQ(table().timeview.chair, 1);
    EXPECT_EQ(table().timeview.seconds, 14);
    EXPECT_EQ(table().timeview.offset, 100);
    EXPECT_EQ(round().u8state, 3);
    // No check runs on a snapshot.
    EXPECT_THAT(gameSends(), IsEmpty());
}

struct SnapshotRowCase {
    const char* name;
    int state;
    bool trustee;
    // The operation row expected on the table; an empty text means that no row is shown.
    const char* row;
};

void PrintTo(const SnapshotRowCase& c, std::ostream* os) { *os << c.name; }

class SnapshotRow : public ResyncTest, public testing::WithParamInterface<SnapshotRowCase> {};

TEST_P(SnapshotRow, FollowsTheStateOfTheSnapshot) {
    ASSERT_NO_FATAL_FAILURE(soundTable());
    // Seat 1 is both the own seat and the current player, so the row depends on the state and the
    // trustee flag alone.
    auto reply = snapshot(GetParam().state, 1, 1);
    auto* own = reply.add_plrdata();
    own->set_card_count(3);
    own->set_cards("\x21\x22\x23");
    own->set_is_auto(GetParam().trustee);
    reply.add_plrdata()->set_card_count(17);
    game(11, reply);
    EXPECT_EQ(table().operview.row, GetParam().row);
    EXPECT_EQ(client()->isTuoguanShown(), GetParam().trustee);
    EXPECT_EQ(table().isHuiPai(), GetParam().trustee);
}

// Trustee mode hides the row at the concession (4) and at the lead (5), but not at the follow turn
// (6), where "outcard" is still expected.
INSTANTIATE_TEST_SUITE_P(States, SnapshotRow,
                         testing::Values(SnapshotRowCase{"Call", 2, false, "call"},
                                         SnapshotRowCase{"Concession", 4, false, "rang"},
                                         SnapshotRowCase{"ConcessionInTrustee", 4, true, ""},
                                         SnapshotRowCase{"Lead", 5, false, "outcard"},
                                         SnapshotRowCase{"LeadInTrustee", 5, true, ""},
                                         SnapshotRowCase{"FollowInTrustee", 6, true, "outcard"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ResyncTest, ASnapshotBeforeTheBottomCardsKeepsThemUnknown) {
    ASSERT_NO_FATAL_FAILURE(soundTable());
    // soundTable has set bottom cards, so they are cleared first. The snapshot does carry three
    // bytes for them, and with banker 0 in state 3 these must not be taken over.
    round().backcards.reset();
    auto reply = snapshot(3, 2, 0);
    reply.add_plrdata()->set_card_count(17);
    reply.add_plrdata()->set_card_count(17);
    game(11, reply);
    EXPECT_FALSE(round().backcards);
    // soundTable put the landlord mark on this panel, so the snapshot has to take it off, not
    // merely leave it unset.
    EXPECT_FALSE(panel(1).bBanker);
    EXPECT_FALSE(panel(2).bBanker);
}

TEST_F(ResyncTest, ASnapshotStopsADealStillRunning) {
    ASSERT_NO_FATAL_FAILURE(startSeated(1));
    game(1, bs::twoddz::game_begin());
    bs::twoddz::deal_cards deal;
    deal.set_u8seatid(1);
    deal.set_kelcards(bytes(testkit::cards(kSeventeen)) + std::string(17, '\0'));
    game(2, deal);
    // Stops partway through the deal, with steps of it still to come when the snapshot arrives.
    advance(0.35);
    auto reply = snapshot(2, 2, 0);
    auto* own = reply.add_plrdata();
    own->set_card_count(2);
    own->set_cards("\x21\x22");
    reply.add_plrdata()->set_card_count(17);
    game(11, reply);
    // Gives leftover steps of the old deal time to run. If the snapshot had not stopped them, they
    // would add cards to the two it brought.
    advance(3);
    EXPECT_EQ(table().handCards().size(), 2u);
}

// ---- the own hand ----

TEST_F(ResyncTest, TheOwnHandReplacesTheHandWhole) {
    ASSERT_NO_FATAL_FAILURE(soundTable());
    // A hand for the opponent's seat comes first and must be ignored: the own 17 cards stay as
    // they are.
    bs::twoddz::player_cards other;
    other.set_u8seatid(2);
    other.set_u8cardcnt(2);
    other.set_kelcards("\x21\x22");
    game(15, other);
    EXPECT_EQ(round().handdata.size(), 17u);

    // Trustee mode is switched on before the new hand arrives, to show that replacing the cards
    // does not end it.
    bs::twoddz::set_auto trustee;
    trustee.set_u8seatid(1);
    trustee.set_is_auto(1);
    game(12, trustee);
    const CardBytes fresh = testkit::cards("3 8 K");
    bs::twoddz::player_cards own;
    own.set_u8seatid(1);
    own.set_u8cardcnt(3);
    // Four bytes with a count of 3: the count decides, and the last byte is left out of the hand.
    own.set_kelcards(bytes(fresh) + "\x2d");
    // In this message `kelcards` wins over `cards`, the other way round than for the own hand in a
    // snapshot. The two fields differ here so that a mix-up shows.
    own.set_cards("\x31\x32\x33");
    game(15, own);
    EXPECT_EQ(round().handdata, sorted(fresh));
    EXPECT_EQ(table().handCards(), sorted(fresh));
    EXPECT_TRUE(round().bTuoGuan);
    EXPECT_TRUE(client()->isTuoguanShown());
    // The cards were built anew, so their trustee look must have been applied again to the new
    // row.
    EXPECT_TRUE(table().isHuiPai());
}

}  // namespace
}  // namespace game519test
