#include "game519/src/GameEndView.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"

namespace game519 {

std::shared_ptr<GameEndView> GameEndView::create() { return std::make_shared<GameEndView>(); }

GameEndView::GameEndView() {
    setName("GameEndView");
    setVisible(false);
}

void GameEndView::setGameResult(const bs::twoddz::game_end& end, int seat) {
    result = end;
    ownSeat = seat;
    stopAllActions();
    setVisible(true);
    runAction(
        engine::Sequence::create(engine::DelayTime::create(kShowSeconds), engine::Hide::create()));
}

}  // namespace game519
