#pragma once
// What the hub asks of the hall main screen (the hall controller's child
// "redBagHall"). Every operation is optional: a screen without one keeps
// the default (the pay view may open; nothing else happens).
namespace hub {

class HallScreen {
  public:
    virtual ~HallScreen() = default;

    // May the host's pay view open.
    virtual bool check() { return true; }
    // Lucky-bag state request.
    virtual void onFuDaiRequest() {}
    // -1 when every tier was bought.
    virtual void refreshFirstPay(int /*level*/) {}
};

}  // namespace hub
