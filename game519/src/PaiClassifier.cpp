#include "game519/src/PaiClassifier.h"

namespace game519 {

namespace {

// What one pass over the counts tells about a set.
struct Shape {
    int lowest = 0;                       // lowest value present
    int highest = 0;                      // highest value present
    int distinct = 0;                     // values present
    int withCount[5] = {0, 0, 0, 0, 0};   // values present exactly k times
    int topOfCount[5] = {0, 0, 0, 0, 0};  // highest value present exactly k times
    bool impossible = false;              // more copies of a value than a deck holds
};

Shape shapeOf(const RankCounts& c) {
    Shape s;
    for (int v = RankCounts::kLowest; v <= RankCounts::kBigJoker; ++v) {
        const int k = c.n[v];
        if (k == 0) continue;
        if (k > 4 || (v >= RankCounts::kSmallJoker && k > 1)) s.impossible = true;
        if (s.lowest == 0) s.lowest = v;
        s.highest = v;
        ++s.distinct;
        if (k <= 4) {
            ++s.withCount[k];
            s.topOfCount[k] = v;
        }
    }
    return s;
}

// All present values form one unbroken run that a run type may use.
bool isRun(const Shape& s) {
    return s.highest <= RankCounts::kRunTop && s.highest - s.lowest + 1 == s.distinct;
}

// Each present value is present exactly k times, and the values form a run.
bool isUniformRun(const Shape& s, int k, int minLength) {
    return s.withCount[k] == s.distinct && s.distinct >= minLength && isRun(s);
}

// Highest top value of u consecutive values (within the run range) that each
// hold at least three cards; 0 when there is none.
int highestTripleRun(const RankCounts& c, int u) {
    int best = 0;
    int run = 0;
    for (int v = RankCounts::kLowest; v <= RankCounts::kRunTop; ++v) {
        run = c.n[v] >= 3 ? run + 1 : 0;
        if (run >= u) best = v;
    }
    return best;
}

// Highest top of a plane body of u triples whose leftover cards split into
// pairs of equal values (jokers never pair); 0 when there is none.
int highestPlaneWithPairs(const RankCounts& c, int u) {
    for (int top = RankCounts::kRunTop; top - u + 1 >= RankCounts::kLowest; --top) {
        bool ok = true;
        for (int v = top - u + 1; v <= top && ok; ++v) ok = c.n[v] >= 3;
        for (int v = RankCounts::kLowest; v <= RankCounts::kBigJoker && ok; ++v) {
            const int left = c.n[v] - ((v >= top - u + 1 && v <= top) ? 3 : 0);
            ok = left % 2 == 0 && (left == 0 || v <= RankCounts::kTwo);
        }
        if (ok) return top;
    }
    return 0;
}

// The readings that need more than a glance at the counts, tried in order.
PAITYPE classifyLong(const RankCounts& c, const Shape& s) {
    const int n = c.total;
    if (n == 4 && s.withCount[3] == 1) {
        return PaiClassifier::make(PAITYPE::kTripleWithOne, n, 1, s.topOfCount[3]);
    }
    if (n == 5 && s.withCount[3] == 1 && s.withCount[2] == 1) {
        return PaiClassifier::make(PAITYPE::kTripleWithPair, n, 1, s.topOfCount[3]);
    }
    if (n == 6 && s.withCount[4] == 1) {
        return PaiClassifier::make(PAITYPE::kFourWithSingles, n, 1, s.topOfCount[4]);
    }
    if (n == 8 && s.withCount[4] >= 1 && s.withCount[4] * 4 + s.withCount[2] * 2 == n) {
        return PaiClassifier::make(PAITYPE::kFourWithPairs, n, 1, s.topOfCount[4]);
    }
    if (n >= 8 && n % 4 == 0) {
        const int top = highestTripleRun(c, n / 4);
        if (top) return PaiClassifier::make(PAITYPE::kPlaneWithWings, n, n / 4, top);
    }
    if (n >= 10 && n % 5 == 0) {
        const int top = highestPlaneWithPairs(c, n / 5);
        if (top) return PaiClassifier::make(PAITYPE::kPlaneWithWings, n, n / 5, top);
    }
    return PAITYPE{};
}

}  // namespace

PAITYPE PaiClassifier::make(int type, int paiCount, int unitCount, int maxValue) {
    PAITYPE t;
    t.SetType(type);
    t.SetLzCount(0);
    t.SetPaiCount(paiCount);
    t.SetUnitCount(unitCount);
    t.SetMaxLogicValue(maxValue);
    return t;
}

PAITYPE PaiClassifier::classify(const RankCounts& c) {
    const int n = c.total;
    if (n == 0) return PAITYPE{};
    const Shape s = shapeOf(c);
    if (s.impossible) return PAITYPE{};

    if (n == 1) return make(PAITYPE::kSingle, 1, 1, s.highest);
    if (n == 2 && c.n[RankCounts::kSmallJoker] && c.n[RankCounts::kBigJoker]) {
        return make(PAITYPE::kRocket, 2, 1, RankCounts::kBigJoker);
    }
    if (s.distinct == 1 && n >= 2 && n <= 4) {
        static constexpr int kByCount[5] = {0, 0, PAITYPE::kPair, PAITYPE::kTriple, PAITYPE::kBomb};
        return make(kByCount[n], n, 1, s.highest);
    }
    if (n >= 5 && isUniformRun(s, 1, 5)) return make(PAITYPE::kStraight, n, n, s.highest);
    if (isUniformRun(s, 2, 3)) return make(PAITYPE::kPairStraight, n, n / 2, s.highest);
    if (isUniformRun(s, 3, 2)) return make(PAITYPE::kPlane, n, n / 3, s.highest);
    return classifyLong(c, s);
}

bool PaiClassifier::formable(const PAITYPE& t) {
    const int n = t.GetPaiCount();
    const int u = t.GetUnitCount();
    const int top = t.GetMaxLogicValue();
    const bool plainValue = top >= RankCounts::kLowest && top <= RankCounts::kTwo;
    // A run of u values ending at top stays within 3 up to the ace.
    auto runFits = [&](int minUnits) {
        return u >= minUnits && top <= RankCounts::kRunTop && top - u + 1 >= RankCounts::kLowest;
    };
    switch (t.GetType()) {
        case PAITYPE::kSingle:
            return n == 1 && u == 1 && top >= RankCounts::kLowest && top <= RankCounts::kBigJoker;
        case PAITYPE::kPair:
            return n == 2 && u == 1 && plainValue;
        case PAITYPE::kTriple:
            return n == 3 && u == 1 && plainValue;
        case PAITYPE::kBomb:
            return n == 4 && u == 1 && plainValue;
        case PAITYPE::kTripleWithOne:
            return n == 4 && u == 1 && plainValue;
        case PAITYPE::kTripleWithPair:
            return n == 5 && u == 1 && plainValue;
        case PAITYPE::kFourWithSingles:
            return n == 6 && u == 1 && plainValue;
        case PAITYPE::kFourWithPairs:
            return n == 8 && u == 1 && plainValue;
        case PAITYPE::kRocket:
            return n == 2 && u == 1 && top == RankCounts::kBigJoker;
        case PAITYPE::kStraight:
            return runFits(5) && n == u;
        case PAITYPE::kPairStraight:
            return runFits(3) && n == 2 * u;
        case PAITYPE::kPlane:
            return runFits(2) && n == 3 * u;
        case PAITYPE::kPlaneWithWings:
            return runFits(2) && (n == 4 * u || n == 5 * u);
        default:
            return false;
    }
}

bool PaiClassifier::beats(const PAITYPE& a, const PAITYPE& b) {
    if (a.GetType() == PAITYPE::kNone) return false;
    if (b.GetType() == PAITYPE::kNone) return true;
    if (a.GetType() != b.GetType()) {
        return a.GetType() >= PAITYPE::kFirstBombKind && a.GetType() > b.GetType();
    }
    return a.GetPaiCount() == b.GetPaiCount() && a.GetUnitCount() == b.GetUnitCount() &&
           a.GetMaxLogicValue() > b.GetMaxLogicValue();
}

}  // namespace game519
