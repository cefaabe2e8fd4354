#include "shop/ShopNeighbours.h"

#include "core/App.h"

namespace shop {

ShopNeighbours& ShopNeighbours::get() { return core::App::get().lazy<ShopNeighbours>(); }

}  // namespace shop
