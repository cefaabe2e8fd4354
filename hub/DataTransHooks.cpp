/*
 * Handles events that reach the hub from outside, such as a successful share or charge and a jump
 * into a game. offerNoticeTargets installs callbacks that lead to the handlers here; these change
 * the counters in the shared UserInfo, tell the screens or pass a sign-up to the hub. Hub and
 * screens are looked up anew on each call. Two getters read a plan's start point from UserInfo.
 */
#include "hub/DataTransHooks.h"

#include "core/GlobalFunEvents.h"
#include "core/UserInfo.h"
#include "engine/Log.h"
#include "host/Host.h"
#include "hub/DataTrans.h"
#include "hub/DataTransBuilders.h"
#include "hub/DataTransHooksLookup.h"
#include "hub/DataTransWebJson.h"

namespace hub {
namespace {

using Lookup = DataTransHooksLookup;

core::UserInfo& user() { return core::UserInfo::getInstance(); }

void afterShareAndCharge(const Lookup::TargetPtr& target) {
    Lookup::call(target, HookOp::doSomethingAfterShareAndCharge,
                 [](DataTransHooksTarget& t) { t.doSomethingAfterShareAndCharge(); });
}

void sendUserFlag(DataTrans* hub, int flag) {
    if (hub) DataTransBuilders(*hub).onSend_SetUserFlagReq(flag);
}

}  // namespace

void DataTransHooks::offerNoticeTargets(core::NoticeTargets::DataTransCalls& calls) {
    calls.onWxShareSuccess = [] { onWxShareSuccess(); };
    calls.onChargeSuccess = [] { onChargeSuccess(); };
    calls.sdkJumpToGame = [](const core::Value& gameid) { sdkJumpToGame(gameid); };
}

void DataTransHooks::onChargeSuccess() {
    // The counter is raised before the hall screen is told, so the screen finds the new value.
    user().left_times += 1;
    afterShareAndCharge(Lookup::hallScreen());
}

void DataTransHooks::onWxShareSuccess() {
    DataTrans* hub = Lookup::hub();
    // Without a hub the type counts as 0, but sendUserFlag then sends nothing, so just the event
    // at the end remains.
    const int shareType = hub ? hub->shareType : 0;
    if (shareType == 1) {
        sendUserFlag(hub, 1);
        core::UserInfo& ui = user();
        // Only the first counted share of the day grants the relief use.
        if (ui.actionShareCount < 1 && ui.share_times > 0) {
            // Setting the count to 1 closes the condition above. With share_times 2 and a count of
            // 0, the first share adds one to left_times and the second adds nothing, though its
            // flag is still sent.
            ui.actionShareCount = 1;
            ui.left_times += 1;
            afterShareAndCharge(Lookup::hallScreen());
            afterShareAndCharge(Lookup::tarnRoomsLayer());
        }
    } else if (shareType == 0) {
        sendUserFlag(hub, 2);
    }
    // Sent for every share type, and after the counters are updated, so listeners read the new
    // values.
    core::dispatchEventByName("onWxShareSuccess");
}

void DataTransHooks::onAnother_login() { host::current().another_login(); }

void DataTransHooks::sdkJumpToGame(const core::Value& gameid) {
    auto screen = Lookup::hallScreen();
    const nlohmann::json* list = screen ? screen->datalist() : nullptr;
    if (!list || !list->is_array()) return;
    const auto wanted = gameid.toNumber();
    if (!wanted) return;
    const nlohmann::json* chosen = nullptr;
    for (const nlohmann::json& entry : *list) {
        // The loop does not stop at a match, so the last entry with the wanted game id is used.
        // The pointer refers into the screen's list, which must stay unchanged until the ids are
        // read.
        if (DataTransWebJson::number(entry, "gameid") == wanted) chosen = &entry;
    }
    if (!chosen) return;
    const auto appId = DataTransWebJson::value(*chosen, "app_id").toInteger();
    const auto planId = DataTransWebJson::value(*chosen, "plan_id").toInteger();
    // A sign-up goes to the plan's match server; without its app id there
    // is nobody to address.
    if (!appId) {
        engine::logLine("sdkJumpToGame: the entry of game %s names no app id",
                        gameid.toText().c_str());
        return;
    }
    DataTrans* hub = Lookup::hub();
    if (!hub) return;
    // A missing plan id is passed on as an empty optional and not as 0, which leaves the decision
    // to the sign-up call.
    std::optional<int64_t> plan;
    if (planId) plan = *planId;
    hub->onSend_SignUp(static_cast<int>(*appId), plan, false);
}

// An unknown plan gives 0, the same as a plan with no sign-ups; getStartTimeByPlan returns an
// empty optional instead, which tells an unknown plan from a start time of 0.
int DataTransHooks::getSignedCntByPlan(int64_t plan_id) {
    const auto* point = user().getStartPoint(plan_id);
    return point ? point->current_sign() : 0;
}

std::optional<int64_t> DataTransHooks::getStartTimeByPlan(int64_t plan_id) {
    const auto* point = user().getStartPoint(plan_id);
    if (!point) return std::nullopt;
    return point->start_time();
}

}  // namespace hub
