#pragma once
// The screens that the recharge centre and the delivery forms open: the
// shop's own first-charge gift pager, and the personal centre's address
// picker. A factory left empty is a screen this client does not have: the
// shop goes on without it. The address picker is filled in
// app/SlotTable.cpp (fillScreenSlots); the pager is the shop's own and set
// as the holder is made.
//
// A service of core::App, created on first use.
#include <functional>

#include "common/PlatformBusiness.h"
#include "engine/Node.h"

namespace shop {

struct ShopNeighbours {
    // The first-charge gift pager; onClose runs however it is closed.
    std::function<engine::NodePtr(std::function<void()> onClose)> mjhall_firstGift;
    // The four-level address picker of the delivery forms; onChosen gets the
    // area text and the chosen levels. Empty: the shop's plain region list.
    using AreaChosen = std::function<void(const std::string& text, const common::AreaList& areas)>;
    std::function<engine::NodePtr(AreaChosen onChosen)> redBag_pickerview;

    ShopNeighbours();

    static ShopNeighbours& get();
};

}  // namespace shop
