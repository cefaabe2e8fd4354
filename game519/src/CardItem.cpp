/*
 * Wraps a card picture in a node that keeps the card's state, while the marks hang on the picture
 * as named children. The table's CardManger draws base and face; marks are added above them at z
 * 5, from the sheet or as drawn tags. Redrawing the card clears the picture's children, marks
 * included, but the flags in the item stay as they were.
 */
#include "game519/src/CardItem.h"

#include <string>

#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "game519/src/CardManger.h"
#include "game519/src/TableDraw.h"

namespace game519 {
namespace {

using CM = CardManger;

// A small tag drawn on the card picture: a rounded patch with a caption.
void addTag(engine::DrawNode& picture, const char* name, const char* caption,
            const engine::Color4B& fill, engine::Vec2 at, float w = 44, float h = 26) {
    auto tag = draw::panel(w, h, 6, fill);
    tag->setAnchorPoint({0.5f, 0.5f});
    tag->setPosition(at);
    tag->setCascadeColorEnabled(true);
    auto text = draw::label(caption, 18, engine::Color3B::white());
    text->setPosition(w / 2, h / 2);
    tag->addChild(text);
    picture.addChild(tag, 5, name);
}

// A mark from the card sheet ("<name>.png") centred at `at`, or, without the
// sheet, the drawn tag.
void addMark(engine::DrawNode& picture, const char* name, const char* caption,
             const engine::Color4B& fill, engine::Vec2 at, float w, float h) {
    // Sprite and drawn tag get the same child name, so hasMark and removal by name work with
    // either.
    const std::string frame = std::string(name) + ".png";
    if (!engine::SpriteFrameCache::instance().hasSpriteFrame(frame)) {
        addTag(picture, name, caption, fill, at, w, h);
        return;
    }
    auto mark = engine::Sprite::createWithSpriteFrameName(frame);
    mark->setPosition(at);
    picture.addChild(mark, 5, name);
}

}  // namespace

std::shared_ptr<CardItem> CardItem::create(int kind, std::uint8_t card) {
    return std::make_shared<CardItem>(kind, card);
}

CardItem::CardItem(int kind, std::uint8_t card) : cbdata(card) {
    ++changes_;
    setName("CardItem");
    setCascadeColorEnabled(true);
    picture_ = CM::getInstance().getCard(kind, card);
    // The item takes the picture's shown size and holds it centred.
    const engine::Size size = CM::getInstance().getSize(kind);
    // This size is already scaled by kind, as the picture is, so at 0.4 the item is as small as
    // what it shows.
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    picture_->setPosition(size.width / 2, size.height / 2);
    addChild(picture_);
}

// bLand and bLastCard survive, so a later setbShoot(false) can bring the landlord mark back on the
// new card.
void CardItem::resetCard(std::uint8_t card) {
    ++changes_;
    cbdata = card;
    CM::getInstance().resetCard(picture_, card);
}

void CardItem::setbShoot(bool on) {
    ++changes_;
    bshoot = on;
    // bLand is passed back because setLandFlag overwrites it. bshoot must be set first, as it
    // decides whether the mark shows.
    setLandFlag(bLand, !bshoot, true);
}

void CardItem::setCardColor(const engine::Color3B& colour) { setColor(colour); }

void CardItem::setOutFlag(bool on) {
    if (!on) return;
    // Mark positions use the full, unscaled card size, since the picture's own scale shrinks its
    // children with it.
    addMark(*picture_, "out_flag", "出", {90, 90, 90, 230}, {CM::kWidth - 32, CM::kHeight - 22}, 52,
            32);
}

void CardItem::setLandFlag(std::optional<bool> landlord, std::optional<bool> show,
                           std::optional<bool> onlyIfLast) {
    bLand = landlord.value_or(false);
    if (!bLand) return;
    // Removing the old mark first keeps repeated calls from stacking marks, and it is also how a
    // raised card loses its mark.
    picture_->removeChildByName("land_flag");
    if (!show.value_or(true)) return;
    if (onlyIfLast.value_or(false) && !bLastCard) return;
    addMark(*picture_, "land_flag", "地主", {230, 140, 20, 255},
            {CM::kWidth - 28, CM::kHeight - 24}, 48, 28);
}

void CardItem::setBackCardInHand(bool on) {
    if (!on) return;
    addMark(*picture_, "red_flag", "底", {200, 40, 40, 240}, {26, 26}, 32, 28);
}

// The base has to be put back because it is a child too when it comes from the sheet. The byte and
// the raised flag do not change, so changes_ is not counted up.
void CardItem::removeAllFlags() {
    picture_->removeAllChildren();
    CM::addBase(*picture_);
}

bool CardItem::hasMark(const char* name) const { return picture_->getChildByName(name) != nullptr; }

}  // namespace game519
