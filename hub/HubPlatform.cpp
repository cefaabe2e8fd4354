/*
 * Passes the hub's reports and platform questions on to the shared bridge help instance, which is
 * looked up on each call, so the class itself keeps nothing between calls.
 */
#include "hub/HubPlatform.h"

#include "bridge/help.h"
#include "core/App.h"
#include "core/Clock.h"

namespace hub {

void HubPlatform::reportRoomEntry(const std::string& state, const std::string& describe) {
    bridge::help& help = bridge::help::getInstance();
    // The ITEvent fields live on the shared help object, so they are filled in before
    // itEventReportEx is called.
    help.ITEvent_room_end_time = core::Clock::current().nowMs();
    help.ITEvent_describe = describe;
    help.ITEvent_eventID = "3";
    help.ITEvent_state = state;
    help.itEventReportEx();
}

void HubPlatform::reportPlayEnd(const std::string& page, int64_t planId, const std::string& json) {
    bridge::help::getInstance().playEndWithName(page, "", planId, json);
}

void HubPlatform::reportHallUser(int64_t userId, long long gameId) {
    bridge::help& help = bridge::help::getInstance();
    help.setUserIdentifier_JG(userId);
    help.setUserId(userId);
    help.setGameID(gameId);
}

void HubPlatform::reportLogout() { bridge::help::getInstance().reportLogonInWithType(2, 1); }

std::string HubPlatform::u8LogonType() {
    return bridge::help::getInstance().getU8LogonType().toText();
}

void HubPlatform::startGameCenter() { bridge::help::getInstance().cx_initGameCenter(); }

void HubPlatform::recordNetType() {
    const core::Globals& g = core::App::get().globals();
    bridge::help& help = bridge::help::getInstance();
    // On platforms other than Android the field keeps the value it had.
    if (g.isAndroid()) help.ITEvent_net_type = help.sdkbrimo_getNetType().toText();
}

}  // namespace hub
