#pragma once
// The card logic of the two-player game: a card byte is suit * 32 + value
// (suit in the three high bits, value in the five low ones, 0 face-down).
// Decoding, names, card ids, the hand's sort order, adding and removing
// cards, and comparing two plays by type number and key card.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game519 {

class GameLogic {
  public:
    // Suits.
    static constexpr int CS_FANG = 1;         // diamonds
    static constexpr int CS_MEI = 2;          // clubs
    static constexpr int CS_HONG = 3;         // hearts
    static constexpr int CS_HEI = 4;          // spades
    static constexpr int CS_JOKER_BLACK = 5;  // small joker
    static constexpr int CS_JOKER_RED = 6;    // big joker

    // Face numbers (value + 2), which pictures and names use.
    static constexpr int CARD_3 = 3;
    static constexpr int CARD_4 = 4;
    static constexpr int CARD_5 = 5;
    static constexpr int CARD_6 = 6;
    static constexpr int CARD_7 = 7;
    static constexpr int CARD_8 = 8;
    static constexpr int CARD_9 = 9;
    static constexpr int CARD_10 = 10;
    static constexpr int CARD_J = 11;
    static constexpr int CARD_Q = 12;
    static constexpr int CARD_K = 13;
    static constexpr int CARD_A = 14;
    static constexpr int CARD_2 = 15;

    struct Removed {
        std::vector<std::uint8_t> remaining;  // sorted
        bool nothingRemoved = true;
    };

    // The one shared instance. The logic keeps no state, so every caller may
    // also use the static functions directly.
    static GameLogic& getInstance();

    // Value 1..15 (3 up to the big joker); 0 for a face-down byte or value bits of 16 and up.
    static int GetCardValue(std::uint8_t card);
    // Suit 1..6; 0 for a face-down byte or suit bits of 7.
    static int GetCardColor(std::uint8_t card);
    // "小王", "大王", or the suit's name followed by the face number ("方块3").
    static std::string toStringCard(std::uint8_t card);
    // Card id 1..54: diamonds 1..13, clubs 14..26, hearts 27..39, spades
    // 40..52 (each from the 3 up to the 2), small joker 53, big joker 54.
    static int getCardCid(std::uint8_t card);

    // In place: higher value first, equal values by higher suit; face-down last.
    static void sortCard(std::span<std::uint8_t> cards);
    // Appends the first three cards (the bottom cards) and sorts the list.
    static void addCard(std::vector<std::uint8_t>& list, std::span<const std::uint8_t> cards);
    static void addCard(std::vector<std::uint8_t>& list, std::string_view cards);
    // Every entry equal to one of `cards` leaves; the rest comes back sorted.
    static Removed removecard(std::span<const std::uint8_t> list,
                              std::span<const std::uint8_t> cards);
    static Removed removecard(std::span<const std::uint8_t> list, std::string_view cards);

    // Whether a play of type firstType ranked by firstKey beats a play of
    // secondType ranked by secondKey (type numbers of PAITYPE).
    static bool compareCard(int firstType, std::uint8_t firstKey, int secondType,
                            std::uint8_t secondKey);

    // Item 10008 of the current match's configuration as a number (1: gold
    // beans, else coins); 0 without a current match or without the item.
    static int getCurMatchMoneyType();
    // The plan type of the current match; nothing without one.
    static std::optional<int> getCurMatchPlanType();

  private:
    GameLogic() = default;
};

}  // namespace game519
