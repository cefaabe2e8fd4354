#pragma once
// The shared card picture: a sprite on the poker sheet's face background
// "pukeBG.png" that redraws itself for another card. It is a class apart
// from the table's own CardManger (game519/src), which is a factory of
// pictures; this one is the picture.
//
//     auto card = game519::common::CardManger::create(CardManger::SMALL, 0x21);
//     card->resetCard(0xAE);  // the small joker, still at scale 0.4
//
// A card byte is read as the table's GameLogic reads it: face value rank + 2
// and suit. A byte of 0 draws the back.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/Geometry.h"
#include "engine/Sprite.h"

namespace game519::common {

class CardManger : public engine::Sprite {
  public:
    // Size kinds.
    static constexpr int MASK = 0;
    static constexpr int NOMAL = 1;
    static constexpr int CENTER = 2;
    static constexpr int SMALL = 3;
    // Suits.
    static constexpr int CS_FANG = 1;
    static constexpr int CS_MEI = 2;
    static constexpr int CS_HONG = 3;
    static constexpr int CS_HEI = 4;
    static constexpr int CS_JOKER_BLACK = 5;
    static constexpr int CS_JOKER_RED = 6;

    static constexpr const char* kSheet = "game_ddz/poker.plist";
    static constexpr const char* kSheetTexture = "game_ddz/poker.png";
    static constexpr const char* kBase = "pukeBG.png";

    // Loads the sheet, then takes the face background as its picture. With
    // both a kind and a byte it draws the card at once.
    static std::shared_ptr<CardManger> create(std::optional<int> kind = std::nullopt,
                                              std::optional<std::uint8_t> card = std::nullopt);
    const char* getDescription() const override { return "CardManger"; }

    // The card size at the kind's scale (0.7 CENTER, 0.4 SMALL).
    engine::Size getSize(int kind) const;
    // Removes what was drawn and draws the card; a kind sets the scale, no
    // kind keeps the scale it has. No byte or 0 draws the back.
    void newCard(std::optional<int> kind, std::optional<std::uint8_t> card,
                 bool withoutMarks = false);
    void resetCard(std::optional<std::uint8_t> card, bool withoutMarks = false);

    std::optional<std::uint8_t> cardData() const { return card_; }

  private:
    void drawFace(int face, int suit, bool withoutMarks);
    void placeFrame(const std::string& frame, float x, float y, const std::string& name);

    engine::Size cardSize_;
    std::optional<std::uint8_t> card_;
};

}  // namespace game519::common
