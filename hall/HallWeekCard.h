#pragma once
// The hall's week card on the left column: its label ("幸运周卡" when there
// is nothing to claim today, "领取周卡" when there is) and the claim of the
// day's gold through the web request "userreceivejb", once until its answer
// or the loading time, so that a double tap never claims twice.
#include <memory>

#include "engine/Node.h"
#include "engine/ui/Text.h"

namespace hall {

class HallWeekCard {
  public:
    // The screen whose timers and life the claim shares.
    explicit HallWeekCard(engine::Node& hall) : hall_(hall) {}

    // The card button's label, found when the left column is wired.
    void adoptLabel(std::shared_ptr<engine::ui::Text> label) { weekText = std::move(label); }
    void ReFrshUserInfo();
    void receiveWeekCard();

  private:
    engine::Node& hall_;
    std::shared_ptr<engine::ui::Text> weekText;
    // The week card's gold was claimed and the answer has not come.
    bool weekCardClaimPending_ = false;
};

}  // namespace hall
