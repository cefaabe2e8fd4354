// The red-envelope chest of a gold room on the loopback world: the room runs
// the timed red-envelope task, so the table shows the chest, grey until the
// round ends and lit after it. The real client claims it through the
// chest's own button before leaving the table; the server grants the claim
// once, pays its gold, and the hall shows the balance with the chest's gold
// in it, with no script error and no network tip on the way.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/e2e/WorldFixture.h"
#include "tools/LoopbackChest.h"

namespace {

using namespace std::chrono_literals;

class ChestRoad : public testkit::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        tools::LoopbackWorld::Options options;
        options.timing.bot = 100ms;
        options.redEnvelopeChest = true;
        ASSERT_NO_FATAL_FAILURE(startWorld(options));
    }

    // The claims of the chest the client sent (match kind, sub id 58).
    int claims() {
        int sent = 0;
        for (const auto& envelope : server_->received())
            if (envelope.data_cmd_kind() == tools::LoopbackChest::kKindMatch &&
                envelope.data_cmd_subid() == tools::LoopbackChest::kTaskInd)
                ++sent;
        return sent;
    }
};

TEST_F(ChestRoad, TheLitChestIsClaimedOnceAndItsGoldReachesTheHall) {
    const auto result = runClient({"--autoplay"}, true, 120s);
    ASSERT_EQ(result.code, 0) << result.output;
    expectACleanRoad(result);
    EXPECT_EQ(result.output.find(kNetworkTip), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("autoplay: claiming the red-envelope chest"), std::string::npos)
        << result.output;
    EXPECT_TRUE(logged("test world: chest claim granted"));
    EXPECT_FALSE(logged("test world: chest claim refused"));
    EXPECT_EQ(claims(), 1);
    // The hall shows the server's balance, which holds the chest's gold.
    std::smatch balance;
    ASSERT_TRUE(
        std::regex_search(result.output, balance, std::regex("the server's balance (-?[0-9]+)")))
        << result.output;
    EXPECT_EQ(std::stoll(balance[1]), world_->gold(account().userId).value_or(-1));
}

}  // namespace
