// The replay table view.
#include "game519/src/Replay_GameView.h"

#include <algorithm>

#include "core/GlobalAnimation.h"
#include "core/Value.h"
#include "engine/Director.h"
#include "game519/src/CardItem.h"
#include "game519/src/CardManger.h"
#include "game519/src/GameLogic.h"
#include "game519/src/SoundMangerDDZ.h"
#include "game519/src/TableDraw.h"
#include "game519/src/TipPai.h"
#include "game519/src/gameDef.h"

namespace game519::replay {
namespace {
// openTimer schedules under this key and killTimer unschedules by it, so both must use the same
// one for a running clock to be stopped.
constexpr const char* kClockKey = "replay_clock";
}

// Builds the panels and layers first and calls init_value last, because init_value uses headview
// and lay_animal without a null check. The z values set the overlap: played cards at 1, the hand
// at 2, the clock at 4, and the effects layer at 6 above everything else.
std::shared_ptr<GameView> GameView::create() {
    auto v = std::make_shared<GameView>();
    v->setName("Replay_GameView");
    auto layer = [&](const std::string& name, int z) {
        auto n = engine::Node::create();
        n->setName(name);
        v->addChild(n, z);
        return n;
    };
    v->headview = game519::HeadView::create();
    v->addChild(v->headview, 1, "headview");
    v->unusedCardsView = game519::UnusedCardsView::create();
    v->addChild(v->unusedCardsView, 1, "unusedCardsView");
    v->timeview = game519::TimerView::create();
    v->timeview->setVisible(false);
    v->addChild(v->timeview, 4, "timeview");
    v->rangview = game519::RangView::create();
    v->addChild(v->rangview, 3, "rangview");
    v->lay_handcard_ = layer("lay_handcard", 2);
    v->lay_outcard_[1] = layer("lay_outcard1", 1);
    v->lay_outcard_[2] = layer("lay_outcard2", 1);
    // The replay never shows it; it stands where the live table has it.
    v->tipview = game519::TipView::create();
    v->tipview->setPositionY(100);
    v->addChild(v->tipview, 5, "tipview");
    v->lay_animal = layer("lay_animal", 6);
    v->init_value();
    return v;
}

// Returns the table to its state before a deal. The clock goes first, so a pending callback is
// dropped rather than run against the cleared table.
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
    backCardType = 0;
    backCardTimes = 0;
    headview->init_value();
    // Emptied so that it differs from the three zeros in backCards. The redraw below then sends
    // the face-down cards to the bar again, even if the bar already showed three zeros.
    shownBackCards_.clear();
    lay_animal->removeAllChildren();
    redraw();
}

// The seats are stored because drawHead sends them again, with the current rangCnt, on every
// redraw while the notice is shown.
void GameView::showRangView(int count, int ownSeat, int landlordSeat) {
    rangCnt = count;
    rangViewShown = true;
    rangOwnSeat = ownSeat;
    rangLandlordSeat = landlordSeat;
    rangview->setRangData(ownSeat, landlordSeat, {count, count});
}

void GameView::hideRangView() {
    // With the flag down, later redraws no longer send data to the notice.
    rangViewShown = false;
    rangview->hide();
}

void GameView::showFeiPaiView(bool show, bool backOnly, const std::vector<std::uint8_t>& cards) {
    unusedCardsView->showFeiPaiView(show, backOnly, CardBytes(cards.begin(), cards.end()));
}

void GameView::setHandCardData(std::vector<std::uint8_t> cards, size_t count,
                               const std::vector<std::uint8_t>& bottom, bool landlord) {
    // The cut comes before the sort, so the cards kept are the first `count` in the order the
    // caller passed them, not the first in sorted order.
    if (cards.size() > count) cards.resize(count);
    GameLogic::sortCard(cards);
    hand = std::move(cards);
    handBottom = bottom;
    handLandlord = landlord;
    drawHand();
}

// Takes out one matching card for each byte given and ignores bytes the hand does not hold.
// Erasing keeps the rest in order, so no new sort is needed.
void GameView::removeHandCard(const std::vector<std::uint8_t>& cards) {
    for (std::uint8_t c : cards) {
        const auto it = std::find(hand.begin(), hand.end(), c);
        if (it != hand.end()) hand.erase(it);
    }
    drawHand();
}

// Records and draws a chair's play. An empty list clears that chair's cards without sound or
// effect and leaves biggest_player at the last chair that played cards, so a pass does not change
// it.
void GameView::setOutCardData(int chair, const std::vector<std::uint8_t>& cards, bool landlord,
                              int gender) {
    if (chair < 1 || chair > 2) return;
    outCards[chair] = cards;
    outLandlord[chair] = landlord && !cards.empty();
    if (!cards.empty()) {
        biggest_player = chair;
        // The bar marks the bottom cards among them.
        headview->setBackCardOutFlag(CardBytes(cards.begin(), cards.end()));
        TipPai play;
        for (std::uint8_t card : cards) play.AddPai(card);
        // Cards that form no known type give no value here; they are still drawn, but without
        // voice or animation.
        if (const std::optional<PAITYPE> type = play.GetPaiType()) {
            const int m = type->GetMaxLogicValue();
            SoundMangerDDZ::getInstance().playSound(type->GetType(), m, m + 2, gender);
            core::GlobalAnimation::showDDZAni(lay_animal, core::Value(type->GetType()));
        }
    }
    drawOut(chair);
}

void GameView::openTimer(int chair, int seconds, std::function<void()> done) {
    // Drops a clock that is still running together with its callback, so the earlier `done` never
    // runs once a new clock opens.
    killTimer();
    clockChair = chair;
    clockNumber = seconds;
    clockEnd_ = 0;
    clockDone_ = std::move(done);
    // A node timer: it stops when the view leaves the scene or is dropped.
    schedule(
        [this](float) {
            // The number is tested before it is lowered, so zero stays on show for one full tick.
            // With seconds = 2 the ticks show 1, then 0, and the third one calls `done`.
            if (clockNumber <= clockEnd_) {
                // Moved into a local because killTimer clears clockDone_. The clock is fully
                // closed before the call, so `done` may open the next clock without having it
                // wiped afterwards.
                std::function<void()> done = std::move(clockDone_);
                killTimer();
                if (done) done();
                return;
            }
            --clockNumber;
            drawClock();
        },
        1.0, kClockKey);
    drawClock();
}

// Stops the clock without calling its callback. Chair 0 means no clock, which makes drawClock hide
// the panel and clockRunning return false.
void GameView::killTimer() {
    unschedule(kClockKey);
    clockChair = 0;
    clockDone_ = nullptr;
    drawClock();
}

void GameView::onExit() {
    // Leaving the scene discards the callback, so a turn that was being timed does not go on after
    // the view is gone.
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
    // Half a card less 5 is the widest spacing; a long hand is squeezed to fit the window less
    // 220. As an illustration, a 150 wide card in a 1280 wide window allows 70, but 20 cards get
    // (1280 - 150 - 220) / 19, about 47.9.
    float space = w / 2 - 5;
    if (n > 1) space = std::min(space, (def.win.width - w - 220) / static_cast<float>(n - 1));
    // Places the first card so that the row's middle falls on the window's middle: three cards
    // stand at centre - space, centre and centre + space. The test on n keeps the unsigned n - 1
    // from wrapping for an empty hand.
    const float left = def.win.width / 2 - space * static_cast<float>(n ? n - 1 : 0) / 2;
    for (size_t i = 0; i < n; ++i) {
        auto card = CardItem::create(CardManger::NOMAL, hand[i]);
        card->setPosition(left + space * static_cast<float>(i),
                          gameDef::handcard_bottom555 + h / 2);
        // Bottom cards are recognised by their byte value, so the mark follows a card wherever the
        // sort put it.
        if (std::find(handBottom.begin(), handBottom.end(), hand[i]) != handBottom.end())
            card->setBackCardInHand(true);
        const bool last = i + 1 == n;
        card->IsLastCard(last);
        // Only the last card carries the landlord flag. Each card is added above the one before
        // it, so the last is the one no neighbour covers.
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
    // The spacing is fixed here, unlike in the hand. Five cards start two steps left of the
    // middle, and an empty play counts as zero steps.
    const float left =
        def.win.width / 2 - step * static_cast<float>(cards.size() ? cards.size() - 1 : 0) / 2;
    // Chair 1 stands on its point by the cards' bottom edges; chair 2 hangs
    // by each card's bottom right corner 20 above its point.
    const engine::Vec2 anchor = chair == 1 ? engine::Vec2{0.5f, 0} : engine::Vec2{1, 0};
    const float y = def.out_pt555[chair - 1].y + (chair == 2 ? 20 : 0);
    for (size_t i = 0; i < cards.size(); ++i) {
        auto card = CardItem::create(CardManger::CENTER, cards[i]);
        card->setAnchorPoint(anchor);
        card->setPosition(left + step * static_cast<float>(i), y);
        if (outLandlord[chair]) card->setLandFlag(true, true, false);
        lay_outcard_[chair]->addChild(card, static_cast<int>(i));
    }
}

void GameView::drawHead() {
    if (!headview) return;
    headview->setBaseScore(static_cast<std::int64_t>(baseScore));
    headview->setBeishuScore(static_cast<int>(multiple));
    headview->setRangCnt(rangCnt);
    // A new set of bottom cards drops the played marks; the same set keeps them.
    if (backCards != shownBackCards_) {
        headview->setBackCardData(CardBytes(backCards.begin(), backCards.end()));
        shownBackCards_ = backCards;
    }
    headview->setBackCardType_Times(backCardType, static_cast<int>(backCardTimes));
    if (rangViewShown) rangview->setRangData(rangOwnSeat, rangLandlordSeat, {rangCnt, rangCnt});
}

void GameView::drawClock() {
    if (!timeview) return;
    timeview->setVisible(clockChair != 0);
    // Chair 0 must leave here, since the position below is looked up at clockChair - 1.
    if (!clockChair) return;
    const gameDef def = gameDef::current();
    timeview->setTimeNum(std::max(0, clockNumber));
    timeview->setPosition(def.timer_pt555[clockChair - 1]);
}

}  // namespace game519::replay
