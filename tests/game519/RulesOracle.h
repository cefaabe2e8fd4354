#pragma once
// A plain reference of the card rules in game519/RULES.md, for checking the
// library on every sub-multiset of a hand. It builds each combination the
// rules allow for a set's size and compares, in the order the rules test
// them: slow, but easy to read against the rules.
#include <compare>

#include "tests/game519/TestCards.h"

namespace testkit {

struct Reading {
    int type = 0;
    int pai = 0;
    int unit = 0;
    int max = 0;
    auto operator<=>(const Reading&) const = default;
};

class RulesOracle {
  public:
    static Reading classify(const Counts& cards);
    static bool beats(const Reading& a, const Reading& b);
};

}  // namespace testkit
