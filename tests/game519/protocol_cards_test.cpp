// How the client reads the card lists of the game's messages: which of the
// two fields, how many bytes, which slice of the deal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game519/src/GameProtocol.h"
#include "twoddz.pb.h"

namespace {

using game519::CardBytes;
using game519::GameProtocol;

// Bytes 1, 2, 3 ... n: each card says where it stood in the string.
std::string numbered(int n) {
    std::string bytes;
    // Counting starts at 1 because a zero byte is a face-down card and would be dropped from the
    // hand.
    for (int i = 1; i <= n; ++i) bytes.push_back(static_cast<char>(i));
    return bytes;
}

// Both ends are included, matching the positions that numbered writes: range(18, 34) is the 17
// cards of the second seat.
CardBytes range(int first, int last) {
    CardBytes cards;
    for (int i = first; i <= last; ++i) cards.push_back(static_cast<std::uint8_t>(i));
    return cards;
}

struct DealCase {
    const char* name;
    int dealCount;  // uDealCardsCnt as sent
    int seat;
    int bytesSent;
    bool inPlainField;
    CardBytes expected;
};

void PrintTo(const DealCase& c, std::ostream* os) { *os << c.name; }

class DealSlice : public testing::TestWithParam<DealCase> {};

TEST_P(DealSlice, ReadsTheSeatsSliceOfTheDeal) {
    const DealCase& c = GetParam();
    bs::twoddz::deal_cards deal;
    deal.set_udealcardscnt(c.dealCount);
    (c.inPlainField ? *deal.mutable_cards() : *deal.mutable_kelcards()) = numbered(c.bytesSent);
    EXPECT_EQ(GameProtocol::dealtHand(deal, c.seat), c.expected);
}

// Seat s starts after (s - 1) * count bytes, and a count of 0 is taken as 17. With 30 bytes sent,
// seat 2 begins at byte 18 and gets the 13 that are left; with 17 bytes nothing remains for it.
INSTANTIATE_TEST_SUITE_P(
    Cases, DealSlice,
    testing::Values(DealCase{"NoCountMeans17", 0, 1, 34, false, range(1, 17)},
                    DealCase{"NoCountSecondSeat", 0, 2, 34, false, range(18, 34)},
                    DealCase{"TwentyEachSecondSeat", 20, 2, 40, false, range(21, 40)},
                    DealCase{"EmptyKelcardsReadsCards", 17, 1, 34, true, range(1, 17)},
                    DealCase{"ShortStringGivesWhatIsThere", 17, 2, 30, false, range(18, 30)},
                    DealCase{"SeatBeyondTheStringGetsNothing", 17, 2, 17, false, {}}),
    [](const auto& info) { return info.param.name; });

TEST(DealSlice, DropsFaceDownBytesOfTheOwnSlice) {
    bs::twoddz::deal_cards deal;
    deal.set_udealcardscnt(3);
    // The length is given explicitly because the string holds zero bytes; built from the literal
    // alone it would end after 0x21.
    deal.set_kelcards(std::string("\x21\x00\x23\x00\x00\x00", 6));
    EXPECT_EQ(GameProtocol::dealtHand(deal, 1), (CardBytes{0x21, 0x23}));
    EXPECT_EQ(GameProtocol::dealtHand(deal, 2), CardBytes{});
}

// The two fields hold different bytes, 0x2_ and 0x3_, so the result tells which one was read. Each
// has three bytes against a count of 2, so the third must be cut off.
TEST(CardFields, KelcardsWinEverywhereButTheSnapshotsOwnHand) {
    bs::twoddz::player_cards hand;
    hand.set_u8cardcnt(2);
    hand.set_kelcards("\x21\x22\x23");
    hand.set_cards("\x31\x32\x33");
    EXPECT_EQ(GameProtocol::ownHand(hand), (CardBytes{0x21, 0x22}));

    bs::twoddz::player_data seat;
    seat.set_card_count(2);
    seat.set_kelcards("\x21\x22\x23");
    seat.set_cards("\x31\x32\x33");
    EXPECT_EQ(GameProtocol::snapshotHand(seat), (CardBytes{0x31, 0x32}));
    // Without cards the snapshot falls back to kelcards, still limited by the card count.
    seat.clear_cards();
    EXPECT_EQ(GameProtocol::snapshotHand(seat), (CardBytes{0x21, 0x22}));

    seat.set_last_out_count(1);
    seat.set_last_out_cards("\x41");
    EXPECT_EQ(GameProtocol::snapshotLastPlay(seat), CardBytes{0x41});
}

// The count decides, not the field: the same byte 0x21 is ignored with a count of 0 and read with
// a count of 1.
TEST(CardFields, APassCarriesNoCardsWhateverTheFieldsHold) {
    bs::twoddz::out_cards_reply reply;
    reply.set_u8count(0);
    reply.set_kelcards("\x21");
    EXPECT_TRUE(GameProtocol::playedCards(reply).empty());
    reply.set_u8count(1);
    EXPECT_EQ(GameProtocol::playedCards(reply), CardBytes{0x21});
}

// The fallback of 30 depends on whether the field was set, so it cannot be chosen by testing the
// value for zero.
TEST(TurnClock, AnAbsentTimeIs30ButAZeroStaysZero) {
    bs::twoddz::turn_to_player turn;
    EXPECT_EQ(GameProtocol::turnSeconds(turn), 30);
    turn.set_u32lastmicroticket(0);
    EXPECT_EQ(GameProtocol::turnSeconds(turn), 0);
    turn.set_u32lastmicroticket(12);
    EXPECT_EQ(GameProtocol::turnSeconds(turn), 12);
}

}  // namespace
