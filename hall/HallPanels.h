#pragma once
// The hall main screen's panels as they move: the top bar, the bottom bar,
// the left column and the game tiles slide in when the hall is entered and
// out when it is left, and on a device with a screen notch they stand
// inside its margin. The panels are the screen's bound layout, read at each
// call; their resting places are taken once, after the screen is built.
#include <memory>
#include <optional>
#include <string>

#include "engine/Node.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"

namespace hall {

class HallPanels {
  public:
    HallPanels(const std::shared_ptr<engine::ui::Layout>& hall_top,
               const std::shared_ptr<engine::ui::Layout>& hall_bottom,
               const std::shared_ptr<engine::ui::Layout>& hall_bottom_left,
               const std::shared_ptr<engine::ui::PageView>& GamePageView,
               const std::shared_ptr<engine::ui::ScrollView>& GameScrollView)
        : hall_top(hall_top),
          hall_bottom_(hall_bottom),
          hall_bottom_left(hall_bottom_left),
          GamePageView(GamePageView),
          GameScrollView(GameScrollView) {}

    // Takes the panels' resting places from the built layout.
    void savePositions();
    // The panels inside the notch's margin (orientation 1, the default) or
    // at their resting places.
    void IphoneXSRPos(std::optional<int> orientation);
    // The panels off the screen, where the slide starts.
    void hall_init_pos();
    // The slide "enter" (in) or any other mode (out).
    void hall_effect(const std::string& mode);

  private:
    const std::shared_ptr<engine::ui::Layout>& hall_top;
    const std::shared_ptr<engine::ui::Layout>& hall_bottom_;
    const std::shared_ptr<engine::ui::Layout>& hall_bottom_left;
    const std::shared_ptr<engine::ui::PageView>& GamePageView;
    const std::shared_ptr<engine::ui::ScrollView>& GameScrollView;
    struct SavedX {
        float top_left = 0, bottom_left = 0, bottom = 0, page = 0, scroll = 0, quick = 0;
    } savedX_;
    engine::Vec2 gameScrollView_pos;
    float hallTopHeight_ = 0, hallBottomHeight_ = 0, bottomLeftWidth_ = 0, scrollWidth_ = 0;
};

}  // namespace hall
