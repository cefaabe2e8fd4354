#pragma once
// The small operations the hub offers around sending: the hooks that grant
// a relief use after a counted share or a gift charge, the other-login
// hand-off to the host, the jump from a host SDK task to a game's plan, and
// two look-ups of a plan's start point. They act on the running App's hub,
// user state and screens, found again at each call.
//
//     hub::DataTransHooks::onWxShareSuccess();   // the host reported a share
//     int signedUp = hub::DataTransHooks::getSignedCntByPlan(plan);
#include <cstdint>
#include <optional>

#include "core/NoticeTargets.h"
#include "core/Value.h"

namespace hub {

class DataTransHooks {
  public:
    // Fills the host-notice dispatcher's calls of these hooks (the share
    // success, the charge success and the SDK task jump).
    static void offerNoticeTargets(core::NoticeTargets::DataTransCalls& calls);

    // One more relief use; the hall screen hears of it when it asks to.
    static void onChargeSuccess();
    // A share the host reports as done. Moments (share type 1) sends flag
    // request 1 and, once a day while shares are counted, grants a relief
    // use; a chat (0) sends flag request 2; any other type sends nothing.
    // "onWxShareSuccess" is raised in every case.
    static void onWxShareSuccess();
    // The desktop host's other-login handling.
    static void onAnother_login();
    // Signs up for the plan of the hall's game entry with that game id (the
    // last such entry); nothing without an entry, a plan or an app id.
    static void sdkJumpToGame(const core::Value& gameid);
    // "current_sign" of the plan's start point; 0 without one.
    static int getSignedCntByPlan(int64_t plan_id);
    // "start_time" of the plan's start point; nothing without one.
    static std::optional<int64_t> getStartTimeByPlan(int64_t plan_id);
};

}  // namespace hub
