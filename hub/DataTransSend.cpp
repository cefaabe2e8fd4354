// The send path of the hub: the one socket send, the request builders'
// routine, the game-message wrapper and the senders of a running match,
// which address the servers stored for the session.
#include <stdexcept>

#include "core/FundId.h"
#include "core/GameCmdDefine.h"
#include "core/UserInfo.h"
#include "core/Value.h"
#include "core/protoTrans.h"
#include "hallclient.pb.h"
#include "host/Host.h"
#include "host/MobileBase.h"
#include "hub/AppIdRule.h"
#include "hub/DataTrans.h"
#include "hub/GameClientContract.h"
#include "hub/MatchEntry.h"

namespace hub {
namespace {

namespace Kind = core::cmd::Command_Kind_ID;
namespace AppType = core::cmd::Server_AppType_ID;
namespace MC = core::cmd::CMDID_MatchClient;
namespace HC = core::cmd::CMDID_HallClient;

core::UserInfo& user() { return core::UserInfo::getInstance(); }

// An id not stored yet becomes 0, so the senders below still send, addressed to app id 0.
int appIdOf(std::optional<int64_t> stored) { return static_cast<int>(stored.value_or(0)); }

}  // namespace

// Every send in this part ends here. The size is taken as given and not compared with buff, so a
// direct caller must keep the two in step; sendBytes does that by itself.
void DataTrans::sendDataToC(int app_type, int app_id, int kind_id, int sub_id, int nSize,
                            const std::string& buff) {
    host::MobileBase record;
    record.app_type = app_type;
    record.app_id = app_id;
    record.kind_id = kind_id;
    record.sub_id = sub_id;
    record.nSize = nSize;
    record.buff = buff;
    host::current().send_msg(record);
}

void DataTrans::sendBytes(int app_type, int app_id, int kind_id, int sub_id,
                          const std::string& bytes) {
    sendDataToC(app_type, app_id, kind_id, sub_id, static_cast<int>(bytes.size()), bytes);
}

void DataTrans::sendRequestToC(const google::protobuf::Message* message, std::optional<int> app_id,
                               std::optional<int> sub_id, int app_type, int kind_id) {
    // Tests for presence only: an app id or sub id of 0 passes. The throw comes before anything is
    // serialised or sent.
    if (!message || !app_id || !sub_id) throw std::runtime_error("Req, AppID, SubID must exist.");
    sendBytes(app_type, *app_id, kind_id, *sub_id, message->SerializeAsString());
}

// Wraps a game's own bytes with the game kind and table of the current session. The table server's
// app id is the one the receive path stores on a round start or table status message.
void DataTrans::sendGameDataToC(int data_id, const std::string& data) {
    core::UserInfo& ui = user();
    const int64_t session = ui.cur_att_sessionid;
    const std::optional<int64_t> table = ui.get_table_id(session);
    // No table yet (after the match start, before the table status): the
    // game's message has nowhere to go.
    if (!table) return;
    bs::matchclient::GameData message;
    message.set_data_id(data_id);
    message.set_data(data);
    message.set_game_kind(static_cast<int32_t>(ui.get_game_kind(session).value_or(0)));
    message.set_table_id(*table);
    sendBytes(AppType::TableLogic, appIdOf(ui.get_table_logic_appid(session)), Kind::MatchClient,
              MC::IDGameData, message.SerializeAsString());
}

// Returns true when the player may go on; otherwise it opens a tip box whose button leaves the
// match, and returns false at once without waiting for the answer.
bool DataTrans::checkFundValue(std::optional<double> amount) {
    core::UserInfo& ui = user();
    const std::optional<std::string> currency = ui.getMatchConfigById(10008);
    // Config 10008 is compared as a number, so "1" selects beans. A missing entry or another value
    // selects coins.
    const bool beans = currency && core::Value(*currency).toNumber() == 1.0;
    const int verdict = ui.checkPlayerReady(beans ? core::kFundBeans : core::kFundCoins, amount);
    if (verdict == 0) return true;
    // A verdict of 1 or more reads as too much and a negative one as too little: beans with
    // verdict -1 give "您的金豆不足，无法进行游戏".
    const std::string text = std::string("您的") + (beans ? "金豆" : "金币") +
                             (verdict >= 1 ? "太多" : "不足") + "，无法进行游戏";
    // The box can outlive the hub, so the callback holds a weak mark of the hub's life and tests
    // it before touching this.
    std::weak_ptr<int> alive = life_;
    // Leaving the match takes the box with the game scene; should the leave
    // fail, its own tip stays in the box.
    onTip(text, 1, [this, alive] {
        // The session is read when the button is pressed, not when the box was opened.
        if (!alive.expired()) QuitMatch(sessionId_);
        return false;
    });
    return false;
}

void DataTrans::SendPlayerReady() { SendPlayerAcion(core::cmd::PlayerActionType::AT_SetReady); }

void DataTrans::SendPlayerAcion(int act_type) {
    // The session is tested first, so without one no fund tip appears. The fund check applies to
    // every action type sent here, not just to getting ready.
    if (sessionId_ == 0 || !checkFundValue()) return;
    core::UserInfo& ui = user();
    sendBytes(AppType::MatchPhase, appIdOf(ui.get_mp_appid(sessionId_)), Kind::MatchClient,
              MC::IDPlayerActionReq,
              core::protoTrans::matchclient_PlayerActionReq_create(
                  act_type, ui.get_match_id(sessionId_).value_or(0),
                  ui.get_group_id(sessionId_).value_or(0)));
}

// Each argument left out is filled from what the user state stores for the session, and the
// session itself from the current one. A value given as 0 is kept: only absence triggers the
// fallback.
void DataTrans::onSend_EnterReq(std::optional<int64_t> session, std::optional<int64_t> match_id,
                                std::optional<int64_t> group_id, std::optional<int64_t> mp_appid) {
    core::UserInfo& ui = user();
    const int64_t s = session.value_or(ui.cur_att_sessionid);
    const int64_t match = match_id ? *match_id : ui.get_match_id(s).value_or(0);
    const int64_t group = group_id ? *group_id : ui.get_group_id(s).value_or(0);
    const int appid = appIdOf(mp_appid ? mp_appid : ui.get_mp_appid(s));
    sendBytes(AppType::MatchPhase, appid, Kind::MatchClient, MC::IDEnterMatchReq,
              core::protoTrans::matchclient_EnterMatchReq_create(0, match, group));
}

// Leaves the game scene first and tells the match server afterwards, using the same request as
// onSend_EnterReq but with 2 as its first value instead of 0.
void DataTrans::QuitMatch(std::optional<int64_t> session) {
    if (!session || *session == 0 || *session == -1) {
        onTip(kQuitFailed, 1);
        return;
    }
    // A refusal here ends the call before the scene, the session id or the server has been
    // touched.
    if (!match_->beginLeave(*session)) return;
    auto game = runningGame();
    if (game) game->HideMarqueeText();
    mustDoWhenQuitGame();
    core::UserInfo& ui = user();
    // Clearing the current session does not disturb the request below, because its ids are looked
    // up by the session passed in.
    ui.cur_att_sessionid = 0;
    sendBytes(AppType::MatchPhase, appIdOf(ui.get_mp_appid(*session)), Kind::MatchClient,
              MC::IDEnterMatchReq,
              core::protoTrans::matchclient_EnterMatchReq_create(
                  2, ui.get_match_id(*session).value_or(0), ui.get_group_id(*session).value_or(0)));
    reportPlayEnd("游戏阶段退出游戏");
}

void DataTrans::send_DuelAction(int act_kind, std::optional<int64_t> room_no, int config_index,
                                const std::string& create_data) {
    // Session id 0 means that no message has brought one yet, so there is no match to address.
    if (sessionId_ == 0) return;
    sendBytes(AppType::MatchPhase, appIdOf(user().get_mp_appid(sessionId_)), Kind::MatchClient,
              MC::IDDuelActionInd,
              core::protoTrans::matchclient_DuelAction_create(act_kind, room_no, config_index,
                                                              create_data));
}

void DataTrans::send_SetHealthTakeReq(int64_t new_health) {
    if (sessionId_ == 0) return;
    bs::matchclient::SetHealthTakeReq message;
    message.set_new_health(new_health);
    sendBytes(AppType::MatchPhase, appIdOf(user().get_mp_appid(sessionId_)), Kind::MatchClient,
              MC::IDSetHealthTakeReq, message.SerializeAsString());
}

// Match, group, rank object and server are all looked up for the session passed in, which need not
// be the hub's current one.
void DataTrans::onSend_getListRank(const std::optional<std::vector<int64_t>>& user_ids,
                                   int64_t session) {
    core::UserInfo& ui = user();
    bs::matchclient::RankListReq message;
    message.set_match_id(ui.get_match_id(session).value_or(0));
    message.set_match_group(ui.get_group_id(session).value_or(0));
    message.set_rank_object(ui.get_rank_objectid(session).value_or(0));
    message.set_first_time(false);
    // No list and an empty list produce the same request, one without user ids.
    if (user_ids) {
        for (int64_t id : *user_ids) message.add_user_list(id);
    }
    sendBytes(AppType::RankList, appIdOf(ui.get_rank_appid(session)), Kind::MatchClient,
              MC::IDRankInfoReq, message.SerializeAsString());
}

void DataTrans::onSend_TimeLimitedTaskInd(int app_id) {
    bs::matchclient::TimeLimitedTaskInd message;
    message.set_ind_code(2);
    // The argument is not used as the address directly: AppIdRule turns it into the match phase
    // server's id, so no stored session is needed.
    sendBytes(AppType::MatchPhase, AppIdRule::matchPhaseOfPlan(app_id), Kind::MatchClient,
              MC::IDTimeLimitedTaskInd, message.SerializeAsString());
}

// Also serves the user state, which calls it through the callback set in onLogonStart. App id 2 is
// used when the rule has no fixed id for the list server.
void DataTrans::onSend_getMatchDetail(int64_t plan_id) {
    bs::hallclient::GetMatchDetailReq message;
    message.set_plan_id(plan_id);
    sendBytes(AppType::List, AppIdRule::fixedAppId(AppType::List).value_or(2), Kind::HallClient,
              HC::IDGetMatchDetailReq, message.SerializeAsString());
}

// Signing up and cancelling share this one message and differ only in is_cancel. Without a plan id
// nothing is sent, and the caller gets no sign of it.
void DataTrans::onSend_SignUp(int app_id, std::optional<int64_t> plan_id, bool is_cancel) {
    if (!plan_id) return;
    bs::matchclient::JoinReq message;
    message.set_plan_id(*plan_id);
    message.set_is_cancel(is_cancel);
    sendBytes(AppType::Match, app_id, Kind::MatchClient, MC::IDJoinReq,
              message.SerializeAsString());
}

}  // namespace hub
