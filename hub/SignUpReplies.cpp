/*
 * Applies each sign-up or cancel reply to the shared UserInfo records, then branches on whether a
 * game is on top of the scene stack. onJoinRsp books result 0 first, so both branches start from
 * updated records. Without a game on top the reply may set the current match and start it; with
 * one, an accepted sign-up is withdrawn again.
 */
#include "hub/SignUpReplies.h"

#include "core/GlobalFunEvents.h"
#include "core/UserInfo.h"
#include "core/protoTrans.h"
#include "hub/DataTrans.h"
#include "hub/SceneStack.h"

namespace hub {
namespace {

core::UserInfo& user() { return core::UserInfo::getInstance(); }

}  // namespace

void SignUpReplies::onJoinRsp(const bs::matchclient::JoinRsp& reply, int64_t session) {
    core::UserInfo& ui = user();
    const int64_t plan = reply.plan_id();
    const std::string text =
        core::UserInfo::getreturn_code(reply.is_cancel(), reply.result(), reply.result_info());
    if (reply.result() == 0) {
        if (reply.is_cancel()) {
            ui.removeSignInfo(plan);
            ui.removeMatchID(plan);
        } else {
            ui.addSignInfo(plan);
            ui.setMatchID(plan, reply.match_id());
        }
        if (reply.plan_type() == 2) core::dispatchEventByName("Sign_State_Change");
    }
    // onJoinRspDuringGame shows its own tip for a refused sign-up, so a live game keeps this one
    // from doubling it.
    if (reply.result() > 0 && !scenes_.game()) {
        hub_.onTip(text, 1);
        hub_.hideLoadingView();
    }
    if (SceneStack::gameOnTop()) {
        onJoinRspDuringGame(reply, text);
    } else {
        onJoinRspWithoutGame(reply, session);
    }
}

void SignUpReplies::onJoinRspWithoutGame(const bs::matchclient::JoinRsp& reply, int64_t session) {
    core::UserInfo& ui = user();
    const auto* detail = ui.getMatchDetail(reply.plan_id());
    if (!detail) return;
    // An accepted full-match sign-up of kind 10 is recorded and started; a cancel of kind 725 is
    // recorded but starts nothing.
    const bool fullMatch = !reply.is_cancel() && reply.result() == 0 && reply.is_fullmatch();
    // The host runs the games of kind 725 itself; the client only records them.
    if (!fullMatch && reply.game_kind() != 725) return;
    ui.setCurMatchDetail(*detail);
    ui.cur_att_sessionid = session;
    ui.set_game_kind(session, reply.game_kind());
    if (fullMatch) hub_.onGameStart(true);
}

void SignUpReplies::onJoinRspDuringGame(const bs::matchclient::JoinRsp& reply,
                                        const std::string& text) {
    core::UserInfo& ui = user();
    const int64_t plan = reply.plan_id();
    const bool signUp = !reply.is_cancel();
    // Result 15 drops the held sign-up for a sign-up and a cancel alike, without a tip.
    if (reply.result() == 15) {
        ui.removeSignInfo(plan);
        ui.removeMatchID(plan);
        return;
    }
    // Result 1 changes the records as a success would; a sign-up still goes on to the tip below,
    // its result not being 0.
    if (reply.result() == 1) {
        if (signUp) {
            ui.addSignInfo(plan);
            ui.setMatchID(plan, reply.match_id());
        } else {
            ui.removeSignInfo(plan);
            ui.removeMatchID(plan);
        }
    }
    if (!signUp) {
        if (reply.plan_type() == 2) core::dispatchEventByName("Sign_State_Change");
        if (reply.result() == 0) {
            ui.removeSignInfo(plan);
            ui.removeMatchID(plan);
        }
        return;
    }
    if (reply.result() != 0) {
        hub_.onTip(text, 1);
        hub_.platform().reportRoomEntry("3", text);
        return;
    }
    if (reply.plan_type() == 2) core::dispatchEventByName("Sign_State_Change");
    // A game is on top: a new sign-up cannot be played now and goes again.
    withdrawHeldSignUp(plan);
}

// Both ids come from the plan's stored detail; without it or its title item nothing is sent. The
// held records stay until a successful cancel reply reaches onJoinRsp.
void SignUpReplies::withdrawHeldSignUp(int64_t plan) {
    const auto* detail = user().getMatchDetail(plan);
    if (!detail) return;
    if (auto title = core::protoTrans::tryHallclient_TitleMatchItem(detail->detail_titlematch())) {
        hub_.onSend_SignUp(title->app_id(), title->plan_id(), true);
    }
}

}  // namespace hub
