// Speed of the card rules on the paths the table view takes on each tap:
// classifying a set, the first and each next hint, and the full walk over
// every combination that beats a play, for hands of 17 and 20 cards.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "game519/src/TipPai.h"

namespace {

using game519::PAITYPE;
using game519::TipPai;

std::vector<std::uint8_t> fullDeck() {
    std::vector<std::uint8_t> deck;
    for (int v = 1; v <= 13; ++v) {
        for (int suit = 1; suit <= 4; ++suit)
            deck.push_back(static_cast<std::uint8_t>(suit * 32 + v));
    }
    deck.push_back(5 * 32 + 14);
    deck.push_back(6 * 32 + 15);
    return deck;
}

// Seeded deals, so every run measures the same hands.
std::vector<std::vector<std::uint8_t>> deals(int size, int count) {
    std::vector<std::vector<std::uint8_t>> hands;
    std::mt19937 rng(519);
    for (int i = 0; i < count; ++i) {
        std::vector<std::uint8_t> deck = fullDeck();
        std::shuffle(deck.begin(), deck.end(), rng);
        hands.emplace_back(deck.begin(), deck.begin() + size);
    }
    return hands;
}

TipPai analyserOf(const std::vector<std::uint8_t>& bytes) {
    TipPai pai;
    for (std::uint8_t b : bytes) pai.AddPai(b);
    return pai;
}

// Plays to beat of the common kinds, each low so that most hands answer them.
std::vector<TipPai> tablePlays() {
    const std::vector<std::vector<std::uint8_t>> plays = {
        {0x21},                                            // 3
        {0x22, 0x42},                                      // 4 4
        {0x21, 0x41, 0x61, 0x23},                          // 3 3 3 5
        {0x21, 0x42, 0x23, 0x24, 0x25},                    // 3 4 5 6 7
        {0x21, 0x41, 0x22, 0x42, 0x23, 0x43},              // 33 44 55
        {0x21, 0x41, 0x61, 0x22, 0x42, 0x62, 0x25, 0x27},  // 333 444 7 9
        {0x21, 0x41, 0x61, 0x81, 0x22, 0x23},              // 3333 4 5
        {0x22, 0x42, 0x62, 0x82},                          // 4444
    };
    std::vector<TipPai> tables;
    for (const auto& play : plays) tables.push_back(analyserOf(play));
    return tables;
}

// Classifying the raised cards: a fresh analyser is filled and asked, as
// the play button's check does after every tap.
void BM_ClassifyRaisedCards(benchmark::State& state) {
    const auto hands = deals(static_cast<int>(state.range(0)), 64);
    std::vector<std::vector<std::uint8_t>> sets;
    std::mt19937 rng(7);
    for (const auto& hand : hands) {
        for (int n : {1, 2, 4, 5, 6, 8}) {
            std::vector<std::uint8_t> set = hand;
            std::shuffle(set.begin(), set.end(), rng);
            set.resize(static_cast<std::size_t>(n));
            sets.push_back(set);
        }
    }
    std::size_t i = 0;
    for (auto _ : state) {
        TipPai pai;
        for (std::uint8_t b : sets[i]) pai.AddPai(b);
        benchmark::DoNotOptimize(pai.GetPaiType());
        i = (i + 1) % sets.size();
    }
}
BENCHMARK(BM_ClassifyRaisedCards)->Arg(17);

// Classifying a whole hand already in an analyser.
void BM_ClassifyHand(benchmark::State& state) {
    std::vector<TipPai> hands;
    for (const auto& hand : deals(static_cast<int>(state.range(0)), 64))
        hands.push_back(analyserOf(hand));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(hands[i].GetPaiType());
        i = (i + 1) % hands.size();
    }
}
BENCHMARK(BM_ClassifyHand)->Arg(17)->Arg(20);

// The first hint of a turn: the stored hand analyser is new (copied from a
// prepared one, which is part of the figure) and asked once.
void BM_FirstHint(benchmark::State& state) {
    std::vector<TipPai> hands;
    for (const auto& hand : deals(static_cast<int>(state.range(0)), 64))
        hands.push_back(analyserOf(hand));
    const std::vector<TipPai> tables = tablePlays();
    std::size_t i = 0;
    for (auto _ : state) {
        TipPai hand = hands[i % hands.size()];
        benchmark::DoNotOptimize(hand.GetTipPaiType(tables[i % tables.size()]));
        ++i;
    }
}
BENCHMARK(BM_FirstHint)->Arg(17)->Arg(20);

// Each further press of the hint button on the same turn.
void BM_NextHint(benchmark::State& state) {
    std::vector<TipPai> hands;
    for (const auto& hand : deals(static_cast<int>(state.range(0)), 64))
        hands.push_back(analyserOf(hand));
    const std::vector<TipPai> tables = tablePlays();
    std::size_t i = 0;
    for (auto _ : state) {
        // Eight presses per hand and play, then the next pair.
        const std::size_t turn = i / 8;
        benchmark::DoNotOptimize(
            hands[turn % hands.size()].GetTipPaiType(tables[turn % tables.size()]));
        ++i;
    }
}
BENCHMARK(BM_NextHint)->Arg(17)->Arg(20);

// The smart selection's walk: count every combination that beats the play,
// then take them one by one.
void BM_FullEnumeration(benchmark::State& state) {
    std::vector<TipPai> hands;
    for (const auto& hand : deals(static_cast<int>(state.range(0)), 64))
        hands.push_back(analyserOf(hand));
    std::vector<PAITYPE> plays;
    for (const TipPai& table : tablePlays()) plays.push_back(*table.GetPaiType());
    std::size_t i = 0;
    std::int64_t combinations = 0;
    for (auto _ : state) {
        TipPai& hand = hands[i % hands.size()];
        const PAITYPE& play = plays[i % plays.size()];
        PAITYPE out;
        const int count = hand.GetTipPaiType2(play, out, 1).count;
        for (int k = 0; k < count; ++k) benchmark::DoNotOptimize(hand.GetTipPaiType2(play, out, 0));
        combinations += count;
        ++i;
    }
    state.counters["combinations"] =
        benchmark::Counter(static_cast<double>(combinations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FullEnumeration)->Arg(17)->Arg(20);

}  // namespace
