#pragma once
// The guidance request handed to DataTrans::showGuideDialog: which kind of
// guidance (a core::GuideType value), the numbers it is about (the player's
// gold, the room's minimum and maximum, then flags of the kind; a gap or a
// position past the end is missing) and where the player came from.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/olvOtherConfig.h"

namespace hub {

struct GuideDialogInfo {
    // Requests that name no entrance (ticket fees, relief answers).
    static constexpr int kNoEntrance = -1;

    int nType = core::GuideType::NOMONEY;
    std::vector<std::optional<std::int64_t>> sContent;
    // 0 a room, 1 a match with a gold fee, kNoEntrance otherwise.
    int entrance = kNoEntrance;
    // A room paid in gold beans: the amounts are beans, not gold.
    bool paysInBeans = false;
};

}  // namespace hub
