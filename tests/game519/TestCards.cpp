/*
 * Builds card bytes from written faces and reduces them to the forms that tests compare. A byte is
 * suit * 32 + value, so the low five bits give the value back; countsOf and valuesOf rely on that
 * and ignore the suit. cards goes through faceValue, while deck makes its bytes directly. An
 * unknown face throws, so a typing error in a test cannot pass as a smaller hand.
 */
#include "tests/game519/TestCards.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>

namespace testkit {

int faceValue(std::string_view token) {
    static const char* const kFaces[] = {"",   "3", "4", "5", "6", "7", "8",  "9",
                                         "10", "J", "Q", "K", "A", "2", "SJ", "BJ"};
    for (int v = 1; v <= 15; ++v) {
        if (token == kFaces[v]) return v;
    }
    throw std::invalid_argument("no such face: " + std::string(token));
}

std::vector<std::uint8_t> cards(std::string_view faces) {
    std::vector<std::uint8_t> bytes;
    int copies[16] = {};
    std::istringstream in{std::string(faces)};
    std::string token;
    while (in >> token) {
        const int v = faceValue(token);
        // Jokers have fixed suits. For other values the suit counts up per copy: J J is value 9
        // with suits 1 and 2, so the bytes are 41 and 73.
        const int suit = v == 14 ? 5 : v == 15 ? 6 : 1 + copies[v];
        ++copies[v];
        if (suit > 6 || (v < 14 && suit > 4)) throw std::invalid_argument("too many " + token);
        bytes.push_back(static_cast<std::uint8_t>(suit * 32 + v));
    }
    return bytes;
}

std::vector<std::uint8_t> deck(bool without3sAnd4s) {
    std::vector<std::uint8_t> bytes;
    // Values 1 and 2 are the 3s and 4s, so the short deck starts at 3: 11 * 4 + 2 gives 46 cards.
    for (int v = without3sAnd4s ? 3 : 1; v <= 13; ++v) {
        for (int suit = 1; suit <= 4; ++suit)
            bytes.push_back(static_cast<std::uint8_t>(suit * 32 + v));
    }
    bytes.push_back(5 * 32 + 14);
    bytes.push_back(6 * 32 + 15);
    return bytes;
}

game519::TipPai analyser(const std::vector<std::uint8_t>& bytes) {
    game519::TipPai pai;
    for (std::uint8_t b : bytes) pai.AddPai(b);
    return pai;
}

game519::PAITYPE typeOf(int type, int paiCount, int unitCount, int maxValue) {
    game519::PAITYPE t;
    t.SetType(type);
    t.SetLzCount(0);
    t.SetPaiCount(paiCount);
    t.SetUnitCount(unitCount);
    t.SetMaxLogicValue(maxValue);
    return t;
}

Counts countsOf(const std::vector<std::uint8_t>& bytes) {
    Counts c{};
    for (std::uint8_t b : bytes) ++c[b & 31];
    return c;
}

Counts countsOf(const game519::PaiString& bytes) {
    return countsOf(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

std::vector<int> valuesOf(const game519::PaiString& bytes) {
    std::vector<int> values;
    for (std::uint8_t b : bytes) values.push_back(b & 31);
    std::sort(values.begin(), values.end());
    return values;
}

// Each count is one base-8 digit, so keys are unique while counts stay below 8. Fifteen digits
// take 45 bits and fit.
std::uint64_t keyOf(const Counts& counts) {
    std::uint64_t key = 0;
    for (int v = 1; v <= 15; ++v) key = key * 8 + static_cast<std::uint64_t>(counts[v]);
    return key;
}

}  // namespace testkit
