/*
 * Turns match notices into table output: a base score event is parsed and passed on as a roll
 * message, while a prize notice only hides the title. Panel and text are separate children that
 * setDataInfo shows and hides together.
 */
#include "game519/src/MatchInfo.h"

#include "core/protoTrans.h"
#include "engine/Director.h"
#include "game519/src/TableDraw.h"
#include "hub/DataTrans.h"
#include "matchclient.pb.h"

namespace game519 {

std::shared_ptr<MatchInfo> MatchInfo::create() { return std::make_shared<MatchInfo>(); }

MatchInfo::MatchInfo() {
    setName("MatchInfo");
    const engine::Size win = engine::Director::getInstance().getWinSize();
    auto bg = draw::panel(300, 50, 12, {0, 0, 0, 150});
    // Half the panel's size is taken off, so it is centred on the same point as the label, 100
    // above mid-screen.
    bg->setPosition(win.width / 2 - 150, win.height / 2 + 100 - 25);
    bg->setVisible(false);
    title = bg;
    addChild(title, 0, "title_bg");
    label = draw::label("一局开始", 24, {255, 255, 255});
    label->setPosition(win.width / 2, win.height / 2 + 100);
    label->setVisible(false);
    addChild(label, 1, "label");
}

void MatchInfo::setMatchInfo(int subId, const std::string& bytes) {
    if (subId == kBaseScoreEvent) {
        const auto event = core::protoTrans::parseAs<bs::matchclient::BaseScoreEvent>(bytes);
        hub::DataTrans::getInstance().AddRollMsgInGame(
            3, kBaseScoreText + std::to_string(event.base_score()));
    } else if (subId == kMatchPrize) {
        setDataInfo(false);
    }
}

void MatchInfo::setDataInfo(bool visible, const std::optional<std::string>& text) {
    // Without a text the label keeps its last one, so hiding does not erase it.
    if (text) label->setString(*text);
    title->setVisible(visible);
    label->setVisible(visible);
}

}  // namespace game519
