#pragma once
// The user data of the event "DrawTaskSystemGift", raised when the server
// answers a task-reward claim: the whole reply under `data`.
#include "clientex.pb.h"

namespace hall {

struct DrawTaskSystemGiftEvent {
    bs::clientex::DrawTaskSystemGiftRsp data;
};

}  // namespace hall
