#pragma once
// The card analyser of the two-player game: a set of card bytes that can tell
// its own combination, propose plays from it that beat a play on the table
// (one proposal per call, cycling), walk every combination that beats a play,
// build an exact combination, and find its longest runs. The rules are those
// of game519/RULES.md. Nothing here touches the heap, since the table view
// asks on every tap of a card.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "game519/src/PAITYPE.h"
#include "game519/src/PaiEnumerator.h"
#include "game519/src/PaiString.h"
#include "game519/src/RankCounts.h"

namespace game519 {

class TipPai {
  public:
    static constexpr std::size_t kCapacity = PaiString::kCapacity;

    // Answer of the enumeration form of GetTipPaiType2.
    struct Enumerated {
        int count = 0;    // mode 1: how many combinations beat the play;
                          // mode 0: the place (from 1) of `cards` in the walk, 0 at its end
        PaiString cards;  // mode 0: the next combination's cards, empty at the end
    };

    TipPai() = default;

    // Adds one card byte. False (and nothing added) when the analyser is full.
    // A byte that is no card (face-down 0, a value of 16 or more) is kept but
    // makes the whole set no combination.
    bool AddPai(std::uint8_t card);
    // Empty again; hints and the enumeration start over.
    void Reset();

    // The combination of all added cards; nothing when they form none.
    std::optional<PAITYPE> GetPaiType() const;

    // Called on the hand: the next proposal that beats the play of `table`,
    // "" when nothing does (or the table holds no combination). Proposals
    // cycle: after the last one the first comes again. A different play to
    // beat, or a change of the hand, starts from the first proposal.
    PaiString GetTipPaiType(const TipPai& table);

    // The hand's cards that make exactly `type` (type, card count, unit count,
    // highest value); "" when the hand cannot.
    PaiString GetTipPaiType2(const PAITYPE& type) const;

    // mode 1 (any mode but 0): counts the hand's combinations that beat
    // `type` and starts the walk over them. mode 0: the next combination of
    // the walk, with its type written to `out` (left alone at the end of the
    // walk). Each distinct set of values comes exactly once.
    Enumerated GetTipPaiType2(const PAITYPE& type, PAITYPE& out, int mode);

    // Whether a play of type a beats a play of type b.
    static bool CompareTipPaiType(const PAITYPE& a, const PAITYPE& b);

    // The longest run of triples (2 or more), of pairs (3 or more) and of
    // single values (5 or more) among the added cards, 3 up to the ace; the
    // higher run on equal lengths; "" when there is none.
    PaiString findMaxPlane() const;
    PaiString findMaxPairs() const;
    PaiString findMaxShun() const;

    std::size_t size() const { return size_; }

  private:
    PaiString pick(const RankCounts& set) const;
    PaiString longestRun(int width, int minLength) const;
    void forgetWalks();

    // Added cards, kept in hand order (higher value first, then higher suit).
    std::array<std::uint8_t, kCapacity> cards_{};
    std::size_t size_ = 0;
    RankCounts counts_;
    int invalid_ = 0;

    PaiEnumerator hints_;
    PaiEnumerator walk_;
    int walkPlace_ = 0;
};

}  // namespace game519
