#pragma once
// Plugs the shop's screens into the client: with the hall in the build, the
// recharge centre behind the hall screen's shop button. The payment
// service's start (Pay::createGlobal) calls install().
namespace shop {

class ShopServices {
  public:
    // Fills the hall's slot of the recharge centre; nothing without the hall.
    static void install();
};

}  // namespace shop
