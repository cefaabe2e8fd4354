#include "game519/src/PaiEnumerator.h"

#include <algorithm>

#include "game519/src/PaiClassifier.h"

namespace game519 {

namespace {

// Fewest values a run of each width may span: straights 5, pair straights 3,
// planes 2.
int minRunLength(int width) { return width == 1 ? 5 : width == 2 ? 3 : 2; }

// What a body of each type is made of, and the kickers it carries.
struct BodyShape {
    int type;
    int width;  // cards of each body value
    bool run;   // the body spans consecutive values
    int kickWidth;
    int kickNeed;
};

constexpr BodyShape kBodyShapes[] = {
    {PAITYPE::kSingle, 1, false, 0, 0},
    {PAITYPE::kPair, 2, false, 0, 0},
    {PAITYPE::kTriple, 3, false, 0, 0},
    {PAITYPE::kBomb, 4, false, 0, 0},
    {PAITYPE::kStraight, 1, true, 0, 0},
    {PAITYPE::kPairStraight, 2, true, 0, 0},
    {PAITYPE::kPlane, 3, true, 0, 0},
    {PAITYPE::kTripleWithOne, 3, false, 1, 1},
    {PAITYPE::kTripleWithPair, 3, false, 2, 1},
    {PAITYPE::kFourWithSingles, 4, false, 1, 2},
    {PAITYPE::kFourWithPairs, 4, false, 2, 2},
    {PAITYPE::kPlaneWithWings, 3, true, 0, 0},  // kickers follow the card count
};

const BodyShape* shapeOf(int type) {
    for (const BodyShape& shape : kBodyShapes) {
        if (shape.type == type) return &shape;
    }
    return nullptr;
}

}  // namespace

void PaiEnumerator::start(const RankCounts& hand, const PAITYPE& target, Mode mode) {
    hand_ = hand;
    target_ = target;
    mode_ = mode;
    topCount_ = 0;
    topIndex_ = 0;
    kickLive_ = false;
    bombValue_ = RankCounts::kLowest;
    // The exact construction reads only the fields of its type (the unit
    // count of a non-run type is not looked at); the other walks answer a
    // play on the table, which must be one some set forms.
    if (target.GetType() == PAITYPE::kNone ||
        (mode != Mode::Exact && !PaiClassifier::formable(target))) {
        phase_ = Phase::Done;
        return;
    }
    // Kicker preference: values the hand holds fewest of first (a lone card
    // before a card split off a pair), lower values first among equals.
    prefLen_ = 0;
    std::array<std::uint8_t, RankCounts::kBigJoker + 1> groups{};
    for (int v = RankCounts::kLowest; v <= RankCounts::kBigJoker; ++v)
        groups[v] = static_cast<std::uint8_t>(group(v));
    for (int v = RankCounts::kLowest; v <= RankCounts::kBigJoker; ++v) {
        if (hand_.n[v] == 0) continue;
        int i = prefLen_++;
        while (i > 0 && groups[prefOrder_[i - 1]] > groups[v]) {
            prefOrder_[i] = prefOrder_[i - 1];
            --i;
        }
        prefOrder_[i] = static_cast<std::uint8_t>(v);
    }
    if (setShape()) collectBodies();
    phase_ = Phase::Bodies;
}

bool PaiEnumerator::setShape() {
    const int pai = target_.GetPaiCount();
    type_ = target_.GetType();
    unit_ = 1;
    kickWidth_ = 0;
    kickNeed_ = 0;
    if (type_ == PAITYPE::kRocket) {
        // Nothing of the same type beats the rocket; only the exact walk builds one.
        width_ = 1;
        isRun_ = false;
        return mode_ == Mode::Exact && pai == 2;
    }
    const BodyShape* shape = shapeOf(type_);
    if (!shape) return false;
    width_ = shape->width;
    isRun_ = shape->run;
    if (isRun_) {
        unit_ = target_.GetUnitCount();
        if (unit_ < minRunLength(width_) || unit_ > RankCounts::kRunTop) return false;
    }
    kickWidth_ = shape->kickWidth;
    kickNeed_ = shape->kickNeed;
    if (type_ == PAITYPE::kPlaneWithWings) {
        // One kicker per triple; the card count tells singles from pairs.
        kickWidth_ = pai == 4 * unit_ ? 1 : pai == 5 * unit_ ? 2 : 0;
        kickNeed_ = unit_;
        if (kickWidth_ == 0) return false;
    }
    return width_ * unit_ + kickWidth_ * kickNeed_ == pai;
}

int PaiEnumerator::group(int value) const {
    if (value >= RankCounts::kSmallJoker) {
        // Using a joker while holding both breaks the rocket, as bad as splitting a bomb.
        const bool both = hand_.n[RankCounts::kSmallJoker] && hand_.n[RankCounts::kBigJoker];
        return both ? 4 : 1;
    }
    return hand_.n[value];
}

bool PaiEnumerator::bodyFits(int top) const {
    if (type_ == PAITYPE::kRocket) {
        return hand_.n[RankCounts::kSmallJoker] && hand_.n[RankCounts::kBigJoker];
    }
    for (int v = top - unit_ + 1; v <= top; ++v) {
        if (hand_.n[v] < width_) return false;
    }
    return true;
}

int PaiEnumerator::bodyLevel(int top) const {
    int level = 0;
    for (int v = top - unit_ + 1; v <= top; ++v) level = std::max(level, group(v));
    return level;
}

RankCounts PaiEnumerator::bodyCounts(int top) const {
    RankCounts body;
    if (type_ == PAITYPE::kRocket) {
        body.add(RankCounts::kSmallJoker);
        body.add(RankCounts::kBigJoker);
        return body;
    }
    for (int v = top - unit_ + 1; v <= top; ++v) body.add(v, width_);
    return body;
}

void PaiEnumerator::collectBodies() {
    int lowTop = RankCounts::kLowest;
    int highTop = width_ == 1 ? RankCounts::kBigJoker : RankCounts::kTwo;
    if (isRun_) {
        lowTop = unit_;
        highTop = RankCounts::kRunTop;
    }
    if (type_ == PAITYPE::kRocket) lowTop = highTop = RankCounts::kBigJoker;
    const int max = target_.GetMaxLogicValue();
    for (int top = lowTop; top <= highTop; ++top) {
        const bool wanted = mode_ == Mode::Exact ? top == max : top > max;
        if (wanted && bodyFits(top)) tops_[topCount_++] = static_cast<std::uint8_t>(top);
    }
    if (mode_ == Mode::Exact) return;
    // Bodies that break fewer groups of the hand first, lower ones first
    // among equals. Each body's level is reckoned once: every own turn of
    // play asks whether anything beats the table.
    std::array<std::uint8_t, 16> levels{};
    for (int i = 0; i < topCount_; ++i) levels[i] = static_cast<std::uint8_t>(bodyLevel(tops_[i]));
    for (int i = 1; i < topCount_; ++i) {
        const std::uint8_t top = tops_[i];
        const std::uint8_t level = levels[i];
        int j = i;
        while (j > 0 && levels[j - 1] > level) {
            tops_[j] = tops_[j - 1];
            levels[j] = levels[j - 1];
            --j;
        }
        tops_[j] = top;
        levels[j] = level;
    }
}

bool PaiEnumerator::startKickers(const RankCounts& body) {
    kickLen_ = 0;
    int capacity = 0;
    for (int i = 0; i < prefLen_; ++i) {
        const int v = prefOrder_[i];
        const int left = hand_.n[v] - body.n[v];
        const int cap = kickWidth_ == 1 ? left : (v <= RankCounts::kTwo ? left / 2 : 0);
        if (cap <= 0) continue;
        kickValue_[kickLen_] = static_cast<std::uint8_t>(v);
        kickCap_[kickLen_] = static_cast<std::uint8_t>(cap);
        ++kickLen_;
        capacity += cap;
    }
    if (capacity < kickNeed_) return false;
    // The first choice takes as much as it can from the most harmless values.
    int need = kickNeed_;
    for (int i = 0; i < kickLen_; ++i) {
        kickTake_[i] = static_cast<std::uint8_t>(std::min<int>(kickCap_[i], need));
        need -= kickTake_[i];
    }
    kickLive_ = true;
    return true;
}

// Kicker choices run in decreasing lexicographic order of the take vector:
// move one kicker from the rightmost place that can give one further right,
// then pack the rest as far left as it goes.
bool PaiEnumerator::nextKickers() {
    int suffix = 0;
    int suffixCap = 0;
    for (int i = kickLen_ - 1; i >= 0; --i) {
        if (i < kickLen_ - 1 && kickTake_[i] > 0 && suffixCap >= suffix + 1) {
            --kickTake_[i];
            int left = suffix + 1;
            for (int j = i + 1; j < kickLen_; ++j) {
                kickTake_[j] = static_cast<std::uint8_t>(std::min<int>(kickCap_[j], left));
                left -= kickTake_[j];
            }
            return true;
        }
        suffix += kickTake_[i];
        suffixCap += kickCap_[i];
    }
    kickLive_ = false;
    return false;
}

RankCounts PaiEnumerator::withKickers(const RankCounts& body) const {
    RankCounts set = body;
    for (int i = 0; i < kickLen_; ++i) {
        if (kickTake_[i]) set.add(kickValue_[i], kickTake_[i] * kickWidth_);
    }
    return set;
}

bool PaiEnumerator::accept(const RankCounts& set, int top, PAITYPE& outType) const {
    outType = PaiClassifier::classify(set);
    return outType.GetType() == type_ && outType.GetPaiCount() == set.total &&
           outType.GetUnitCount() == (isRun_ ? unit_ : 1) && outType.GetMaxLogicValue() == top;
}

bool PaiEnumerator::nextBody(RankCounts& out, PAITYPE& outType) {
    while (topIndex_ < topCount_) {
        const int top = tops_[topIndex_];
        const RankCounts body = bodyCounts(top);
        if (kickWidth_ == 0) {
            ++topIndex_;
            if (accept(body, top, outType)) {
                out = body;
                return true;
            }
            continue;
        }
        const bool have = kickLive_ ? nextKickers() : startKickers(body);
        if (!have) {
            ++topIndex_;
            continue;
        }
        const RankCounts set = withKickers(body);
        if (accept(set, top, outType)) {
            if (mode_ == Mode::Hint) {
                // One proposal per body: the next hint moves on to the next body.
                kickLive_ = false;
                ++topIndex_;
            }
            out = set;
            return true;
        }
    }
    return false;
}

bool PaiEnumerator::nextBomb(RankCounts& out, PAITYPE& outType) {
    while (bombValue_ <= RankCounts::kTwo) {
        const int v = bombValue_++;
        if (hand_.n[v] < 4) continue;
        const PAITYPE bomb = PaiClassifier::make(PAITYPE::kBomb, 4, 1, v);
        if (!PaiClassifier::beats(bomb, target_)) continue;
        out = RankCounts{};
        out.add(v, 4);
        outType = bomb;
        return true;
    }
    return false;
}

bool PaiEnumerator::nextRocket(RankCounts& out, PAITYPE& outType) {
    if (!hand_.n[RankCounts::kSmallJoker] || !hand_.n[RankCounts::kBigJoker]) return false;
    const PAITYPE rocket = PaiClassifier::make(PAITYPE::kRocket, 2, 1, RankCounts::kBigJoker);
    if (!PaiClassifier::beats(rocket, target_)) return false;
    out = RankCounts{};
    out.add(RankCounts::kSmallJoker);
    out.add(RankCounts::kBigJoker);
    outType = rocket;
    return true;
}

bool PaiEnumerator::next(RankCounts& out, PAITYPE& outType) {
    for (;;) {
        switch (phase_) {
            case Phase::Idle:
            case Phase::Done:
                return false;
            case Phase::Bodies:
                if (nextBody(out, outType)) return true;
                if (mode_ == Mode::Exact) {
                    phase_ = Phase::Done;
                } else {
                    // Higher bombs than a bomb target were its bodies already.
                    const bool bombTarget = target_.GetType() >= PAITYPE::kFirstBombKind;
                    phase_ = bombTarget ? Phase::Rocket : Phase::Bombs;
                }
                break;
            case Phase::Bombs:
                if (nextBomb(out, outType)) return true;
                phase_ = Phase::Rocket;
                break;
            case Phase::Rocket:
                phase_ = Phase::Done;
                if (nextRocket(out, outType)) return true;
                break;
        }
    }
}

}  // namespace game519
