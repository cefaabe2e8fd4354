// The red-envelope chest on the card table: the TimeLimitedTaskInd messages
// of the match server light and dim it, run its countdown and bring the
// won amount; a tap on a lit chest sends one claim, and a claim without an
// answer lights the chest again after the loading time-out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/RewardsUi.h"
#include "common/chest/redBag_firstAni.h"
#include "common/chest/redBag_node.h"
#include "core/TipLayer.h"
#include "engine/ui/Text.h"
#include "tests/game519/gameclient_fixture.h"
#include "tests/support/Snapshot.h"
#include "tests/support/Touch.h"

namespace game519test {
namespace {

using common::redBag_node;
using common::RewardsUi;

// The sub id under kind 14 used in both directions: the server's indications arrive with it and
// the client's claim goes out with it.
constexpr int kTimeLimitedTask = 58;

// With the default zeros an indication carries no time and no threshold, so it starts no
// countdown.
bs::matchclient::TimeLimitedTaskInd indication(int code, int left = 0, int from = 0) {
    bs::matchclient::TimeLimitedTaskInd ind;
    ind.set_ind_code(code);
    ind.set_task_left_seconds(left);
    ind.set_from_second(from);
    return ind;
}

class ChestTest : public GameClientFixture {
  protected:
    std::shared_ptr<redBag_node> chest() { return client()->getChildByName<redBag_node>("redBag"); }
    // A path that finds no node counts as not shown, so a false result does not tell a hidden node
    // from an absent one.
    bool shown(const char* path) {
        auto node = RewardsUi::find(chest()->getResourceNode(), path);
        return node && node->isVisible();
    }
    // The marker text keeps a missing label apart from a label whose string is empty.
    std::string text(const char* path) {
        auto label = std::dynamic_pointer_cast<engine::ui::Text>(
            RewardsUi::find(chest()->getResourceNode(), path));
        return label ? label->getString() : "<no text>";
    }
    engine::Color3B chestColour() {
        return RewardsUi::find(chest()->getResourceNode(), "btn_redBag")->getColor();
    }
    // Goes through the records of the whole test and does not start at mark(), so claims from
    // earlier taps are counted too. Each match is parsed back into a message so that its code can
    // be checked.
    std::vector<bs::matchclient::TimeLimitedTaskInd> claims() {
        std::vector<bs::matchclient::TimeLimitedTaskInd> sent;
        for (const auto& record : sentRecords()) {
            if (record.kind_id != 14 || record.sub_id != kTimeLimitedTask) continue;
            bs::matchclient::TimeLimitedTaskInd ind;
            EXPECT_TRUE(ind.ParseFromString(record.buff));
            sent.push_back(ind);
        }
        return sent;
    }
    // The tap lands on a point of the screen rather than on the node, so the network tip is closed
    // first to keep it from lying over the button.
    void tapChest() {
        closeNetworkTip();
        testkit::tapAt(
            testkit::worldCentre(*RewardsUi::find(chest()->getResourceNode(), "btn_redBag")));
    }
};

TEST_F(ChestTest, ARedEnvelopePlanShowsTheChestWithItsModeTip) {
    startSeated(1, 1, {{10010, "101"}});
    ASSERT_TRUE(chest());
    EXPECT_TRUE(chest()->isVisible());
    EXPECT_EQ(client()->getChildByName("btn_prize"), nullptr);
    EXPECT_EQ(chest()->mode, 1);
    EXPECT_EQ(text("text_bg/text_tip"), redBag_node::kTipThreeGames);
    // The plan alone does not light the chest; that takes an indication from the server, and none
    // has arrived yet.
    EXPECT_FALSE(chest()->bCanGet);
    EXPECT_EQ(chestColour(), redBag_node::kGrey);
    EXPECT_FALSE(shown("time_bg"));
    EXPECT_FALSE(shown("text_can_get"));
}

TEST_F(ChestTest, AnEveryGamePlanTakesTheSecondModeAndAnyOtherPlanThePrizeButton) {
    // The text of item 10025 is used as the tip as it stands.
    startSeated(1, 1, {{10010, "2"}, {10025, "打满局数领红包"}});
    EXPECT_EQ(chest()->mode, 2);
    EXPECT_EQ(text("text_bg/text_tip"), "打满局数领红包");
}

TEST_F(ChestTest, APlanWithoutTheTaskHidesTheChest) {
    startSeated(1, 1, {{10010, "5"}});
    EXPECT_FALSE(chest()->isVisible());
    EXPECT_NE(client()->getChildByName("btn_prize"), nullptr);
}

TEST_F(ChestTest, AClaimableIndicationLightsTheChestAndRunsTheCountdown) {
    startSeated(1, 1, {{10010, "1"}});
    // 90 seconds are left and the threshold is 60. The label is written at once, but its
    // background stays hidden until the remaining time has come down to the threshold.
    match(kTimeLimitedTask, indication(1, 90, 60));
    EXPECT_TRUE(chest()->bCanGet);
    EXPECT_EQ(chestColour(), (engine::Color3B{255, 255, 255}));
    EXPECT_TRUE(shown("text_can_get"));
    EXPECT_EQ(text("time_bg/text_time"), "1:30");
    EXPECT_FALSE(shown("time_bg"));
    // After 30 seconds 90 - 30 = 60 are left, which reaches the threshold. The extra 0.05 leaves
    // room for the thirtieth tick to run.
    advance(30.05);
    EXPECT_EQ(text("time_bg/text_time"), "1:00");
    EXPECT_TRUE(shown("time_bg"));
    // Twenty seconds in the background come off at the next tick.
    clock_->advanceSeconds(20);
    // The clock moved without any frame being run, so the label still reads 1:00 here. The next
    // tick takes off the whole gap: 60 - 20 = 40.
    advance(1.0);
    EXPECT_EQ(text("time_bg/text_time"), "0:40");
    closeNetworkTip();
    // This checks that a picture of the lit chest comes out, not what it looks like.
    EXPECT_FALSE(
        testkit::snapshot(*engine::Director::getInstance().getRunningScene(), "game519_chest_lit")
            .empty());
    // The remaining 40 seconds run out, which both hides the clock and stops the countdown.
    advance(40);
    EXPECT_FALSE(shown("time_bg"));
    EXPECT_FALSE(chest()->isCountingDown());
}

struct CountdownCase {
    // Becomes part of the test's name, so it must be unique within the suite and hold only
    // letters, digits and the like.
    const char* name;
    int left;
    int from;
    bool counting;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct.
void PrintTo(const CountdownCase& c, std::ostream* os) {
    *os << c.name << " left " << c.left << " from " << c.from;
}

// ChestTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ChestCountdownTest : public ChestTest, public testing::WithParamInterface<CountdownCase> {};

// Code 0 is used, so the countdown is seen to run without a claimable chest. The clock is hidden
// in all four cases; the last one does count, but its 90 seconds are still above the threshold of
// 60.
TEST_P(ChestCountdownTest, ANonPositiveTimeOrAZeroThresholdHidesTheClock) {
    startSeated(1, 1, {{10010, "1"}});
    const CountdownCase& c = GetParam();
    match(kTimeLimitedTask, indication(0, c.left, c.from));
    EXPECT_EQ(chest()->isCountingDown(), c.counting);
    EXPECT_FALSE(shown("time_bg"));
}

INSTANTIATE_TEST_SUITE_P(Times, ChestCountdownTest,
                         testing::Values(CountdownCase{"NoTimeLeft", 0, 30, false},
                                         CountdownCase{"NegativeTime", -5, 30, false},
                                         CountdownCase{"ZeroThreshold", 90, 0, false},
                                         CountdownCase{"AboveThreshold", 90, 60, true}),
                         [](const testing::TestParamInfo<CountdownCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ChestTest, TwoTapsOnALitChestSendOneClaimToThePlansMatchServer) {
    startSeated(1, 1, {{10010, "1"}});
    match(kTimeLimitedTask, indication(1));
    mark();
    // The first tap clears bCanGet, and that is what makes the second one send nothing.
    tapChest();
    tapChest();
    const auto sent = claims();
    // An assertion, because the next line reads the first element.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].ind_code(), 2);
    EXPECT_FALSE(chest()->bCanGet);
    EXPECT_TRUE(chest()->claimPending());
}

TEST_F(ChestTest, AClaimWithoutAnAnswerLightsTheChestAgainAfterTheTimeOut) {
    startSeated(1, 1, {{10010, "1"}});
    match(kTimeLimitedTask, indication(1));
    tapChest();
    // The time-out falls between 9 and 10.5 seconds after the tap. The two steps check both sides
    // of it: still dark before, lit again after.
    advance(9.0);
    EXPECT_FALSE(chest()->bCanGet);
    advance(1.5);
    EXPECT_TRUE(chest()->bCanGet);
    EXPECT_FALSE(chest()->claimPending());
    tapChest();
    // Two claims in all: the one that went unanswered and the one just sent.
    EXPECT_EQ(claims().size(), 2u);
}

TEST_F(ChestTest, AnAnswerEndsTheWaitSoTheTimeOutLightsNothing) {
    startSeated(1, 1, {{10010, "1"}});
    match(kTimeLimitedTask, indication(1));
    tapChest();
    auto won = indication(3);
    // The amount counts hundredths, so 50 is displayed as 0.5.
    won.set_get_count(50);
    match(kTimeLimitedTask, won);
    EXPECT_FALSE(chest()->bCanGet);
    EXPECT_FALSE(shown("text_can_get"));
    auto amount = client()->getChildByName<common::redBag_firstAni>("getRedBagAni");
    ASSERT_TRUE(amount);
    EXPECT_EQ(std::dynamic_pointer_cast<engine::ui::Text>(amount->AtlasLabel_Value)->getString(),
              "0.5");
    // Eleven seconds is past the loading time-out. Had the answer not ended the wait, the chest
    // would be lit again by now.
    advance(11);
    EXPECT_FALSE(chest()->bCanGet);
    // A small amount goes by itself at the end of its animation.
    EXPECT_EQ(client()->getChildByName("getRedBagAni"), nullptr);
}

TEST_F(ChestTest, ARefusalShowsTheServersTextAndDimsTheChest) {
    startSeated(1, 1, {{10010, "1"}});
    match(kTimeLimitedTask, indication(1));
    // No claim was sent in this test, so the refusal alone has to dim the lit chest. The tip hangs
    // on the running scene, not on the game client.
    auto refused = indication(4);
    refused.set_result_info("红包已被领取");
    match(kTimeLimitedTask, refused);
    EXPECT_FALSE(chest()->bCanGet);
    EXPECT_EQ(chestColour(), redBag_node::kGrey);
    auto tip =
        engine::Director::getInstance().getRunningScene()->getChildByName<core::TipDlg>("tipDlg");
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->Text_Info->getString(), "红包已被领取");
}

TEST_F(ChestTest, ATapOnADimChestSendsNothingAndFlashesTheTip) {
    startSeated(1, 1, {{10010, "1"}});
    mark();
    // The tip bubble fades out by itself in this time. It has to be gone first, or the full
    // opacity after the tap would prove nothing.
    advance(3.5);
    auto bubble = RewardsUi::find(chest()->getResourceNode(), "text_bg");
    EXPECT_EQ(bubble->getOpacity(), 0);
    tapChest();
    EXPECT_TRUE(claims().empty());
    advance(0.5);
    EXPECT_EQ(bubble->getOpacity(), 255);
}

TEST_F(ChestTest, TheProgressCountsGamesAndHidesWithoutANeededCount) {
    startSeated(1, 1, {{10010, "2"}});
    // Two games played of three needed. The needed count also goes into the tip text, while zero
    // or no needed count hides the progress.
    chest()->refreshRoundProgress(2, 3);
    EXPECT_TRUE(shown("round_bg"));
    EXPECT_EQ(text("round_bg/text_round"), "对局2/3");
    EXPECT_EQ(text("text_bg/text_tip"), "每打3局游戏即可领取宝箱哦");
    chest()->refreshRoundProgress(2, 0);
    EXPECT_FALSE(shown("round_bg"));
    chest()->refreshRoundProgress(2, std::nullopt);
    EXPECT_FALSE(shown("round_bg"));
}

TEST_F(ChestTest, AFestiveChestLeavesItsCountLabelAlone) {
    // Item 10038 is what makes the chest festive. The chest may then be enabled with a text, but
    // the count label stays empty and hidden.
    startSeated(1, 1, {{10010, "1"}, {10038, "1"}});
    ASSERT_TRUE(chest()->bIsSpringFuzi);
    chest()->enableRedBag(true, "x3");
    EXPECT_EQ(text("text_count"), "");
    EXPECT_FALSE(shown("text_count"));
}

TEST_F(ChestTest, ABigAmountStaysUntilTheNextGame) {
    startSeated(1, 1, {{10010, "1"}});
    auto amount = core::CXUiViewBase::create<common::redBag_firstAni>();
    client()->addChild(amount, 300, "getRedBagAni");
    // 1234 hundredths read as 12.34. The amount is still there after its three seconds, unlike the
    // 50 of the answer test, which removes itself.
    amount->setRedBagValue(1234, 1);
    EXPECT_EQ(std::dynamic_pointer_cast<engine::ui::Text>(amount->AtlasLabel_Value)->getString(),
              "12.34");
    advance(3);
    EXPECT_NE(client()->getChildByName("getRedBagAni"), nullptr);
    // Trailing zeros are dropped, and the point with them when nothing follows: 300 gives 3. A
    // zero between digits stays, as in 1.05.
    EXPECT_EQ(common::redBag_firstAni::yuan(150), "1.5");
    EXPECT_EQ(common::redBag_firstAni::yuan(105), "1.05");
    EXPECT_EQ(common::redBag_firstAni::yuan(300), "3");
}

}  // namespace
}  // namespace game519test
