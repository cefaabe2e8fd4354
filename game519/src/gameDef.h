#pragma once
// The game's shared vocabulary: the table layout points worked out from the
// screen size, the card spacings and the resource-path function. A game
// client reads them once when it is made, so every entry into a table lays
// out for the screen of that moment.
#include <array>
#include <string>

#include "engine/Geometry.h"

namespace game519 {

struct gameDef {
    static constexpr int MAX_USERS = 2;
    static constexpr float handcard_space555 = 60;
    static constexpr float handcard_bottom555 = 10;
    static constexpr float card_space_bottom = 30;
    // Played cards stand this part of the spacing unit apart.
    static constexpr float kOutStep = handcard_space555 * 0.8f;

    // Points by chair (index 0 is chair 1, the own player at the bottom).
    std::array<engine::Vec2, 2> player_pt555;
    std::array<engine::Vec2, 2> out_pt555;
    std::array<engine::Vec2, 2> timer_pt555;
    // The third entry is a third chair's, which a two-player table never uses.
    std::array<engine::Vec2, 3> score_pt555;
    engine::Size win;

    // The points for a screen of this size in design pixels.
    static gameDef forScreen(const engine::Size& screen);
    // The points for the Director's screen now.
    static gameDef current();
};

// "game519/res/" followed by the name, no separator added.
std::string create_game519_path(const std::string& name);

}  // namespace game519
