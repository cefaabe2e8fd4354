#pragma once
// What the hub needs of the hall controller, the content of the hall scene.
// The hub creates it in onPlazaStart (as an engine node that implements this
// interface), hands it every server message first once the hall exists, and
// forgets it when the hall scene leaves the stack.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Scheduler.h"

namespace hub {

class HallScreen;

class HallController {
  public:
    virtual ~HallController() = default;

    // Every server message, before the hub routes it.
    virtual void onReadData(int apptype, int appid, int kind, int subid, const std::string& data,
                            int64_t session) = 0;
    // Hides the hall screen's loading overlay.
    virtual void hideLoadingView() = 0;
    // Signs up for (or withdraws from) a plan whose match detail is held.
    virtual void sendSignUp(int64_t planId, bool cancel) = 0;
    // The hall main screen, or nullptr while there is none.
    virtual HallScreen* newPlazaView() = 0;
    // The host reported the player's WeChat avatar; the hall refreshes it.
    virtual void UpdateFaceFromWx() {}

    // The host-notice poll's timer while it runs; kept here for the hub.
    std::optional<engine::Scheduler::TimerId> timerReceiveResultCallBack;
};

}  // namespace hub
