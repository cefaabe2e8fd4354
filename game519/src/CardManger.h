#pragma once
// CardManger, the card picture factory of the table. A picture is a node of
// the card's size. With the card sheet "game_ddz/poker" loaded its base is
// the child "pukeBG" (the sheet's face background) and the face is made of
// the sheet's frames: the back "paibei.png", the jokers, the value marks
// "hong%d.png"/"hei%d.png" and the suit pips "%d.png". Without the sheet the
// card is drawn instead: the node's own shapes are a white rounded card with
// the rank and suit in the bundled CJK font, and a face-down card (byte 0)
// shows a blue back.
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
    // The full card, in design pixels: the size of the sheet's "pukeBG.png".
    static constexpr float kWidth = 124;
    static constexpr float kHeight = 168;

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
    // Whether the card sheet's frames are loaded (the face background among them).
    static bool hasSheet();
    // Puts the base back on a picture emptied of its children: the sheet's
    // face background, or nothing when the card is drawn (its shapes stay).
    static void addBase(engine::DrawNode& picture);

  private:
    static void drawFace(engine::DrawNode& picture, std::uint8_t card);
    static void drawSheetFace(engine::DrawNode& picture, std::uint8_t card);
    static void drawPlainFace(engine::DrawNode& picture, std::uint8_t card);
};

}  // namespace game519
