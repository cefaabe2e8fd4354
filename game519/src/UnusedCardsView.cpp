#include "game519/src/UnusedCardsView.h"

#include "engine/Director.h"
#include "game519/src/CardManger.h"
#include "game519/src/TableDraw.h"

namespace game519 {

std::shared_ptr<UnusedCardsView> UnusedCardsView::create() {
    return std::make_shared<UnusedCardsView>();
}

UnusedCardsView::UnusedCardsView() {
    setName("UnusedCardsView");
    const engine::Size win = engine::Director::getInstance().getWinSize();
    setPosition(60, win.height / 2 + 150);
    auto backPanel = draw::backing("unusedCardBack.png", 90, 40, 8, {0, 0, 0, 120});
    backPanel->setPosition(-20, -20);
    auto caption = draw::label("底牌外", 20, {252, 222, 140});
    caption->setPosition(45, 20);
    backPanel->addChild(caption);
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
