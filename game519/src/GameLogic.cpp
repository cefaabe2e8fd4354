/*
 * Splits a card byte into value and suit and builds the hand operations on those two decoders.
 * Adding and removing both finish with sortCard, so their lists share one order. The text
 * overloads view their bytes and run the span versions. The last two functions read the current
 * match's settings from UserInfo.
 */
#include "game519/src/GameLogic.h"

#include <algorithm>

#include "core/UserInfo.h"
#include "core/Value.h"
#include "core/protoTrans.h"

namespace game519 {

namespace {

// Example: 0x2D & 0x1F is 13 and (0x2D & 0xE0) >> 5 is 1, so that byte is the diamond 2, face
// number 15.
constexpr int kValueMask = 0x1F;
constexpr int kSuitMask = 0xE0;
constexpr int kSuitShift = 5;
constexpr int kBigJoker = 15;
constexpr int kSmallJoker = 14;
constexpr int kBottomCards = 3;

// A view, not a copy: the text must outlive the span.
std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Strict order for sorting: value, then suit, then the raw byte so that odd
// bytes that decode alike still sort the same way every time.
bool before(std::uint8_t a, std::uint8_t b) {
    const int va = GameLogic::GetCardValue(a);
    const int vb = GameLogic::GetCardValue(b);
    if (va != vb) return va > vb;
    const int sa = GameLogic::GetCardColor(a);
    const int sb = GameLogic::GetCardColor(b);
    if (sa != sb) return sa > sb;
    return a > b;
}

}  // namespace

GameLogic& GameLogic::getInstance() {
    static GameLogic instance;
    return instance;
}

int GameLogic::GetCardValue(std::uint8_t card) {
    const int value = card & kValueMask;
    return value >= 16 ? 0 : value;
}

int GameLogic::GetCardColor(std::uint8_t card) {
    const int suit = (card & kSuitMask) >> kSuitShift;
    return suit == 7 ? 0 : suit;
}

std::string GameLogic::toStringCard(std::uint8_t card) {
    const int suit = GetCardColor(card);
    if (suit == CS_JOKER_BLACK) return "小王";
    if (suit == CS_JOKER_RED) return "大王";
    // Both jokers have returned by now and GetCardColor never gives 7, so the index stays within 0
    // to 4.
    static const char* const kSuitNames[] = {"", "方块", "梅花", "红桃", "黑桃"};
    return std::string(kSuitNames[suit]) + std::to_string(GetCardValue(card) + 2);
}

int GameLogic::getCardCid(std::uint8_t card) {
    const int value = GetCardValue(card);
    if (value == kBigJoker) return 54;
    if (value == kSmallJoker) return 53;
    // Thirteen ids per suit: the club 3 is 0x41 and gives 1 + (2 - 1) * 13 = 14. The formula needs
    // a suit of 1 to 4.
    return value + (GetCardColor(card) - 1) * 13;
}

void GameLogic::sortCard(std::span<std::uint8_t> cards) {
    std::sort(cards.begin(), cards.end(), before);
}

void GameLogic::addCard(std::vector<std::uint8_t>& list, std::span<const std::uint8_t> cards) {
    // A shorter string than three cards adds what it has instead of reading past its end.
    const std::size_t n = std::min<std::size_t>(kBottomCards, cards.size());
    list.insert(list.end(), cards.begin(), cards.begin() + static_cast<std::ptrdiff_t>(n));
    sortCard(list);
}

void GameLogic::addCard(std::vector<std::uint8_t>& list, std::string_view cards) {
    addCard(list, bytesOf(cards));
}

GameLogic::Removed GameLogic::removecard(std::span<const std::uint8_t> list,
                                         std::span<const std::uint8_t> cards) {
    Removed result;
    for (std::uint8_t card : list) {
        if (std::find(cards.begin(), cards.end(), card) != cards.end()) {
            result.nothingRemoved = false;
        } else {
            result.remaining.push_back(card);
        }
    }
    sortCard(result.remaining);
    return result;
}

GameLogic::Removed GameLogic::removecard(std::span<const std::uint8_t> list,
                                         std::string_view cards) {
    return removecard(list, bytesOf(cards));
}

// A play of type 0 never wins, and any other type beats it. Within one type only the key's value
// counts, so 0x81 does not beat 0x21. Across types the higher number wins only from 14 up: 14
// beats 5, but 5 does not beat 3.
bool GameLogic::compareCard(int firstType, std::uint8_t firstKey, int secondType,
                            std::uint8_t secondKey) {
    if (firstType == 0) return false;
    if (secondType == 0) return true;
    if (firstType == secondType) return GetCardValue(firstKey) > GetCardValue(secondKey);
    if (firstType < secondType) return false;
    return firstType >= 14;
}

int GameLogic::getCurMatchMoneyType() {
    const std::optional<std::string> value =
        core::UserInfo::getInstance().getMatchConfigById(10008);
    if (!value) return 0;
    // Text that is no number also ends as 0, and a fraction is cut off toward zero.
    const std::optional<double> n = core::Value(*value).toNumber();
    return n ? static_cast<int>(*n) : 0;
}

// Empty when there is no match detail or no title item can be read from it, which stays distinct
// from a plan type of 0.
std::optional<int> GameLogic::getCurMatchPlanType() {
    const auto& detail = core::UserInfo::getInstance().getCurMatchDetail();
    if (!detail) return std::nullopt;
    const auto title = core::protoTrans::tryHallclient_TitleMatchItem(detail->detail_titlematch());
    if (!title) return std::nullopt;
    return title->plan_type();
}

}  // namespace game519
