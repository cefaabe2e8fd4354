#pragma once
// The card rules of the two-player game (game519/RULES.md): which combination
// a set of cards forms, and which combination beats which. The analyser, its
// hints and its enumeration all judge through these two functions, so the
// client never offers a play that the same rules refuse.
#include "game519/src/PAITYPE.h"
#include "game519/src/RankCounts.h"

namespace game519 {

class PaiClassifier {
  public:
    // The combination the cards form; type kNone when they form none. A set
    // that could be read in more than one way gets the first reading of the
    // order in RULES.md.
    static PAITYPE classify(const RankCounts& cards);

    // Whether a play of type a beats a play of type b on the table.
    static bool beats(const PAITYPE& a, const PAITYPE& b);
    // Whether some set of cards reads as exactly this combination. A play to
    // beat that no set forms (a type this game does not have, a card count
    // that does not fit its type, a run past the ace) has no answers at all:
    // not even a bomb beats what cannot be on the table.
    static bool formable(const PAITYPE& t);

    // The combination types that hold no kickers and no run: one value only.
    static PAITYPE make(int type, int paiCount, int unitCount, int maxValue);
};

}  // namespace game519
