#include "hub/MatchEntry.h"

#include "client.pb.h"
#include "core/App.h"
#include "core/GameCmdDefine.h"
#include "core/Loading.h"
#include "core/UserInfo.h"
#include "core/Value.h"
#include "core/eventConfig.h"
#include "core/olvOtherConfig.h"
#include "core/protoTrans.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "host/Host.h"
#include "hub/DataTrans.h"
#include "hub/GameClientContract.h"
#include "hub/SceneStack.h"

namespace hub {
namespace {

namespace Kind = core::cmd::Command_Kind_ID;
namespace AppType = core::cmd::Server_AppType_ID;
namespace MC = core::cmd::CMDID_MatchClient;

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

MatchEntry::MatchEntry(DataTrans& hub, const SceneStack& scenes, core::App& app)
    : hub_(hub), scenes_(scenes), app_(app) {}

void MatchEntry::sendBytes(int app_type, int64_t app_id, int kind_id, int sub_id,
                           const std::string& bytes) {
    hub_.sendDataToC(app_type, static_cast<int>(app_id), kind_id, sub_id,
                     static_cast<int>(bytes.size()), bytes);
}

bool MatchEntry::takeRejoin() {
    const bool was = rejoin_;
    rejoin_ = false;
    return was;
}

bool MatchEntry::beginLeave(int64_t session) {
    engine::Scheduler& scheduler = engine::Director::getInstance().getScheduler();
    if (session == leavingSession_ && scheduler.now() < leavingUntil_) return false;
    leavingSession_ = session;
    leavingUntil_ = scheduler.now() + core::Loading::kDelaySeconds;
    return true;
}

void MatchEntry::resynchronise(int appid, int64_t session) {
    auto game = scenes_.game();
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

void MatchEntry::onMatchStart(const std::string& data, int appid, int64_t session) {
    const auto start = core::protoTrans::matchclient_MatchStart(data);
    core::UserInfo& ui = user();
    const int64_t plan = start.plan_id() > 0 ? start.plan_id() : session;
    ui.setMatchID(plan, start.match_id());
    if (!ui.getMatchDetail(plan)) hub_.onSend_getMatchDetail(plan);

    auto game = scenes_.game();
    if (game && game->offers(GameOp::getMyTag) && game->getMyTag() != session) {
        askToJoinOtherMatch(start, appid, session);
        return;
    }
    if (game && game->getMyTag() == session) game->setMatchState(2);
    recordSession(start, appid, session);
}

bool MatchEntry::askToJoinOtherMatch(const bs::matchclient::MatchStart& start, int appid,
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
    if (hub_.onTip(start.plan_name() + DataTrans::kQuestionSuffix, 2, accept, decline,
                   DataTrans::kQuestionSeconds))
        return true;
    // The question found another box open and was dropped, as a countdown
    // request is: nothing is answered and the sign-up stays.
    engine::logLine("match %lld started while a tip is open: the question was dropped",
                    static_cast<long long>(start.match_id()));
    return false;
}

void MatchEntry::leaveGameForMatch() {
    auto game = scenes_.game();
    if (!game) return;
    switch (game->getMatchState()) {
        case 1:
            hub_.QuitMathcGame();
            break;
        case 2:
            hub_.QuitMatch(game->getMyTag());
            break;
        default:
            hub_.BackToPlaze();
            break;
    }
}

void MatchEntry::declineMatch(const bs::matchclient::MatchStart& start, int appid) {
    sendBytes(
        AppType::MatchPhase, appid, Kind::MatchClient, MC::IDEnterMatchReq,
        core::protoTrans::matchclient_EnterMatchReq_create(2, start.match_id(), start.group_id()));
    user().removeSignInfo(start.plan_id());
}

void MatchEntry::recordSession(const bs::matchclient::MatchStart& start, int appid,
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
    hub_.onSend_EnterReq(session);
}

bool MatchEntry::handOverToHostGame(const bs::matchclient::MatchStart& start, int appid,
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

void MatchEntry::onEnterMatchRsp(const std::string& data, int64_t session) {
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
    hub_.onGameStart(false);
    if (reply.table_id() != 0) {
        rejoinTable(reply, session);
        return;
    }
    if (auto game = scenes_.game()) {
        game->dealWithEnterMatchRsp(reply);
        game->showBtnRuleAndStart(true);
    }
    const auto title = titleOf(detail);
    const auto kind = ui.get_game_kind(session).value_or(0);
    if (title && title->plan_type() == 10 && kind != 725 && kind != 519) scheduleReady();
}

void MatchEntry::enterFailed(const bs::matchclient::EnterMatchRsp& reply, int64_t plan,
                             const bs::hallclient::GetMatchDetailRsp* detail) {
    if (detail) {
        if (auto title =
                core::protoTrans::tryHallclient_TitleMatchItem(detail->detail_titlematch())) {
            hub_.onSend_SignUp(title->app_id(), title->plan_id(), true);
        }
    }
    const std::string text =
        reply.result_info().empty() ? DataTrans::kEnterFailed : reply.result_info();
    hub_.onTip(text, 0);
    if (!reply.result_info().empty() && reply.result_code() == 2) {
        core::eventConfig::get().g_roomId = std::to_string(plan);
    }
    hub_.hideLoadingView();
    hub_.platform().reportRoomEntry("3", text);
}

void MatchEntry::rejoinTable(const bs::matchclient::EnterMatchRsp& reply, int64_t session) {
    user().set_table_id(session, reply.table_id());
    sendBackGame(session, reply.tablelogic_appid(), reply.table_id());
    auto game = scenes_.game();
    if (game) game->showBtnRuleAndStart(false);
}

void MatchEntry::sendBackGame(int64_t session, int64_t tableLogicAppId, int64_t tableId) {
    core::UserInfo& ui = user();
    sendBytes(
        AppType::TableLogic, tableLogicAppId, Kind::MatchClient, MC::IDBackGameReq,
        core::protoTrans::matchclient_BackGameReq_create(
            ui.get_group_id(session).value_or(0), ui.get_match_id(session).value_or(0), tableId));
    rejoin_ = true;
}

void MatchEntry::backToTableAfterLogin(const std::string& data) {
    auto game = scenes_.game();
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

void MatchEntry::onBackGameRsp(const std::string& data, int64_t session) {
    const auto reply = core::protoTrans::parseAs<bs::matchclient::BackGameRsp>(data);
    if (reply.result_code() == 0 || !rejoin_) return;
    rejoin_ = false;
    auto game = scenes_.gameOfSession(session);
    if (!game) return;
    const std::string tip =
        reply.result_info().empty() ? DataTrans::kTableGone : reply.result_info();
    engine::logLine("hub: the server holds no table for the return (%d), back to the hall: %s",
                    reply.result_code(), tip.c_str());
    hub_.BackToPlaze();
    hub_.onTip(tip, 1);
}

void MatchEntry::scheduleReady() {
    // The ready belongs to the game just entered: once that game has gone
    // (left, or replaced by another), the timer sends nothing.
    std::weak_ptr<int> alive = life_;
    const engine::NodePtr entered = scenes_.gameNode();
    engine::NodeWeak game = entered;
    engine::Director::getInstance().getScheduler().schedule(
        [this, alive, game, withGame = entered != nullptr](float) {
            if (alive.expired()) return;
            if (withGame && (game.expired() || game.lock() != scenes_.gameNode())) return;
            hub_.SendPlayerReady();
        },
        0, 0, DataTrans::kReadyDelay);
}

}  // namespace hub
