// Requests of the fund server (balances, relief, exchanges, relive cards,
// safe box) and of the gate (plan updates).
#include "client.pb.h"
#include "clientex.pb.h"
#include "core/GameCmdDefine.h"
#include "hallclient.pb.h"
#include "host/Host.h"
#include "hub/DataTransBuilders.h"

namespace hub {
namespace {

namespace Kind = core::cmd::Command_Kind_ID;
namespace AppType = core::cmd::Server_AppType_ID;
namespace C = core::cmd::CMDID_Client;
namespace CX = core::cmd::CMDID_ClientEx;
namespace HC = core::cmd::CMDID_HallClient;

// The exchange requests name no session of their own.
constexpr int kExchangeSession = 1;

}  // namespace

// ---- Fund server ----

void DataTransBuilders::onSend_QueryFundReq(std::optional<int64_t> user_id) const {
    // Only an absent id falls back to the host's. A caller's explicit 0 is kept, meets the guard
    // below and stops both the balance request and the refresh.
    const int64_t id = user_id ? *user_id : host::current().getUserID();
    // No user yet (or a stale one): the server would only reject it.
    if (id <= 0) return;
    bs::client::QueryFundReq message;
    message.set_user_id(id);
    send(AppType::Fund, Kind::Client, C::IDQueryFundReq, message);
    // The balance screens also show the base information, refreshed with
    // every balance.
    onSend_RefreshBaseUserInfo();
}

void DataTransBuilders::onSend_RefreshBaseUserInfo() const {
    // No field is set, so the kind and sub id alone tell the server what is wanted. This method
    // has no user id guard of its own; the one in onSend_QueryFundReq covers only calls made
    // through there.
    send(AppType::Fund, Kind::Client, C::IDRefreshBaseUserInfo, bs::client::RefreshBaseUserInfo());
}

void DataTransBuilders::onSend_SetUserFlagReq(int flag_type) const {
    bs::client::SetUserFlagReq message;
    message.set_flag_type(flag_type);
    send(AppType::Fund, Kind::Client, C::IDSetUserFlagReq, message);
}

void DataTransBuilders::onSend_GoldSuccorReq(int op_type) const {
    bs::client::GoldSuccorReq message;
    message.set_op_type(op_type);
    send(AppType::Fund, Kind::Client, C::IDGoldSuccorReq, message);
}

void DataTransBuilders::onSend_QueryBondCountReq(int req_session) const {
    bs::client::QueryBondCountReq message;
    // The session number is the caller's own here, whereas the exchange requests below all carry
    // the constant kExchangeSession.
    message.set_req_session(req_session);
    send(AppType::Fund, Kind::Client, C::IDQueryBondCountReq, message);
}

void DataTransBuilders::onSend_ExchangeBondReq(int64_t exchange_count) const {
    bs::client::ExchangeBondReq message;
    message.set_req_session(kExchangeSession);
    // The count goes out exactly as given, zero and negative values included, so any limit has to
    // be applied by the caller or the server.
    message.set_exchange_count(exchange_count);
    send(AppType::Fund, Kind::Client, C::IDExchangeBondReq, message);
}

void DataTransBuilders::onSend_ExchangeOtherFundReq(int exchange_type, int64_t exchange_count,
                                                    int dest_exchange_type) const {
    bs::client::ExchangeOtherFundReq message;
    message.set_req_session(kExchangeSession);
    message.set_exchange_type(exchange_type);
    message.set_exchange_count(exchange_count);
    message.set_dest_exchange_type(dest_exchange_type);
    // The sub id must come from the table of the kind it travels with: this request pairs Client
    // with C, while onSend_ExchangeFundReq carries the same four fields but pairs ClientEx with
    // CX.
    send(AppType::Fund, Kind::Client, C::IDExchangeOtherFundReq, message);
}

void DataTransBuilders::onSend_ExchangeFundReq(int exchange_type, int64_t exchange_count,
                                               int dest_exchange_type) const {
    // This type comes from the clientex package, not client; message, kind and sub id have to
    // change together, or the receiver would parse the bytes as another request.
    bs::clientex::ExchangeFundReq message;
    message.set_req_session(kExchangeSession);
    message.set_exchange_type(exchange_type);
    message.set_exchange_count(exchange_count);
    message.set_dest_exchange_type(dest_exchange_type);
    send(AppType::Fund, Kind::ClientEx, CX::IDExchangeFundReq, message);
}

void DataTransBuilders::onSend_GetReliveCardListReq() const {
    send(AppType::Fund, Kind::Client, C::IDGetReliveCardListReq,
         bs::client::GetReliveCardListReq());
}

void DataTransBuilders::onSend_UseReliveCardReq(int64_t card_id, int card_type) const {
    bs::client::UseReliveCardReq message;
    message.set_card_id(card_id);
    message.set_card_type(card_type);
    send(AppType::Fund, Kind::Client, C::IDUseReliveCardReq, message);
}

void DataTransBuilders::onSend_UseFund99ReliveCardReq(std::optional<int> use_count) const {
    bs::client::UseFund99ReliveCardReq message;
    // The default replaces only an absent count: no argument sends 1, but an explicit 0 is sent as
    // 0.
    message.set_use_count(use_count.value_or(1));
    // Unlike most requests here, this one and the next two go through request(), and so through
    // the hub's checked routine; the app id is the same fixed one that send() would use.
    request(AppType::Fund, Kind::Client, C::IDUseFund99ReliveCardReq, message);
}

void DataTransBuilders::onSend_GiveFund99ReliveCardReq(int64_t to_user_id,
                                                       std::optional<int> give_count) const {
    bs::client::GiveFund99ReliveCardReq message;
    // The receiver is named by user id, while onSend_GetPlayerNickNameReq takes a game id. Both
    // are int64_t, so passing one for the other compiles without complaint.
    message.set_to_user_id(to_user_id);
    message.set_give_count(give_count.value_or(1));
    request(AppType::Fund, Kind::Client, C::IDGiveFund99ReliveCardReq, message);
}

void DataTransBuilders::onSend_GetPlayerNickNameReq(int64_t to_game_id,
                                                    std::optional<int> give_count) const {
    bs::client::GetPlayerNickNameReq message;
    message.set_to_game_id(to_game_id);
    message.set_give_count(give_count.value_or(1));
    request(AppType::Fund, Kind::Client, C::IDGetPlayerNickNameReq, message);
}

void DataTransBuilders::onSend_BankOperateReq(const std::string& password, int64_t op_value,
                                              int op_type, std::optional<int64_t> game_id,
                                              std::optional<int> aid) const {
    bs::client::BankOperateReq message;
    // The text is copied in as it stands. Nothing is hashed here, so for a withdrawal the caller
    // must already hold the MD5 form, and for a deposit the empty string.
    message.set_password(password);
    message.set_op_value(op_value);
    message.set_op_type(op_type);
    // A safe box opened from inside a game names that game and its server.
    if (game_id) {
        // The server id counts only together with a game: with a game id but no aid, the game and
        // kind are sent alone, and with an aid but no game id, none of the three is sent. The call
        // offered to the notice dispatcher passes neither, so it skips this block.
        message.set_game_id(*game_id);
        message.set_kind_id(Kind::Client);
        if (aid) message.set_aid(*aid);
    }
    send(AppType::Fund, Kind::Client, C::IDBankOperateReq, message);
}

void DataTransBuilders::onSend_DrawJuBaoPointReq(int64_t user_id,
                                                 const std::string& password) const {
    bs::client::DrawJuBaoPointReq message;
    // The user id is always the caller's; there is no fallback to the host's id and no test for 0
    // as in onSend_QueryFundReq.
    message.set_user_id(user_id);
    message.set_password(password);
    send(AppType::Fund, Kind::Client, C::IDDrawJuBaoPointReq, message);
}

// ---- Gate server ----

void DataTransBuilders::sendDisplayPlanUpdateReq(int64_t plan_id) const {
    // The vector type must be spelled out: a bare {plan_id} would match the int64_t overload
    // better and make this method call itself without end. The braces matter too, since
    // parentheses would build a list of plan_id zeros instead of one holding the id.
    sendDisplayPlanUpdateReq(std::vector<int64_t>{plan_id});
}

void DataTransBuilders::sendDisplayPlanUpdateReq(const std::vector<int64_t>& plan_ids) const {
    bs::hallclient::DisplayPlanUpdateReq message;
    // The whole list travels in one message, with order and duplicates kept: {7, 7, 3} sends 7, 7,
    // 3. An empty list still sends a request, one that names no plan.
    for (int64_t plan : plan_ids) message.add_array_plan_id(plan);
    send(AppType::Gate, Kind::HallClient, HC::IDDisplayPlanUpdateReq, message);
}

}  // namespace hub
