#pragma once
// RangView, the concession notice. The farmer reads how many cards the
// banker concedes ("flabel1", "flabel2"); the banker is shown nothing.
#include <memory>
#include <optional>
#include <vector>

#include "engine/Label.h"
#include "engine/Node.h"

namespace game519 {

class RangView : public engine::Node {
  public:
    static std::shared_ptr<RangView> create();
    RangView();

    // Different seats: the farmer's notice with counts[0] and counts[1];
    // equal seats (the viewer is the banker): hidden.
    void setRangData(int ownSeat, int bankerSeat, const std::vector<int>& counts);
    void hide(std::optional<int> which = std::nullopt);

    // What the notice was given, for the table and its checks.
    bool bankerForm = false;
    std::vector<int> numbers;

  private:
    std::shared_ptr<engine::Label> text_;
};

}  // namespace game519
