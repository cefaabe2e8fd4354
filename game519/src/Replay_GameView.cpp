// The replay table view.
#include "game519/src/Replay_GameView.h"

#include <algorithm>

#include "engine/Director.h"
#include "game519/src/CardItem.h"
#include "game519/src/CardManger.h"
#include "game519/src/GameLogic.h"
#include "game519/src/SoundMangerDDZ.h"
#include "game519/src/TipPai.h"
#include "game519/src/TableDraw.h"
#include "game519/src/gameDef.h"

namespace game519::replay {
namespace {
constexpr const char* kClockKey = "replay_clock";
}

std::shared_ptr<GameView> GameView::create() {
    auto v = std::make_shared<GameView>();
    v->setName("Replay_GameView");
    auto layer = [&](const std::string& name, int z) {
        auto n = engine::Node::create();
        n->setName(name);
        v->addChild(n, z);
        return n;
    };
    v->lay_handcard_ = layer("lay_handcard", 2);
    v->lay_outcard_[1] = layer("lay_outcard1", 1);
    v->lay_outcard_[2] = layer("lay_outcard2", 1);
    v->headview_ = layer("headview", 3);
    v->timeview_ = draw::label("", 28, engine::Color3B{255, 220, 80}, true);
    v->timeview_->setName("timeview");
    v->timeview_->setVisible(false);
    v->addChild(v->timeview_, 4);
    v->init_value();
    return v;
}

void GameView::init_value() {
    killTimer();
    hand.clear();
    handBottom.clear();
    handLandlord = false;
    for (auto& c : outCards) c.clear();
    outLandlord = {};
    biggest_player = 0;
    baseScore = 0;
    multiple = 1;
    rangCnt = 0;
    backCards.assign(3, 0);
    redraw();
}

void GameView::setHandCardData(std::vector<std::uint8_t> cards, size_t count,
                               const std::vector<std::uint8_t>& bottom, bool landlord) {
    if (cards.size() > count) cards.resize(count);
    GameLogic::sortCard(cards);
    hand = std::move(cards);
    handBottom = bottom;
    handLandlord = landlord;
    drawHand();
}

void GameView::removeHandCard(const std::vector<std::uint8_t>& cards) {
    for (std::uint8_t c : cards) {
        const auto it = std::find(hand.begin(), hand.end(), c);
        if (it != hand.end()) hand.erase(it);
    }
    drawHand();
}

void GameView::setOutCardData(int chair, const std::vector<std::uint8_t>& cards, bool landlord,
                              int gender) {
    if (chair < 1 || chair > 2) return;
    outCards[chair] = cards;
    outLandlord[chair] = landlord && !cards.empty();
    if (!cards.empty()) {
        biggest_player = chair;
        TipPai play;
        for (std::uint8_t card : cards) play.AddPai(card);
        if (const std::optional<PAITYPE> type = play.GetPaiType()) {
            const int m = type->GetMaxLogicValue();
            SoundMangerDDZ::getInstance().playSound(type->GetType(), m, m + 2, gender);
        }
    }
    drawOut(chair);
}

void GameView::openTimer(int chair, int seconds, std::function<void()> done) {
    killTimer();
    clockChair = chair;
    clockNumber = seconds;
    clockEnd_ = 0;
    clockDone_ = std::move(done);
    // A node timer: it stops when the view leaves the scene or is dropped.
    schedule([this](float) {
        if (clockNumber <= clockEnd_) {
            std::function<void()> done = std::move(clockDone_);
            killTimer();
            if (done) done();
            return;
        }
        --clockNumber;
        drawClock();
    }, 1.0, kClockKey);
    drawClock();
}

void GameView::killTimer() {
    unschedule(kClockKey);
    clockChair = 0;
    clockDone_ = nullptr;
    drawClock();
}

void GameView::onExit() {
    killTimer();
    engine::Node::onExit();
}

}  // namespace game519::replay

namespace game519::replay {

void GameView::redraw() {
    drawHand();
    drawOut(1);
    drawOut(2);
    drawHead();
    drawClock();
}

// The hand row is centred on the screen, cards as close as the width asks.
void GameView::drawHand() {
    if (!lay_handcard_) return;
    lay_handcard_->removeAllChildren();
    const gameDef def = gameDef::current();
    const float w = CardManger::kWidth, h = CardManger::kHeight;
    const size_t n = hand.size();
    float space = w / 2 - 5;
    if (n > 1) space = std::min(space, (def.win.width - w - 220) / static_cast<float>(n - 1));
    const float left = def.win.width / 2 - space * static_cast<float>(n ? n - 1 : 0) / 2;
    for (size_t i = 0; i < n; ++i) {
        auto card = CardItem::create(CardManger::NOMAL, hand[i]);
        card->setPosition(left + space * static_cast<float>(i), gameDef::handcard_bottom555 + h / 2);
        if (std::find(handBottom.begin(), handBottom.end(), hand[i]) != handBottom.end())
            card->setBackCardInHand(true);
        const bool last = i + 1 == n;
        card->IsLastCard(last);
        if (last) card->setLandFlag(handLandlord, true, true);
        lay_handcard_->addChild(card, static_cast<int>(i));
    }
}

void GameView::drawOut(int chair) {
    if (chair < 1 || chair > 2 || !lay_outcard_[chair]) return;
    lay_outcard_[chair]->removeAllChildren();
    const std::vector<std::uint8_t>& cards = outCards[chair];
    const gameDef def = gameDef::current();
    const float step = gameDef::kOutStep;
    const float h = CardManger::kHeight * CardManger::scaleOf(CardManger::CENTER);
    const float left = def.win.width / 2 - step * static_cast<float>(cards.size() ? cards.size() - 1 : 0) / 2;
    const float y = def.out_pt555[chair - 1].y + h / 2 + (chair == 2 ? 20 : 0);
    for (size_t i = 0; i < cards.size(); ++i) {
        auto card = CardItem::create(CardManger::CENTER, cards[i]);
        card->setPosition(left + step * static_cast<float>(i), y);
        if (outLandlord[chair]) card->setLandFlag(true, true, false);
        lay_outcard_[chair]->addChild(card, static_cast<int>(i));
    }
}

void GameView::drawHead() {
    if (!headview_) return;
    headview_->removeAllChildren();
    const gameDef def = gameDef::current();
    auto text = [](double v) { return std::to_string(static_cast<long long>(v)); };
    auto bar = draw::label("底分 " + text(baseScore) + "   倍数 " + text(multiple) + "   让牌 " +
                               std::to_string(rangCnt),
                           22);
    bar->setName("lbl_head");
    bar->setPosition(def.win.width / 2, def.win.height - 30);
    headview_->addChild(bar);
    for (size_t i = 0; i < backCards.size(); ++i) {
        auto card = CardItem::create(CardManger::SMALL, backCards[i]);
        card->setPosition(def.win.width / 2 - 50 + 50 * static_cast<float>(i), def.win.height - 90);
        headview_->addChild(card);
    }
}

void GameView::drawClock() {
    if (!timeview_) return;
    timeview_->setVisible(clockChair != 0);
    if (!clockChair) return;
    const gameDef def = gameDef::current();
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02d", std::max(0, clockNumber));
    timeview_->setString(digits);
    timeview_->setPosition(def.timer_pt555[clockChair - 1]);
}

}  // namespace game519::replay
