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
    // Pops the dialog in (again after a close folded it away) on the page of
    // the tab of that name.
    virtual void showOnTab(const std::string& tab) = 0;
};

}  // namespace hall
