/*
 * Works out the table's layout points from a screen size; the upper points hang a fixed distance
 * below the top edge.
 */
#include "game519/src/gameDef.h"

#include "engine/Director.h"

namespace game519 {

gameDef gameDef::forScreen(const engine::Size& screen) {
    const float w = screen.width, h = screen.height, cx = w / 2;
    gameDef def;
    def.win = screen;
    // On a 1280 by 720 screen the second point is 1220, 630.
    def.player_pt555 = {engine::Vec2{60, 260}, engine::Vec2{w - 60, h - 90}};
    def.out_pt555 = {engine::Vec2{cx, 320}, engine::Vec2{cx, h - 220}};
    def.timer_pt555 = {engine::Vec2{cx, 290}, engine::Vec2{cx, h - 180}};
    def.score_pt555 = {engine::Vec2{110, 180}, engine::Vec2{w - 110, h - 210},
                       engine::Vec2{110, h - 250}};
    return def;
}

gameDef gameDef::current() { return forScreen(engine::Director::getInstance().getWinSize()); }

std::string create_game519_path(const std::string& name) { return "game519/res/" + name; }

}  // namespace game519
