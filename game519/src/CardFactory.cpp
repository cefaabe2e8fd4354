/*
 * Packs a face value and suit into a card byte and has the table's CardManger draw it.
 */
#include "game519/src/CardFactory.h"

#include <optional>

#include "game519/src/CardManger.h"

namespace game519 {
namespace {

std::optional<CardFactory>& instance() {
    static std::optional<CardFactory> factory;
    return factory;
}

}  // namespace

CardFactory& CardFactory::getInstance() {
    if (!instance()) instance().emplace();
    return *instance();
}

// References from getInstance must not be used after this; the next getInstance builds a new
// factory.
void CardFactory::purgeCardInstance() { instance().reset(); }

std::shared_ptr<engine::DrawNode> CardFactory::getACard(int kind, int face, int suit,
                                                        bool withoutMarks) const {
    CardManger& cards = CardManger::getInstance();
    const int size = kind == MASK ? NOMAL : kind;
    if (kind == MASK) return cards.getCard(size, 0);
    const int value = face - 2;
    const bool real = value >= 1 && value <= 15 && suit >= 1 && suit <= 6;
    // Face 17 of suit 6 gives value 15 and byte 6 * 32 + 15 = 207; anything out of range becomes
    // 0, the back.
    auto picture = cards.getCard(size, real ? static_cast<std::uint8_t>(suit * 32 + value) : 0);
    if (withoutMarks && real && suit <= 4) {
        // The blank face: the rank and pips go, the white card stays.
        picture->removeAllChildren();
        // The sheet's base is a child and went with the rest; a drawn base is still there, and
        // addBase then adds nothing.
        CardManger::addBase(*picture);
    }
    return picture;
}

}  // namespace game519
