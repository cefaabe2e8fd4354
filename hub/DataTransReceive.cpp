// The receive path of the hub: the envelope, the current session id, the
// hall controller's first look, the routing by command kind, the match-entry
// messages and the host-notice poll.
#include "core/App.h"
#include "core/GameCmdDefine.h"
#include "core/GlobalFunEvents.h"
#include "core/HostCallbacks.h"
#include "core/KeptMessage.h"
#include "core/UserInfo.h"
#include "core/Value.h"
#include "core/eventConfig.h"
#include "core/olvOtherConfig.h"
#include "core/protoTrans.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "client.pb.h"
#include "gate.pb.h"
#include "host/Host.h"
#include "hub/DataTrans.h"
#include "hub/DdsClientHandler.h"
#include "hub/GameClientContract.h"
#include "hub/HallController.h"
#include "hub/HallScreen.h"
#include "hub/KelLogonView.h"
#include "hub/LoadingViewOwner.h"
#include "hub/LogonScreen.h"

namespace hub {
namespace {

namespace Kind = core::cmd::Command_Kind_ID;
namespace AppType = core::cmd::Server_AppType_ID;
namespace MC = core::cmd::CMDID_MatchClient;
namespace CL = core::cmd::CMDID_Client;

core::UserInfo& user() { return core::UserInfo::getInstance(); }

// A match-configuration value as a number; 0 when absent or not numeric.
int64_t configNumber(int itemId) {
    const std::optional<std::string> value = user().getMatchConfigById(itemId);
    if (!value) return 0;
    return static_cast<int64_t>(core::Value(*value).toNumber().value_or(0));
}

std::optional<bs::hallclient::TitleMatchItem> titleOf(
    const std::optional<bs::hallclient::GetMatchDetailRsp>& detail) {
    if (!detail) return std::nullopt;
    return core::protoTrans::tryHallclient_TitleMatchItem(detail->detail_titlematch());
}

}  // namespace

void DataTrans::Kel_PostData(const std::string& bytes) {
    // The envelope is parsed into the hub's kept message, which keeps its
    // buffers from one message to the next; it is cleared after each, and a
    // large message's buffer is not kept.
    if (!envelope_) envelope_ = std::make_unique<core::KeptMessage<bs::gate::TransferDataReq>>();
    envelope_->read(
        bytes, [this](const bs::gate::TransferDataReq& envelope) { postEnvelope(envelope); },
        [](bs::gate::TransferDataReq& kept) {
            kept.Clear();
            if (kept.data().capacity() > kKeptEnvelopeBytes) kept = bs::gate::TransferDataReq();
        });
}

void DataTrans::postEnvelope(const bs::gate::TransferDataReq& envelope) {
    if (envelope.att_sessionid() != 0) sessionId_ = envelope.att_sessionid();
    const int64_t session = sessionId_;
    // The hall sees every message first, whatever its kind, also in a game.
    if (auto hall = hallController()) {
        hall->onReadData(envelope.att_apptype(), envelope.att_appid(), envelope.data_cmd_kind(),
                         envelope.data_cmd_subid(), envelope.data(), session);
    }
    route(envelope, session);
}

void DataTrans::route(const bs::gate::TransferDataReq& envelope, int64_t session) {
    const int apptype = envelope.att_apptype();
    const int appid = envelope.att_appid();
    const int subid = envelope.data_cmd_subid();
    switch (envelope.data_cmd_kind()) {
        case Kind::MatchClient:
            onMatchClientMessage(apptype, appid, subid, envelope.data(), session);
            break;
        case Kind::Client:
            onClientMessage(apptype, appid, subid, envelope.data(), session);
            break;
        case Kind::DdsClient:
            if (auto dds = DDSDataTrans) {
                dds->onDDSClientMessage(apptype, appid, subid, envelope.data(), session);
            } else {
                engine::logLine("DdsClient message %d dropped: no DDSDataTrans", subid);
            }
            break;
        default:
            break;
    }
}

void DataTrans::onMatchClientMessage(int, int appid, int subid, const std::string& data,
                                     int64_t session) {
    switch (subid) {
        case MC::IDMatchStart:
            onMatchStart(data, appid, session);
            return;
        case MC::IDEnterMatchRsp:
            onEnterMatchRsp(data, session);
            return;
        case MC::IDBackGameRsp:
            onBackGameRsp(data, session);
            return;
        default:
            break;
    }
    auto game = gameOfSession(session);
    if (!game) return;
    switch (subid) {
        case MC::IDRoundStart:
            user().set_table_logic_appid(session, appid);
            if (rejoin_) {
                rejoin_ = false;
                resynchronise(appid, session);
                // The game asked for its data: hand the message to the
                // game running now.
                sendMatchDataToGame(subid, data, session);
                return;
            }
            break;
        case MC::IDOneTurnEvent:
        case MC::IDStageEvent:
            user().set_mp_appid(session, appid);
            break;
        case MC::IDTableStatusInd:
            user().set_table_logic_appid(session, appid);
            break;
        default:
            break;
    }
    // The game found for the session gets it: looked up once per message.
    game->onMatchRead(subid, data, session);
}

void DataTrans::onClientMessage(int apptype, int appid, int subid, const std::string& data,
                                int64_t session) {
    if (subid == CL::IDLoginRsp) {
        if (auto logon = logonLayer()) logon->onClientMessage(apptype, appid, subid, data, session);
        backToTableAfterLogin(data);
        return;
    }
    auto game = runningGame();
    if (!game) return;
    if (subid == CL::IDMessagePrompt && game->offers(GameOp::onMessagePrompt)) {
        game->onMessagePrompt(data);
    } else if (subid == CL::IDQueryFundRsp && game->offers(GameOp::onMyUserInfoUpdate)) {
        game->onMyUserInfoUpdate(data);
    }
}

void DataTrans::sendMatchDataToGame(int subid, const std::string& data, int64_t session) {
    if (auto game = runningGame()) game->onMatchRead(subid, data, session);
}

void DataTrans::resynchronise(int appid, int64_t session) {
    auto game = runningGame();
    if (game && game->offers(GameOp::requestGameData)) {
        game->requestGameData(appid, session);
        return;
    }
    core::UserInfo& ui = user();
    const int kind = static_cast<int>(ui.get_game_kind(ui.cur_att_sessionid).value_or(0));
    const std::string bytes = app_.service<core::protoTrans>().matchclient_GameData_create(
        kind, ui.get_table_id(session).value_or(0));
    sendBytes(AppType::TableLogic, appid, Kind::MatchClient, MC::IDGameData, bytes);
}

// ---- match start ----

void DataTrans::onMatchStart(const std::string& data, int appid, int64_t session) {
    const auto start = core::protoTrans::matchclient_MatchStart(data);
    core::UserInfo& ui = user();
    const int64_t plan = start.plan_id() > 0 ? start.plan_id() : session;
    ui.setMatchID(plan, start.match_id());
    if (!ui.getMatchDetail(plan)) onSend_getMatchDetail(plan);

    auto game = runningGame();
    if (game && game->offers(GameOp::getMyTag) && game->getMyTag() != session) {
        askToJoinOtherMatch(start, appid, session);
        return;
    }
    if (game && game->getMyTag() == session && game->offers(GameOp::setMatchState)) {
        game->setMatchState(2);
    }
    recordSession(start, appid, session);
}

bool DataTrans::askToJoinOtherMatch(const bs::matchclient::MatchStart& start, int appid,
                                    int64_t session) {
    std::weak_ptr<int> alive = life_;
    auto accept = [this, alive, start, appid, session] {
        if (alive.expired()) return true;
        leaveGameForMatch();
        recordSession(start, appid, session);
        return true;
    };
    auto decline = [this, alive, start, appid] {
        if (!alive.expired()) declineMatch(start, appid);
    };
    if (onTip(start.plan_name() + kQuestionSuffix, 2, accept, decline, kQuestionSeconds))
        return true;
    // The question found another box open and was dropped, as a countdown
    // request is: nothing is answered and the sign-up stays.
    engine::logLine("match %lld started while a tip is open: the question was dropped",
                    static_cast<long long>(start.match_id()));
    return false;
}

void DataTrans::leaveGameForMatch() {
    auto game = runningGame();
    if (!game) return;
    switch (game->getMatchState()) {
        case 1:
            QuitMathcGame();
            break;
        case 2:
            QuitMatch(game->getMyTag());
            break;
        default:
            BackToPlaze();
            break;
    }
}

void DataTrans::declineMatch(const bs::matchclient::MatchStart& start, int appid) {
    sendBytes(
        AppType::MatchPhase, appid, Kind::MatchClient, MC::IDEnterMatchReq,
        core::protoTrans::matchclient_EnterMatchReq_create(2, start.match_id(), start.group_id()));
    user().removeSignInfo(start.plan_id());
}

void DataTrans::recordSession(const bs::matchclient::MatchStart& start, int appid,
                              int64_t session) {
    core::UserInfo& ui = user();
    ui.cur_att_sessionid = session;
    ui.set_game_kind(session, start.game_kind());
    ui.clear();
    ui.set_match_id(session, start.match_id());
    ui.set_group_id(session, start.group_id());
    ui.set_mp_appid(session, appid);
    ui.set_rank_appid(session, start.rank_appid());
    ui.set_rank_objectid(session, start.rank_objectid());
    ui.removeSignInfo(start.plan_id());
    if (handOverToHostGame(start, appid, session)) return;
    onSend_EnterReq(session);
}

bool DataTrans::handOverToHostGame(const bs::matchclient::MatchStart& start, int appid,
                                   int64_t session) {
    if (core::olvOtherConfig::get().OLV_ENABLE_DJS_KEL_VERSION == 1) return false;
    std::string installed =
        engine::UserDefault::getInstance().getStringForKey("cache_downloaded_725", "0");
    if (app_.globals().ShenHeState == "1") installed = "1";
    if (user().get_game_kind(session) != 725 || installed == "0") return false;
    host::current().saveInfosForBeatZombies(start.match_id(), start.group_id(), appid,
                                            configNumber(10001), configNumber(10008));
    return true;
}

// ---- enter reply ----

void DataTrans::onEnterMatchRsp(const std::string& data, int64_t session) {
    const auto reply = core::protoTrans::matchclient_EnterMatchRsp(data);
    // The answer to a declined or abandoned entry.
    if (reply.enter_type() == 2) {
        if (session == leavingSession_) leavingSession_ = 0;
        return;
    }
    core::UserInfo& ui = user();
    ui.set_table_logic_appid(session, reply.tablelogic_appid());
    const int64_t plan = ui.getplanidbymatchid(reply.match_id());
    std::optional<bs::hallclient::GetMatchDetailRsp> detail;
    if (const auto* held = ui.getMatchDetail(plan)) detail = *held;
    if (reply.result_code() != 0) {
        enterFailed(reply, plan, detail ? &*detail : nullptr);
        return;
    }
    if (plan > 0) {
        if (detail) {
            ui.setCurMatchDetail(*detail);
        } else {
            ui.curmatchDetail.reset();
        }
    }
    ui.cur_att_sessionid = session;
    onGameStart(false);
    if (reply.table_id() != 0) {
        rejoinTable(reply, session);
        return;
    }
    if (auto game = runningGame()) {
        if (game->offers(GameOp::dealWithEnterMatchRsp)) game->dealWithEnterMatchRsp(reply);
        if (game->offers(GameOp::showBtnRuleAndStart)) game->showBtnRuleAndStart(true);
    }
    const auto title = titleOf(detail);
    const auto kind = ui.get_game_kind(session).value_or(0);
    if (title && title->plan_type() == 10 && kind != 725 && kind != 519) scheduleReady();
}

void DataTrans::enterFailed(const bs::matchclient::EnterMatchRsp& reply, int64_t plan,
                            const bs::hallclient::GetMatchDetailRsp* detail) {
    if (detail) {
        if (auto title =
                core::protoTrans::tryHallclient_TitleMatchItem(detail->detail_titlematch())) {
            onSend_SignUp(title->app_id(), title->plan_id(), true);
        }
    }
    const std::string text = reply.result_info().empty() ? kEnterFailed : reply.result_info();
    onTip(text, 0);
    if (!reply.result_info().empty() && reply.result_code() == 2) {
        core::eventConfig::get().g_roomId = std::to_string(plan);
    }
    hideLoadingView();
    platform_.reportRoomEntry("3", text);
}

void DataTrans::rejoinTable(const bs::matchclient::EnterMatchRsp& reply, int64_t session) {
    user().set_table_id(session, reply.table_id());
    sendBackGame(session, reply.tablelogic_appid(), reply.table_id());
    auto game = runningGame();
    if (game && game->offers(GameOp::showBtnRuleAndStart)) game->showBtnRuleAndStart(false);
}

void DataTrans::sendBackGame(int64_t session, int64_t tableLogicAppId, int64_t tableId) {
    core::UserInfo& ui = user();
    sendBytes(AppType::TableLogic, tableLogicAppId, Kind::MatchClient, MC::IDBackGameReq,
              core::protoTrans::matchclient_BackGameReq_create(ui.get_group_id(session).value_or(0),
                                                               ui.get_match_id(session).value_or(0),
                                                               tableId));
    rejoin_ = true;
}

void DataTrans::backToTableAfterLogin(const std::string& data) {
    auto game = runningGame();
    if (!game) return;
    bs::client::LoginRsp reply;
    if (!reply.ParseFromString(data) || reply.login_result() != 0) return;
    const int64_t id = reply.base_info().user_id() > 0 ? reply.base_info().user_id()
                                                        : reply.extra_info().user_id();
    if (id <= 0) return;
    core::UserInfo& ui = user();
    const int64_t session = game->getMyTag();
    const int64_t table = ui.get_table_id(session).value_or(0);
    if (table == 0) return;
    engine::logLine("hub: logged in again at table %lld, asking for it back",
                    static_cast<long long>(table));
    sendBackGame(session, ui.get_table_logic_appid(session).value_or(0), table);
}

void DataTrans::onBackGameRsp(const std::string& data, int64_t session) {
    const auto reply = core::protoTrans::parseAs<bs::matchclient::BackGameRsp>(data);
    if (reply.result_code() == 0 || !rejoin_) return;
    rejoin_ = false;
    auto game = gameOfSession(session);
    if (!game) return;
    const std::string tip = reply.result_info().empty() ? kTableGone : reply.result_info();
    engine::logLine("hub: the server holds no table for the return (%d), back to the hall: %s",
                    reply.result_code(), tip.c_str());
    BackToPlaze();
    onTip(tip, 1);
}

void DataTrans::scheduleReady() {
    // The ready belongs to the game just entered: once that game has gone
    // (left, or replaced by another), the timer sends nothing.
    std::weak_ptr<int> alive = life_;
    const engine::NodePtr entered = runningGameNode();
    engine::NodeWeak game = entered;
    engine::Director::getInstance().getScheduler().schedule(
        [this, alive, game, withGame = entered != nullptr](float) {
            if (alive.expired()) return;
            if (withGame && (game.expired() || game.lock() != runningGameNode())) return;
            SendPlayerReady();
        },
        0, 0, kReadyDelay);
}

// ---- helpers other screens call ----

void DataTrans::hideLoadingView() {
    if (auto hall = hallController()) hall->hideLoadingView();
    if (auto scene = currentScene()) {
        if (auto tarn = scene->getChildByName("Kelgameview_tarnddz")) {
            auto rooms = tarn->getChildByName("roomsLayer_tarnddz");
            if (auto* owner = dynamic_cast<LoadingViewOwner*>(rooms.get()))
                owner->hideLoadingView();
        }
    }
    core::dispatchEventByName("Hide_Loading_View");
}

void DataTrans::UpdateMyGoldInGame(int64_t gold) {
    auto game = runningGame();
    if (game && game->offers(GameOp::OnUpdateUserGold)) game->OnUpdateUserGold(1, gold);
}

bool DataTrans::verifyID() {
    auto hall = hallController();
    HallScreen* screen = hall ? hall->newPlazaView() : nullptr;
    if (screen && screen->offers(HallScreenOp::check)) return screen->check();
    return true;
}

void DataTrans::InviteConfigRsp(const std::string&) {}

// ---- host-notice poll ----

void DataTrans::openTimerReceiveResult() {
    auto hall = hallController();
    if (!logonLayer() || !hall || pollTimer_) return;
    pollTimer_ = engine::Director::getInstance().getScheduler().scheduleForTarget(
        [this](float) { pollReceiveResult(); }, life_.get(), "timerReceiveResult", kPollInterval,
        engine::Scheduler::REPEAT_FOREVER, 0, false, life_);
    hall->timerReceiveResultCallBack = pollTimer_;
}

void DataTrans::closeTimerReceiveResult() {
    if (pollTimer_) engine::Director::getInstance().getScheduler().unschedule(*pollTimer_);
    pollTimer_.reset();
    // Also a hall controller whose scene is on its way out keeps no entry.
    if (auto* hall = dynamic_cast<HallController*>(hallNode_.lock().get())) {
        hall->timerReceiveResultCallBack.reset();
    }
}

void DataTrans::pollReceiveResult() {
    engine::NodePtr logon = logonLayerNode();
    auto* view = logon ? dynamic_cast<KelLogonView*>(logon->getParent()) : nullptr;
    if (!view) return;
    const std::string notice = view->getReceiveMsg();
    core::HostCallbacks& callbacks = core::HostCallbacks::get();
    if (callbacks.has("onresult")) {
        callbacks.call("onresult", {notice});
    } else if (!notice.empty()) {
        engine::logLine("host notice dropped: no onresult handler");
    }
}

}  // namespace hub
