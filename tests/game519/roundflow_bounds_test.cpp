// Counts from the server that no hand of the game can have: the message is
// refused and the table or the own hand asked for again, so that one
// hostile count never builds millions of cards or ends the client.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "tests/game519/TestCards.h"
#include "tests/game519/gameclient_fixture.h"

namespace game519test {
namespace {

using game519::GameProtocol;

const char* const kSeventeen = "3 3 4 4 5 5 6 7 8 9 10 J Q K A 2 SJ";

enum class Ask { OwnHand, FullTable };

struct HostileCase {
    const char* name;
    int subid;
    std::function<std::string()> message;
    Ask ask;
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

bs::twoddz::game_data_reply snapshotWith(int seat1Count, int seat2Count, int lastOut = 0) {
    bs::twoddz::game_data_reply reply;
    reply.set_u8state(5);
    reply.set_u8current_player(2);
    reply.set_u8bankerseat(1);
    reply.set_remain_cards("\x2d\x2e\x2f");
    auto* own = reply.add_plrdata();
    own->set_card_count(seat1Count);
    own->set_cards(std::string(64, '\x21'));
    own->set_last_out_count(lastOut);
    own->set_last_out_cards(std::string(64, '\x22'));
    reply.add_plrdata()->set_card_count(seat2Count);
    return reply;
}

std::string dealOf(int count) {
    bs::twoddz::deal_cards deal;
    deal.set_u8seatid(1);
    deal.set_udealcardscnt(count);
    deal.set_kelcards(std::string(200, '\x21'));
    return deal.SerializeAsString();
}

class HostileCount : public GameClientFixture, public testing::WithParamInterface<HostileCase> {
  protected:
    // Seat 1 in a lead with 17 cards held on both sides.
    void seatedTable() {
        ASSERT_NO_FATAL_FAILURE(startSeated(1));
        game(1, bs::twoddz::game_begin());
        deal(1, testkit::cards(kSeventeen));
        round().banker_id = 1;
        round().backcards = CardBytes{0x21, 0x22, 0x23};
        panel(1).setLand(true);
        panel(2).setHandCnt(17);
        mark();
    }
};

TEST_P(HostileCount, IsRefusedAndTheTableAskedAgain) {
    const HostileCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(seatedTable());
    const CardBytes handBefore = round().handdata;
    gameBytes(c.subid, c.message());
    // A bid end after a refused deal finds no dealt count to draw.
    bs::twoddz::bid_score_end end;
    end.set_u8bankerseat(2);
    end.set_remain_kelcards("\x2d\x2e\x2f");
    if (c.subid == GameProtocol::SUB_S_SEND_CARD) game(5, end);
    advance(5);

    EXPECT_LE(panel(2).fanCards.size(), static_cast<size_t>(GameProtocol::kMaxHandCount));
    EXPECT_LE(table().sp_handcard_list.size(), static_cast<size_t>(GameProtocol::kMaxHandCount));
    const auto tables = gameSendsOf<bs::twoddz::game_data_req>(GameProtocol::SUB_C_OUTLINE_BACK);
    const auto hands = gameSendsOf<bs::twoddz::player_cards>(GameProtocol::SUB_C_PLAYER_CARDS);
    if (c.ask == Ask::FullTable) {
        ASSERT_EQ(tables.size(), 1u);
        EXPECT_EQ(tables[0].req_type(), 4);
        EXPECT_TRUE(hands.empty());
    } else {
        ASSERT_EQ(hands.size(), 1u);
        EXPECT_THAT(hands[0].req_reason(), testing::StartsWith("本玩家手牌张数大于20张"));
        EXPECT_TRUE(tables.empty());
    }
    // A refused snapshot, play or own hand leaves the hand as it was.
    if (c.subid != GameProtocol::SUB_S_SEND_CARD) {
        EXPECT_EQ(round().handdata, handBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Messages, HostileCount,
    testing::Values(
        HostileCase{"SnapshotOpponentAtIntMax", 11,
                    [] { return snapshotWith(3, INT_MAX).SerializeAsString(); }, Ask::FullTable},
        HostileCase{"SnapshotOwnAtIntMax", 11,
                    [] { return snapshotWith(INT_MAX, 17).SerializeAsString(); }, Ask::OwnHand},
        HostileCase{"SnapshotNegativeCount", 11,
                    [] { return snapshotWith(3, -1).SerializeAsString(); }, Ask::FullTable},
        HostileCase{"SnapshotLastPlayTooLong", 11,
                    [] { return snapshotWith(3, 17, 1000).SerializeAsString(); }, Ask::FullTable},
        HostileCase{"DealOfTwoHundredMillion", 2, [] { return dealOf(200000000); }, Ask::OwnHand},
        HostileCase{"DealOfTwentyOne", 2, [] { return dealOf(21); }, Ask::OwnHand},
        HostileCase{"PlayAtIntMin", 8,
                    [] {
                        bs::twoddz::out_cards_reply play;
                        play.set_u8seatid(2);
                        play.set_u8count(INT_MIN);
                        play.set_kelcards("\x21");
                        return play.SerializeAsString();
                    },
                    Ask::FullTable},
        HostileCase{"OwnHandOfAMillion", 15,
                    [] {
                        bs::twoddz::player_cards hand;
                        hand.set_u8seatid(1);
                        hand.set_u8cardcnt(1000000);
                        hand.set_kelcards(std::string(100, '\x21'));
                        return hand.SerializeAsString();
                    },
                    Ask::OwnHand}),
    [](const auto& info) { return info.param.name; });

// The largest counts the rules allow are still played: a deal of 20, and
// a snapshot in which the banker holds those and the three bottom cards.
TEST_F(HostileCount, TheLargestCountsOfTheRulesAreDrawn) {
    ASSERT_NO_FATAL_FAILURE(seatedTable());
    gameBytes(2, dealOf(GameProtocol::kMaxDealCount));
    advance(5);
    EXPECT_EQ(round()._firstSendCardCnt, GameProtocol::kMaxDealCount);
    EXPECT_EQ(panel(2).fanCards.size(), static_cast<size_t>(GameProtocol::kMaxDealCount));

    game(11, snapshotWith(3, GameProtocol::kMaxHandCount));
    EXPECT_EQ(panel(2).cardcnt, GameProtocol::kMaxHandCount);
    EXPECT_EQ(panel(2).fanCards.size(), static_cast<size_t>(GameProtocol::kMaxHandCount));
    EXPECT_TRUE(gameSendsOf<bs::twoddz::game_data_req>(10).empty());
}

// The fan draws no more backs than a hand holds, whoever sets the count;
// the count itself stays for the table check, which asks for the table.
TEST_F(HostileCount, TheFanIsBoundedAndTheCheckSeesTheCount) {
    ASSERT_NO_FATAL_FAILURE(seatedTable());
    panel(2).setHandCnt(INT_MAX);
    EXPECT_EQ(panel(2).fanCards.size(), static_cast<size_t>(GameProtocol::kMaxHandCount));
    game(3, turn(2, 6, 17));
    const auto tables = gameSendsOf<bs::twoddz::game_data_req>(10);
    ASSERT_FALSE(tables.empty());
    EXPECT_EQ(tables.back().req_type(), 6);
}

}  // namespace
}  // namespace game519test

namespace game519test {
namespace {

// A round end whose turn index is the largest an int holds: the next turn
// stays there instead of overflowing.
TEST_F(HostileCount, ARoundEndAtTheLastTurnIndexDoesNotOverflow) {
    ASSERT_NO_FATAL_FAILURE(seatedTable());
    bs::matchclient::RoundEnd end;
    end.set_turn_index(INT_MAX);
    match(14, end);
    EXPECT_NE(client(), nullptr);
}

}  // namespace
}  // namespace game519test
