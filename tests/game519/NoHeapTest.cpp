// The card rules run on every tap of a card: classifying, hinting and the
// full walk must not touch the heap. This file replaces the global
// allocation functions for the whole test program with counting ones.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "game519/src/TipPai.h"
#include "tests/game519/TestCards.h"

namespace {

// The initialiser is constant, so the counter is ready before any static constructor can allocate
// through the replaced operators.
std::atomic<long> gAllocations{0};

void* countedAlloc(std::size_t size) {
    ++gAllocations;
    // A zero-size request asks malloc for one byte: malloc(0) may return null, which would be
    // thrown as bad_alloc although memory is left.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return countedAlloc(size); }
void* operator new[](std::size_t size) { return countedAlloc(size); }
// The memory comes from malloc, so each replaced delete form has to hand it to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using game519::PAITYPE;
using game519::TipPai;

TEST(CardRulesNoHeap, ClassifyHintWalkAndExactAllocateNothing) {
    const std::vector<std::uint8_t> handBytes =
        testkit::cards("3 3 3 4 4 4 5 5 5 6 7 8 9 10 J J J J Q SJ");
    const std::vector<std::uint8_t> tableBytes = testkit::cards("3 3 3 4 4 4 6 8");
    const std::vector<std::uint8_t> straight = testkit::cards("3 4 5 6 7");

    // The byte vectors above allocate, so they are built before this reading. Up to the second
    // reading, results go only into plain locals; the expectations wait until after it, because
    // gtest may allocate itself.
    const long before = gAllocations.load();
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
    // A five-card straight is set against a plane with wings, 3 3 3 4 4 4 6 8. The kinds differ,
    // so the comparison must say no.
    const bool legal = TipPai::CompareTipPaiType(*raised.GetPaiType(), play);
    const long allocated = gAllocations.load() - before;

    EXPECT_EQ(allocated, 0);
    // The calls did real work.
    EXPECT_EQ(proposals, 10);
    EXPECT_GT(count, 10);
    EXPECT_EQ(walked, count);
    EXPECT_TRUE(made);
    EXPECT_TRUE(runs);
    EXPECT_FALSE(legal);
}

// Control for the test above: if the replaced operators were not in use, a difference of zero
// would prove nothing.
TEST(CardRulesNoHeap, TheCounterSeesAllocations) {
    const long before = gAllocations.load();
    auto* p = new int(3);
    delete p;
    EXPECT_EQ(gAllocations.load() - before, 1);
}

}  // namespace
