#pragma once
// What the promoter screens open of other subsystems: the desktop
// placeholder that the Windows build shows in place of sharing. The
// subsystem that has it fills the factory when it is assembled, in
// app/SlotTable.cpp (fillScreenSlots); left empty, the Windows build opens
// nothing there.
//
// A service of core::App, created on first use.
#include <functional>

#include "engine/Node.h"

namespace promoter {

struct PromoterNeighbours {
    // A new desktop placeholder, shown at once when added.
    std::function<engine::NodePtr()> mjhall_activity_pc;

    static PromoterNeighbours& get();
};

}  // namespace promoter
