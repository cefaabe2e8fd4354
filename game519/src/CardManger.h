#pragma once
// CardManger, the card picture factory of the table. A picture is a node of
// the card's size whose own shapes are the blank card base; its children are
// the face (rank, suit pips, joker) and the marks. Faces are drawn with our
// renderer and the bundled CJK font: a white rounded card with the rank and
// suit in red for diamonds and hearts (and the big joker), black otherwise;
// a face-down card (byte 0) shows the blue back.
#include <cstdint>
#include <memory>

#include "engine/DrawNode.h"

namespace game519 {

class CardManger {
  public:
    // Size kinds.
    static constexpr int NOMAL = 1;
    static constexpr int CENTER = 2;
    static constexpr int SMALL = 3;
    // The full card, in design pixels.
    static constexpr float kWidth = 104;
    static constexpr float kHeight = 140;

    static CardManger& getInstance();

    static float scaleOf(int kind);
    // The card's size at the kind's scale.
    engine::Size getSize(int kind) const;
    // A new picture of the card, scaled for the kind.
    std::shared_ptr<engine::DrawNode> getCard(int kind, std::uint8_t card) const;
    // Drops every child of the picture and draws the card's face on it; the
    // scale stays. Nothing for an absent picture.
    std::shared_ptr<engine::DrawNode> resetCard(const std::shared_ptr<engine::DrawNode>& picture,
                                                std::uint8_t card) const;

    // The text of a card's rank ("3" … "10", "J", "Q", "K", "A", "2").
    static const char* rankText(int value);
    // The suit pip ("♦", "♣", "♥", "♠").
    static const char* suitText(int suit);
    static bool isRed(int suit) { return suit == 1 || suit == 3 || suit == 6; }

  private:
    static void drawFace(engine::DrawNode& picture, std::uint8_t card);
};

}  // namespace game519
