/*
 * Judges a set of cards by its counts per value alone: classify turns the counts into a Reading
 * and beats orders two Readings. classify drops empty and impossible sets, then tries the helpers
 * one after another, and the first that matches decides. Most helpers build a candidate from only,
 * plus and run and compare whole arrays, so a match leaves no card over. A Reading of type 0 means
 * that no combination fits. Nothing is kept between calls.
 */
#include "tests/game519/RulesOracle.h"

#include <optional>

namespace testkit {

namespace {

// Values are ranks: 1 is a 3, 12 an ace, 13 a 2, and the jokers come last. Runs end at kAce, which
// keeps the 2 and the jokers out of them.
constexpr int kTwo = 13;
constexpr int kSmallJoker = 14;
constexpr int kBigJoker = 15;
constexpr int kAce = 12;

int total(const Counts& c) {
    int n = 0;
    for (int v = 1; v <= 15; ++v) n += c[v];
    return n;
}

Counts only(int v, int k) {
    Counts c{};
    c[v] = k;
    return c;
}

Counts plus(Counts a, const Counts& b) {
    for (int v = 1; v <= 15; ++v) a[v] += b[v];
    return a;
}

Counts run(int low, int length, int k) {
    Counts c{};
    for (int v = low; v < low + length; ++v) c[v] = k;
    return c;
}

// The part is inside the whole; the rest is returned.
std::optional<Counts> takeOut(const Counts& whole, const Counts& part) {
    Counts rest{};
    for (int v = 1; v <= 15; ++v) {
        if (part[v] > whole[v]) return std::nullopt;
        rest[v] = whole[v] - part[v];
    }
    return rest;
}

// Four cards of one value pass as two pairs.
bool allPairs(const Counts& rest) {
    for (int v = 1; v <= 15; ++v) {
        if (rest[v] % 2 != 0) return false;
        if (v >= kSmallJoker && rest[v] != 0) return false;
    }
    return true;
}

// An empty set would give 15, the same as a lone big joker; classify returns for an empty set
// before it gets here.
int lowestValue(const Counts& c) {
    int v = 1;
    while (v < 15 && c[v] == 0) ++v;
    return v;
}

// A run, if there is one, starts at the set's lowest value.
std::optional<Reading> runOf(const Counts& c, int n, int width, int minLength, int type) {
    if (n % width != 0) return std::nullopt;
    const int length = n / width;
    const int low = lowestValue(c);
    // The upper bound also protects run, which would otherwise write past the array for a long set
    // with a high start. Example: 3 3 4 4 5 5 with width 2 has length 3 and low 1, ends at 3 and
    // reads as {5, 6, 3, 3}.
    if (length < minLength || low + length - 1 > kAce) return std::nullopt;
    if (c == run(low, length, width)) return Reading{type, n, length, low + length - 1};
    return std::nullopt;
}

// The triple alone gives the rank, so 3 3 3 K reads as {7, 4, 1, 1}. A single kicker may be a
// joker, a pair may not.
std::optional<Reading> tripleWith(const Counts& c, int n) {
    for (int v = 1; v <= kTwo; ++v) {
        if (c[v] != 3) continue;
        for (int w = 1; w <= 15; ++w) {
            if (w == v) continue;
            if (n == 4 && c == plus(only(v, 3), only(w, 1))) return Reading{7, 4, 1, v};
            if (n == 5 && w <= kTwo && c == plus(only(v, 3), only(w, 2)))
                return Reading{8, 5, 1, v};
        }
    }
    return std::nullopt;
}

std::optional<Reading> fourWith(const Counts& c, int n, int kickWidth) {
    if (n != 4 + 2 * kickWidth) return std::nullopt;
    std::optional<Reading> best;
    const int lastKicker = kickWidth == 1 ? 15 : kTwo;
    for (int v = 1; v <= kTwo; ++v) {
        if (c[v] != 4) continue;
        for (int w1 = 1; w1 <= lastKicker; ++w1) {
            // Starting at w1 lets both kickers share a value. With pairs, 3 3 3 3 4 4 4 4 then
            // matches twice, first with the 3s as the four and then with the 4s; the later match
            // overwrites the first and gives {10, 8, 1, 2}.
            for (int w2 = w1; w2 <= lastKicker; ++w2) {
                if (w1 == v || w2 == v) continue;
                const Counts set = plus(only(v, 4), plus(only(w1, kickWidth), only(w2, kickWidth)));
                if (c == set) best = Reading{kickWidth == 1 ? 9 : 10, n, 1, v};
            }
        }
    }
    return best;
}

std::optional<Reading> planeWithWings(const Counts& c, int n, int kickWidth) {
    std::optional<Reading> best;
    for (int length = 2; length <= kAce; ++length) {
        if (n != length * (3 + kickWidth)) continue;
        // A higher start overwrites a lower one, so the best rank wins. Triples of 3 to 7 plus a K
        // are 16 cards, length 4: low 1 leaves 7 7 7 K, low 2 leaves 3 3 3 K, both fit, and max
        // becomes 5.
        for (int low = 1; low + length - 1 <= kAce; ++low) {
            if (c[low] < 3) continue;
            const std::optional<Counts> rest = takeOut(c, run(low, length, 3));
            if (!rest) continue;
            const bool wingsFit = kickWidth == 1 ? total(*rest) == length
                                                 : total(*rest) == 2 * length && allPairs(*rest);
            if (wingsFit) best = Reading{12, n, length, low + length - 1};
        }
    }
    return best;
}

bool isRocket(const Reading& r) { return r.type == 16; }
bool isBomb(const Reading& r) { return r.type == 14; }

}  // namespace

Reading RulesOracle::classify(const Counts& c) {
    const int n = total(c);
    if (n == 0) return {};
    for (int v = 1; v <= 15; ++v) {
        // One deck holds four cards of a value and one of each joker, so higher counts are no hand
        // at all.
        if (c[v] > (v >= kSmallJoker ? 1 : 4)) return {};
    }
    if (n == 1) {
        for (int v = 1; v <= 15; ++v) {
            if (c[v] == 1) return {1, 1, 1, v};
        }
    }
    if (n == 2 && c == plus(only(kSmallJoker, 1), only(kBigJoker, 1))) return {16, 2, 1, kBigJoker};
    if (n >= 2 && n <= 4) {
        const int v = lowestValue(c);
        // Indexed by card count: two, three and four equal cards give types 2, 3 and 14. The first
        // two entries only fill the index.
        static constexpr int kOfOneValue[5] = {0, 0, 2, 3, 14};
        if (v <= kTwo && c == only(v, n)) return {kOfOneValue[n], n, 1, v};
    }
    if (auto r = runOf(c, n, 1, 5, 4)) return *r;
    if (auto r = runOf(c, n, 2, 3, 5)) return *r;
    if (auto r = runOf(c, n, 3, 2, 11)) return *r;
    if (auto r = tripleWith(c, n)) return *r;
    if (auto r = fourWith(c, n, 1)) return *r;
    // This has to come before the planes: 3 3 3 3 4 4 4 4 would also pass as two triples with the
    // wings 3 and 4.
    if (auto r = fourWith(c, n, 2)) return *r;
    if (auto r = planeWithWings(c, n, 1)) return *r;
    if (auto r = planeWithWings(c, n, 2)) return *r;
    return {};
}

// The comparisons are strict, so equal readings do not beat each other. Outside bombs and the
// rocket, type, card count and unit count must all agree: a six-card straight never beats a
// five-card one.
bool RulesOracle::beats(const Reading& a, const Reading& b) {
    if (a.type == 0 || b.type == 0) return false;
    if (isRocket(a)) return !isRocket(b);
    if (isRocket(b)) return false;
    if (isBomb(a)) return !isBomb(b) || a.max > b.max;
    if (isBomb(b)) return false;
    return a.type == b.type && a.pai == b.pai && a.unit == b.unit && a.max > b.max;
}

}  // namespace testkit
