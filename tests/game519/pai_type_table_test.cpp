// Hand-made cases for every combination type, the readings that could go
// two ways, what beats what, and the number the play request carries.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "game519/src/GameLogic.h"
#include "game519/src/TipPai.h"
#include "tests/game519/TestCards.h"
#include "tests/support/CaseNames.h"

namespace {

using game519::PAITYPE;
using game519::TipPai;

// One row: the cards as text and the reading expected of them. With type 0 the test stops after
// finding no combination, so unit and max are not looked at in those rows.
struct TypeCase {
    const char* faces;
    int type;  // 0: no combination
    int unit;
    int max;
};

// GoogleTest finds PrintTo through the namespace of its argument, so it has to stay beside
// TypeCase. Failures then name the cards instead of dumping the struct's raw bytes.
void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.faces; }

class PaiTypeOfCards : public testing::TestWithParam<TypeCase> {};

TEST_P(PaiTypeOfCards, IsRecognised) {
    const TypeCase& c = GetParam();
    const std::vector<std::uint8_t> bytes = testkit::cards(c.faces);
    const std::optional<PAITYPE> type = testkit::analyser(bytes).GetPaiType();
    if (c.type == 0) {
        // The message reads through the optional, which is sound because a streamed message is
        // evaluated just when the expectation fails, and here that means there is a value.
        EXPECT_FALSE(type.has_value()) << "got type " << type->GetType();
        return;
    }
    ASSERT_TRUE(type.has_value());
    EXPECT_EQ(type->GetType(), c.type);
    // The card count covers the kickers, while the unit count and the highest value describe the
    // body alone. "3 3 3 4 4 4 5 6" has 8 cards, 2 units and the highest value 2, that of the 4.
    // In "6 6 6 6 SJ BJ" the value stays 4, that of the 6, although both jokers rank higher.
    EXPECT_EQ(type->GetPaiCount(), static_cast<int>(bytes.size()));
    EXPECT_EQ(type->GetUnitCount(), c.unit);
    EXPECT_EQ(type->GetMaxLogicValue(), c.max);
    EXPECT_EQ(type->GetLzCount(), 0);
}

// Values: 3 is 1, 10 is 8, J 9, Q 10, K 11, A 12, 2 13, small joker 14, big joker 15.
INSTANTIATE_TEST_SUITE_P(
    EveryType, PaiTypeOfCards,
    testing::Values(TypeCase{"5", 1, 1, 3}, TypeCase{"BJ", 1, 1, 15}, TypeCase{"2", 1, 1, 13},
                    TypeCase{"5 5", 2, 1, 3}, TypeCase{"2 2", 2, 1, 13}, TypeCase{"5 6", 0, 0, 0},
                    TypeCase{"SJ BJ", 16, 1, 15}, TypeCase{"7 7 7", 3, 1, 5},
                    TypeCase{"9 9 9 9", 14, 1, 7}, TypeCase{"3 4 5 6 7", 4, 5, 5},
                    TypeCase{"10 J Q K A", 4, 5, 12},
                    TypeCase{"3 4 5 6 7 8 9 10 J Q K A", 4, 12, 12}, TypeCase{"J Q K A 2", 0, 0, 0},
                    TypeCase{"3 4 5 6", 0, 0, 0}, TypeCase{"3 4 5 6 8", 0, 0, 0},
                    TypeCase{"3 3 4 4 5 5", 5, 3, 3}, TypeCase{"Q Q K K A A", 5, 3, 12},
                    TypeCase{"3 3 4 4", 0, 0, 0}, TypeCase{"K K A A 2 2", 0, 0, 0},
                    TypeCase{"3 3 4 4 5 5 5", 0, 0, 0}, TypeCase{"3 3 3 4 4 4", 11, 2, 2},
                    TypeCase{"A A A 2 2 2", 0, 0, 0}, TypeCase{"3 3 3 4", 7, 1, 1},
                    TypeCase{"3 3 3 SJ", 7, 1, 1}, TypeCase{"3 3 3 4 4", 8, 1, 1},
                    TypeCase{"3 3 3 SJ BJ", 0, 0, 0}, TypeCase{"6 6 6 6 3 4", 9, 1, 4},
                    TypeCase{"6 6 6 6 3 3", 9, 1, 4}, TypeCase{"6 6 6 6 SJ BJ", 9, 1, 4},
                    TypeCase{"6 6 6 6 3", 0, 0, 0}, TypeCase{"6 6 6 6 3 3 4 4", 10, 1, 4},
                    TypeCase{"6 6 6 6 3 3 4 5", 0, 0, 0},
                    // Two fours: four 6s with two pairs of 3, never a plane with wings.
                    TypeCase{"6 6 6 6 3 3 3 3", 10, 1, 4}, TypeCase{"5 5 5 5 6 6 6 6", 10, 1, 4},
                    TypeCase{"3 3 3 4 4 4 5 6", 12, 2, 2}, TypeCase{"3 3 3 4 4 4 5 5", 12, 2, 2},
                    TypeCase{"3 3 3 3 4 4 4 5", 12, 2, 2}, TypeCase{"3 3 3 4 4 4 SJ BJ", 12, 2, 2},
                    TypeCase{"3 3 3 4 4 4 5 5 6 6", 12, 2, 2},
                    TypeCase{"3 3 3 4 4 4 5 5 5 5", 12, 2, 2},
                    TypeCase{"3 3 3 4 4 4 5 5 6 SJ", 0, 0, 0}, TypeCase{"3 3 3 5 5 5 6 7", 0, 0, 0},
                    TypeCase{"A A A 2 2 2 3 4", 0, 0, 0}, TypeCase{"K K K A A A 2 2 2 3", 0, 0, 0},
                    // A bare run of triples is a plane, not a shorter plane with wings.
                    TypeCase{"3 3 3 4 4 4 5 5 5 6 6 6", 11, 4, 4},
                    TypeCase{"3 3 3 4 4 4 5 5 5 7 8 9", 12, 3, 3},
                    // The highest body wins: 4-7 with kickers 3 3 3 8.
                    TypeCase{"3 3 3 4 4 4 5 5 5 6 6 6 7 7 7 8", 12, 4, 5},
                    // 20 cards: five triples with singles before four triples with pairs.
                    TypeCase{"3 3 3 4 4 4 5 5 5 6 6 6 7 7 7 7 8 8 9 9", 12, 5, 5},
                    TypeCase{"3 3 3 4 4 4 5 5 5 6 6 6 7 7 8 8 9 9 10 10", 12, 4, 4}),
    testkit::IndexedName());

TEST(PaiType, NoCardOrAFaceDownByteIsNoCombination) {
    EXPECT_FALSE(TipPai().GetPaiType().has_value());
    TipPai withBack = testkit::analyser(testkit::cards("5 5"));
    // The two 5s alone would be a pair; a single face-down byte among them is enough to leave no
    // combination.
    withBack.AddPai(0);
    EXPECT_FALSE(withBack.GetPaiType().has_value());
    TipPai single;
    single.AddPai(0x3F);  // value bits 31 read as no card
    EXPECT_FALSE(single.GetPaiType().has_value());
}

TEST(PaiType, ResetEmptiesTheAnalyser) {
    TipPai pai = testkit::analyser(testkit::cards("5 5 5"));
    pai.Reset();
    EXPECT_EQ(pai.size(), 0u);
    // A single card shows whether anything was left behind: with the three 5s still present, the 9
    // would make a triple with a single instead of kSingle.
    pai.AddPai(testkit::cards("9")[0]);
    ASSERT_TRUE(pai.GetPaiType().has_value());
    EXPECT_EQ(pai.GetPaiType()->GetType(), PAITYPE::kSingle);
}

TEST(PaiType, AFullAnalyserRefusesMoreCards) {
    TipPai pai;
    // The same byte is accepted again and again, because AddPai limits the number of cards and
    // does not look for duplicates. A set that holds a card twice is turned down later, by
    // GetPaiType. The refused card must leave the size at kCapacity.
    for (std::size_t i = 0; i < TipPai::kCapacity; ++i) EXPECT_TRUE(pai.AddPai(0x21));
    EXPECT_FALSE(pai.AddPai(0x21));
    EXPECT_EQ(pai.size(), TipPai::kCapacity);
}

// The flag beats is seen from the side of play, so a false row says that play may not be laid on
// table, not that table would win the other way round.
struct BeatCase {
    const char* play;
    const char* table;
    bool beats;
};

void PrintTo(const BeatCase& c, std::ostream* os) { *os << c.play << " against " << c.table; }

class PlayBeatsTable : public testing::TestWithParam<BeatCase> {};

TEST_P(PlayBeatsTable, AsTheRulesSay) {
    const auto play = testkit::analyser(testkit::cards(GetParam().play)).GetPaiType();
    const auto table = testkit::analyser(testkit::cards(GetParam().table)).GetPaiType();
    // Both texts must form a combination before they are dereferenced; a mistyped row stops here
    // instead of reading an empty optional.
    ASSERT_TRUE(play && table);
    EXPECT_EQ(TipPai::CompareTipPaiType(*play, *table), GetParam().beats);
}

// Outside bombs and the rocket, a play needs the same type, card count and unit count and a higher
// value; equal values do not beat. The two planes of 20 cards show why the unit count matters: 5
// triples with 5 singles and 4 triples with 4 pairs agree in type and count, yet neither may
// answer the other. Four of a kind with kickers is no bomb, so "2 2 2 2 3 4" loses to four 5s.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayBeatsTable,
    testing::Values(BeatCase{"4", "3", true}, BeatCase{"3", "4", false}, BeatCase{"4", "4", false},
                    BeatCase{"BJ", "SJ", true}, BeatCase{"SJ", "2", true},
                    BeatCase{"4 4", "3", false}, BeatCase{"4 5 6 7 8", "3 4 5 6 7", true},
                    BeatCase{"4 5 6 7 8 9", "3 4 5 6 7", false},
                    BeatCase{"3 4 5 6 7 8", "4 5 6 7 8", false},
                    BeatCase{"5 5 5 3", "4 4 4 K", true}, BeatCase{"5 5 5 3 3", "4 4 4 K", false},
                    BeatCase{"4 4 4 5 5 5 6 6 7 7", "3 3 3 4 4 4 5 6", false},
                    BeatCase{"3 3 3 4 4 4 5 5 5 6 6 6 7 7 7 7 8 8 9 9",
                             "3 3 3 4 4 4 5 5 5 6 6 6 7 7 8 8 9 9 10 10", false},
                    BeatCase{"3 3 3 3", "2 2 2 2 SJ BJ", true},
                    BeatCase{"3 3 3 3", "A A K K Q Q", true}, BeatCase{"4 4 4 4", "3 3 3 3", true},
                    BeatCase{"3 3 3 3", "4 4 4 4", false}, BeatCase{"SJ BJ", "2 2 2 2", true},
                    BeatCase{"2 2 2 2", "SJ BJ", false}, BeatCase{"2 2 2 2 3 4", "5 5 5 5", false},
                    BeatCase{"SJ BJ", "3", true}),
    testkit::IndexedName());

TEST(PaiType, AnyCombinationBeatsNoCombinationAndNoneBeatsAnything) {
    // A default-constructed PAITYPE stands for no combination, such as an empty table. It loses to
    // even the lowest single, the 3 with value 1, and beats nothing itself.
    const PAITYPE none;
    const PAITYPE single = testkit::typeOf(PAITYPE::kSingle, 1, 1, 1);
    EXPECT_TRUE(TipPai::CompareTipPaiType(single, none));
    EXPECT_FALSE(TipPai::CompareTipPaiType(none, single));
}

TEST(PaiType, CardRulesAgreeWithTheTypeNumberComparisonOfTheCardLogic) {
    // Every pair of combinations the rules know, with the ranking card's byte as key.
    const char* plays[] = {
        "3",       "2",         "5 5",         "7 7 7",           "3 4 5 6 7",   "3 3 4 4 5 5",
        "3 3 3 4", "3 3 3 4 4", "6 6 6 6 3 4", "6 6 6 6 3 3 4 4", "3 3 3 4 4 4", "3 3 3 4 4 4 5 6",
        "9 9 9 9", "4 4 4 4",   "SJ BJ"};
    // The 15 plays give 225 ordered pairs, each play against itself included. compareCard is given
    // no card count, so the list keeps to one length per type: with 3-7 and 4-9 both present it
    // would see two straights with values 5 and 7 and could not tell that their lengths differ.
    for (const char* a : plays) {
        for (const char* b : plays) {
            // The results are dereferenced unchecked, so a play added to the list must be a valid
            // combination.
            const PAITYPE ta = *testkit::analyser(testkit::cards(a)).GetPaiType();
            const PAITYPE tb = *testkit::analyser(testkit::cards(b)).GetPaiType();
            const bool logic = game519::GameLogic::compareCard(
                ta.GetType(), static_cast<std::uint8_t>(ta.GetMaxLogicValue()), tb.GetType(),
                static_cast<std::uint8_t>(tb.GetMaxLogicValue()));
            EXPECT_EQ(TipPai::CompareTipPaiType(ta, tb), logic) << a << " against " << b;
        }
    }
}

TEST(PaiType, ValueCarriesTypeCountUnitAndHighestValue) {
    const auto straight = testkit::analyser(testkit::cards("3 4 5 6 7")).GetPaiType();
    // The number is type * 1000000 + count * 10000 + unit * 100 + highest value, two decimal
    // digits for each of the last three. The straight 3-7 is type 4 with 5 cards, 5 units and
    // value 5, hence 4 05 05 05; the rocket is 16 02 01 15.
    EXPECT_EQ(straight->GetValue(), 4050505);
    const auto plane = testkit::analyser(testkit::cards("3 3 3 4 4 4 5 6")).GetPaiType();
    EXPECT_EQ(plane->GetValue(), 12080202);
    const auto rocket = testkit::analyser(testkit::cards("SJ BJ")).GetPaiType();
    EXPECT_EQ(rocket->GetValue(), 16020115);
    // Same type and count, different unit count: the values differ.
    const auto singles =
        testkit::analyser(testkit::cards("3 3 3 4 4 4 5 5 5 6 6 6 7 7 7 7 8 8 9 9")).GetPaiType();
    const auto pairs =
        testkit::analyser(testkit::cards("3 3 3 4 4 4 5 5 5 6 6 6 7 7 8 8 9 9 10 10")).GetPaiType();
    // Both are type 12 with 20 cards, but the first has 5 units up to value 5 and the second 4
    // units up to value 4: 12200505 against 12200404.
    EXPECT_NE(singles->GetValue(), pairs->GetValue());
}

}  // namespace

namespace {

// ---- sets that are no combination because of their bytes ----

struct ByteCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
};
void PrintTo(const ByteCase& c, std::ostream* os) {
    *os << c.name << " (" << c.bytes.size() << " bytes)";
}

// The sets fail for one of two reasons. Either one physical card occurs twice, as in 0x21 0x21,
// although the values alone would make a pair; or suit and value do not belong together. 0x2E is 1
// * 32 + 14, a joker's value under a plain suit, and 0xA5 is 5 * 32 + 5, a plain value under the
// small joker's suit.
class NoCardSet : public testing::TestWithParam<ByteCase> {};

TEST_P(NoCardSet, IsNoCombination) {
    const TipPai set = testkit::analyser(GetParam().bytes);
    EXPECT_FALSE(set.GetPaiType().has_value());
}

// Byte = suit * 32 + value: 0x21 the 3 of diamonds, 0x8D the 2 of spades,
// 0xAE the small joker, 0xCF the big joker.
INSTANTIATE_TEST_SUITE_P(
    Bytes, NoCardSet,
    testing::Values(ByteCase{"TheSameCardTwiceAsAPair", {0x21, 0x21}},
                    ByteCase{"TheSameCardThriceAsATriple", {0x8D, 0x8D, 0x8D}},
                    ByteCase{"ABombWithOneCardTwice", {0x25, 0x45, 0x65, 0x25}},
                    ByteCase{"ASmallJokerTwiceBesideTheBig", {0xAE, 0xAE, 0xCF}},
                    ByteCase{"SuitZero", {0x05}}, ByteCase{"SuitSeven", {0xE5}},
                    ByteCase{"AJokerValueUnderAPlainSuit", {0x2E}},
                    ByteCase{"APlainValueUnderAJokerSuit", {0xA5}},
                    ByteCase{"ARocketOfMisplacedJokers", {0x2E, 0x4F}}),
    [](const testing::TestParamInfo<ByteCase>& info) { return std::string(info.param.name); });

TEST(PaiType, RealCardsOfEverySuitStillFormCombinations) {
    // The counterpart to the refused sets: 0x21 and 0x41 share the value 1 under suits 1 and 2, so
    // they are two different 3s and do make a pair.
    EXPECT_EQ(testkit::analyser({0x21, 0x41}).GetPaiType()->GetType(), PAITYPE::kPair);
    EXPECT_EQ(testkit::analyser({0xAE, 0xCF}).GetPaiType()->GetType(), PAITYPE::kRocket);
}

// ---- plays that no set forms have no answers ----

struct TargetCase {
    const char* name;
    int type, count, unit, max;
};
void PrintTo(const TargetCase& c, std::ostream* os) {
    *os << c.name << " type " << c.type << " count " << c.count;
}

class UnformablePlay : public testing::TestWithParam<TargetCase> {};

TEST_P(UnformablePlay, HasNoAnswersNotEvenABomb) {
    const TargetCase& c = GetParam();
    const PAITYPE target = testkit::typeOf(c.type, c.count, c.unit, c.max);
    // The hand holds two bombs and the rocket, which would answer an ordinary play. No answer at
    // all therefore means that the target itself was turned down, not that the hand was too weak.
    TipPai hand = testkit::analyser(testkit::cards("3 3 3 3 9 9 9 9 SJ BJ 5 6 7 8 10"));
    PAITYPE out;
    // With 1 as the last argument the call reports how many answers there are; with 0 it hands out
    // the next one, and empty cards mean there is none.
    EXPECT_EQ(hand.GetTipPaiType2(target, out, 1).count, 0);
    EXPECT_TRUE(hand.GetTipPaiType2(target, out, 0).cards.empty());
}

// Types 6, 13, 15 and 17 occur in no row of the type table. The others break a limit: each joker
// exists once, a straight has at most the 12 values from 3 to the ace, and value 13 is the 2,
// which no straight may contain. Two triples with wings take 6 + 2 or 6 + 4 cards, so 9 is
// impossible.
INSTANTIATE_TEST_SUITE_P(Plays, UnformablePlay,
                         testing::Values(TargetCase{"TypeSix", 6, 3, 1, 5},
                                         TargetCase{"TypeThirteen", 13, 4, 1, 5},
                                         TargetCase{"TypeFifteen", 15, 4, 1, 5},
                                         TargetCase{"TypeSeventeen", 17, 4, 1, 5},
                                         TargetCase{"APairOfJokers", 2, 2, 1, 15},
                                         TargetCase{"AStraightOfFourteen", 4, 14, 14, 12},
                                         TargetCase{"AStraightPastTheAce", 4, 5, 5, 13},
                                         TargetCase{"AStraightWithTheWrongCount", 4, 6, 5, 9},
                                         TargetCase{"ATripleOfFiveCards", 3, 5, 1, 4},
                                         TargetCase{"APlaneWithWingsOfOddCount", 12, 9, 2, 6}),
                         [](const testing::TestParamInfo<TargetCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(PaiType, AFormablePlayIsStillBeatenByBombs) {
    TipPai hand = testkit::analyser(testkit::cards("9 9 9 9 4"));
    PAITYPE out;
    // The target is a pair of aces, value 12. The pair of 9s in the hand is too low at 7, which
    // leaves the four 9s as the one answer.
    EXPECT_EQ(hand.GetTipPaiType2(testkit::typeOf(PAITYPE::kPair, 2, 1, 12), out, 1).count, 1);
}

// A kicker may be the fourth card of a body value: the rules read values
// only, so 888 999 with the kickers 8 and 5 is a plane with wings.
TEST(PaiType, AKickerMayBeTheFourthCardOfABodyValue) {
    const std::optional<PAITYPE> type =
        testkit::analyser(testkit::cards("8 8 8 9 9 9 8 5")).GetPaiType();
    ASSERT_TRUE(type.has_value());
    EXPECT_EQ(type->GetType(), PAITYPE::kPlaneWithWings);
    EXPECT_EQ(type->GetUnitCount(), 2);
    // The 9 has value 7, counting from the 3 as 1. The four 8s are not read as a bomb: three go to
    // the body and one joins the 5 as a kicker, 6 + 2 cards in all.
    EXPECT_EQ(type->GetMaxLogicValue(), 7);
}

}  // namespace
