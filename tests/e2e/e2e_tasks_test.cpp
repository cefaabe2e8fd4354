// The loopback world's task answers at the wire: after the login the daily
// task list comes with a task in progress on the game's page, a finished one
// and a claimed one; the finished task is claimed once, a second claim and a
// claim of another task are refused.
#include <gtest/gtest.h>

#include <chrono>

#include "client.pb.h"
#include "clientex.pb.h"
#include "engine/Log.h"
#include "tests/e2e/WireClient.h"
#include "tools/GameTestServer.h"
#include "tools/LoopbackTasks.h"
#include "tools/LoopbackWorld.h"
#include "tools/TestAccounts.h"

namespace {

using namespace std::chrono_literals;
using tools::LoopbackTasks;
using tools::LoopbackWorld;
// Upper bound for a single wait on one answer, not for a whole test; the login and each claim or
// list request get their own 15 seconds.
constexpr auto kPatience = 15s;

class LoopbackTaskAnswers : public ::testing::Test {
  protected:
    // The order matters: the world is built on the server before it starts, so it is in place
    // before the client connects, and the client takes the port from the server only after the
    // start.
    void SetUp() override {
        accounts_ = tools::TestAccounts::load(tools::TestAccounts::defaultPath());
        // Stops here on an empty list, because front() below needs at least one account.
        ASSERT_FALSE(accounts_.all().empty());
        server_ = std::make_unique<tools::GameTestServer>(accounts_);
        world_ = std::make_unique<tools::LoopbackWorld>(*server_, tools::LoopbackWorld::Options{});
        ASSERT_TRUE(server_->start(0));
        ASSERT_TRUE(wire_.connect(server_->port()));
        const auto& account = accounts_.all().front();
        bs::client::LoginReq login;
        login.set_account(account.account);
        login.set_password(account.password);
        login.set_login_mode(1);
        ASSERT_TRUE(wire_.send(13, 1, login));
        // Holds the test back until the login answer has arrived, so no task request goes out
        // ahead of it. Only its arrival is checked, not its content.
        ASSERT_TRUE(wire_.waitFor(13, 2, kPatience));
    }
    // Runs even when an assertion ended SetUp early, so server_ may still be null. The world was
    // built on a reference to the server and therefore goes first.
    void TearDown() override {
        if (server_) server_->stop();
        world_.reset();
        server_.reset();
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. Without a
    // reply the failure is recorded and an empty answer is returned.
    bs::clientex::DrawTaskSystemGiftRsp claim(std::int64_t taskId) {
        bs::clientex::DrawTaskSystemGiftReq ask;
        ask.set_task_id(taskId);
        bs::clientex::DrawTaskSystemGiftRsp answer;
        EXPECT_TRUE(
            wire_.send(tools::LoopbackTasks::kKindClientEx, tools::LoopbackTasks::kClaimReq, ask));
        auto reply = wire_.waitFor(tools::LoopbackTasks::kKindClientEx,
                                   tools::LoopbackTasks::kClaimRsp, kPatience);
        EXPECT_TRUE(reply) << "no claim answer";
        if (reply) {
            EXPECT_TRUE(answer.ParseFromString(reply->data()));
        }
        return answer;
    }
    std::vector<bs::clientex::TaskSystemItem> list() {
        bs::clientex::TaskSystemListReq ask;
        ask.set_task_tag(1);
        ask.set_client_os(1);
        ask.set_appv_type(2);
        std::vector<bs::clientex::TaskSystemItem> tasks;
        EXPECT_TRUE(
            wire_.send(tools::LoopbackTasks::kKindClientEx, tools::LoopbackTasks::kListReq, ask));
        auto reply = wire_.waitFor(tools::LoopbackTasks::kKindClientEx,
                                   tools::LoopbackTasks::kListRsp, kPatience);
        EXPECT_TRUE(reply) << "no task list";
        if (!reply) return tasks;
        bs::clientex::TaskSystemListRsp rsp;
        EXPECT_TRUE(rsp.ParseFromString(reply->data()));
        EXPECT_EQ(rsp.result(), 0);
        // Each item is itself a serialized message inside the response, so it needs a second
        // parse.
        for (const auto& bytes : rsp.tasksys_items()) {
            bs::clientex::TaskSystemItem task;
            EXPECT_TRUE(task.ParseFromString(bytes));
            tasks.push_back(task);
        }
        return tasks;
    }

    // Declared before server_, which is constructed from it, so it is destroyed later.
    tools::TestAccounts accounts_;
    std::unique_ptr<tools::GameTestServer> server_;
    std::unique_ptr<tools::LoopbackWorld> world_;
    testkit::WireClient wire_;
};

TEST_F(LoopbackTaskAnswers, TheDailyListAndOneClaimOfTheFinishedTask) {
    auto tasks = list();
    // Fatal, since the indexes 0 to 2 below need all three entries.
    ASSERT_EQ(tasks.size(), 3u);
    EXPECT_EQ(tasks[0].task_state(), 1);
    EXPECT_EQ(tasks[0].page_id(), tools::LoopbackWorld::kPageId);
    EXPECT_EQ(tasks[1].task_state(), 2);
    EXPECT_EQ(tasks[2].task_state(), 3);

    const auto first = claim(tools::LoopbackTasks::kFinishedTask);
    EXPECT_EQ(first.result(), 0);
    ASSERT_EQ(first.fund_items_size(), 1);
    EXPECT_EQ(first.fund_items(0).count(), tools::LoopbackTasks::kRewardCount);
    // The same request as before now gives 1 instead of 0, because the first claim used up the
    // reward.
    EXPECT_EQ(claim(tools::LoopbackTasks::kFinishedTask).result(), 1);
    EXPECT_EQ(claim(tools::LoopbackTasks::kInProgressTask).result(), 1);
    // A fresh list shows the claim was kept: the second entry went from state 2 to 3.
    EXPECT_EQ(list()[1].task_state(), 3);
}

}  // namespace
