#include "shop/ShopNeighbours.h"

#include "core/App.h"
#include "shop/ShopOffers.h"

namespace shop {

// The first-charge gift pager is the shop's own; a test may take it out.
ShopNeighbours::ShopNeighbours() : mjhall_firstGift(offers::mjhall_firstGift) {}

ShopNeighbours& ShopNeighbours::get() { return core::App::get().lazy<ShopNeighbours>(); }

}  // namespace shop
