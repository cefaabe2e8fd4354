#pragma once
// What the promoter centre offers the hall: the centre behind the hall's
// promoter button and the drop of the promoter data cached for a stay. The
// client's assembly (app/SlotTable.cpp) puts each into its slot of
// hall::PlazaNeighbours; each function is named after the slot it fills.
#include "engine/Node.h"

namespace promoter::offers {

// The centre, added to the parent (when given) without a name and shown.
engine::NodePtr LayerTGMain(const engine::NodePtr& parent);
// Only data that was fetched needs dropping: a hall that never opened the
// centre creates nothing on its way out.
void DataSpreaderMgr_reset();

}  // namespace promoter::offers
