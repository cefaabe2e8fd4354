/*
 * Fills a hidden overlay with a finished round's result and hides it again by a timed action. The
 * constructor builds the parts that stay: backdrop, strip, captions and two empty layers. Each
 * setGameResult call refills those layers and the value labels, shows the view and restarts the
 * hide timer. Seats become chairs through switchchair, which puts the viewer on chair 1 and the
 * opponent on chair 2.
 */
#include "game519/src/GameEndView.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/SpriteFrameCache.h"
#include "game519/src/CardItem.h"
#include "game519/src/CardManger.h"
#include "game519/src/GameLogic.h"
#include "game519/src/GameProtocol.h"
#include "game519/src/TableDraw.h"
#include "game519/src/gameDef.h"

namespace game519 {

std::shared_ptr<ScoreItem> ScoreItem::create(std::int64_t score) {
    return std::make_shared<ScoreItem>(score);
}

ScoreItem::ScoreItem(std::int64_t score) : score_(score) {
    // Zero counts as a win, so an even round shows "+0" on the win badge.
    const bool win = score >= 0;
    const std::string frameName = win ? "gameend_back_win.png" : "gameend_back_lose.png";
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
    if (!frames.hasSpriteFrame(frameName)) {
        // The game's sheet was released: load it once more and try again.
        frames.addSpriteFramesWithFile(kSheet, kSheetTexture);
    }
    auto back = draw::frame(frameName);
    // Without its badge the item stays empty.
    if (!back) return;
    // Centred on the item's origin, as the digits are below, so the two line up however long the
    // score is.
    back->setAnchorPoint({0.5f, 0.5f});
    back->setPosition(0, 0);
    addChild(back, 0, win ? "gameend_back_win" : "gameend_back_lose");
    setContentSize(back->getContentSize());
    // The atlas's first glyph, at "/", is its sign: "+" on the win atlas,
    // "-" on the lose one. The magnitude is taken unsigned, so the most
    // negative score reads whole.
    const std::uint64_t magnitude =
        win ? static_cast<std::uint64_t>(score) : 0 - static_cast<std::uint64_t>(score);
    // For -250 the magnitude is 250 and the text "/250". In ASCII "/" comes right before "0", so
    // sign and digits form one unbroken run of glyphs.
    digits = engine::ui::TextAtlas::create("/" + std::to_string(magnitude),
                                           win ? kWinDigits : kLoseDigits, kGlyphWidth,
                                           kGlyphHeight, "/");
    digits->setAnchorPoint({0.5f, 0.5f});
    digits->setPosition(0, 0);
    addChild(digits, 1, "score");
}

std::shared_ptr<GameEndView> GameEndView::create() { return std::make_shared<GameEndView>(); }

GameEndView::GameEndView() {
    setName("GameEndView");
    const engine::Size win = engine::Director::getInstance().getWinSize();
    addChild(draw::panel(win.width, win.height, 0, {0, 0, 0, 145}), 0, "backdrop");
    const char* captions[] = {"火箭数：", "炸弹数：", "春天：", "抢次数：", "总倍数："};
    // Runs parallel to the captions: the loop stores each label in the member at the same index,
    // so both arrays must keep one order.
    std::shared_ptr<engine::Label>* values[] = {&rockets, &bombs, &spring, &robs, &multiple};
    const float step = win.width / 5;
    // The counts stand on a strip along the bottom of the screen.
    auto strip = draw::backing("result_stats_bg.png", win.width - 40, 70, 16, {60, 8, 12, 235});
    strip->setPosition(20, 5);
    addChild(strip, 1, "result_stats_bg");
    for (int i = 0; i < 5; ++i) {
        auto caption = draw::label(captions[i], 30, {255, 243, 214});
        // Five equal columns: at a width of 1280 a step is 256, which puts the first caption at x
        // 102.4 and its value at 192.4.
        caption->setPosition(step * (static_cast<float>(i) + 0.4f), 40);
        addChild(caption, 1);
        *values[i] = draw::label("0", 30, {249, 209, 80});
        (*values[i])->setPosition(step * (static_cast<float>(i) + 0.4f) + 90, 40);
        addChild(*values[i], 1);
    }
    scoreLayer = engine::Layer::create();
    cardLayer = engine::Layer::create();
    addChild(scoreLayer, 2, "scoreLayer");
    addChild(cardLayer, 2, "cardLayer");
    setVisible(false);
}

void GameEndView::setGameResult(const bs::twoddz::game_end& end, int seat) {
    result = end;
    ownSeat = seat;
    setVisible(true);
    scoreLayer->removeAllChildren();
    const gameDef def = gameDef::current();
    CardBytes own, other;
    for (int i = 0; i < end.results_size(); ++i) {
        const auto& r = end.results(i);
        // Results are indexed from 0 but seats count from 1. With own seat 2, seat 1 gives (1 + 2
        // - 2) % 2 + 1 = 2, the opponent's chair.
        const int chair = switchchair(i + 1, seat);
        auto badge = ScoreItem::create(r.deltascore());
        badge->setPosition(def.score_pt555[static_cast<size_t>(chair - 1)]);
        scoreLayer->addChild(badge, 0, "score" + std::to_string(chair));
        // The kelcards bytes take precedence; cards is read when they are empty.
        const std::string& bytes = r.kelcards().empty() ? r.cards() : r.kelcards();
        const CardBytes cards = GameProtocol::firstBytes(bytes, r.count());
        for (std::uint8_t c : cards)
            if (c != 0) (i + 1 == seat ? own : other).push_back(c);
    }
    rockets->setString(std::to_string(end.urocketbombcnt()));
    bombs->setString(std::to_string(end.ubombcnt()));
    robs->setString(std::to_string(end.uqiangcnt()));
    multiple->setString(std::to_string(end.umultinum()));
    if (end.uspring() == 0)
        spring->setString("无");
    else if (end.uspring() == 1)
        spring->setString("春天");
    else if (end.uspring() == 2)
        spring->setString("反春");

    cardLayer->removeAllChildren();
    const float cx = def.win.width / 2, cy = def.win.height / 2;
    const auto row = [&](CardBytes cards, float y, const char* name) {
        if (cards.empty()) return;
        GameLogic::sortCard(cards);
        const float n = static_cast<float>(cards.size());
        for (size_t i = 0; i < cards.size(); ++i) {
            auto item = CardItem::create(CardManger::CENTER, cards[i]);
            // Cards stand 30 apart from half the row's width left of the middle: three land at cx
            // - 45, cx - 15 and cx + 15. The index as z-order lays each card over the one before.
            item->setPosition(cx + static_cast<float>(i) * 30 - 30 * n / 2, y);
            cardLayer->addChild(item, static_cast<int>(i), name);
        }
    };
    row(own, cy - 100, "ownCard");
    row(other, cy + 200, "otherCard");
    // Drops a hide still pending from an earlier result, which would otherwise cut this one's
    // display time short.
    stopAllActions();
    runAction(
        engine::Sequence::create(engine::DelayTime::create(kShowSeconds), engine::Hide::create()));
}

}  // namespace game519
