// The main road on the loopback world: the real client logs in against the
// game server and the web stand-in and must reach the hall with no script
// error and no network tip, every web request answered over verified TLS
// (or the hall's plain-HTTP root); without the world's test settings the
// missing signing key stays a clear error.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "tests/e2e/WorldFixture.h"

namespace {

namespace fs = std::filesystem;

using LoopbackMainRoad = testkit::WorldFixture;

TEST_F(LoopbackMainRoad, LogsInWithNoErrorAndNoNetworkTip) {
    ASSERT_NO_FATAL_FAILURE(startWorld());
    const auto result = runClient({});
    EXPECT_EQ(result.code, 0) << result.output;
    expectACleanRoad(result);
    EXPECT_EQ(result.output.find(kNetworkTip), std::string::npos) << result.output;
    EXPECT_TRUE(fs::exists(pictures() / "02-KelHallView.png")) << result.output;

    // The web side was asked and answered everything.
    const auto seen = web_->seen();
    EXPECT_FALSE(seen.empty());
    EXPECT_TRUE(unansweredWeb().empty()) << joinedLines(unansweredWeb());
    // The hall asked for its game list and got the two-player game's tile.
    EXPECT_FALSE(logged("nothing answers kind 18 sub 19"));
}

TEST_F(LoopbackMainRoad, WithoutTheTestSettingsTheMissingKeyIsAClearError) {
    ASSERT_NO_FATAL_FAILURE(startWorld());
    const auto result = runClient({}, false);
    // Still logs in; the web calls that need the key stop with its name.
    EXPECT_EQ(result.code, 0) << result.output;
    EXPECT_NE(result.output.find("the build setting \"phone_api_sign_key\" is missing"),
              std::string::npos)
        << result.output;
    // The secrets never come from anywhere but a deployment's settings.
    EXPECT_EQ(result.output.find("loopback-phone-api-sign-key"), std::string::npos);
    for (const auto& seen : web_->seen()) EXPECT_NE(seen.action, "getnoticenew");
}

TEST(AutoplayOption, WithoutALoginIsAUsageError) {
    testkit::TempDir dir;
    const auto result = testkit::ClientProcess::run(
        HALL_CLIENT_PATH, {"--headless", "--autoplay"},
        testkit::ClientProcess::environment({"HALL_TEST_PASSWORD", "HALL_SETTING_*"}, {}),
        (dir.path() / "client.log").string(), std::chrono::seconds(30));
    ASSERT_TRUE(result.exited) << result.output;
    EXPECT_EQ(result.code, 2) << result.output;
    EXPECT_NE(result.output.find("--autoplay"), std::string::npos) << result.output;
}

}  // namespace
