#include "game519/src/CardManger.h"

#include <string>

#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "game519/src/GameLogic.h"
#include "game519/src/TableDraw.h"

namespace game519 {
namespace {

constexpr engine::Color3B kRed{200, 30, 30};
constexpr engine::Color3B kBlack{30, 30, 30};

constexpr const char* kSheet = "game_ddz/poker.plist";
constexpr const char* kSheetTexture = "game_ddz/poker.png";
constexpr const char* kBase = "pukeBG.png";

void place(engine::DrawNode& picture, const std::shared_ptr<engine::Label>& l, float x, float y,
           const std::string& name) {
    l->setPosition(x, y);
    picture.addChild(l, 0, name);
}

bool hasFrame(const std::string& frame) {
    return engine::SpriteFrameCache::instance().hasSpriteFrame(frame);
}

// A frame of the card sheet, centred on (x, y) of the picture.
void placeFrame(engine::DrawNode& picture, const std::string& frame, float x, float y,
                const std::string& name, int z = 0) {
    auto sprite = engine::Sprite::createWithSpriteFrameName(frame);
    sprite->setPosition(x, y);
    picture.addChild(sprite, z, name);
}

}  // namespace

CardManger& CardManger::getInstance() {
    static CardManger instance;
    return instance;
}

float CardManger::scaleOf(int kind) {
    switch (kind) {
        case CENTER:
            return 0.7f;
        case SMALL:
            return 0.4f;
        default:
            return 1;
    }
}

engine::Size CardManger::getSize(int kind) const {
    return {kWidth * scaleOf(kind), kHeight * scaleOf(kind)};
}

const char* CardManger::rankText(int value) {
    static const char* const kRanks[] = {"",  "3",  "4", "5", "6", "7", "8",
                                         "9", "10", "J", "Q", "K", "A", "2"};
    return value >= 1 && value <= 13 ? kRanks[value] : "";
}

const char* CardManger::suitText(int suit) {
    static const char* const kSuits[] = {"", "♦", "♣", "♥", "♠"};
    return suit >= 1 && suit <= 4 ? kSuits[suit] : "";
}

bool CardManger::hasSheet() {
    // The sheet is loaded on demand, once; a missing sheet leaves the drawn cards.
    auto& frames = engine::SpriteFrameCache::instance();
    if (!frames.isSpriteFramesWithFileLoaded(kSheet))
        frames.addSpriteFramesWithFile(kSheet, kSheetTexture);
    return hasFrame(kBase);
}

void CardManger::addBase(engine::DrawNode& picture) {
    if (!picture.getShapes().empty() || !hasSheet()) return;
    placeFrame(picture, kBase, kWidth / 2, kHeight / 2, "pukeBG", -1);
}

std::shared_ptr<engine::DrawNode> CardManger::getCard(int kind, std::uint8_t card) const {
    auto picture = engine::DrawNode::create();
    picture->setName("card");
    picture->setContentSize({kWidth, kHeight});
    picture->setAnchorPoint({0.5f, 0.5f});
    picture->setCascadeColorEnabled(true);
    if (!hasSheet()) {
        // The drawn base: a grey rim and the white card inside it.
        draw::roundedRect(*picture, kWidth, kHeight, 10, {120, 120, 120, 255});
        draw::roundedRect(*picture, kWidth - 4, kHeight - 4, 8, {255, 255, 255, 255}, {2, 2});
    }
    addBase(*picture);
    drawFace(*picture, card);
    picture->setScale(scaleOf(kind));
    return picture;
}

std::shared_ptr<engine::DrawNode> CardManger::resetCard(
    const std::shared_ptr<engine::DrawNode>& picture, std::uint8_t card) const {
    if (!picture) return nullptr;
    picture->removeAllChildren();
    addBase(*picture);
    drawFace(*picture, card);
    return picture;
}

void CardManger::drawFace(engine::DrawNode& picture, std::uint8_t card) {
    // A picture drawn without the sheet keeps its drawn face even when the
    // sheet turns up later, so base and face always match.
    if (picture.getShapes().empty())
        drawSheetFace(picture, card);
    else
        drawPlainFace(picture, card);
}

void CardManger::drawSheetFace(engine::DrawNode& picture, std::uint8_t card) {
    const int value = GameLogic::GetCardValue(card);
    const int suit = GameLogic::GetCardColor(card);
    if (card == 0 || value == 0 || suit == 0) {
        placeFrame(picture, "paibei.png", kWidth / 2, kHeight / 2, "paibei");
        return;
    }
    if (suit == 6) placeFrame(picture, "dawang.png", kWidth / 2, kHeight / 2, "dawang");
    if (suit == 5) placeFrame(picture, "xiaowang.png", kWidth / 2, kHeight / 2, "xiaowang");
    const std::string pip = std::to_string(suit) + ".png";
    const std::string mark =
        (suit == 1 || suit == 3 ? "hong" : "hei") + std::to_string(value + 2) + ".png";
    // The marks only when the sheet has both frames (the jokers have none).
    if (!hasFrame(pip) || !hasFrame(mark)) return;
    placeFrame(picture, pip, kWidth / 2 + 22, kHeight / 2 - 35, "suit_big");
    placeFrame(picture, mark, 22, kHeight - 35, "rank");
    placeFrame(picture, pip, 22, kHeight - 79, "suit_small");
    auto small = picture.getChildByName("suit_small");
    small->setScaleX(0.4f);
    small->setScaleY(0.5f);
}

void CardManger::drawPlainFace(engine::DrawNode& picture, std::uint8_t card) {
    const int value = GameLogic::GetCardValue(card);
    const int suit = GameLogic::GetCardColor(card);
    if (card == 0 || value == 0 || suit == 0) {
        // The back: a blue card with a lighter frame and a pip in the middle.
        auto back = draw::panel(kWidth - 12, kHeight - 12, 6, {40, 90, 170, 255});
        back->setPosition(6, 6);
        draw::roundedRect(*back, kWidth - 24, kHeight - 24, 4, {70, 130, 210, 255}, {6, 6});
        picture.addChild(back, 0, "paibei");
        auto pip = draw::label("♠", 40, {230, 240, 255});
        pip->setPosition(kWidth / 2, kHeight / 2);
        picture.addChild(pip, 1, "paibei_pip");
        return;
    }
    if (suit == 5 || suit == 6) {
        const engine::Color3B c = suit == 6 ? kRed : kBlack;
        // The joker's name reads down the left edge, "王" large in the middle.
        auto name = draw::label(suit == 6 ? "大\n王" : "小\n王", 24, c);
        name->setAnchorPoint({0, 1});
        place(picture, name, 8, kHeight - 6, "rank");
        // Right of the strip a row leaves visible: only a whole card shows it.
        place(picture, draw::label("王", 52, c), kWidth - 30, kHeight / 2 - 18,
              suit == 6 ? "dawang" : "xiaowang");
        return;
    }
    const engine::Color3B c = isRed(suit) ? kRed : kBlack;
    // Rank and small pip fit in the card's visible strip at the left edge.
    auto rank = draw::label(rankText(value), value == 8 ? 28 : 34, c);
    rank->setAnchorPoint({0.5f, 1});
    place(picture, rank, 24, kHeight - 4, "rank");
    auto small = draw::label(suitText(suit), 26, c);
    small->setAnchorPoint({0.5f, 1});
    place(picture, small, 24, kHeight - 46, "suit_small");
    place(picture, draw::label(suitText(suit), 56, c), kWidth / 2 + 18, kHeight / 2 - 22,
          "suit_big");
}

}  // namespace game519
