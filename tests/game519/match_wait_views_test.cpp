// The views of a match that is not being played yet: the sign-up view of a
// full-count plan (reached as a player reaches it, by the sign-up reply of
// a full plan that the hall hands to the hub), the wait animation of the table's sub-view 109 in
// its three modes, and the stage view's bars and own head between turns.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/redBag_waitAni.h"
#include "core/protoTrans.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "game519/src/WaitForNextStageView.h"
#include "game519/src/WaitStartView.h"
#include "hallclient.pb.h"
#include "tests/game519/gameclient_fixture.h"
#include "tests/support/Snapshot.h"
#include "tests/support/Touch.h"

namespace game519test {
namespace {

using game519::WaitStartView;

std::string textOf(const engine::NodePtr& node) {
    if (auto text = std::dynamic_pointer_cast<engine::ui::Text>(node)) return text->getString();
    if (auto atlas = std::dynamic_pointer_cast<engine::ui::TextAtlas>(node))
        return atlas->getString();
    return "<none>";
}

class WaitViewsTest : public GameClientFixture {
  protected:
    // A full-count plan with its summary; signing up opens the game at once.
    void signUpFullPlan() {
        // A fatal failure inside a helper returns from that helper alone; this wrapper ends
        // signUpFullPlan as well, and the tests wrap their call to it for the same reason.
        ASSERT_NO_FATAL_FAILURE(bootWithPlan(1));
        bs::hallclient::GetMatchDetailRsp detail = *user().getMatchDetail(kPlan);
        bs::hallclient::PlanSimpleInfo info;
        info.set_plan_id(kPlan);
        info.set_plan_type(1);
        info.set_game_kind(519);
        info.set_show_title("二人斗地主 冠军赛");
        info.set_show_prize("冠军1000金币");
        info.set_show_start("满6人开赛");
        // The summary travels inside the detail as serialized bytes, so a field set on info after
        // this line would not reach the view.
        detail.set_buff_simple_info(info.SerializeAsString());
        user().setMatchDetail(kPlan, detail);
        bs::matchclient::JoinRsp join;
        join.set_plan_id(kPlan);
        join.set_plan_type(1);
        join.set_game_kind(519);
        join.set_match_id(kMatch);
        join.set_is_fullmatch(true);
        // The hall hands the sign-up reply to the hub as it arrives.
        hub().onJoinRsp(join, kSession);
        advance(0.6);
        ASSERT_TRUE(client());
    }
    void progress(int signedUp, int needed) {
        bs::matchclient::FixedNumberPlanRsp rsp;
        rsp.set_signup_count(signedUp);
        rsp.set_need_count(needed);
        match(24, rsp);
    }
    std::shared_ptr<WaitStartView> view() {
        return std::dynamic_pointer_cast<WaitStartView>(
            client()->findSelf_view(game519::GameClient::kWaitStartView));
    }
    std::shared_ptr<common::redBag_waitAni> ani() {
        return client()->getChildByName<common::redBag_waitAni>("redBag_waitAni");
    }
    // The network tip is closed first so that it is not in the picture. An empty result means no
    // picture was made, and ASSERT_FALSE then leaves shot but not the calling test.
    void shot(const std::string& name) {
        closeNetworkTip();
        const std::string png =
            testkit::snapshot(*engine::Director::getInstance().getRunningScene(), name);
        ASSERT_FALSE(png.empty());
        EXPECT_TRUE(testkit::SnapshotImage::load(png).hasDetail(300, 150, 536, 340)) << name;
        EXPECT_EQ(testkit::placeholdersOfLastSnapshot(), std::vector<std::string>{}) << name;
    }
};

TEST_F(WaitViewsTest, TheSignUpViewShowsThePlanAndCountsUpWhileThePlanFills) {
    ASSERT_NO_FATAL_FAILURE(signUpFullPlan());
    EXPECT_EQ(client()->getMatchState(), game519::GameClient::kWaiting);
    // The pointer is kept across the progress message below, so the later checks hold when the
    // same view is updated in place.
    auto wait = view();
    ASSERT_TRUE(wait);
    ASSERT_TRUE(wait->isVisible());
    EXPECT_EQ(wait->titleType(), 5);
    EXPECT_TRUE(wait->T_TitleCustom->isVisible());
    EXPECT_EQ(textOf(wait->T_TitleCustom), "二人斗地主 冠军赛");
    EXPECT_EQ(textOf(wait->T_Condition), "满6人开赛");
    EXPECT_EQ(textOf(wait->T_Prize), "冠军1000金币");
    shot("game519_wait_signed_up");

    progress(3, 6);
    EXPECT_EQ(textOf(wait->I_Bg->getChildByName("AL_SignUpCurrent")), "3");
    EXPECT_EQ(textOf(wait->I_Bg->getChildByName("AL_SignUpAll")), "6");
    EXPECT_FLOAT_EQ(wait->LB_SignUpProgressBar->getPercent(), 50.0f);
    // The pair reads around the separator: the current count ends where the
    // needed count begins.
    EXPECT_FLOAT_EQ(wait->AL_SignUpCurrent->getAnchorPoint().x, 1.0f);
    // An anchor x of 0 pins the left edge and 1 the right edge, so a longer number grows away from
    // the separator: going from 3 to 12 widens the current count to the left.
    EXPECT_FLOAT_EQ(wait->AL_SignUpAll->getAnchorPoint().x, 0.0f);
    shot("game519_wait_half_full");
}

TEST_F(WaitViewsTest, ANeedCountOfZeroOrAnOverfullPlanKeepsTheBarInBounds) {
    ASSERT_NO_FATAL_FAILURE(signUpFullPlan());
    // 5 of 0 must give 0 without a division by zero, 9 of 6 would be 150 and stops at 100, and -3
    // of 6 would be -50 and stops at 0. The f suffixes matter: the list needs tuples of one type,
    // and a plain 0.0 would deduce double.
    for (const auto& [signedUp, needed, percent] :
         {std::tuple{5, 0, 0.0f}, std::tuple{9, 6, 100.0f}, std::tuple{-3, 6, 0.0f}}) {
        progress(signedUp, needed);
        EXPECT_FLOAT_EQ(view()->LB_SignUpProgressBar->getPercent(), percent)
            << signedUp << "/" << needed;
        EXPECT_EQ(textOf(view()->AL_SignUpAll), std::to_string(needed));
    }
}

TEST_F(WaitViewsTest, TheCancelButtonIsQuitAndWithdrawsTheSignUp) {
    ASSERT_NO_FATAL_FAILURE(signUpFullPlan());
    closeNetworkTip();
    ASSERT_TRUE(testkit::tap("WaitStartView/quit"));
    advance(0.6);
    // Quitting takes the whole game node away from the hub, not just the view.
    EXPECT_FALSE(hub().runningGameNode());
}

TEST_F(WaitViewsTest, TheMatchStartEndsTheWaitAndTheFormedTableShowsTheStartSign) {
    ASSERT_NO_FATAL_FAILURE(signUpFullPlan());
    progress(6, 6);
    startGame();
    EXPECT_EQ(client()->getMatchState(), game519::GameClient::kPlaying);
    // The wait ends in two steps: the match start hides the view but leaves it findable, and after
    // the table status it is gone and the animation is up.
    EXPECT_FALSE(view()->isVisible());
    tableStatus(1);
    EXPECT_FALSE(client()->findSelf_view(game519::GameClient::kWaitStartView));
    ASSERT_TRUE(ani());
    EXPECT_EQ(ani()->getLocalZOrder(), game519::GameClient::kWaitAni);
    advance(0.3);
    EXPECT_TRUE(ani()->startSign->isVisible());
    EXPECT_FALSE(ani()->Panel_Wait->isVisible());
    shot("game519_wait_match_start");
}

// A tableStat of 0 stands for no status message: the ready button's handler is called instead. The
// flags waiting and formed are the expected visibility of Panel_Wait and Image_Success. The name
// becomes part of the test's name, so it must be unique and keep to letters, digits and
// underscores.
struct AniCase {
    const char* name;
    int planType;
    int tableStat;
    bool waiting, formed;
};

// WithParamInterface adds just the parameter; TestWithParam would bring in a second testing::Test
// beside the fixture's own.
class WaitAniModes : public WaitViewsTest, public testing::WithParamInterface<AniCase> {};

// The table's own messages put the animation up: a free match waits for the
// other seat after the ready, a loop match shows its formed table, and a
// loop match's broken table waits for the next one.
TEST_P(WaitAniModes, TheTablesMessagesPlayTheirMode) {
    const AniCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startSeated(1, c.planType));
    if (c.tableStat == 0) {
        client()->onTouch_btn("OperStart", 2);
    } else {
        tableStatus(1, c.tableStat);
    }
    advance(0.5);
    ASSERT_TRUE(ani());
    EXPECT_EQ(ani()->Panel_Wait->isVisible(), c.waiting);
    EXPECT_EQ(ani()->Image_Success->isVisible(), c.formed);
    shot(std::string("game519_wait_ani_") + c.name);
}

INSTANTIATE_TEST_SUITE_P(Modes, WaitAniModes,
                         testing::Values(AniCase{"free_ready", 10, 0, true, false},
                                         AniCase{"loop_formed", 2, 1, false, true},
                                         AniCase{"loop_broken", 2, 2, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaitViewsTest, TheStageViewFillsItsBarsAndCarriesTheOwnHeadBobbing) {
    ASSERT_NO_FATAL_FAILURE(startSeated(1, 2));
    user().custom_face_filename = "sb_head1_2.png";
    // The face name is set and the head sheet loaded before the messages that bring up the view,
    // so the picture is at hand when the view builds its head.
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("hall_new/res/head/sb_heads.plist",
                                                                 "hall_new/res/head/sb_heads.png");
    bs::matchclient::StageEvent stage;
    stage.set_is_start(true);
    stage.set_stage_type(1);
    stage.set_turns_set(3);
    match(18, stage);
    bs::matchclient::OneTurnEvent turn;
    turn.set_is_start(false);
    turn.set_turn_index(1);
    turn.set_playing_table_count(4);
    match(17, turn);
    auto stageView =
        client()->getChildByName<game519::WaitForNextStageView>("WaitForNextStageView");
    ASSERT_TRUE(stageView);
    // 66.67 is two of the three turns set above, reached with the end of turn index 1; both bars
    // must show the same share.
    for (const auto& bar : {stageView->LoadingBar_1, stageView->LoadingBar_2})
        EXPECT_NEAR(bar->getPercent(), 66.67f, 0.01f);
    EXPECT_TRUE(stageView->I_Up->getChildByName("FaceImg"));
    const float y0 = stageView->I_Up->getPositionY();
    // The check asks for a different height, not a certain one, so the wait must not be a full
    // period of the bobbing, which would bring the head back to y0.
    advance(0.25);
    EXPECT_NE(stageView->I_Up->getPositionY(), y0);  // the head bobs
    shot("game519_stage_view_head");
}

}  // namespace
}  // namespace game519test
