// The sign-up side of command kind MatchClient, the requests of the plan
// lists and their timers, and the sign-up counts of the match page.
#include <nlohmann/json.hpp>
#include <vector>

#include "bridge/help.h"
#include "core/GameCmdDefine.h"
#include "core/eventConfig.h"
#include "engine/Director.h"
#include "hall/MatchSignDetailTarget.h"
#include "hall/PlazaReplyKit.h"
#include "hall/PlazaView.h"
#include "hub/DataTransHooks.h"
#include "matchclient.pb.h"

namespace hall {
namespace {

using namespace kit;
namespace MC = core::cmd::CMDID_MatchClient;

// Both the stored nodes read by updateMatchSignedCnt and the total it hands to the screen belong
// to this page, so the two uses must keep the same id.
constexpr int kMatchPage = 600;

engine::Scheduler& scheduler() { return engine::Director::getInstance().getScheduler(); }

// The analytics record of a game start, from the plan's simple info.
void reportGameStart(int64_t plan, const bs::hallclient::GetMatchDetailRsp& detail) {
    // The detail holds the simple info as serialized bytes, so it has to be decoded before its
    // fields can be read.
    const auto info = core::protoTrans::hallclient_PlanSimpleInfo(detail.buff_simple_info());
    // An ordered_json dumps its fields in the order they are set below; a plain json object would
    // sort them by key.
    nlohmann::ordered_json record;
    record["类型"] = "进入游戏";
    record["赛事ID"] = std::to_string(plan);
    record["游戏ID"] = std::to_string(info.game_kind());
    record["显示的名称"] = info.show_name();
    record["赛事名称"] = info.show_title();
    record["人满报名人数"] = std::to_string(info.fixed_count());
    bridge::help::getInstance().playStareWithName(core::eventConfig::get().g_pagename, "", plan,
                                                  record.dump());
}

void onJoin(PlazaView& view, const std::string& data, int64_t session) {
    const auto reply = core::protoTrans::matchclient_JoinRsp(data);
    // sendSignUp and onEnterMatch both do nothing with a plan whose detail is not stored, so a
    // missing one is requested here.
    if (!user().getMatchDetail(reply.plan_id())) hub().onSend_getMatchDetail(reply.plan_id());
    hub().onJoinRsp(reply, session);
    view.hideLoadingView();
}

void onEnterMatch(PlazaView& view, const std::string& data) {
    const auto reply = core::protoTrans::matchclient_EnterMatchRsp(data);
    // A failed entry is the hub's to tell.
    if (reply.result_code() != 0) return;
    // The reply names only the match, while the sign-up record and the stored detail are looked up
    // by plan.
    const int64_t plan = user().getplanidbymatchid(reply.match_id());
    view.onMatchStart(plan);
    // The start is already handled at this point, so a missing detail costs only the analytics
    // record.
    if (const auto* detail = user().getMatchDetail(plan)) reportGameStart(plan, *detail);
}

}  // namespace

void PlazaView::onmatchData(int, int, int, int subid, const std::string& data, int64_t session) {
    switch (subid) {
        case MC::IDJoinRsp:
            onJoin(*this, data, session);
            break;
        case MC::IDFixedNumberPlanRsp:
            core::protoTrans::matchclient_FixedNumberPlanRsp(data);
            break;
        case MC::IDEnterMatchRsp:
            onEnterMatch(*this, data);
            break;
        case MC::IDInviteConfigRsp:
            hub().InviteConfigRsp(data);
            break;
        default:
            break;
    }
}

// The sign-up record goes first and the event is raised last, so whoever handles the event finds
// the record and the dialog already removed.
void PlazaView::onMatchStart(int64_t planId) {
    user().removeSignInfo(planId);
    if (auto dialog = screenNode_->getChildByName(MatchSignDetailTarget::kName))
        dialog->removeFromParent();
    raise("Sign_State_Change");
}

// Signing up and cancelling use the same request and differ only in the flag. The answer comes
// back through onmatchData to onJoin.
void PlazaView::sendSignUp(int64_t planId, bool cancel) {
    const auto* detail = user().getMatchDetail(planId);
    // The server's app id comes out of the detail, so without one nothing is sent, and the caller
    // is not told.
    if (!detail) return;
    const auto title = core::protoTrans::hallclient_TitleMatchItem(detail->detail_titlematch());
    bs::matchclient::JoinReq request;
    request.set_plan_id(planId);
    request.set_is_cancel(cancel);
    const std::string bytes = request.SerializeAsString();
    hub().sendDataToC(core::cmd::Server_AppType_ID::Match, title.app_id(),
                      core::cmd::Command_Kind_ID::MatchClient, MC::IDJoinReq,
                      static_cast<int>(bytes.size()), bytes);
}

// ---- groups and lists ----

void PlazaView::saveGroupData(const std::string& data) {
    const auto reply = parse<bs::hallclient::AllGroupRsp>(data);
    // Each group gets its own list request, carrying the page id of the reply; a reply without
    // groups sends nothing.
    for (const auto& group : reply.items()) {
        bs::hallclient::AllListReq request;
        request.set_page_id(reply.page_id());
        request.set_group_id(group.group_id());
        const std::string bytes = request.SerializeAsString();
        hub().sendDataToC(
            core::cmd::Server_AppType_ID::List, 2, core::cmd::Command_Kind_ID::HallClient,
            core::cmd::CMDID_HallClient::IDAllListReq, static_cast<int>(bytes.size()), bytes);
    }
}

// Asks for the plans of each list in the reply. With page 600, group 3 and lists 11 and 12, it
// sends (600, 3, 11) and (600, 3, 12).
void PlazaView::saveListData(const std::string& data) {
    const auto reply = parse<bs::hallclient::AllListRsp>(data);
    std::vector<int> lists;
    for (const auto& item : reply.items()) lists.push_back(item.list_id());
    const int page = reply.page_id();
    const int group = reply.group_id();
    // The ids are captured by value because the timer below runs this again long after the reply
    // is gone.
    auto request = [page, group, lists] {
        for (int list : lists) builders().sendAllPlanReq(page, group, list);
    };
    // This comes before the timer check, so later replies still get their plans requested once.
    request();
    // Only the first list reply after entering the hall is repeated.
    if (timerAllPlanReq) return;
    timerAllPlanReq = scheduler().scheduleForTarget(
        [request](float) { request(); }, this, "timerAllPlanReq", kPlanListSeconds,
        engine::Scheduler::REPEAT_FOREVER, 0, false, lifeToken());
}

// ---- timed plans ----

void PlazaView::openSavePlanTimeData() {
    // Keeps a second call from starting a second timer. onExit stops the timer and clears the id,
    // so entering the hall again starts a new one.
    if (timerPlanUpdate) return;
    timerPlanUpdate = scheduler().scheduleForTarget(
        [this](float) {
            // The member is read at each tick, so the request carries the plans listed at that
            // moment.
            if (!special_planIdArr.empty()) builders().sendDisplayPlanUpdateReq(special_planIdArr);
        },
        this, "timerPlanUpdate", kPlanUpdateSeconds, engine::Scheduler::REPEAT_FOREVER, 0, false,
        lifeToken());
}

// Stores the plan's new count in its node, updates the sign-up dialog if it shows this plan, then
// passes on the total of the whole page.
void PlazaView::updateMatchSignedCnt(int64_t planId, const bs::hallclient::startPointItem& point) {
    auto dialog = PlazaRoutes::as<MatchSignDetailTarget>(
        screenNode_->getChildByName(MatchSignDetailTarget::kName));
    int64_t total = 0;
    if (auto* nodes = user().getDataByPageId(kMatchPage)) {
        // The nodes are taken by reference so that the new count stays in the stored data and
        // enters later totals. The loop must not stop at the match, since the other nodes still
        // have to be added.
        for (core::PlanNode& node : *nodes) {
            if (node.info.plan_id() == planId) {
                // With type 10, 5 players and 9 sign-ups, the node gets 5, while the dialog below
                // still shows 9.
                const int type = node.info.plan_type();
                // Table plans count seated players, the others sign-ups.
                node.cur_online_nums =
                    type == 1 || type == 10 ? point.player_count() : point.current_sign();
                if (dialog && dialog->getPlanId() == planId) {
                    dialog->setSignedCnt(point.current_sign(), node.info.fixed_count());
                    dialog->setMatchStartTime(hub::DataTransHooks::getStartTimeByPlan(planId));
                }
            }
            total += node.cur_online_nums;
        }
    }
    // If the other nodes hold 30 and 12 and the updated one gets 8, the screen receives 50; with
    // no stored nodes it receives 0.
    screen_->refreshOnlineNums(kMatchPage, total);
}

}  // namespace hall
