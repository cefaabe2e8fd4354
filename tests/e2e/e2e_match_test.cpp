// The match road played by the real client: hall_client --autoplay-match
// against the loopback world signs up for the full-table match among the
// game's plans, waits in the game's sign-up view while the plan fills (the
// counts go up one seat at a time), sees the start sign of the wait
// animation when the table forms, plays its rounds through the table's own buttons until the
// match's end panel shows, leaves by that panel's button, goes back to the
// hall and finds the prize in the balance there. The server must have seen
// the sign-up, the entry and only accepted plays; no script error may be
// reported.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "matchclient.pb.h"
#include "tests/e2e/WorldFixture.h"
#include "tools/LoopbackMatch.h"

namespace {

using namespace std::chrono_literals;
using tools::LoopbackMatch;

class MatchRoad : public testkit::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        tools::LoopbackWorld::Options options;
        options.timing.bot = 100ms;
        ASSERT_NO_FATAL_FAILURE(startWorld(options));
    }

    // What the client sent of a MatchClient sub id, decoded.
    template <class T>
    std::vector<T> sent(int sub) const {
        std::vector<T> messages;
        for (const auto& envelope : server_->received()) {
            if (envelope.data_cmd_kind() != 14 || envelope.data_cmd_subid() != sub) continue;
            T message;
            if (message.ParseFromString(envelope.data())) messages.push_back(message);
        }
        return messages;
    }
};

TEST_F(MatchRoad, SignsUpPlaysTheMatchToItsEndAndFindsThePrizeInTheHall) {
    const std::int64_t before = tools::LoopbackWorld::Options().startGold;
    // Two rounds at the pace of the table's buttons.
    const auto result = runClient({"--autoplay-match"}, true, 200s);
    ASSERT_EQ(result.code, 0) << result.output;
    expectACleanRoad(result);

    // Signed up for the match's plan, entered its match.
    const auto joins = sent<bs::matchclient::JoinReq>(3);
    ASSERT_FALSE(joins.empty());
    EXPECT_EQ(joins.front().plan_id(), tools::LoopbackMatch::kPlanId);
    EXPECT_FALSE(joins.front().is_cancel());
    bool entered = false;
    for (const auto& enter : sent<bs::matchclient::EnterMatchReq>(10))
        entered = entered ||
                  (enter.match_id() == tools::LoopbackMatch::kMatchId && enter.enter_type() != 2);
    EXPECT_TRUE(entered);

    // The game opened on the sign-up and waited while the plan filled: the
    // sign-up view counted up to the full plan, and the wait animation
    // showed the start sign when the table formed.
    for (int count = 1; count <= tools::LoopbackMatch::kPlayers; ++count) {
        const std::string shown = "the sign-up view shows " + std::to_string(count) + "/" +
                                  std::to_string(tools::LoopbackMatch::kPlayers);
        EXPECT_NE(result.output.find(shown), std::string::npos) << shown << "\n" << result.output;
    }
    EXPECT_NE(result.output.find("the wait animation shows game_start"), std::string::npos)
        << result.output;

    // Played to the end: the end panel of the card game's match side.
    const auto outcome = world_->matchOutcome(account().userId);
    ASSERT_TRUE(outcome) << result.output;
    EXPECT_GE(outcome->turnsPlayed, 1);
    EXPECT_EQ(outcome->prize, tools::LoopbackMatch::prizeFor(outcome->rank));
    EXPECT_TRUE(
        std::regex_search(result.output, std::regex("the match ended \\(Match(Win|Lose)\\)")))
        << result.output;
    for (const auto& play : world_->humanPlays())
        EXPECT_EQ(play.errcode, 0) << "a play was refused";

    // Back in the hall, which shows the server's balance with the prize in it.
    const std::int64_t after = world_->gold(account().userId).value_or(-1);
    EXPECT_EQ(after, before + outcome->prize);
    std::smatch balance;
    ASSERT_TRUE(
        std::regex_search(result.output, balance, std::regex("the server's balance (-?[0-9]+)")))
        << result.output;
    EXPECT_EQ(std::stoll(balance[1]), after);

    // The road in pictures: a stage change, the end panel, the hall after.
    ASSERT_NO_FATAL_FAILURE(expectMomentsInOrder({"match-stage", "match-end", "hall-after"}));
    expectTheCommittedScreens("match");
}

}  // namespace
