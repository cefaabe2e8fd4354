#pragma once
// The safe box of the hall screen (its `safeBox` while open), as the hall
// controller asks it to redraw the banked gold after a balance reply.
namespace hall {

class SafeBoxTarget {
  public:
    virtual ~SafeBoxTarget() = default;
    virtual void refreshSafeBoxGold() = 0;
};

}  // namespace hall
