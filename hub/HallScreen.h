#pragma once
// What the hub asks of the hall main screen (the hall controller's child
// "redBagHall"). Every operation is optional: the hub probes offers() and
// skips a missing one.
namespace hub {

enum class HallScreenOp {
    check,            // may the host's pay view open
    onFuDaiRequest,   // lucky-bag state request
    refreshFirstPay,  // first-charge level
};

class HallScreen {
  public:
    virtual ~HallScreen() = default;

    virtual bool offers(HallScreenOp op) const = 0;

    virtual bool check() { return true; }
    virtual void onFuDaiRequest() {}
    // -1 when every tier was bought.
    virtual void refreshFirstPay(int /*level*/) {}
};

}  // namespace hub
