#pragma once
// TimerView, the turn clock: a round dial with the seconds left in two
// digits. The table view places it at the clock point of the chair to act
// and runs it (GameView::openTimer).
#include <memory>
#include <optional>

#include "engine/Label.h"
#include "engine/Node.h"

namespace game519 {

class TimerView : public engine::Node {
  public:
    static std::shared_ptr<TimerView> create();
    TimerView();

    // Shows n with two digits ("%02d").
    void setTimeNum(int n);
    const std::string& text() const { return num_->getString(); }

    // What the clock shows, for the table and its checks.
    bool running = false;
    int chair = 0;
    int seconds = 0;
    float offset = 0;

  private:
    std::shared_ptr<engine::Label> num_;
    // The number the label shows; none before the first.
    std::optional<int> shown_;
};

}  // namespace game519
