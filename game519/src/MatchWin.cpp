/*
 * Extends the MatchLose panel, with its winning backdrop, by a prize line between the rank and the
 * buttons.
 */
#include "game519/src/MatchWin.h"

#include "game519/src/TableDraw.h"

namespace game519 {

std::shared_ptr<MatchWin> MatchWin::create() { return std::make_shared<MatchWin>(); }

MatchWin::MatchWin() : MatchLose("MatchWin", true) {
    T_Prize = draw::label("", 26, {255, 255, 255});
    // The base constructor has already built Image_bg, so its width can centre the text.
    T_Prize->setPosition(Image_bg->getContentSize().width / 2, 150);
    Image_bg->addChild(T_Prize, 0, "T_Prize");
}

void MatchWin::setType(const std::string& title, int rank, const std::string& prize) {
    MatchLose::setType(title, rank);
    T_Prize->setString(prize);
}

}  // namespace game519
