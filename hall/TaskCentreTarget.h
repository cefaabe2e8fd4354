#pragma once
// The task centre opened inside a running game (the game's child
// "redBag_renwu"): the hall controller hands it the task list and the
// awards of drawn tasks while the player is at a table.
#include <cstdint>
#include <optional>
#include <vector>

#include "clientex.pb.h"

namespace hall {

class TaskCentreTarget {
  public:
    static constexpr const char* kName = "redBag_renwu";

    virtual ~TaskCentreTarget() = default;
    // Rebuilds the rows; the controller passes no page and marks the call
    // as coming from a game.
    virtual void taskSystemListRsp(const std::vector<bs::clientex::TaskSystemItem>& tasks,
                                   std::optional<int64_t> pageId, bool inGame) = 0;
    virtual void drawTaskSystemGiftRsp(const bs::clientex::DrawTaskSystemGiftRsp& reply) = 0;
};

}  // namespace hall
