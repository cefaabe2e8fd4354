#pragma once
// The guidance request handed to DataTrans::showGuideDialog: which kind of
// guidance (a core::GuideType value), the numbers it is about (the player's
// gold, the room's minimum and maximum, then flags of the kind; a position
// past the end is missing) and where the player came from.
#include <cstdint>
#include <vector>

#include "core/olvOtherConfig.h"

namespace hub {

struct GuideDialogInfo {
    int nType = core::GuideType::NOMONEY;
    std::vector<std::int64_t> sContent;
    // 0 gift, 1 match, 2 shop.
    int entrance = 0;
};

}  // namespace hub
