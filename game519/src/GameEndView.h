#pragma once
// GameEndView, the short result overlay of a round: each seat's score
// change on a badge beside its seat, the round's statistics along the
// bottom (rockets, bombs, spring, robs, total multiple) and both players'
// remaining hands face up. It hides itself again after 3 s.
#include <memory>
#include <optional>

#include "engine/Label.h"
#include "engine/Layer.h"
#include "twoddz.pb.h"

namespace game519 {

// One signed score on a win (0 or more) or lose badge.
class ScoreItem : public engine::Layer {
  public:
    static std::shared_ptr<ScoreItem> create(std::int64_t score);
    explicit ScoreItem(std::int64_t score);
    std::int64_t score() const { return score_; }

  private:
    std::int64_t score_;
};

class GameEndView : public engine::Layer {
  public:
    static constexpr double kShowSeconds = 3.0;

    static std::shared_ptr<GameEndView> create();
    GameEndView();

    static int switchchair(int seat, int ownSeat) { return ((seat + 2 - ownSeat) % 2) + 1; }
    void setGameResult(const bs::twoddz::game_end& end, int ownSeat);

    std::optional<bs::twoddz::game_end> result;
    int ownSeat = 0;
    std::shared_ptr<engine::Layer> scoreLayer, cardLayer;
    // Values by caption: rockets, bombs, spring, robs, total multiple.
    std::shared_ptr<engine::Label> rockets, bombs, spring, robs, multiple;
};

}  // namespace game519
