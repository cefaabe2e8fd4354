// The unkind road, short: hall_client --autoplay --rounds 5 plays the main
// road five times in a row against a server that cuts its connection at
// random points, sends hostile messages (counts at their extremes, unknown
// ids, messages cut short) and restarts once. The client must neither crash
// nor hang, report no script error, and end every road in the hall showing
// the balance of the server's last word. scripts/chaos-road.sh runs the long
// road (100 rounds) and holds the client's memory after round 100 against
// that after round 10.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/e2e/WorldFixture.h"
#include "tests/support/TempDir.h"
#include "tools/ChaosRoad.h"

namespace {

using namespace std::chrono_literals;

int countOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class ChaosRoadTest : public testkit::WorldFixture {
  protected:
    int gamePort() const override { return road_->port(); }
    void TearDown() override {
        if (road_) road_->stop();
        road_.reset();
        WorldFixture::TearDown();
    }

    std::unique_ptr<tools::ChaosRoad> road_;
};

// Each hostile message in the table's own envelope reaches the game with
// the table's session, so that it is not dropped as another table's.
TEST(ChaosRoadMessages, HostileMessagesCarryTheTablesEnvelope) {
    tools::GameTestServer::Envelope table;
    table.set_att_sessionid(4242);
    table.set_att_apptype(14);
    table.set_att_appid(40);
    for (int kind = 0; kind < tools::ChaosRoad::kHostileKinds; ++kind) {
        const auto hostile =
            tools::ChaosRoad::hostile(static_cast<tools::ChaosRoad::Hostile>(kind), table);
        SCOPED_TRACE(tools::ChaosRoad::nameOf(static_cast<tools::ChaosRoad::Hostile>(kind)));
        EXPECT_EQ(hostile.att_sessionid(), 4242);
        EXPECT_EQ(hostile.att_appid(), 40);
        EXPECT_FALSE(hostile.data().empty());
    }
}

TEST_F(ChaosRoadTest, FiveRoundsThroughCutsHostileMessagesAndARestart) {
    ASSERT_NO_FATAL_FAILURE(startWeb());
    tools::LoopbackWorld::Options world;
    world.timing.bot = 100ms;
    tools::ChaosRoad::Options chaos;
    chaos.seed = 48;
    // Five roads send some 600 frames: every fault comes at least once.
    chaos.hostileMin = 60;
    chaos.hostileMax = 120;
    chaos.cutMin = 150;
    chaos.cutMax = 250;
    chaos.restartMin = 200;
    chaos.restartMax = 350;
    road_ = std::make_unique<tools::ChaosRoad>(
        tools::TestAccounts::load(tools::TestAccounts::defaultPath()), world, chaos);
    ASSERT_TRUE(road_->start(0));

    const auto result = runClient({"--autoplay", "--rounds", "5"}, true, 110s);
    const std::string summary = road_->summary();
    EXPECT_EQ(result.code, 0) << summary << "\n" << result.output;
    // A message whose bytes do not parse stops its handler with a script
    // error the error boundary reports; no other script error may come.
    EXPECT_EQ(countOf(result.output, kKelError),
              countOf(result.output, "KEL ERROR: protoMessage parse failed"))
        << result.output;
    EXPECT_EQ(result.output.find(kPlaceholder), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("autoplay: road 5 of 5 done"), std::string::npos) << result.output;
    // The driver ends a road only on the balance of the server's last word.
    EXPECT_EQ(countOf(result.output, "the server's balance"), 5) << result.output;
    EXPECT_GE(road_->hostileSent(), 3) << summary;
    EXPECT_GE(road_->cuts(), 1) << summary;
    EXPECT_EQ(road_->restarts(), 1) << summary;
    std::smatch last;
    std::string rest = result.output;
    std::string shown;
    const std::regex balance("the server's balance (-?[0-9]+)");
    while (std::regex_search(rest, last, balance)) {
        shown = last[1];
        rest = last.suffix();
    }
    ASSERT_FALSE(shown.empty()) << result.output;
    EXPECT_EQ(std::stoll(shown), road_->gold(account().userId).value_or(-1)) << summary;
}

// --rounds needs the road and a whole number of at least 1.
class RoundsOption : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(RoundsOption, IsAUsageError) {
    testkit::TempDir dir;
    std::vector<std::string> args{"--headless", "--login", "nobody"};
    args.insert(args.end(), GetParam().begin(), GetParam().end());
    const auto result = testkit::ClientProcess::run(
        HALL_CLIENT_PATH, args,
        testkit::ClientProcess::environment({"HALL_TEST_PASSWORD", "HALL_SETTING_*"}, {}),
        (dir.path() / "client.log").string(), std::chrono::seconds(30));
    ASSERT_TRUE(result.exited) << result.output;
    EXPECT_EQ(result.code, 2) << result.output;
    EXPECT_NE(result.output.find("--rounds"), std::string::npos) << result.output;
}

INSTANTIATE_TEST_SUITE_P(Lines, RoundsOption,
                         testing::Values(std::vector<std::string>{"--rounds", "5"},
                                         std::vector<std::string>{"--autoplay", "--rounds", "0"},
                                         std::vector<std::string>{"--autoplay", "--rounds", "-3"},
                                         std::vector<std::string>{"--autoplay", "--rounds", "5x"},
                                         std::vector<std::string>{"--autoplay", "--rounds"}));

}  // namespace
