#pragma once
// The safe box of the hall screen (its `safeBox` while open), as the hall
// controller asks it to redraw the banked gold after a balance reply.
#include <string>

namespace hall {

class SafeBoxTarget {
  public:
    // Raised by the hall controller on every BankOperateRsp, whatever its
    // result, so that a safe box waiting for it may take the next press.
    static constexpr const char* kAnsweredEvent = "BankOperateAnswered";
    virtual ~SafeBoxTarget() = default;
    virtual void refreshSafeBoxGold() = 0;
    // Shows the safe box on one of its tabs, by the tab button's name:
    // kWithdrawTab (the hall's safe-box button) or kLuckyCatTab (the
    // more-fun menu's cat).
    static constexpr const char* kWithdrawTab = "Button_qcjb";
    static constexpr const char* kLuckyCatTab = "Button_qczcm";
    virtual void openOnTab(const std::string& tab) = 0;
};

}  // namespace hall
