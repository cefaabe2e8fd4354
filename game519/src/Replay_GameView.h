#pragma once
// The replay table: the viewer's hand, the cards played at each chair with
// their card-type effects, the live table's top bar (bottom cards, badge,
// numbers), the concession notice, the idle-card strip and the turn clock.
// Nothing on it takes a touch. The clock is a timer of this node, so it
// ends with the view.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Node.h"
#include "game519/src/HeadView.h"
#include "game519/src/RangView.h"
#include "game519/src/TimerView.h"
#include "game519/src/TipView.h"
#include "game519/src/UnusedCardsView.h"

namespace game519::replay {

class GameView : public engine::Node {
  public:
    static std::shared_ptr<GameView> create();

    void init_value();
    void setHandCardData(std::vector<std::uint8_t> cards, size_t count,
                         const std::vector<std::uint8_t>& bottom = {}, bool landlord = false);
    void removeHandCard(const std::vector<std::uint8_t>& cards);
    // Cards of a type the card rules know are voiced for the gender.
    void setOutCardData(int chair, const std::vector<std::uint8_t>& cards = {},
                        bool landlord = false, int gender = 0);
    // Shows `seconds` and counts down once a second; `done` runs when the
    // number reaches seconds - runFor (three ticks, then a fourth for 2, 2).
    void openTimer(int chair, int seconds, std::function<void()> done);
    void killTimer();
    bool clockRunning() const { return clockChair != 0; }
    // The concession notice for (own seat, landlord seat, {count, count}):
    // the farmer reads it, the landlord is shown nothing.
    void showRangView(int count, int ownSeat, int landlordSeat);
    void hideRangView();
    void showFeiPaiView(bool show, bool backOnly, const std::vector<std::uint8_t>& cards = {});
    void onExit() override;
    // Redraws the hand, the played cards, the top bar and the clock from
    // the state above; every change calls it.
    void redraw();

    std::vector<std::uint8_t> hand;        // sorted
    std::vector<std::uint8_t> handBottom;  // the bottom cards marked in the hand
    bool handLandlord = false;
    std::array<std::vector<std::uint8_t>, 3> outCards;  // by chair
    std::array<bool, 3> outLandlord{};
    int biggest_player = 0;
    // Top bar.
    double baseScore = 0;
    double multiple = 1;
    int rangCnt = 0;
    std::vector<std::uint8_t> backCards;  // face-down (0) until the bidding ends
    int backCardType = 0;
    double backCardTimes = 0;
    bool rangViewShown = false;
    int rangOwnSeat = 0;
    int rangLandlordSeat = 0;
    // Clock.
    int clockChair = 0;
    int clockNumber = 0;

  private:
    void drawHand();
    void drawOut(int chair);
    void drawHead();
    void drawClock();

  public:
    // The panels of the live table.
    std::shared_ptr<game519::HeadView> headview;
    std::shared_ptr<game519::UnusedCardsView> unusedCardsView;
    std::shared_ptr<game519::TimerView> timeview;
    std::shared_ptr<game519::RangView> rangview;
    std::shared_ptr<game519::TipView> tipview;
    engine::NodePtr lay_animal;

  private:
    engine::NodePtr lay_handcard_, lay_outcard_[3];
    // The bottom cards the bar shows, so that a redraw keeps their marks.
    std::vector<std::uint8_t> shownBackCards_;
    int clockEnd_ = 0;
    std::function<void()> clockDone_;
};

}  // namespace game519::replay
