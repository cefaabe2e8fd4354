// The replay table view.
#include "game519/src/Replay_GameView.h"

#include <algorithm>

#include "game519/src/GameLogic.h"

namespace game519::replay {
namespace {
constexpr const char* kClockKey = "replay_clock";
}

std::shared_ptr<GameView> GameView::create() {
    auto v = std::make_shared<GameView>();
    v->setName("Replay_GameView");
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
}

void GameView::setHandCardData(std::vector<std::uint8_t> cards, size_t count,
                               const std::vector<std::uint8_t>& bottom, bool landlord) {
    if (cards.size() > count) cards.resize(count);
    GameLogic::sortCard(cards);
    hand = std::move(cards);
    handBottom = bottom;
    handLandlord = landlord;
}

void GameView::removeHandCard(const std::vector<std::uint8_t>& cards) {
    for (std::uint8_t c : cards) {
        const auto it = std::find(hand.begin(), hand.end(), c);
        if (it != hand.end()) hand.erase(it);
    }
}

void GameView::setOutCardData(int chair, const std::vector<std::uint8_t>& cards, bool landlord) {
    if (chair < 1 || chair > 2) return;
    outCards[chair] = cards;
    outLandlord[chair] = landlord && !cards.empty();
    if (!cards.empty()) biggest_player = chair;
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
    }, 1.0, kClockKey);
}

void GameView::killTimer() {
    unschedule(kClockKey);
    clockChair = 0;
    clockDone_ = nullptr;
}

void GameView::onExit() {
    killTimer();
    engine::Node::onExit();
}

}  // namespace game519::replay
