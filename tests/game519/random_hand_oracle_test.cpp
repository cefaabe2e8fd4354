// Seeded random hands from both decks, checked against the plain reference
// of the rules on every sub-multiset of the hand: the type of every set, the
// full enumeration against every play the hand itself can make (and a fixed
// list of plays), the cycling hints, exact construction and longest runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game519/src/TipPai.h"
#include "tests/game519/RulesOracle.h"
#include "tests/game519/TestCards.h"

namespace {

using game519::PaiString;
using game519::PAITYPE;
using game519::TipPai;
using testkit::Counts;
using testkit::Reading;
using testkit::RulesOracle;

// The seed fixes the shuffle for one standard library. std::shuffle may order cards differently in
// another, so a failing seed is best reproduced with the same toolchain.
struct HandCase {
    bool short46;
    int size;
    unsigned seed;
};

// Googletest wants unique names made of letters, digits and underscores. The first case becomes
// Deck54_Hand17_Seed7936.
std::string caseName(const testing::TestParamInfo<HandCase>& info) {
    return std::string(info.param.short46 ? "Deck46" : "Deck54") + "_Hand" +
           std::to_string(info.param.size) + "_Seed" + std::to_string(info.param.seed);
}

void PrintTo(const HandCase& c, std::ostream* os) {
    *os << (c.short46 ? "46" : "54") << "-card deck, " << c.size << " cards, seed " << c.seed;
}

// One choice of cards by value, without regard to suit. counts is indexed by value 1 to 15, key
// identifies the choice for sorting and comparing, and a reading of type 0 means the cards form no
// play.
struct Subset {
    Counts counts{};
    std::uint64_t key = 0;
    Reading reading;
};

// A play to beat, with cards that form it.
struct Target {
    Reading reading;
    std::vector<std::uint8_t> bytes;
};

PAITYPE toPaiType(const Reading& r) { return testkit::typeOf(r.type, r.pai, r.unit, r.max); }

// Inverse of toPaiType. The values fill Reading by position, so their order has to follow its
// members: type, card count, unit count, highest value.
Reading toReading(const PAITYPE& t) {
    return {t.GetType(), t.GetPaiCount(), t.GetUnitCount(), t.GetMaxLogicValue()};
}

// SetUp prepares the hand and the reference tables, and the check methods then only read them.
// Each check builds its own TipPai, so the position in a walk or hint cycle never carries over
// from one check to another.
class RandomHandOracleTest : public testing::TestWithParam<HandCase> {
  protected:
    void SetUp() override {
        std::vector<std::uint8_t> cards = testkit::deck(GetParam().short46);
        std::mt19937 rng(GetParam().seed);
        std::shuffle(cards.begin(), cards.end(), rng);
        hand_.assign(cards.begin(), cards.begin() + GetParam().size);
        // Must come before collectSubsets(), which uses these counts as the upper limit for every
        // value.
        handCounts_ = testkit::countsOf(hand_);
        collectSubsets();
        for (const Subset& s : subsets_) {
            // Sets that form no play are left out, so every reading in the map is one the hand can
            // really make. Several sets may share a reading, hence a list of keys for each.
            if (s.reading.type != 0) byReading_[s.reading].push_back(s.key);
        }
        for (auto& [reading, keys] : byReading_) std::sort(keys.begin(), keys.end());
    }

    // Every sub-multiset of the hand's values, with the hand's own bytes.
    void collectSubsets() {
        // Each value can be taken from zero times up to its count. A hand with two of one value
        // and one of another has 3 * 2 = 6 sub-multisets, the empty one included.
        std::size_t all = 1;
        for (int v = 1; v <= 15; ++v) all *= static_cast<std::size_t>(handCounts_[v] + 1);
        subsets_.reserve(all);
        byValue_.assign(16, {});
        // The low five bits of a card byte are its value, which indexes the 16 slots. Cards of
        // equal value but different suit land in the same slot.
        for (std::uint8_t b : hand_) byValue_[b & 31].push_back(b);
        Counts take{};
        // Counts like an odometer with value 1 as the fastest digit. With two cards of value 1 and
        // one of value 2, take runs through 0-0, 1-0, 2-0, 0-1, 1-1, 2-1. The set is stored before
        // the step, so both the empty set and the full hand are included.
        for (;;) {
            Subset s;
            s.counts = take;
            s.key = testkit::keyOf(take);
            s.reading = RulesOracle::classify(take);
            subsets_.push_back(std::move(s));
            int v = 1;
            while (v <= 15 && take[v] == handCounts_[v]) take[v++] = 0;
            // Every digit was at its limit and has been reset, so the full hand was the set just
            // stored.
            if (v > 15) break;
            ++take[v];
        }
    }

    // Takes the first counts[v] cards of each value. No count may exceed the hand's own, or the
    // iterator range would run past the end of byValue_[v].
    std::vector<std::uint8_t> bytesOf(const Counts& counts) const {
        std::vector<std::uint8_t> bytes;
        for (int v = 1; v <= 15; ++v) {
            bytes.insert(bytes.end(), byValue_[v].begin(), byValue_[v].begin() + counts[v]);
        }
        return bytes;
    }

    std::vector<Target> targets() const {
        std::vector<Target> list;
        for (const Subset& s : subsets_) {
            if (s.reading.type == 0) continue;
            // Many sets share a reading, and what beats a play depends on the reading alone, so
            // the first set found stands for all of them.
            const bool seen = std::any_of(list.begin(), list.end(),
                                          [&](const Target& t) { return t.reading == s.reading; });
            if (!seen) list.push_back({s.reading, bytesOf(s.counts)});
        }
        // Plays of every type that the hand need not hold, lowest first.
        for (const char* faces :
             {"3", "A", "3 3", "3 3 3", "3 4 5 6 7", "3 4 5 6 7 8 9 10 J Q K A", "3 3 4 4 5 5",
              "3 3 3 4 4 4", "3 3 3 4", "3 3 3 4 4", "3 3 3 3 4 5", "3 3 3 3 4 4 5 5",
              "3 3 3 4 4 4 5 6", "3 3 3 4 4 4 5 5 6 6", "3 3 3 3", "SJ BJ"}) {
            const std::vector<std::uint8_t> bytes = testkit::cards(faces);
            list.push_back({RulesOracle::classify(testkit::countsOf(bytes)), bytes});
        }
        return list;
    }

    // Keys of the hand's sets that beat the target, sorted.
    std::vector<std::uint64_t> beating(const Reading& target) const {
        // Collects the keys of each winning reading in turn. The joined list is out of order until
        // it is sorted, and both the comparison in checkEnumeration and the binary search in
        // checkHints rely on that order.
        std::vector<std::uint64_t> keys;
        for (const auto& [reading, list] : byReading_) {
            if (RulesOracle::beats(reading, target))
                keys.insert(keys.end(), list.begin(), list.end());
        }
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    Reading readingOf(const PaiString& bytes) const {
        return RulesOracle::classify(testkit::countsOf(bytes));
    }

    // Compares exact bytes, suit included, and how often each occurs. A card held once but
    // returned twice gives 2 > 1 and fails. An empty result passes.
    bool insideHand(const PaiString& bytes) const {
        for (std::uint8_t b : bytes) {
            if (std::count(bytes.begin(), bytes.end(), b) >
                std::count(hand_.begin(), hand_.end(), b)) {
                return false;
            }
        }
        return true;
    }

    // The call with 1 is used for the total, and each call with 0 yields the next set with its
    // running number. With three winning sets the numbers are 1, 2, 3 and a fourth step returns no
    // cards.
    void checkEnumeration(const Target& target) {
        const std::vector<std::uint64_t> expected = beating(target.reading);
        TipPai hand = testkit::analyser(hand_);
        const PAITYPE play = toPaiType(target.reading);
        PAITYPE out;
        const int count = hand.GetTipPaiType2(play, out, 1).count;
        // Fatal, because the loop below trusts this count for its number of steps.
        ASSERT_EQ(count, static_cast<int>(expected.size()));
        std::vector<std::uint64_t> walked;
        for (int i = 1; i <= count; ++i) {
            const TipPai::Enumerated next = hand.GetTipPaiType2(play, out, 0);
            ASSERT_EQ(next.count, i);
            ASSERT_TRUE(insideHand(next.cards));
            ASSERT_EQ(toReading(out), readingOf(next.cards));
            walked.push_back(testkit::keyOf(testkit::countsOf(next.cards)));
        }
        EXPECT_TRUE(hand.GetTipPaiType2(play, out, 0).cards.empty());
        std::sort(walked.begin(), walked.end());
        // The comparison below would fail on a duplicate as well, but this check names the cause.
        // It needs the sorted order, since adjacent_find sees only neighbours.
        EXPECT_EQ(std::adjacent_find(walked.begin(), walked.end()), walked.end())
            << "a set came twice";
        EXPECT_EQ(walked, expected);
    }

    // Hints are counted by reading, not by set: if the winning sets have three different readings,
    // three calls must give each reading once and the fourth must return the first hint again.
    void checkHints(const Target& target) {
        std::set<Reading> expectedReadings;
        for (const auto& [reading, list] : byReading_) {
            if (RulesOracle::beats(reading, target.reading)) expectedReadings.insert(reading);
        }
        const std::vector<std::uint64_t> beatingKeys = beating(target.reading);
        TipPai hand = testkit::analyser(hand_);
        const TipPai table = testkit::analyser(target.bytes);
        std::set<Reading> proposed;
        PaiString first;
        bool bombSeen = false;
        for (std::size_t i = 0; i < expectedReadings.size(); ++i) {
            const PaiString hint = hand.GetTipPaiType(table);
            const Reading r = readingOf(hint);
            ASSERT_TRUE(insideHand(hint));
            // A hint need not be a particular set, only one of those that beat the target.
            ASSERT_TRUE(std::binary_search(beatingKeys.begin(), beatingKeys.end(),
                                           testkit::keyOf(testkit::countsOf(hint))));
            ASSERT_TRUE(proposed.insert(r).second) << "proposal repeated before the cycle ended";
            // Same-type proposals, then bombs, then the rocket.
            if (r.type != target.reading.type) bombSeen = true;
            ASSERT_TRUE(!bombSeen || r.type == 14 || r.type == 16);
            if (i == 0) first = hint;
        }
        EXPECT_EQ(proposed, expectedReadings);
        // When nothing beats the target the loop never runs and first is still empty, so this also
        // demands an empty hint.
        EXPECT_EQ(hand.GetTipPaiType(table), first) << "hints cycle to the first proposal";
    }

    // The checks return void because googletest's ASSERT macros can be used only in such
    // functions. Callers have to look for a fatal failure themselves.
    void checkTypes();
    void checkEnumerations();
    void checkAllHints();
    void checkExact();
    void checkLongestRuns();

    std::vector<std::uint8_t> hand_;
    std::vector<std::vector<std::uint8_t>> byValue_;
    Counts handCounts_{};
    std::vector<Subset> subsets_;
    std::map<Reading, std::vector<std::uint64_t>> byReading_;
};

void RandomHandOracleTest::checkTypes() {
    for (const Subset& s : subsets_) {
        TipPai set;
        for (int v = 15; v >= 1; --v) {
            for (int i = 0; i < s.counts[v]; ++i) set.AddPai(byValue_[v][i]);
        }
        const std::optional<PAITYPE> type = set.GetPaiType();
        if (type) {
            ASSERT_NE(type->GetType(), PAITYPE::kNone) << "no type is nothing, not type 0";
        }
        // A missing type is turned into a default Reading, so sets that form no play are compared
        // with the reference in the same way as the rest.
        const Reading got = type ? toReading(*type) : Reading{};
        ASSERT_EQ(got, s.reading) << "set key " << s.key;
    }
}

void RandomHandOracleTest::checkEnumerations() {
    for (const Target& target : targets()) {
        SCOPED_TRACE("target type " + std::to_string(target.reading.type) + " max " +
                     std::to_string(target.reading.max));
        checkEnumeration(target);
        // A failed ASSERT leaves only checkEnumeration, not this loop. Without the return, one
        // fault would be reported again for the remaining targets.
        if (HasFatalFailure()) return;
    }
}

void RandomHandOracleTest::checkAllHints() {
    for (const Target& target : targets()) {
        SCOPED_TRACE("target type " + std::to_string(target.reading.type) + " max " +
                     std::to_string(target.reading.max));
        checkHints(target);
        if (HasFatalFailure()) return;
    }
}

// Keeps the type and counts of each reading the hand can make and asks for it at every highest
// value from 1 to 15. Where the hand has such a play it must be built exactly; where it has none
// the result must be empty, not a near match.
void RandomHandOracleTest::checkExact() {
    const TipPai hand = testkit::analyser(hand_);
    for (const auto& [reading, keys] : byReading_) {
        for (int max = 1; max <= 15; ++max) {
            Reading wanted = reading;
            wanted.max = max;
            const PaiString made = hand.GetTipPaiType2(toPaiType(wanted));
            if (byReading_.count(wanted)) {
                ASSERT_TRUE(insideHand(made));
                ASSERT_EQ(readingOf(made), wanted);
            } else {
                ASSERT_TRUE(made.empty()) << "type " << wanted.type << " max " << max;
            }
        }
    }
}

// Works out the expected run directly from the card counts. width is the number of cards taken per
// value and minLength the shortest run allowed: five singles, three pairs or two triples.
void RandomHandOracleTest::checkLongestRuns() {
    const TipPai hand = testkit::analyser(hand_);
    struct Run {
        int width;
        int minLength;
        PaiString found;
    };
    for (const Run& run : {Run{1, 5, hand.findMaxShun()}, Run{2, 3, hand.findMaxPairs()},
                           Run{3, 2, hand.findMaxPlane()}}) {
        Counts expected{};
        bool done = false;
        // Tries the longest run first and, for equal length, the highest start, so the first fit
        // is the answer. Runs stay within values 1 to 12: for length 5 the start goes from 8,
        // covering 8 to 12, down to 1.
        for (int length = 12; length >= run.minLength && !done; --length) {
            for (int low = 12 - length + 1; low >= 1 && !done; --low) {
                bool fits = true;
                for (int v = low; v < low + length; ++v) fits = fits && handCounts_[v] >= run.width;
                if (!fits) continue;
                // Takes only width cards of each value even if the hand holds more. If no run
                // fits, expected stays all zero and the finder must return no cards.
                for (int v = low; v < low + length; ++v) expected[v] = run.width;
                done = true;
            }
        }
        EXPECT_EQ(testkit::countsOf(run.found), expected) << "width " << run.width;
        EXPECT_TRUE(insideHand(run.found));
    }
}

// One pass over the hand's sub-multisets feeds every check; the hands are
// the expensive part, so each is built once.
TEST_P(RandomHandOracleTest, MatchesTheReferenceOnEverySubset) {
    {
        // Each check has its own block so that its trace label ends with it and does not appear on
        // failures of the next one.
        SCOPED_TRACE("type of every subset");
        ASSERT_NO_FATAL_FAILURE(checkTypes());
    }
    {
        SCOPED_TRACE("enumeration");
        ASSERT_NO_FATAL_FAILURE(checkEnumerations());
    }
    {
        SCOPED_TRACE("hints");
        ASSERT_NO_FATAL_FAILURE(checkAllHints());
    }
    {
        SCOPED_TRACE("exact construction");
        ASSERT_NO_FATAL_FAILURE(checkExact());
    }
    {
        SCOPED_TRACE("longest runs");
        // Needs no fatal-failure wrapper: it uses only EXPECT checks and nothing comes after it.
        checkLongestRuns();
    }
}

// Two decks, two hand sizes and six seeds give 24 hands. The replay tests show the same sizes in
// play: 20 cards for the landlord and 17 for the opponent.
std::vector<HandCase> handCases() {
    std::vector<HandCase> cases;
    for (bool short46 : {false, true}) {
        for (int size : {17, 20}) {
            // Adding the size gives the two hand sizes different shuffles: seed 1 becomes 7936 for
            // 17 cards and 7939 for 20. Without it, the smaller hand would just be the first 17
            // cards of the larger.
            for (unsigned seed = 1; seed <= 6; ++seed)
                cases.push_back({short46, size, seed * 7919u + size});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Hands, RandomHandOracleTest, testing::ValuesIn(handCases()), caseName);

}  // namespace
