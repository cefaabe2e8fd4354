#pragma once
// The loopback world's task answers: the task list of the task centre
// (ClientEx TaskSystemListReq) and the claim of a finished task
// (DrawTaskSystemGiftReq). Every player sees the same three daily tasks: one
// in progress on the game's page, one finished with a bean reward, one
// claimed; a claim of the finished task succeeds once and marks it claimed,
// any other claim is refused. Installed by the loopback world next to its
// other answers.
#include <cstdint>
#include <map>
#include <mutex>
#include <set>

#include "tools/GameTestServer.h"

namespace tools {

class LoopbackTasks {
  public:
    static constexpr int kKindClientEx = 33;
    static constexpr int kListReq = 1;
    static constexpr int kListRsp = 2;
    static constexpr int kClaimReq = 3;
    static constexpr int kClaimRsp = 4;
    static constexpr int kAppExtend = 34;
    static constexpr std::int64_t kInProgressTask = 7001;
    static constexpr std::int64_t kFinishedTask = 7002;
    static constexpr std::int64_t kClaimedTask = 7003;
    static constexpr int kRewardFund = 9;
    static constexpr std::int64_t kRewardCount = 200;

    // `pageId`: the page of the task in progress (the world's game page).
    LoopbackTasks(GameTestServer& server, int pageId);
    // Forgets the claims of a client that left.
    void clientLeft(int client);

  private:
    void onList(int client, const GameTestServer::Envelope& request);
    void onClaim(int client, const GameTestServer::Envelope& request);
    void reply(int client, int sub, const std::string& data);

    GameTestServer& server_;
    int pageId_;
    std::mutex mutex_;
    std::map<int, std::set<std::int64_t>> claimed_;
};

}  // namespace tools
