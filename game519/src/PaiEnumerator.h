#pragma once
// Walks, one at a time, the combinations of a hand that answer a target
// combination, without touching the heap. Three walks share the machinery:
//   All   - every distinct set of values in the hand whose combination beats
//           the target, each exactly once;
//   Hint  - one proposal per body (the run, triple or four that ranks a
//           play), with its most harmless kickers;
//   Exact - the sets that form exactly the target (type, card count, unit
//           count and highest value).
// The order of bodies, kickers, bombs and the rocket is the one written down
// in game519/RULES.md. Every set is re-judged by PaiClassifier before it is
// handed out, so a set that the rules read as something else never slips in.
#include <array>
#include <cstdint>

#include "game519/src/PAITYPE.h"
#include "game519/src/RankCounts.h"

namespace game519 {

class PaiEnumerator {
  public:
    enum class Mode : std::uint8_t { All, Hint, Exact };

    // Starts a walk over `hand` for `target`. A target of type kNone yields nothing.
    void start(const RankCounts& hand, const PAITYPE& target, Mode mode);
    // The next set and its combination; false when the walk is over.
    bool next(RankCounts& out, PAITYPE& outType);
    // Forgets the walk (the hand changed).
    void clear() { phase_ = Phase::Idle; }

    bool active() const { return phase_ != Phase::Idle; }
    const PAITYPE& target() const { return target_; }
    Mode mode() const { return mode_; }

  private:
    enum class Phase : std::uint8_t { Idle, Bodies, Bombs, Rocket, Done };

    bool setShape();
    void collectBodies();
    bool bodyFits(int top) const;
    int bodyLevel(int top) const;
    int group(int value) const;
    RankCounts bodyCounts(int top) const;
    bool startKickers(const RankCounts& body);
    bool nextKickers();
    RankCounts withKickers(const RankCounts& body) const;
    bool accept(const RankCounts& set, int top, PAITYPE& outType) const;
    bool nextBody(RankCounts& out, PAITYPE& outType);
    bool nextBomb(RankCounts& out, PAITYPE& outType);
    bool nextRocket(RankCounts& out, PAITYPE& outType);

    RankCounts hand_;
    PAITYPE target_;
    Mode mode_ = Mode::All;
    Phase phase_ = Phase::Idle;

    // Shape of the combination the body walk makes.
    int type_ = PAITYPE::kNone;
    int width_ = 0;      // cards per value of the body
    int unit_ = 1;       // values of the body
    int kickWidth_ = 0;  // 0 no kickers, 1 single kickers, 2 pair kickers
    int kickNeed_ = 0;   // how many kickers
    bool isRun_ = false;

    // Bodies, by the top value of the body, in walk order.
    std::array<std::uint8_t, 16> tops_{};
    int topCount_ = 0;
    int topIndex_ = 0;

    // Kicker choice of the current body: how many of each kicker value,
    // values in preference order.
    bool kickLive_ = false;
    int kickLen_ = 0;
    std::array<std::uint8_t, 16> kickValue_{};
    std::array<std::uint8_t, 16> kickCap_{};
    std::array<std::uint8_t, 16> kickTake_{};

    // Kicker preference over the whole hand: values by (group, value).
    std::array<std::uint8_t, 16> prefOrder_{};
    int prefLen_ = 0;

    int bombValue_ = 0;
};

}  // namespace game519
