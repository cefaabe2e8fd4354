// Requests of the reward servers: sign-in (old, seven-day and unified),
// noble rewards, lucky draw and league tables, online-time gifts, the
// treasure chest of a table and the word exchange.
#include "client.pb.h"
#include "clientex.pb.h"
#include "core/GameCmdDefine.h"
#include "core/UserInfo.h"
#include "hub/DataTransBuilders.h"
#include "types.pb.h"

namespace hub {
namespace {

namespace Kind = core::cmd::Command_Kind_ID;
namespace AppType = core::cmd::Server_AppType_ID;
namespace C = core::cmd::CMDID_Client;
namespace CX = core::cmd::CMDID_ClientEx;

}  // namespace

// ---- Signin server ----

void DataTransBuilders::onSend_SigninConfigReq(std::optional<int64_t> req_guid) const {
    // A missing req_guid goes out as 0, so at the server a call without an id looks the same as a
    // call that passes 0.
    bs::client::SigninConfigReq message;
    message.set_req_guid(req_guid.value_or(0));
    send(AppType::Signin, Kind::Client, C::IDSignInConfigReq, message);
}

// Each optional falls back to 0 by itself: a call with req_guid 5 and no appv_type sends 5 and 0.
void DataTransBuilders::onSend_SigninActionReq(std::optional<int64_t> req_guid,
                                               std::optional<int> appv_type) const {
    bs::client::SigninActionReq message;
    message.set_req_guid(req_guid.value_or(0));
    message.set_appv_type(appv_type.value_or(0));
    send(AppType::Signin, Kind::Client, C::IDSignInActionReq, message);
}

// This call and the action call below go through request as ClientEx commands, while the two calls
// above use send with Client commands. Kind, command id and message type have to be changed
// together, because each is picked separately in the call.
void DataTransBuilders::onSend_NewUserSignListReq(int64_t app_type,
                                                  const std::string& channel) const {
    bs::clientex::NewUserSignListReq message;
    message.set_app_type(app_type);
    message.set_channel(channel);
    request(AppType::Signin, Kind::ClientEx, CX::IDNewUserSignListReq, message);
}

// Takes the same app_type and channel as the list call; pass the values the list was asked with,
// so that the action refers to the same list.
void DataTransBuilders::onSend_NewUserSignActionReq(int64_t app_type,
                                                    const std::string& channel) const {
    bs::clientex::NewUserSignActionReq message;
    message.set_app_type(app_type);
    message.set_channel(channel);
    request(AppType::Signin, Kind::ClientEx, CX::IDNewUserSignActionReq, message);
}

// ---- SignIn_Unify server ----

void DataTransBuilders::onSend_SignInReq(std::optional<int64_t> req_guid,
                                         std::optional<int> appv_type,
                                         std::optional<std::string> flag_new) const {
    // The three optionals get their defaults one by one, so a caller can give any of them without
    // the others. This message goes to SignIn_Unify, not to the Signin server that the calls above
    // address.
    bs::client::SignInReq message;
    message.set_req_guid(req_guid.value_or(0));
    message.set_appv_type(appv_type.value_or(0));
    message.set_flag_new(flag_new.value_or(""));
    send(AppType::SignIn_Unify, Kind::Client, C::IDSignInReq, message);
}

// Uses the same req_guid and appv_type pair as onSend_SignInReq, with the same fallback to 0, so a
// caller that leaves both out sends matching values in the two requests.
void DataTransBuilders::onSend_GetSignRewardConfigReq(std::optional<int64_t> req_guid,
                                                      std::optional<int> appv_type) const {
    bs::client::GetSignRewardConfigReq message;
    message.set_req_guid(req_guid.value_or(0));
    message.set_appv_type(appv_type.value_or(0));
    send(AppType::SignIn_Unify, Kind::Client, C::IDGetSignRewardConfigReq, message);
}

void DataTransBuilders::onSend_GetNobleRewardReq(std::optional<int64_t> user_id) const {
    bs::client::GetNobleRewardReq message;
    // The server knows the user of the connection; callers name none.
    message.set_user_id(user_id.value_or(0));
    send(AppType::SignIn_Unify, Kind::Client, C::IDGetNobleRewardReq, message);
}

// A missing want_noblelevel is sent as 0, just like an explicit 0; a caller that wants a certain
// level has to name it.
void DataTransBuilders::onSend_GiftReceiveReq(std::optional<int64_t> req_guid,
                                              std::optional<int> want_noblelevel) const {
    bs::client::GiftReceiveReq message;
    message.set_req_guid(req_guid.value_or(0));
    message.set_want_noblelevel(want_noblelevel.value_or(0));
    send(AppType::SignIn_Unify, Kind::Client, C::IDGiftReceiveReq, message);
}

// ---- Lucky server ----

void DataTransBuilders::onSend_LuckyDrawConfigReq(std::optional<int64_t> req_guid) const {
    bs::client::LuckyDrawConfigReq message;
    message.set_req_guid(req_guid.value_or(0));
    send(AppType::Lucky, Kind::Client, C::IDLuckyDrawConfigReq, message);
}

// Neither argument has a default and both are copied unchanged, so the caller must pass a draw_id
// and an act that the server knows. Both are plain ints, and swapping them still compiles.
void DataTransBuilders::onSend_LuckyDrawActionReq(int draw_id, int act) const {
    bs::client::LuckyDrawActionReq message;
    message.set_draw_id(draw_id);
    message.set_act(act);
    send(AppType::Lucky, Kind::Client, C::IDLuckyDrawActionReq, message);
}

// The page number is passed on as given. No paging state is kept here, so the caller counts the
// pages and asks for the next one itself.
void DataTransBuilders::sendRankListReq(int type_id, int page) const {
    bs::client::GetLeagueTableReq message;
    message.set_type_id(type_id);
    message.set_page(page);
    send(AppType::Lucky, Kind::Client, C::IDGetLeagueTableReq, message);
}

void DataTransBuilders::sendRankUserInfoReq(int64_t user_id) const {
    bs::client::GetLeagueUserInfoReq message;
    message.set_user_id(user_id);
    send(AppType::Lucky, Kind::Client, C::IDGetLeagueUserInfoReq, message);
}

// The values of the report are copied into the message, which leaves the caller's struct
// unchanged.
void DataTransBuilders::onSend_ReportOffenseReq(const OffenseReport& report) const {
    bs::client::ReportOffenseReq message;
    message.set_game_id(report.gameid);
    message.set_room_id(report.roomid);
    message.set_round_id(report.roundid);
    // Adds one entry for each player in the order of the report. Duplicates are kept, and an empty
    // list still sends the request, with no user ids in it.
    for (int64_t player : report.players) message.add_user_ids(player);
    send(AppType::Lucky, Kind::Client, C::IDReportOffenseReq, message);
}

// ---- OnlineTask server ----

void DataTransBuilders::onSend_OnlineGiftReq() const {
    // This request has no fields to fill, so a default-built temporary is enough; it lives until
    // the call returns.
    request(AppType::OnlineTask, Kind::ClientEx, CX::IDOnlineTaskConfigReq,
            bs::clientex::OnlineTaskConfigReq());
}

void DataTransBuilders::onSend_DrawOnlineGiftReq(int task_level) const {
    bs::clientex::DrawOnlineTaskGiftReq message;
    message.set_task_level(task_level);
    request(AppType::OnlineTask, Kind::ClientEx, CX::IDDrawOnlineTaskGiftReq, message);
}

// ---- Treasure server ----

void DataTransBuilders::onSend_OpenBoxReq() const {
    core::UserInfo& ui = core::UserInfo::getInstance();
    // The session id is read once and used for the table, the game kind and the table's app id, so
    // the three values describe the same session.
    const int64_t session = ui.cur_att_sessionid;
    const std::optional<int64_t> table = ui.get_table_id(session);
    // The chest belongs to a table; before the table is known there is none.
    if (!table) return;
    bs::client::OpenBoxReq message;
    // Unlike the table id, the game kind and the app id may be missing without stopping the
    // request; each is then sent as 0. The casts fit the values to 32-bit message fields, so
    // larger values would not survive.
    message.set_game_kind(static_cast<int32_t>(ui.get_game_kind(session).value_or(0)));
    message.set_table_appid(static_cast<int32_t>(ui.get_table_logic_appid(session).value_or(0)));
    message.set_table_id(*table);
    message.set_nick_name(loginNickName());
    send(AppType::Treasure, Kind::Client, C::IDOpenBoxReq, message);
}

// ---- LuckyWord server ----

void DataTransBuilders::onSend_ExchangeWordReq(const std::vector<WordCount>& words, int combi_id,
                                               std::optional<int> exchange_num) const {
    // The device id is sent in the field named magic_code and comes from the hub, so callers
    // neither pass it nor can change it.
    bs::clientex::ExchangeWordReq message;
    message.set_magic_code(deviceId());
    // Each word becomes its own entry and nothing is merged: the pairs (5, 2) and (5, 1) go out as
    // two entries for fund 5, not as one with a count of 3.
    for (const WordCount& word : words) {
        // The new entry belongs to the message; the pointer serves to fill it in and must not be
        // deleted or kept.
        bs::types::FundCount* entry = message.add_words();
        entry->set_fund_id(word.fund_id);
        entry->set_fund_count(word.fund_count);
    }
    message.set_combi_id(combi_id);
    // A missing number means one exchange. value_or replaces a missing value and nothing else, so
    // an explicit 0 is sent as 0.
    message.set_exchange_num(exchange_num.value_or(1));
    request(AppType::LuckyWord, Kind::ClientEx, CX::IDExchangeWordReq, message);
}

}  // namespace hub
