// The analyser as the table view calls it: hint order and cycling, the walk
// over every beating combination, exact construction, longest runs.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game519/src/GameLogic.h"
#include "game519/src/TipPai.h"
#include "tests/game519/TestCards.h"
#include "tests/support/CaseNames.h"

namespace {

using game519::PaiString;
using game519::PAITYPE;
using game519::TipPai;
using Values = std::vector<int>;

// proposals holds one full cycle, because the test asks exactly as many times as it has entries. A
// hand without an answer is written {{}}, one empty proposal, so that the call is still made and
// checked; an empty list would check nothing.
struct HintCase {
    const char* name;
    const char* hand;
    const char* table;
    std::vector<Values> proposals;  // one cycle, values lowest first
};

// GoogleTest finds PrintTo through the namespace of its argument, so it has to stay beside
// HintCase. A failure then shows the two hands instead of raw bytes.
void PrintTo(const HintCase& c, std::ostream* os) { *os << c.hand << " against " << c.table; }

class HintOrder : public testing::TestWithParam<HintCase> {};

// hand is not const because each call moves its place in the cycle. The first case makes twelve
// calls for six proposals, and the seventh must give value 4, the lone 6, again.
TEST_P(HintOrder, WalksTheProposalsThenStartsAgain) {
    TipPai hand = testkit::analyser(testkit::cards(GetParam().hand));
    const TipPai table = testkit::analyser(testkit::cards(GetParam().table));
    const std::vector<Values>& expected = GetParam().proposals;
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(testkit::valuesOf(hand.GetTipPaiType(table)), expected[i])
                << "round " << round << ", proposal " << i;
        }
    }
}

// Values: 3 is 1, 4 is 2, 5 is 3 ... 10 is 8, J 9, Q 10, K 11, A 12, 2 13, jokers 14 and 15.
INSTANTIATE_TEST_SUITE_P(Cases, HintOrder,
                         testing::Values(
                             // Lone cards first, then a split pair, then a split triple.
                             HintCase{"SinglesBreakFewestGroups",
                                      "3 5 5 6 8 8 8 9 2 SJ",
                                      "4",
                                      {{4}, {7}, {13}, {14}, {3}, {6}}},
                             // Splitting a bomb, or a joker of a held rocket, comes after
                             // every lower level; then the bomb and the rocket.
                             HintCase{"BombAndRocketSplitsComeLast",
                                      "7 7 7 7 K SJ BJ",
                                      "6",
                                      {{11}, {5}, {14}, {15}, {5, 5, 5, 5}, {14, 15}}},
                             // A lone K before a 3 split off a pair, though the 3 is lower.
                             HintCase{"TripleTakesTheLoneKicker",
                                      "6 6 6 9 9 9 3 3 K",
                                      "5 5 5 8",
                                      {{4, 4, 4, 11}, {7, 7, 7, 11}}},
                             HintCase{"FourTakesLoneKickersBeforeAPair",
                                      "7 7 7 7 3 5 5 9",
                                      "6 6 6 6 3 4",
                                      {{1, 5, 5, 5, 5, 7}, {5, 5, 5, 5}}},
                             // The straight that splits no pair first, though it is higher.
                             HintCase{"StraightsThatSplitNothingFirst",
                                      "4 5 5 6 7 8 9 10",
                                      "3 4 5 6 7",
                                      {{4, 5, 6, 7, 8}, {2, 3, 4, 5, 6}, {3, 4, 5, 6, 7}}},
                             HintCase{"AgainstABombOnlyHigherBombsAndTheRocket",
                                      "3 3 3 3 9 9 9 9 SJ BJ",
                                      "5 5 5 5",
                                      {{7, 7, 7, 7}, {14, 15}}},
                             HintCase{"NothingAfterTheRocket", "2 2 2 2 SJ", "SJ BJ", {{}}}),
                         [](const testing::TestParamInfo<HintCase>& info) {
                             // GoogleTest makes this part of the test's name, so each case needs a
                             // distinct one of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

// By value the hand is 2, 4, 7. Against the 3 all of them are answers, against the 5 only 4 and 7.
// The place in the cycle holds for one hand and one play, and a change of either goes back to the
// first answer.
TEST(TipPaiHint, ANewPlayOrAChangedHandStartsFromTheFirstProposal) {
    TipPai hand = testkit::analyser(testkit::cards("4 6 9"));
    const TipPai three = testkit::analyser(testkit::cards("3"));
    const TipPai five = testkit::analyser(testkit::cards("5"));
    EXPECT_EQ(testkit::valuesOf(hand.GetTipPaiType(three)), Values{2});
    EXPECT_EQ(testkit::valuesOf(hand.GetTipPaiType(three)), Values{4});
    EXPECT_EQ(testkit::valuesOf(hand.GetTipPaiType(five)), Values{4});
    // The same play again from a fresh analyser of the table continues the cycle.
    const TipPai fiveAgain = testkit::analyser(testkit::cards("5"));
    // fiveAgain is another object with the same cards, so the play has to be compared by content
    // and not by identity for the cycle to move on from 4 to 7.
    EXPECT_EQ(testkit::valuesOf(hand.GetTipPaiType(fiveAgain)), Values{7});
    // With the K the answers are 4, 7, 11. The first two have been given, so a place kept across
    // AddPai would lead to 11; getting 4 shows that it was dropped.
    hand.AddPai(testkit::cards("K")[0]);
    EXPECT_EQ(testkit::valuesOf(hand.GetTipPaiType(five)), Values{4});
}

// The 2 ranks 13, above both cards. Asking twice checks that an empty answer does not change the
// next one. A table without cards, and 5 6, which form no play, give empty as well.
TEST(TipPaiHint, NothingToBeatOrNothingThatBeatsGivesEmpty) {
    TipPai hand = testkit::analyser(testkit::cards("3 4"));
    EXPECT_TRUE(hand.GetTipPaiType(testkit::analyser(testkit::cards("2"))).empty());
    EXPECT_TRUE(hand.GetTipPaiType(testkit::analyser(testkit::cards("2"))).empty());
    EXPECT_TRUE(hand.GetTipPaiType(TipPai()).empty());
    EXPECT_TRUE(hand.GetTipPaiType(testkit::analyser(testkit::cards("5 6"))).empty());
}

// A card byte has its value in the low five bits and its suit above them. The hint has to carry
// such bytes from the hand, not bare values, or the suit would be lost.
TEST(TipPaiHint, AnswersAreTheHandsOwnBytesInHandOrder) {
    const std::vector<std::uint8_t> bytes = testkit::cards("5 5 5 6 7 8 9");
    TipPai hand = testkit::analyser(bytes);
    // A 5 would beat the 4 as well, but it would split the triple, so the lone 6 comes first.
    const PaiString hint = hand.GetTipPaiType(testkit::analyser(testkit::cards("4")));
    std::vector<std::uint8_t> got(hint.begin(), hint.end());
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0] & 31, 4);  // the lone 6
    const PaiString straight = hand.GetTipPaiType(testkit::analyser(testkit::cards("3 4 5 6 7")));
    got.assign(straight.begin(), straight.end());
    // sortCard works in place, so it gets a copy and got keeps the order of the answer.
    std::vector<std::uint8_t> sorted = got;
    game519::GameLogic::sortCard(sorted);
    EXPECT_EQ(got, sorted);
    // The order runs from high to low, so the last byte is the 5 of the straight: suit 3 times 32
    // plus value 3 is 99.
    EXPECT_EQ(got.back(), 3 * 32 + 3) << "of the three 5s, the highest suit is taken";
}

// The third argument picks the mode: 1 counts the combinations and puts the walk at its start, 0
// takes one step. count is the total in the first mode and the running place, from 1, in the
// second.
TEST(TipPaiWalk, CountsThenGivesEachCombinationOnceThenEnds) {
    // 4444 5555 7 against a plane with single wings: 444 555 with 7 and a
    // 4 or a 5; 4444 5555 itself reads as four with pairs and is left out.
    TipPai hand = testkit::analyser(testkit::cards("4 4 4 4 5 5 5 5 7"));
    // The result is dereferenced, so these cards must form a play: 333 444 with 6 and 8, whose
    // higher triple has value 2.
    const PAITYPE play = *testkit::analyser(testkit::cards("3 3 3 4 4 4 6 8")).GetPaiType();
    PAITYPE out;
    EXPECT_EQ(hand.GetTipPaiType2(play, out, 1).count, 4);
    struct Step {
        Values values;
        int type;
        // The value of the highest main group, not of the wings: both planes have 3 for their 555,
        // although the 7 among the wings ranks 5.
        int max;
    };
    // The planes come before the bombs. The first takes the 7 and the spare 4 as wings, the second
    // the 7 and the spare 5; then the bombs follow, lower one first.
    const Step steps[] = {{{2, 2, 2, 2, 3, 3, 3, 5}, 12, 3},
                          {{2, 2, 2, 3, 3, 3, 3, 5}, 12, 3},
                          {{2, 2, 2, 2}, 14, 2},
                          {{3, 3, 3, 3}, 14, 3}};
    int place = 0;
    for (const Step& step : steps) {
        const TipPai::Enumerated next = hand.GetTipPaiType2(play, out, 0);
        EXPECT_EQ(next.count, ++place);
        EXPECT_EQ(testkit::valuesOf(next.cards), step.values);
        EXPECT_EQ(out.GetType(), step.type);
        EXPECT_EQ(out.GetMaxLogicValue(), step.max);
    }
    // The next call writes through out, so a copy is needed to see that the end of the walk leaves
    // the last step's type in place.
    const PAITYPE last = out;
    const TipPai::Enumerated end = hand.GetTipPaiType2(play, out, 0);
    // Steps count from 1, so 0 can only mean the end.
    EXPECT_EQ(end.count, 0);
    EXPECT_TRUE(end.cards.empty());
    EXPECT_EQ(out, last);
    // Counting again starts the walk over.
    EXPECT_EQ(hand.GetTipPaiType2(play, out, 1).count, 4);
    EXPECT_EQ(testkit::valuesOf(hand.GetTipPaiType2(play, out, 0).cards), steps[0].values);
}

// No count is asked for the 6: naming another play is enough to begin its walk. Of 5 7 9 the
// lowest card that beats it is the 7, value 5.
TEST(TipPaiWalk, AWalkForAnotherPlayStartsAfresh) {
    TipPai hand = testkit::analyser(testkit::cards("5 7 9"));
    PAITYPE out;
    const PAITYPE four = *testkit::analyser(testkit::cards("4")).GetPaiType();
    const PAITYPE six = *testkit::analyser(testkit::cards("6")).GetPaiType();
    EXPECT_EQ(hand.GetTipPaiType2(four, out, 1).count, 3);
    EXPECT_EQ(testkit::valuesOf(hand.GetTipPaiType2(four, out, 0).cards), Values{3});
    EXPECT_EQ(testkit::valuesOf(hand.GetTipPaiType2(six, out, 0).cards), Values{5});
    // A default PAITYPE describes no play, so there is nothing to beat and the total is 0.
    EXPECT_EQ(hand.GetTipPaiType2(PAITYPE(), out, 1).count, 0);
}

// pai is the number of cards and unit the length of the run: 3 3 4 4 5 5 has 6 cards and 3 units,
// a straight of five has 5 and 5, a triple with one kicker 4 and 1.
struct ExactCase {
    const char* hand;
    int type, pai, unit, max;
    Values expected;  // empty: the hand cannot
};

void PrintTo(const ExactCase& c, std::ostream* os) {
    *os << c.hand << " for type " << c.type << " of " << c.pai << " up to " << c.max;
}

class ExactCombination : public testing::TestWithParam<ExactCase> {};

// max is met exactly here, not beaten: five cards up to value 7 are 5 6 7 8 9, while up to 8 would
// need a 10 that the hand lacks. The hand is const, so this overload keeps no place between calls.
TEST_P(ExactCombination, IsBuiltFromTheHand) {
    const ExactCase& c = GetParam();
    const TipPai hand = testkit::analyser(testkit::cards(c.hand));
    const PaiString made = hand.GetTipPaiType2(testkit::typeOf(c.type, c.pai, c.unit, c.max));
    EXPECT_EQ(testkit::valuesOf(made), c.expected);
}

// In 8 8 8 3 5 5 the triple takes the lone 3 and the pair of 5s stays whole.
INSTANTIATE_TEST_SUITE_P(Cases, ExactCombination,
                         testing::Values(
                             // The client's straight search: five from the tapped card up.
                             ExactCase{"3 4 5 6 7 7 8 9 K", 4, 5, 5, 7, {3, 4, 5, 6, 7}},
                             ExactCase{"3 4 5 6 7 7 8 9 K", 4, 5, 5, 8, {}},
                             ExactCase{"3 4 5 6 7 7 8 9 K", 4, 7, 7, 7, {1, 2, 3, 4, 5, 6, 7}},
                             // The pair-straight search.
                             ExactCase{"3 3 4 4 5 5 5 6", 5, 6, 3, 3, {1, 1, 2, 2, 3, 3}},
                             ExactCase{"3 3 4 4 5 5 5 6", 5, 6, 3, 4, {}},
                             ExactCase{"3 3 4 4 5 5 5 6", 5, 8, 3, 3, {}},
                             ExactCase{"8 8 8 3 5 5", 7, 4, 1, 6, {1, 6, 6, 6}},
                             ExactCase{"SJ BJ 3", 16, 2, 1, 15, {14, 15}},
                             ExactCase{"SJ 3", 16, 2, 1, 15, {}},
                             ExactCase{"9 9 9 9", 14, 4, 1, 7, {7, 7, 7, 7}}),
                         testkit::IndexedName());

// An empty list means that the cards hold no run of that kind. A straight needs five values, a run
// of pairs three, a plane two triples.
struct RunCase {
    const char* cards;
    Values shun, pairs, plane;
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.cards; }

class LongestRuns : public testing::TestWithParam<RunCase> {};

// All three searches run on the same cards, so each case also checks which kinds must not be
// found.
TEST_P(LongestRuns, AreFound) {
    const TipPai pai = testkit::analyser(testkit::cards(GetParam().cards));
    EXPECT_EQ(testkit::valuesOf(pai.findMaxShun()), GetParam().shun);
    EXPECT_EQ(testkit::valuesOf(pai.findMaxPairs()), GetParam().pairs);
    EXPECT_EQ(testkit::valuesOf(pai.findMaxPlane()), GetParam().plane);
}

// The second case holds a run of five and one of six, and the longer wins. At equal length the
// higher wins, 777 888 over 333 444. The 2 and the joker do not extend a straight, so 10 J Q K A 2
// SJ ends at A, value 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, LongestRuns,
    testing::Values(RunCase{"5 6 7 8 9 K", {3, 4, 5, 6, 7}, {}, {}},
                    RunCase{"3 4 5 6 7 9 10 J Q K A", {7, 8, 9, 10, 11, 12}, {}, {}},
                    RunCase{"10 J Q K A 2 SJ", {8, 9, 10, 11, 12}, {}, {}},
                    RunCase{"3 3 3 4 4 4 7 7 7 8 8 8", {}, {}, {5, 5, 5, 6, 6, 6}},
                    RunCase{"3 3 4 4 5 5 6 7", {1, 2, 3, 4, 5}, {1, 1, 2, 2, 3, 3}, {}},
                    RunCase{"K K K A A A 2 2 2", {}, {}, {11, 11, 11, 12, 12, 12}}),
    testkit::IndexedName());

}  // namespace
