/*
 * Lays out a result panel in the middle of the screen, with title, rank and two buttons that hand
 * over to the hub. The constructor leaves the texts empty; setType fills them and must run before
 * the panel reads properly, as it also places the two words around the rank.
 */
#include "game519/src/MatchLose.h"

#include "engine/Director.h"
#include "game519/src/TableDraw.h"
#include "hub/DataTrans.h"

namespace game519 {

std::shared_ptr<MatchLose> MatchLose::create() { return std::make_shared<MatchLose>(); }

// Shared with MatchWin: won only picks the backdrop picture and its fallback colour, the layout is
// the same for both.
MatchLose::MatchLose(const std::string& name, bool won) {
    setName(name);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    constexpr float w = 520, h = 340;
    auto bg =
        draw::backing(won ? "match_result_win.png" : "match_result_lose.png", w, h, 18,
                      won ? engine::Color4B{120, 60, 20, 230} : engine::Color4B{40, 40, 60, 230});
    bg->setPosition(win.width / 2 - w / 2, win.height / 2 - h / 2);
    Image_bg = bg;
    addChild(Image_bg, 0, "Image_bg");
    T_Title = draw::label("", 30, {255, 230, 140}, true);
    T_Title->setPosition(w / 2, h - 44);
    Image_bg->addChild(T_Title, 0, "T_Title");
    AL_Rank = draw::label("", 48, {255, 210, 60}, true);
    AL_Rank->setPosition(w / 2, h - 120);
    Image_bg->addChild(AL_Rank, 0, "AL_Rank");
    I_Di = draw::label("第", 30, {255, 255, 255});
    // Both words are children of the rank label, so they move with it and are placed in its own
    // coordinates.
    AL_Rank->addChild(I_Di, 0, "I_Di");
    I_Ming = draw::label("名", 30, {255, 255, 255});
    AL_Rank->addChild(I_Ming, 0, "I_Ming");

    // The buttons leave the game scene: the hub removes this panel with it.
    auto leave = draw::TableButton::create("B_Leave", "离开", {200, 90, 60});
    leave->setPosition(w / 2 - 110, 50);
    // Neither button handler captures the panel, so a click does not depend on it or keep it
    // alive.
    leave->addClickEventListener(
        [](engine::ui::Widget*) { hub::DataTrans::getInstance().BackToPlaze(); });
    B_Leave = leave;
    Image_bg->addChild(B_Leave, 0, "B_Leave");
    auto again = draw::TableButton::create("B_Continue", "再来一局", {60, 150, 80});
    again->setPosition(w / 2 + 110, 50);
    again->addClickEventListener(
        [](engine::ui::Widget*) { hub::DataTrans::getInstance().SignToNext(); });
    B_Continue = again;
    Image_bg->addChild(B_Continue, 0, "B_Continue");
}

void MatchLose::setType(const std::string& title, int rank) {
    T_Title->setString(title);
    AL_Rank->setString(std::to_string(rank));
    // The two words frame the number whatever its width.
    const float width = AL_Rank->getContentSize().width;
    // The size is read after the new text is set, because it depends on the digits. For a rank 50
    // wide the words go to x -28 and 78, each 28 beyond an edge.
    I_Di->setPosition(-28, AL_Rank->getContentSize().height / 2);
    I_Ming->setPosition(width + 28, AL_Rank->getContentSize().height / 2);
}

}  // namespace game519
