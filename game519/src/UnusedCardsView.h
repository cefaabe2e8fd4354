#pragma once
// UnusedCardsView, the strip of the nine cards nobody was dealt: hidden,
// only its back picture, or the nine cards face up.
#include <array>
#include <memory>

#include "engine/Node.h"
#include "game519/src/CardItem.h"
#include "game519/src/GameProtocol.h"

namespace game519 {

class UnusedCardsView : public engine::Node {
  public:
    static std::shared_ptr<UnusedCardsView> create();
    UnusedCardsView();

    // Missing bytes show face down.
    void showFeiPaiView(bool show, bool backOnly = true, const CardBytes& cards = {});

    std::array<std::shared_ptr<CardItem>, 9> cardItems;
    engine::NodePtr back;

    // What the strip shows, for the table and its checks.
    bool shown = false;
    bool faceDown = true;
    CardBytes cards;
};

}  // namespace game519
