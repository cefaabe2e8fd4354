// The hall's entry pop-up of the day on the loopback world: the server
// keeps today's sign-in waiting, the hall greets the player with the daily
// sign-in dialog, the real client claims it through the dialog's own button
// and closes it, and the main road then goes on as usual, with no script
// error, no network tip and every web request of the entry answered.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/WorldFixture.h"

namespace {

using namespace std::chrono_literals;

class SignInPopUp : public testkit::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        tools::LoopbackWorld::Options options;
        options.timing.bot = 100ms;
        options.rewards.claimableDay = 3;
        ASSERT_NO_FATAL_FAILURE(startWorld(options));
    }
};

TEST_F(SignInPopUp, TheDaysSignInIsClaimedFromTheEntryPopUpAndTheRoadGoesOn) {
    const auto result = runClient({"--autoplay"}, true, 120s);
    EXPECT_EQ(result.code, 0) << result.output;
    expectACleanRoad(result);
    EXPECT_EQ(result.output.find(kNetworkTip), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("autoplay: claiming the day's sign-in"), std::string::npos)
        << result.output;
    EXPECT_TRUE(logged("test world: sign-in claim granted"));
    EXPECT_FALSE(logged("test world: sign-in claim refused"));
    // The configuration was asked for and the day claimed once.
    int asked = 0, claimed = 0;
    for (const auto& envelope : server_->received()) {
        if (envelope.data_cmd_kind() != 13) continue;
        if (envelope.data_cmd_subid() == 105) ++asked;
        if (envelope.data_cmd_subid() == 96) ++claimed;
    }
    EXPECT_GE(asked, 1);
    EXPECT_EQ(claimed, 1);
    EXPECT_TRUE(unansweredWeb().empty()) << joinedLines(unansweredWeb());
}

}  // namespace
