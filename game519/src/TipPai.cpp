#include "game519/src/TipPai.h"

#include <algorithm>

#include "game519/src/GameLogic.h"
#include "game519/src/PaiClassifier.h"

namespace game519 {

namespace {

// Hand order key: higher value first, then higher suit; no-cards last.
int orderKey(std::uint8_t card) {
    return GameLogic::GetCardValue(card) * 8 + GameLogic::GetCardColor(card);
}

bool isCard(int value) { return value >= RankCounts::kLowest && value <= RankCounts::kBigJoker; }

// A byte of the deck: a plain suit with a value 3 up to 2, or the small or
// big joker's own suit with its own value. Anything else (suit 0 or 7, a
// joker's value under a plain suit) is no card.
bool isDeckCard(std::uint8_t card) {
    const int suit = card >> 5;
    const int value = card & 0x1f;
    if (suit >= 1 && suit <= 4) return value >= RankCounts::kLowest && value <= RankCounts::kTwo;
    if (suit == 5) return value == RankCounts::kSmallJoker;
    if (suit == 6) return value == RankCounts::kBigJoker;
    return false;
}

}  // namespace

bool TipPai::AddPai(std::uint8_t card) {
    if (size_ == kCapacity) return false;
    // One card cannot be in a set twice: a repeated byte makes the set no
    // combination, as a byte that is no card of the deck does.
    const bool repeated =
        std::find(cards_.begin(), cards_.begin() + size_, card) != cards_.begin() + size_;
    std::size_t i = size_++;
    const int key = orderKey(card);
    while (i > 0 && orderKey(cards_[i - 1]) < key) {
        cards_[i] = cards_[i - 1];
        --i;
    }
    cards_[i] = card;
    const int value = GameLogic::GetCardValue(card);
    if (isCard(value) && isDeckCard(card) && !repeated) {
        counts_.add(value);
    } else {
        ++invalid_;
    }
    forgetWalks();
    return true;
}

void TipPai::Reset() {
    size_ = 0;
    counts_ = RankCounts{};
    invalid_ = 0;
    forgetWalks();
}

void TipPai::forgetWalks() {
    hints_.clear();
    walk_.clear();
    walkPlace_ = 0;
}

std::optional<PAITYPE> TipPai::GetPaiType() const {
    if (invalid_ > 0) return std::nullopt;
    const PAITYPE type = PaiClassifier::classify(counts_);
    if (type.GetType() == PAITYPE::kNone) return std::nullopt;
    return type;
}

PaiString TipPai::GetTipPaiType(const TipPai& table) {
    const std::optional<PAITYPE> target = table.GetPaiType();
    if (!target) return {};
    if (!hints_.active() || !(hints_.target() == *target)) {
        hints_.start(counts_, *target, PaiEnumerator::Mode::Hint);
    }
    RankCounts set;
    PAITYPE type;
    if (!hints_.next(set, type)) {
        // Past the last proposal: around to the first one.
        hints_.start(counts_, *target, PaiEnumerator::Mode::Hint);
        if (!hints_.next(set, type)) return {};
    }
    return pick(set);
}

PaiString TipPai::GetTipPaiType2(const PAITYPE& type) const {
    PaiEnumerator exact;
    exact.start(counts_, type, PaiEnumerator::Mode::Exact);
    RankCounts set;
    PAITYPE found;
    if (!exact.next(set, found)) return {};
    return pick(set);
}

TipPai::Enumerated TipPai::GetTipPaiType2(const PAITYPE& type, PAITYPE& out, int mode) {
    RankCounts set;
    PAITYPE found;
    if (mode != 0) {
        walk_.start(counts_, type, PaiEnumerator::Mode::All);
        walkPlace_ = 0;
        PaiEnumerator counter;
        counter.start(counts_, type, PaiEnumerator::Mode::All);
        Enumerated answer;
        while (counter.next(set, found)) ++answer.count;
        return answer;
    }
    if (!walk_.active() || !(walk_.target() == type)) {
        walk_.start(counts_, type, PaiEnumerator::Mode::All);
        walkPlace_ = 0;
    }
    if (!walk_.next(set, found)) return {};
    out = found;
    return {++walkPlace_, pick(set)};
}

bool TipPai::CompareTipPaiType(const PAITYPE& a, const PAITYPE& b) {
    return PaiClassifier::beats(a, b);
}

PaiString TipPai::findMaxPlane() const { return longestRun(3, 2); }
PaiString TipPai::findMaxPairs() const { return longestRun(2, 3); }
PaiString TipPai::findMaxShun() const { return longestRun(1, 5); }

PaiString TipPai::longestRun(int width, int minLength) const {
    int bestTop = 0;
    int bestLength = 0;
    int run = 0;
    for (int v = RankCounts::kLowest; v <= RankCounts::kRunTop; ++v) {
        run = counts_.n[v] >= width ? run + 1 : 0;
        if (run >= minLength && run >= bestLength) {
            bestLength = run;
            bestTop = v;
        }
    }
    RankCounts set;
    for (int v = bestTop - bestLength + 1; bestLength > 0 && v <= bestTop; ++v) set.add(v, width);
    return pick(set);
}

PaiString TipPai::pick(const RankCounts& set) const {
    std::array<std::uint8_t, 16> need = set.n;
    PaiString bytes;
    for (std::size_t i = 0; i < size_; ++i) {
        const int value = GameLogic::GetCardValue(cards_[i]);
        if (!isCard(value) || need[value] == 0) continue;
        --need[value];
        bytes.push_back(cards_[i]);
    }
    return bytes;
}

}  // namespace game519
