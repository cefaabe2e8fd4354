// Requests of the list server (the hall's game list, pages, groups, plans
// and match data) and the room sign-up at a plan's match-phase server.
#include "core/GameCmdDefine.h"
#include "core/UserInfo.h"
#include "hallclient.pb.h"
#include "hub/AppIdRule.h"
#include "hub/DataTransBuilders.h"
#include "matchclient.pb.h"

namespace hub {
namespace {

namespace Kind = core::cmd::Command_Kind_ID;
namespace AppType = core::cmd::Server_AppType_ID;
namespace HC = core::cmd::CMDID_HallClient;
namespace MC = core::cmd::CMDID_MatchClient;

// The page requests always ask for the full set, not a delta since a version.
constexpr int kFullVersion = 0;

}  // namespace

void DataTransBuilders::GetPageDataReq(const std::string& client_code) const {
    bs::hallclient::GetPageDataReq message;
    message.set_user_id(core::UserInfo::getInstance().getUserID());
    message.set_client_code(client_code);
    send(AppType::List, Kind::HallClient, HC::IDGetPageDataReq, message);
}

void DataTransBuilders::getAllPageToPlanReq(int page_id) const {
    bs::hallclient::GetAllPageToPlanReq message;
    message.set_page_id(page_id);
    message.set_ver_code(kFullVersion);
    send(AppType::List, Kind::HallClient, HC::IDGetAllPageToPlanReq, message);
}

void DataTransBuilders::sendAllGroupReq(int page_id) const {
    bs::hallclient::AllGroupReq message;
    message.set_page_id(page_id);
    message.set_ver_code(kFullVersion);
    send(AppType::List, Kind::HallClient, HC::IDAllGroupReq, message);
}

void DataTransBuilders::sendAllPlanReq(int page_id, int group_id, int list_id,
                                       std::optional<int> game_kind) const {
    bs::hallclient::AllPlanReq message;
    message.set_page_id(page_id);
    message.set_group_id(group_id);
    message.set_list_id(list_id);
    if (game_kind) message.set_game_kind(*game_kind);
    send(AppType::List, Kind::HallClient, HC::IDAllPlanReq, message);
}

void DataTransBuilders::onSend_QueryMyMatchData() const {
    bs::hallclient::MyMatchDataReq message;
    // Every game kind.
    message.set_game_kind(0);
    send(AppType::List, Kind::HallClient, HC::IDMyMatchDataReq, message);
}

void DataTransBuilders::requestAccess_token() const {
    send(AppType::List, Kind::HallClient, HC::IDTokenReq, bs::hallclient::TokenReq());
}

void DataTransBuilders::onSend_FixedNumberPlanReq(int64_t match_id) const {
    bs::matchclient::FixedNumberPlanReq message;
    message.set_match_id(match_id);
    // The list server answers the sign-up count of a full-count match.
    send(AppType::List, Kind::MatchClient, MC::IDFixedNumberPlanReq, message);
}

void DataTransBuilders::onSend_SignUpToRoom(int app_id, std::optional<int64_t> plan_id,
                                            bool is_cancel) const {
    if (!plan_id) return;
    bs::matchclient::JoinReq message;
    message.set_plan_id(*plan_id);
    message.set_is_cancel(is_cancel);
    sendTo(AppType::MatchPhase, AppIdRule::matchPhaseOfPlan(app_id), Kind::MatchClient,
           MC::IDJoinReq, message);
}

}  // namespace hub
