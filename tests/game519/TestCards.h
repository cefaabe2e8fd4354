#pragma once
// Cards for the card-rule tests, written the way players say them:
// "3 3 4 10 J Q K A 2 SJ BJ". Copies of a value get the suits one after the
// other (diamonds, clubs, hearts, spades), so every byte is a real card.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "game519/src/PAITYPE.h"
#include "game519/src/PaiString.h"
#include "game519/src/TipPai.h"

namespace testkit {

using Counts = std::array<int, 16>;  // cards per value 1..15

// Card value of a face token ("3" .. "10", "J", "Q", "K", "A", "2", "SJ", "BJ").
int faceValue(std::string_view token);
std::vector<std::uint8_t> cards(std::string_view faces);
// The 54-card deck, or the 46-card deck without the 3s and 4s.
std::vector<std::uint8_t> deck(bool without3sAnd4s);

game519::TipPai analyser(const std::vector<std::uint8_t>& bytes);
game519::PAITYPE typeOf(int type, int paiCount, int unitCount, int maxValue);

Counts countsOf(const std::vector<std::uint8_t>& bytes);
Counts countsOf(const game519::PaiString& bytes);
// Values of a byte string, lowest first ("3 3 5").
std::vector<int> valuesOf(const game519::PaiString& bytes);
// One number per set of values, for comparing sets of combinations.
std::uint64_t keyOf(const Counts& counts);

}  // namespace testkit
