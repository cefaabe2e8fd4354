#pragma once
// The screens of the shop that the recharge centre opens but that are not
// part of every assembly. A factory left empty is a screen this client does
// not have: the recharge centre goes on without it.
//
//     shop::ShopNeighbours::get().mjhall_firstGift = [](std::function<void()> onClose) {...};
//
// A service of core::App, created on first use.
#include <functional>

#include "engine/Node.h"
#include "shop/PlatformBusiness.h"

namespace shop {

struct ShopNeighbours {
    // The first-charge gift pager; onClose runs however it is closed.
    std::function<engine::NodePtr(std::function<void()> onClose)> mjhall_firstGift;
    // The four-level address picker of the delivery forms; onChosen gets the
    // area text and the chosen levels. Empty: the shop's plain region list.
    using AreaChosen = std::function<void(const std::string& text, const AreaList& areas)>;
    std::function<engine::NodePtr(AreaChosen onChosen)> redBag_pickerview;

    static ShopNeighbours& get();
};

}  // namespace shop
