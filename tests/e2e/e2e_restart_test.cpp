// The game server restarts in the middle of a round, played by the real
// client: hall_client --autoplay enters the gold room and plays; after the
// player's first play the test stops the server and starts a new one, with
// a fresh world, on the same port. The desktop host logs in again by itself;
// the client, still at its table, asks for it back, the new server holds no
// such table and refuses, and the client leaves the table for the hall with
// the tip, with no script error on the way.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/e2e/WorldFixture.h"

namespace {

using namespace std::chrono_literals;

class RestartRoad : public testkit::WorldFixture {};

TEST_F(RestartRoad, AServerRestartedMidRoundSendsTheClientBackToTheHallWithATip) {
    tools::LoopbackWorld::Options options;
    options.timing.bot = 100ms;
    ASSERT_NO_FATAL_FAILURE(startWorld(options));
    const int port = server_->port();
    std::atomic<bool> restarted{false};
    std::atomic<bool> done{false};
    std::thread restarter([&] {
        const auto until = std::chrono::steady_clock::now() + 90s;
        while (!done && std::chrono::steady_clock::now() < until) {
            if (!world_->humanPlays().empty()) {
                server_->stop();
                world_.reset();
                server_ = std::make_unique<tools::GameTestServer>(
                    tools::TestAccounts::load(tools::TestAccounts::defaultPath()));
                world_ = std::make_unique<tools::LoopbackWorld>(*server_, options);
                restarted = server_->start(port);
                return;
            }
            std::this_thread::sleep_for(20ms);
        }
    });
    const auto result = runClient({"--autoplay"}, true, 120s);
    done = true;
    restarter.join();
    ASSERT_TRUE(restarted) << result.output;
    expectACleanRoad(result);
    EXPECT_NE(result.output.find("session back after a reconnect"), std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("logged in again at table"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("holds no table for the return"), std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("本桌已解散"), std::string::npos) << result.output;
}

}  // namespace
