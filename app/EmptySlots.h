#pragma once
// The slots of app/SlotTable.cpp that this client leaves empty on purpose,
// each with the reason: the callers of an empty slot go on without it. A
// slot that is empty and not named here is a screen nobody can open.
#include <string>
#include <vector>

namespace app {

struct EmptySlot {
    std::string slot;    // "PlazaNeighbours::isFirstCharge"
    std::string reason;  // why it stays empty
};

const std::vector<EmptySlot>& emptySlots();

}  // namespace app
