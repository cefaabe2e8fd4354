/*
 * Draws one playing card in layers: the sprite itself shows the blank face, and its named children
 * are the back, the joker picture or the rank and suit marks. Creation loads the sheet and records
 * the blank face's size, from which getSize and the positions of the children are worked out. Each
 * redraw goes through newCard, which clears the children before it draws the new ones; resetCard
 * takes the same path but leaves the scale alone.
 */
#include "game519/common/CardManger.h"

#include <string>

#include "engine/SpriteFrameCache.h"
#include "game519/src/GameLogic.h"

namespace game519::common {
namespace {

bool hasFrame(const std::string& frame) {
    return engine::SpriteFrameCache::instance().hasSpriteFrame(frame);
}

float scaleOf(int kind) {
    if (kind == CardManger::CENTER) return 0.7f;
    if (kind == CardManger::SMALL) return 0.4f;
    return 1;
}

}  // namespace

std::shared_ptr<CardManger> CardManger::create(std::optional<int> kind,
                                               std::optional<std::uint8_t> card) {
    auto& frames = engine::SpriteFrameCache::instance();
    if (!frames.isSpriteFramesWithFileLoaded(kSheet))
        frames.addSpriteFramesWithFile(kSheet, kSheetTexture);
    auto picture = std::make_shared<CardManger>();
    picture->setName("CardManger");
    picture->setSpriteFrame(kBase);
    // Must follow setSpriteFrame, which gives the sprite the frame's size; read earlier, it would
    // lay the marks out against the wrong size.
    picture->cardSize_ = picture->getContentSize();
    if (kind && card) picture->newCard(kind, card);
    return picture;
}

engine::Size CardManger::getSize(int kind) const {
    const float scale = scaleOf(kind);
    return {cardSize_.width * scale, cardSize_.height * scale};
}

void CardManger::newCard(std::optional<int> kind, std::optional<std::uint8_t> card,
                         bool withoutMarks) {
    removeAllChildren();
    card_ = card;
    const int value = card ? GameLogic::GetCardValue(*card) : 0;
    const int suit = card ? GameLogic::GetCardColor(*card) : 0;
    // A byte with a suit but no value, or a value but no suit, also shows the back.
    if (!card || *card == 0 || value == 0 || suit == 0)
        placeFrame("paibei.png", cardSize_.width / 2, cardSize_.height / 2, "paibei");
    else
        drawFace(value + 2, suit, withoutMarks);
    if (kind) setScale(scaleOf(*kind));
}

void CardManger::resetCard(std::optional<std::uint8_t> card, bool withoutMarks) {
    newCard(std::nullopt, card, withoutMarks);
}

void CardManger::drawFace(int face, int suit, bool withoutMarks) {
    const float w = cardSize_.width, h = cardSize_.height;
    if (suit == CS_JOKER_RED) placeFrame("dawang.png", w / 2, h / 2, "dawang");
    if (suit == CS_JOKER_BLACK) placeFrame("xiaowang.png", w / 2, h / 2, "xiaowang");
    // Comes after the joker pictures, so a joker stays recognisable while suits 1 to 4 are left as
    // the blank face.
    if (withoutMarks) return;
    const std::string pip = std::to_string(suit) + ".png";
    const bool red = suit == CS_FANG || suit == CS_HONG;
    // Byte 0x21 is value 1 of suit 1, so face is 3 and the frames are "1.png" and "hong3.png".
    const std::string mark = (red ? "hong" : "hei") + std::to_string(face) + ".png";
    // A suit or value the sheet has no frame for (the jokers) keeps the
    // picture without marks.
    if (!hasFrame(pip) || !hasFrame(mark)) return;
    placeFrame(pip, w / 2 + 22, h / 2 - 35, "suit_big");
    placeFrame(pip, 22, h - 79, "suit_small");
    if (auto small = getChildByName("suit_small")) {
        small->setScaleX(0.4f);
        small->setScaleY(0.5f);
    }
    placeFrame(mark, 22, h - 35, "rank");
}

// A frame that is not loaded is skipped, so a missing sheet leaves gaps in the picture.
void CardManger::placeFrame(const std::string& frame, float x, float y, const std::string& name) {
    if (!hasFrame(frame)) return;
    auto sprite = engine::Sprite::createWithSpriteFrameName(frame);
    sprite->setPosition(x, y);
    addChild(sprite, 0, name);
}

}  // namespace game519::common
