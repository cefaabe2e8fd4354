#include "game519/src/UnusedCardsView.h"

#include <string>

#include "engine/Director.h"
#include "game519/src/CardManger.h"
#include "game519/src/TableDraw.h"

namespace game519 {
namespace {
// The back picture: a caption column, then nine small backs this far apart.
constexpr float kCaptionWidth = 80;
constexpr float kBackStep = 12;
constexpr float kBackWidth = kCaptionWidth + 8 * kBackStep + CardManger::kWidth * 0.4f + 10;
constexpr float kBackHeight = CardManger::kHeight * 0.4f + 12;
}  // namespace

std::shared_ptr<UnusedCardsView> UnusedCardsView::create() {
    return std::make_shared<UnusedCardsView>();
}

UnusedCardsView::UnusedCardsView() {
    setName("UnusedCardsView");
    const engine::Size win = engine::Director::getInstance().getWinSize();
    setPosition(60, win.height / 2 + 150);
    // Before the round's end the nine cards lie face down: the back picture
    // holds their caption and a row of nine small backs, centred on the row
    // where they are turned face up.
    auto backPanel =
        draw::backing("unusedCardBack.png", kBackWidth, kBackHeight, 8, {0, 0, 0, 120});
    backPanel->setPosition(-kCaptionWidth / 2, -kBackHeight / 2);
    auto caption = draw::label("底牌外", 20, {252, 222, 140});
    caption->setPosition(kCaptionWidth / 2, kBackHeight / 2);
    backPanel->addChild(caption, 0, "caption");
    const engine::Size small = CardManger::getInstance().getSize(CardManger::SMALL);
    for (int i = 0; i < 9; ++i) {
        auto card = CardManger::getInstance().getCard(CardManger::SMALL, 0);
        card->setPosition(kCaptionWidth + small.width / 2 + kBackStep * static_cast<float>(i),
                          kBackHeight / 2);
        backPanel->addChild(card, 1 + i, "back" + std::to_string(i + 1));
    }
    backPanel->setVisible(false);
    back = backPanel;
    addChild(back, 0, "unusedCardBack");
    for (size_t i = 0; i < cardItems.size(); ++i) {
        cardItems[i] = CardItem::create(CardManger::CENTER, 0);
        cardItems[i]->setPosition(30 * static_cast<float>(i), 0);
        cardItems[i]->setVisible(false);
        addChild(cardItems[i], 1 + static_cast<int>(i));
    }
}

void UnusedCardsView::showFeiPaiView(bool show, bool backOnly, const CardBytes& given) {
    shown = show;
    faceDown = backOnly;
    cards = given;
    back->setVisible(show && backOnly);
    for (size_t i = 0; i < cardItems.size(); ++i) {
        const bool face = show && !backOnly;
        cardItems[i]->setVisible(face);
        if (face) cardItems[i]->resetCard(i < given.size() ? given[i] : 0);
    }
}

}  // namespace game519
