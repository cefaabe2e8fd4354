#pragma once
// One card combination as the card rules judge it: its type number, how many
// cards it holds, how many values its run spans and the value that ranks it.
// The table view voices and animates plays by the type number, and the play
// request carries GetValue() to the table server.
#include <cstdint>

namespace game519 {

class PAITYPE {
  public:
    // Type numbers. 6, 13, 15 and 17 belong to rule sets with wild cards or
    // voiced variants that this game does not have; no set of cards gets them.
    static constexpr int kNone = 0;
    static constexpr int kSingle = 1;
    static constexpr int kPair = 2;
    static constexpr int kTriple = 3;
    static constexpr int kStraight = 4;
    static constexpr int kPairStraight = 5;
    static constexpr int kTripleWithOne = 7;
    static constexpr int kTripleWithPair = 8;
    static constexpr int kFourWithSingles = 9;
    static constexpr int kFourWithPairs = 10;
    static constexpr int kPlane = 11;
    static constexpr int kPlaneWithWings = 12;
    static constexpr int kBomb = 14;
    static constexpr int kRocket = 16;
    // From this type number up, a play beats any play of a lower type number.
    static constexpr int kFirstBombKind = 14;

    PAITYPE() = default;

    void SetType(int type) { type_ = type; }
    void SetLzCount(int count) { lzCount_ = count; }
    void SetPaiCount(int count) { paiCount_ = count; }
    void SetUnitCount(int count) { unitCount_ = count; }
    void SetMaxLogicValue(int value) { maxLogicValue_ = value; }

    int GetType() const { return type_; }
    int GetLzCount() const { return lzCount_; }
    int GetPaiCount() const { return paiCount_; }
    int GetUnitCount() const { return unitCount_; }
    int GetMaxLogicValue() const { return maxLogicValue_; }

    // The number the play request carries: decimal fields TT CC UU MM, that is
    // type * 1000000 + card count * 10000 + unit count * 100 + highest value.
    // The table server decodes the same fields, so a play is never judged on
    // a different shape than the client saw.
    int GetValue() const {
        return type_ * 1000000 + paiCount_ * 10000 + unitCount_ * 100 + maxLogicValue_;
    }

    bool operator==(const PAITYPE&) const = default;

  private:
    int type_ = kNone;
    int lzCount_ = 0;
    int paiCount_ = 0;
    int unitCount_ = 0;
    int maxLogicValue_ = 0;
};

}  // namespace game519
