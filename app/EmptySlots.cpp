/*
 * Hands out one constant list, built on the first call, so the reference stays valid for the rest
 * of the run.
 */
#include "app/EmptySlots.h"

namespace app {

const std::vector<EmptySlot>& emptySlots() {
    static const std::vector<EmptySlot> slots = {
        {"PlazaNeighbours::isFirstCharge",
         "the guidance's first-charge question never holds: a shortfall never offers the "
         "first-charge gift"},
        {"PlazaNeighbours::common_layer_share",
         "the hall makes its own share panel, a hall screen"},
    };
    return slots;
}

}  // namespace app
