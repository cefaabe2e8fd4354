#pragma once
// GameEndView, the short result overlay of a round: each seat's score
// change on a badge beside its seat, the round's statistics along the
// bottom (rockets, bombs, spring, robs, total multiple) and both players'
// remaining hands face up. It hides itself again after 3 s.
#include <memory>
#include <optional>

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/ui/TextAtlas.h"
#include "twoddz.pb.h"

namespace game519 {

// One signed score on a win (0 or more) or lose badge: the badge of the
// game's sheet with the score drawn from the matching digit atlas, whose
// first glyph (at "/") is the sign. The item takes the badge's size; with
// no badge in the sheet it stays empty.
class ScoreItem : public engine::Layer {
  public:
    static constexpr const char* kSheet = "game519/res/twoddz_res.plist";
    static constexpr const char* kSheetTexture = "game519/res/twoddz_res.png";
    static constexpr const char* kWinDigits = "game519/res/nums_scale9s/score_win.png";
    static constexpr const char* kLoseDigits = "game519/res/nums_scale9s/score_lose.png";
    static constexpr int kGlyphWidth = 33;
    static constexpr int kGlyphHeight = 43;

    static std::shared_ptr<ScoreItem> create(std::int64_t score);
    explicit ScoreItem(std::int64_t score);
    std::int64_t score() const { return score_; }
    // The score label, "/" and the magnitude; none on an empty item.
    std::shared_ptr<engine::ui::TextAtlas> digits;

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
