// The card logic: decoding bytes, names and ids, the hand's sort order,
// adding bottom cards, removing played cards, comparing by type number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game519/src/GameLogic.h"

namespace {

using game519::GameLogic;
using Bytes = std::vector<std::uint8_t>;

// A card byte keeps its suit in the top three bits and its value in the low five. 33 is 001 00001,
// so suit 1 and value 1; 207 is 110 01111, so suit 6 and value 15. 0x3F has a low part of 31 and
// 0xE1 a suit of 7, both beyond the cards in use.
TEST(GameLogicDecode, ValueAndSuitReadTheirBits) {
    EXPECT_EQ(GameLogic::GetCardValue(33), 1);
    EXPECT_EQ(GameLogic::GetCardColor(33), GameLogic::CS_FANG);
    EXPECT_EQ(GameLogic::GetCardValue(141), 13);
    EXPECT_EQ(GameLogic::GetCardColor(141), GameLogic::CS_HEI);
    EXPECT_EQ(GameLogic::GetCardValue(207), 15);
    EXPECT_EQ(GameLogic::GetCardColor(207), GameLogic::CS_JOKER_RED);
    // Out-of-range bit patterns read as 0.
    EXPECT_EQ(GameLogic::GetCardValue(0x3F), 0);
    EXPECT_EQ(GameLogic::GetCardColor(0xE1), 0);
    EXPECT_EQ(GameLogic::GetCardValue(0), 0);
}

TEST(GameLogicDecode, NamesAndIds) {
    struct Case {
        std::uint8_t card;
        std::string name;
        int cid;
    };
    // A name shows the value plus two, so value 1 reads as 3 and value 13 as 15. The id of a
    // suited card is (suit - 1) * 13 + value: 0x6D is suit 3, value 13, giving 39. The two jokers
    // do not follow that sum and take 53 and 54.
    for (const Case& c : {Case{33, "方块3", 1}, Case{65, "梅花3", 14}, Case{0x6D, "红桃15", 39},
                          Case{0x81, "黑桃3", 40}, Case{141, "黑桃15", 52},
                          Case{0x2C, "方块14", 12}, Case{174, "小王", 53}, Case{207, "大王", 54}}) {
        EXPECT_EQ(GameLogic::toStringCard(c.card), c.name) << int(c.card);
        EXPECT_EQ(GameLogic::getCardCid(c.card), c.cid) << int(c.card);
    }
}

TEST(GameLogicSort, HigherValueThenHigherSuitAndFaceDownLast) {
    Bytes cards = {33, 207, 141, 174, 0};
    GameLogic::sortCard(cards);
    EXPECT_EQ(cards, (Bytes{207, 174, 141, 33, 0}));
    // With equal values the suit bits decide, highest first.
    Bytes sameValue = {33, 0x81, 0x41, 0x61};  // the four 3s
    GameLogic::sortCard(sameValue);
    EXPECT_EQ(sameValue, (Bytes{0x81, 0x61, 0x41, 33}));
}

TEST(GameLogicAdd, AddsTheFirstThreeCardsAndSorts) {
    Bytes hand = {0x25, 0x83};
    // The fourth and fifth bytes, 0x45 and 0x46, must be left out. The values of the result run
    // 15, 13, 5, 3, 1.
    GameLogic::addCard(hand, std::string("\x21\xCF\x8D\x45\x46", 5));
    EXPECT_EQ(hand, (Bytes{207, 141, 0x25, 0x83, 33}));
    Bytes fromList = {0x25};
    GameLogic::addCard(fromList, Bytes{33, 174, 0x42, 0x43});
    EXPECT_EQ(fromList, (Bytes{174, 0x25, 0x42, 33}));
}

TEST(GameLogicAdd, AShortStringAddsOnlyWhatItHolds) {
    Bytes hand = {0x25};
    GameLogic::addCard(hand, std::string("\xAE", 1));
    EXPECT_EQ(hand, (Bytes{174, 0x25}));
}

TEST(GameLogicRemove, RemovesEveryOccurrenceAndSortsTheRest) {
    const Bytes hand = {33, 0x25, 33, 207};
    // One 33 in the played cards takes both 33s out of the hand. The hand itself is const, so the
    // second call starts again from all four cards.
    GameLogic::Removed played = GameLogic::removecard(hand, Bytes{33});
    EXPECT_EQ(played.remaining, (Bytes{207, 0x25}));
    EXPECT_FALSE(played.nothingRemoved);
    played = GameLogic::removecard(hand, std::string("\x25\xCF", 2));
    EXPECT_EQ(played.remaining, (Bytes{33, 33}));
    EXPECT_FALSE(played.nothingRemoved);
}

TEST(GameLogicRemove, ACardNotInTheListRemovesNothing) {
    const GameLogic::Removed played = GameLogic::removecard(Bytes{33, 207, 0x25}, Bytes{141});
    // The list still comes back sorted when nothing matched, so an unchanged order cannot be used
    // as the sign of a failed removal.
    EXPECT_EQ(played.remaining, (Bytes{207, 0x25, 33}));
    EXPECT_TRUE(played.nothingRemoved);
}

TEST(GameLogicCompare, ByTypeNumberAndKeyCard) {
    struct Case {
        int firstType;
        std::uint8_t firstKey;
        int secondType;
        std::uint8_t secondKey;
        bool beats;
    };
    // Within one type the key's value decides and its suit does not: 0x22 beats 0x81, while 0x81
    // does not beat 0x21. Between types a larger number is not enough, as 5 against 4 fails even
    // with the higher key. From 14 upwards the larger type wins whatever the keys are: 17 with
    // 0x21 beats 16 with 207.
    for (const Case& c : {Case{0, 207, 1, 33, false}, Case{1, 33, 0, 207, true},
                          Case{1, 0x22, 1, 0x81, true}, Case{1, 0x81, 1, 0x21, false},
                          Case{2, 0x28, 4, 0x23, false}, Case{5, 0x28, 4, 0x23, false},
                          Case{14, 0x21, 12, 0x2C, true}, Case{16, 207, 14, 0x2D, true},
                          Case{14, 0x2D, 16, 207, false}, Case{17, 0x21, 16, 207, true},
                          Case{16, 207, 17, 0x21, false}, Case{15, 0x21, 14, 0x2D, true}}) {
        EXPECT_EQ(GameLogic::compareCard(c.firstType, c.firstKey, c.secondType, c.secondKey),
                  c.beats)
            << c.firstType << " against " << c.secondType;
    }
}

TEST(GameLogicInstance, IsShared) {
    EXPECT_EQ(&GameLogic::getInstance(), &GameLogic::getInstance());
}

}  // namespace
