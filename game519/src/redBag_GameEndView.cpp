/*
 * Builds a result panel once, hidden, and refills it for each deal. The build step creates the
 * banners, rows and buttons under fixed names, and filling in a result finds them again by those
 * names, so a renamed node must be changed in both places. A result stops the running timer, shows
 * the view, fills it and starts a new timer. The timer and both buttons only hide the view; its
 * nodes stay for the next result.
 */
#include "game519/src/redBag_GameEndView.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "game519/src/GameLogic.h"
#include "game519/src/GameView.h"
#include "game519/src/TableDraw.h"

namespace game519 {
namespace {

// Only a positive value needs a sign added, since to_string already writes the minus: 5 gives
// "+5", 0 gives "0" and -5 gives "-5".
std::string signedText(std::int64_t v) { return (v > 0 ? "+" : "") + std::to_string(v); }

// The row's currency icon: the coin for gold (money type 0), else the bean;
// its word where the game's sheet is missing.
void showCurrency(engine::Node& row, int moneyType) {
    // The row is reused from deal to deal, so the old icon goes first; otherwise each result would
    // stack another one on top.
    row.removeChildByName("Image_gold");
    const bool gold = moneyType == 0;
    engine::NodePtr icon = draw::frame(gold ? "player_coin.png" : "player_game_gold.png");
    if (!icon) icon = draw::label(gold ? "金币" : "金豆", 22, {255, 210, 80});
    icon->setPosition(300, 26);
    row.addChild(icon, 0, "Image_gold");
}

}  // namespace

// Building is kept out of the constructor because it calls shared_from_this, which works only once
// a shared pointer owns the view.
std::shared_ptr<redBag_GameEndView> redBag_GameEndView::create(Callback callback) {
    auto view = std::make_shared<redBag_GameEndView>(std::move(callback));
    view->build();
    return view;
}

redBag_GameEndView::redBag_GameEndView(Callback callback) : callback_(std::move(callback)) {
    setName("redBag_GameEndView");
}

// Adds one hidden banner and returns it. All banners take the same place, so at most one may be
// visible at a time. The number starts as "0" and is overwritten when a result is shown.
engine::NodePtr redBag_GameEndView::banner(const char* name, const char* title,
                                           const engine::Color4B& colour, const char* picture) {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    auto panel = draw::backing(picture, 560, 150, 20, colour);
    panel->setPosition(win.width / 2 - 280, win.height / 2 + 40);
    panel->setCascadeOpacityEnabled(true);
    auto caption = draw::label(title, 44, {255, 255, 255}, true);
    caption->setPosition(280, 110);
    panel->addChild(caption, 0, "Text_title");
    auto type = draw::label("本局", 28, {255, 240, 200});
    type->setPosition(200, 46);
    panel->addChild(type, 0, "Image_type");
    auto number = draw::label("0", 40, {255, 230, 90}, true);
    number->setPosition(310, 46);
    panel->addChild(number, 0, "delta_number");
    panel->setVisible(false);
    addChild(panel, 1, name);
    return panel;
}

void redBag_GameEndView::build() {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    auto shade = draw::panel(win.width, win.height, 0, {0, 0, 0, 120});
    addChild(shade, 0, "Panel_shade");
    banner("Panel_Bg_Win", "胜利", {200, 120, 20, 235}, "result_banner_win.png");
    banner("Panel_Bg_Lose", "失败", {70, 90, 130, 235}, "result_banner_lose.png");
    banner("Panel_Bg_liuju", "流局", {100, 100, 100, 235}, "result_banner_liuju.png");
    auto pub = engine::Node::create();
    pub->setPosition(win.width / 2 - 280, win.height / 2 - 50);
    addChild(pub, 1, "Panel_Public");
    int row = 0;
    for (const char* name : {"info_one", "info_two"}) {
        auto info = engine::Node::create();
        // The first row stands at y 0 and the second at -60, which leaves a gap of 8 between
        // backings 52 high.
        info->setPosition(0, static_cast<float>(-row * 60));
        auto bg = draw::backing("result_row_bg.png", 560, 52, 12, {0, 0, 0, 150});
        info->addChild(bg, 0, "Image_Bg");
        auto nick = draw::label("", 26, {240, 240, 240});
        nick->setPosition(150, 26);
        bg->addChild(nick, 0, "Text_nickName");
        showCurrency(*bg, 0);
        auto number = draw::label("0", 28, {255, 230, 90});
        number->setPosition(400, 26);
        bg->addChild(number, 0, "Text_number");
        info->setVisible(false);
        pub->addChild(info, 0, name);
        ++row;
    }
    // The listeners are stored in buttons that are children of this view, so they hold it weakly;
    // a shared pointer would form a cycle and the view would never be freed.
    std::weak_ptr<engine::Node> weak = shared_from_this();
    const auto button = [&](const char* name, const char* caption, const char* reports,
                            engine::Color3B colour, float x) {
        auto b = draw::TableButton::create(name, caption, colour, {160, 60});
        b->setPosition(x, win.height / 2 - 200);
        std::string report = reports;
        b->addTouchEventListener(
            [weak, report](engine::ui::Widget*, engine::ui::Widget::TouchEventType t) {
                auto self = std::dynamic_pointer_cast<redBag_GameEndView>(weak.lock());
                if (!self || t != engine::ui::Widget::TouchEventType::ENDED) return;
                // Hiding comes before the report, so a callback that shows a new result at once
                // does not have it hidden again, nor its timer stopped, when it returns.
                self->resetGameEndView();
                if (self->callback_) self->callback_(report, GameView::kTouchEnded);
            });
        addChild(b, 2, name);
    };
    button("btn_result_leave", "离开", "exit", {50, 120, 210}, win.width / 2 - 130);
    button("btn_result_continue", "继续", "ready", {236, 150, 30}, win.width / 2 + 130);
    setVisible(false);
}

// Walks down the tree one name at a time: "Panel_Public/info_one" looks up Panel_Public here, then
// info_one in it. The result is null as soon as a name is not found. For the last name there is no
// slash, and the oversized length makes substr take the rest of the path.
engine::NodePtr redBag_GameEndView::child(const std::string& path) const {
    const engine::Node* at = this;
    engine::NodePtr found;
    size_t start = 0;
    while (at && start <= path.size()) {
        const size_t slash = path.find('/', start);
        found = at->getChildByName(path.substr(start, slash - start));
        if (!found || slash == std::string::npos) break;
        at = found.get();
        start = slash + 1;
    }
    return found;
}

// Shows one deal's result and returns the same figures as a record. Results are ordered by seat,
// so index 0 is seat 1; the entry for ownSeat goes to a banner and the first other entry to the
// opponent's row.
redBag_GameEndView::Record redBag_GameEndView::setGameResult(
    const bs::twoddz::game_end& end, int ownSeat, const std::map<int, SeatUser>& names,
    std::optional<int> surrenderSeat, const std::optional<std::string>& consumption) {
    // Cancels the hide still pending from an earlier result, which would otherwise close this one
    // too soon.
    stopAllActions();
    setVisible(true);
    Record record;
    record.currency = GameLogic::getInstance().getCurMatchMoneyType();
    // A deal counts as drawn when every entry has its win flag set: true and true is a draw, true
    // and false a win for seat 1. Without the size check an empty list would count as drawn.
    bool drawn = end.results_size() > 0;
    for (const auto& r : end.results()) drawn = drawn && r.bwin();
    record.drawn = drawn;
    const char* opponentRows[] = {"info_one", "info_two"};
    size_t nextRow = 0;
    for (int i = 0; i < end.results_size(); ++i) {
        const int seat = i + 1;
        const auto& r = end.results(i);
        if (seat == ownSeat) {
            // An earlier deal may have left a different banner visible, so all of them are hidden
            // before one is chosen.
            for (const char* b : {"Panel_Bg_Win", "Panel_Bg_Lose", "Panel_Bg_liuju"})
                getChildByName(b)->setVisible(false);
            const char* shown = drawn      ? "Panel_Bg_liuju"
                                : r.bwin() ? "Panel_Bg_Win"
                                           : "Panel_Bg_Lose";
            auto panel = getChildByName(shown);
            panel->setVisible(true);
            auto number = panel->getChildByName<engine::Label>("delta_number");
            // The text must be set before the caption is moved, because the new width decides the
            // place: a number at x 310 and 100 wide puts the caption at 310 - 50 - 50 = 210.
            number->setString(signedText(r.deltascore()));
            // The caption keeps standing just left of the number however long it is.
            panel->getChildByName("Image_type")
                ->setPositionX(number->getPositionX() - number->getContentSize().width / 2 - 50);
            record.ownScore = r.deltascore();
            record.players_score["1"] = r.deltascore();
            continue;
        }
        if (nextRow >= 1) continue;  // a two-player table has one opponent
        auto row = child(std::string("Panel_Public/") + opponentRows[nextRow++]);
        row->setVisible(true);
        auto bg = row->getChildByName("Image_Bg");
        auto number = bg->getChildByName<engine::Label>("Text_number");
        // Clears the mark of an earlier deal, since the row is reused and this opponent may not
        // have surrendered.
        bg->removeChildByName("surrender_mark");
        number->setString(signedText(r.deltascore()));
        if (surrenderSeat && *surrenderSeat == seat) {
            auto mark = draw::label(kSurrenderMark, 24, {255, 120, 100});
            mark->setPosition(number->getPositionX() + 80, number->getPositionY());
            bg->addChild(mark, 0, "surrender_mark");
        }
        const auto name = names.find(seat);
        // A seat missing from the names gets an empty nickname, and its score is then recorded
        // under the empty key.
        const std::string nick = name != names.end() ? name->second.nick_name : "";
        bg->getChildByName<engine::Label>("Text_nickName")->setString(nick);
        showCurrency(*bg, record.currency);
        record.players_score[nick] = r.deltascore();
    }
    child("Panel_Public/info_two")->setVisible(false);
    if (consumption) {
        // The line is created the first time a cost is given and found by its name after that, so
        // there is never a second one.
        auto line = getChildByName<engine::Label>("label_xiaohao");
        if (!line) {
            const engine::Size win = engine::Director::getInstance().getWinSize();
            line = draw::label("", 24, {255, 255, 255});
            line->setPosition(win.width / 2, win.height / 2 - 100);
            addChild(line, 2, "label_xiaohao");
        }
        line->setString(*consumption);
    }
    // The countdown starts afresh with each result. Hide only makes the view invisible and does
    // not remove it from its parent.
    runAction(
        engine::Sequence::create(engine::DelayTime::create(kShowSeconds), engine::Hide::create()));
    return record;
}

// The timer has to stop as well as the view being hidden, or it would run on and could hide a
// result shown later.
void redBag_GameEndView::resetGameEndView() {
    stopAllActions();
    setVisible(false);
}

}  // namespace game519
