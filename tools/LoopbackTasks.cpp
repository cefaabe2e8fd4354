#include "tools/LoopbackTasks.h"

#include "clientex.pb.h"

namespace tools {

LoopbackTasks::LoopbackTasks(GameTestServer& server, int pageId)
    : server_(server), pageId_(pageId) {
    server_.serve(kKindClientEx, kListReq,
                  [this](int client, const GameTestServer::Envelope& r) { onList(client, r); });
    server_.serve(kKindClientEx, kClaimReq,
                  [this](int client, const GameTestServer::Envelope& r) { onClaim(client, r); });
}

void LoopbackTasks::clientLeft(int client) {
    std::lock_guard<std::mutex> lock(mutex_);
    claimed_.erase(client);
}

void LoopbackTasks::reply(int client, int sub, const std::string& data) {
    GameTestServer::Envelope out;
    out.set_data(data);
    out.set_att_apptype(kAppExtend);
    out.set_att_appid(1);
    out.set_data_cmd_kind(kKindClientEx);
    out.set_data_cmd_subid(sub);
    server_.send(client, out);
}

void LoopbackTasks::onList(int client, const GameTestServer::Envelope& request) {
    bs::clientex::TaskSystemListReq ask;
    bs::clientex::TaskSystemListRsp list;
    if (!ask.ParseFromString(request.data())) {
        list.set_result(1);
        list.set_result_info("请求有误");
        reply(client, kListRsp, list.SerializeAsString());
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    const auto& done = claimed_[client];
    auto add = [&](std::int64_t id, const char* name, int state, std::int64_t score) {
        bs::clientex::TaskSystemItem task;
        task.set_task_id(id);
        task.set_task_name(name);
        task.set_task_content("完成对局领取奖励");
        task.set_task_state(state == 2 && done.count(id) ? 3 : state);
        task.set_task_score(score);
        task.set_task_goal(3);
        task.set_page_id(pageId_);
        task.set_game_kind(519);
        task.set_fund_id(kRewardFund);
        task.set_fund_count(kRewardCount);
        task.set_task_tag(ask.task_tag());
        list.add_tasksys_items(task.SerializeAsString());
    };
    if (ask.task_tag() == 1) {
        add(kInProgressTask, "玩三局", 1, 1);
        add(kFinishedTask, "赢一局", 2, 3);
        add(kClaimedTask, "登录游戏", 3, 3);
    }
    reply(client, kListRsp, list.SerializeAsString());
}

void LoopbackTasks::onClaim(int client, const GameTestServer::Envelope& request) {
    bs::clientex::DrawTaskSystemGiftReq ask;
    bs::clientex::DrawTaskSystemGiftRsp answer;
    const bool parsed = ask.ParseFromString(request.data());
    answer.set_task_id(parsed ? ask.task_id() : 0);
    std::lock_guard<std::mutex> lock(mutex_);
    auto& done = claimed_[client];
    if (!parsed || ask.task_id() != kFinishedTask || done.count(ask.task_id())) {
        answer.set_result(1);
        answer.set_result_info("任务未完成或已领取");
    } else {
        done.insert(ask.task_id());
        answer.set_result(0);
        auto* item = answer.add_fund_items();
        item->set_id(kRewardFund);
        item->set_count(kRewardCount);
    }
    reply(client, kClaimRsp, answer.SerializeAsString());
}

}  // namespace tools
