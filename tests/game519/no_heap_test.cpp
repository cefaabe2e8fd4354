// The card rules run on every tap of a card: classifying, hinting and the
// full walk must not touch the heap. This file counts the whole test
// program's allocations (tests/support/CountingAllocator.h).
#include <gtest/gtest.h>

#include "game519/src/TipPai.h"
#include "tests/game519/TestCards.h"
#include "tests/support/CountingAllocator.h"

namespace {

using game519::PAITYPE;
using game519::TipPai;

TEST(CardRulesNoHeap, ClassifyHintWalkAndExactAllocateNothing) {
    const std::vector<std::uint8_t> handBytes =
        testkit::cards("3 3 3 4 4 4 5 5 5 6 7 8 9 10 J J J J Q SJ");
    const std::vector<std::uint8_t> tableBytes = testkit::cards("3 3 3 4 4 4 6 8");
    const std::vector<std::uint8_t> straight = testkit::cards("3 4 5 6 7");

    const long before = testkit::allocationCount();
    TipPai hand;
    for (std::uint8_t b : handBytes) hand.AddPai(b);
    TipPai table;
    for (std::uint8_t b : tableBytes) table.AddPai(b);
    const PAITYPE play = *table.GetPaiType();
    int proposals = 0;
    for (int i = 0; i < 10; ++i) proposals += hand.GetTipPaiType(table).empty() ? 0 : 1;
    PAITYPE out;
    const int count = hand.GetTipPaiType2(play, out, 1).count;
    int walked = 0;
    while (!hand.GetTipPaiType2(play, out, 0).cards.empty()) ++walked;
    const bool made = !hand.GetTipPaiType2(testkit::typeOf(4, 5, 5, 7)).empty();
    const bool runs = !hand.findMaxShun().empty() && !hand.findMaxPlane().empty();
    TipPai raised;
    for (std::uint8_t b : straight) raised.AddPai(b);
    const bool legal = TipPai::CompareTipPaiType(*raised.GetPaiType(), play);
    const long allocated = testkit::allocationCount() - before;

    EXPECT_EQ(allocated, 0);
    // The calls did real work.
    EXPECT_EQ(proposals, 10);
    EXPECT_GT(count, 10);
    EXPECT_EQ(walked, count);
    EXPECT_TRUE(made);
    EXPECT_TRUE(runs);
    EXPECT_FALSE(legal);
}

// The pointer escapes through a volatile store, so that an optimised build
// cannot drop the new/delete pair the counter is meant to see.
int* volatile escaped = nullptr;

TEST(CardRulesNoHeap, TheCounterSeesAllocations) {
    const long before = testkit::allocationCount();
    escaped = new int(3);
    delete escaped;
    escaped = nullptr;
    EXPECT_EQ(testkit::allocationCount() - before, 1);
}

}  // namespace
