#pragma once
// GameEndView, the short result overlay of a round, in its least form: it
// keeps the last result it was given with the own seat, shows itself and
// hides itself again after 3 s. The badges, statistics and hands it draws
// are still to come.
#include <memory>
#include <optional>

#include "engine/Layer.h"
#include "twoddz.pb.h"

namespace game519 {

class GameEndView : public engine::Layer {
  public:
    static constexpr double kShowSeconds = 3.0;

    static std::shared_ptr<GameEndView> create();
    GameEndView();

    void setGameResult(const bs::twoddz::game_end& end, int ownSeat);

    std::optional<bs::twoddz::game_end> result;
    int ownSeat = 0;
};

}  // namespace game519
