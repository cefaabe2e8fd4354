#pragma once
// CardFactory, the shared builder of card pictures by face value and suit
// (the match views' builder; the table itself uses CardManger). One
// instance, made on first use; purgeCardInstance drops it.
#include <memory>

#include "engine/DrawNode.h"

namespace game519 {

class CardFactory {
  public:
    static constexpr int MASK = 0;
    static constexpr int NOMAL = 1;
    static constexpr int CENTER = 2;
    static constexpr int SMALL = 3;

    static CardFactory& getInstance();
    static void purgeCardInstance();

    // A new picture: the back for MASK, else the card of face value 3 to 17
    // (3 … 15 the 3 up to the 2, 16 and 17 the jokers) and suit 1 to 6;
    // without marks only the jokers' picture or the blank face is drawn.
    std::shared_ptr<engine::DrawNode> getACard(int kind, int face, int suit,
                                               bool withoutMarks = false) const;
};

}  // namespace game519
