#pragma once
// The hall main screen's top bar "hall_top": the player's face, nickname and
// noble grade, the gold and voucher balances, the active-member badge with
// its remaining time, and the buttons that stand on it (first charge, lucky
// bag, bag, noble, settings). Its two panels "hall_top_left" and
// "hall_top_right" hold the named parts; a part that is missing is skipped.
// The screen owns the layout and the presses: the bar only finds, wires and
// redraws its parts.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"
#include "hall/HeldText.h"

namespace hall {

class HallTopBar {
  public:
    // The screen's bound top bar, read at each call (it is bound after the
    // screen is made); an empty one leaves every call doing nothing.
    explicit HallTopBar(const std::shared_ptr<engine::ui::Layout>& hall_top) : hall_top(hall_top) {}

    // The part of that name on either panel; nullptr when there is none.
    engine::NodePtr top(const std::string& name) const;
    // Wires the bar's buttons: their presses go to dispatch, the settings
    // button's to onSetting. Shows the nickname and the noble grade.
    void wireTopBar(const std::function<void(engine::ui::Widget&)>& dispatch,
                    const std::function<void()>& onSetting);
    void refreshVipLevel();
    // The gold and voucher balances.
    void showBalances(int64_t coin, int64_t paper);
    // The active-member badge; a press on it calls onBadge.
    void refreshLevel(int vipLevel, int64_t remainSeconds, const std::function<void()>& onBadge);
    // The face button's picture: a sheet frame ("….png") or a downloaded file.
    void updateFaceTexture(const std::string& name);

  private:
    void showBalance(HeldText& held, const char* panel, const char* name, int64_t value);

    const std::shared_ptr<engine::ui::Layout>& hall_top;
    HeldText coinText_, paperText_;
};

}  // namespace hall
