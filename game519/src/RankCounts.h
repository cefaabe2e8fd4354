#pragma once
// How many cards of each value a set holds. Card types depend on values only,
// never on suits, so every rule works on this fixed array.
#include <array>
#include <cstdint>

namespace game519 {

struct RankCounts {
    // Values 1..13 are the faces 3 up to the 2, 14 the small and 15 the big joker.
    static constexpr int kLowest = 1;
    static constexpr int kTwo = 13;
    static constexpr int kSmallJoker = 14;
    static constexpr int kBigJoker = 15;
    // The highest value a run (straight, pair straight, plane) may reach: the ace.
    static constexpr int kRunTop = 12;

    std::array<std::uint8_t, 16> n{};  // index 0 unused
    int total = 0;

    void add(int value, int count = 1) {
        n[value] = static_cast<std::uint8_t>(n[value] + count);
        total += count;
    }
    bool operator==(const RankCounts&) const = default;
};

}  // namespace game519
