#pragma once
// The dialogs and answers of later subsystems that the hall controller's
// replies need: the shop, the first-charge gift and the activity dialog it
// opens, the icon of a used relive card and the first-charge question of
// the guidance. The hall cannot name those libraries; each subsystem fills
// in what it offers when it is assembled. A factory left empty is a dialog
// that is not part of this assembly: nothing is opened and the reply goes on.
//
//     auto& neighbours = hall::PlazaNeighbours::get();
//     neighbours.redBag_shop = [](std::function<void()> onClose) { ... };
//
// A service of core::App, created on first use.
#include <functional>

#include "engine/Node.h"

namespace hall {

struct PlazaNeighbours {
    // The shop dialog; onClose runs when it closes.
    std::function<engine::NodePtr(std::function<void()> onClose)> redBag_shop;
    // The first-charge gift dialog.
    std::function<engine::NodePtr()> redBag_chargeGift;
    // The activity dialog opened in a show mode (2: the daily revive tasks).
    std::function<engine::NodePtr(int showMode)> redBag_activity;
    // The icon node of a relive-card type.
    std::function<engine::NodePtr(int cardType)> myCard_getIcon;
    // Whether the first-charge gift can still be bought; false when unset.
    std::function<bool()> isFirstCharge;

    // The running App's neighbours, created on first use.
    static PlazaNeighbours& get();
};

}  // namespace hall
