// The hall's sign-up dialog of a cycle match, opened through the hall's
// slot and kept current by the hall controller's target calls.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/LoadingBar.h"
#include "hall/MatchSignDetailTarget.h"
#include "hall/PlazaNeighbours.h"
#include "hallclient.pb.h"
#include "match/common_mactchSignDetailView.h"
#include "match/redBag_matchSignDetailView.h"
#include "tests/match/MatchFixture.h"

namespace match {
namespace {

// Opens the sign-up dialog inside a booted hall and checks what a player would see. Each test gets
// the view from the hall's slot, pushes state in through the hall's target interface or the
// concrete view, then reads visibility, texts and the bar's percent back from child nodes found by
// path. Button taps come back through a callback that fills the test's own vector. The hall must
// be up before a dialog is opened, because the dialog is added to it as a child.
class HallSignDetail : public MatchFixture {
  protected:
    void SetUp() override {
        MatchFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(bootToHall());
    }
    // The callback keeps the raw pointer, so the vector has to outlive any tap on the dialog.
    std::shared_ptr<redBag_matchSignDetailView> open(int64_t plan, std::vector<bool>* actions) {
        auto node = hall::PlazaNeighbours::get().redBag_matchSignDetailView(
            plan, "500金币", [actions](bool cancel) { actions->push_back(cancel); });
        auto view = std::dynamic_pointer_cast<redBag_matchSignDetailView>(node);
        hall()->addChild(view, 200);
        return view;
    }
};

TEST_F(HallSignDetail, TypeShowsTheCancelBesideTheAlwaysVisibleSignUp) {
    std::vector<bool> actions;
    // The sign-up is recorded before opening, so plan 21 starts out signed and the cancel button
    // shows at once.
    user().addSignInfo(core::UserInfoKey(21));
    auto view = open(21, &actions);
    EXPECT_EQ(static_cast<engine::Node&>(*view).getName(), hall::MatchSignDetailTarget::kName);
    EXPECT_TRUE(view->at("B_ConfirmSign")->isVisible());
    EXPECT_TRUE(view->at("B_CancelSign")->isVisible());
    EXPECT_FALSE(view->at("I_SignStatus/L_Progress")->isVisible());
    view->setType(1);
    EXPECT_TRUE(view->at("B_ConfirmSign")->isVisible());
    EXPECT_FALSE(view->at("B_CancelSign")->isVisible());
    view->setType(0);
    EXPECT_TRUE(view->at("I_SignStatus/L_Progress")->isVisible());
    EXPECT_FALSE(view->at("I_SignStatus/L_SignStatus")->isVisible());
    advance(1);
    // The earlier setType calls changed the visible parts, yet the tap still reports cancel,
    // because the plan is still recorded as signed.
    tapNode(view->at("B_ConfirmSign"));
    EXPECT_EQ(actions, std::vector<bool>{true}) << "signed up: the action cancels";
}

TEST_F(HallSignDetail, SignedCountFillsTheBarAndAZeroTotalLeavesItEmpty) {
    std::vector<bool> actions;
    auto view = open(22, &actions);
    hall::MatchSignDetailTarget& target = *view;
    // 5 of 20 gives 5 / 20 * 100 = 25 percent.
    target.setSignedCnt(5, 20);
    auto bar = std::dynamic_pointer_cast<engine::ui::LoadingBar>(
        view->at("I_SignStatus/L_Progress/LB_Progress"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 25);
    EXPECT_EQ(textOf(view->at("I_SignStatus/L_Progress/LB_Progress/T_Num")), "5/20");
    // The bar stood at 25, so this also proves that a zero total resets it instead of keeping the
    // old fill.
    target.setSignedCnt(5, 0);
    EXPECT_FLOAT_EQ(bar->getPercent(), 0);
}

TEST_F(HallSignDetail, CountsDownFromEachStartTimeGiven) {
    std::vector<bool> actions;
    auto view = open(23, &actions);
    hall::MatchSignDetailTarget& target = *view;
    // The fixture's clock: 2023-11-15 06:13:20 local.
    target.setMatchStartTime(202311150714);
    // The start is given as year, month, day, hour and minute digits: 07:14:00 less 06:13:20
    // leaves 1 hour, 0 minutes and 40 seconds.
    const auto left = view->at("I_SignStatus/L_SignStatus/T_ReverseTime");
    EXPECT_EQ(textOf(left), "1时0分40秒");
    advance(1);
    EXPECT_EQ(textOf(left), "1时0分39秒");
    // 06:13 is already past on the fixture's clock, so the fixed text replaces the countdown.
    target.setMatchStartTime(202311150613);
    EXPECT_EQ(textOf(left), common_mactchSignDetailView::kStartsSoon);
    // A start before 1970 hides the label altogether.
    target.setMatchStartTime(196901010000);
    EXPECT_FALSE(left->isVisible());
}

TEST_F(HallSignDetail, Snapshot) {
    std::vector<bool> actions;
    cachePlan(24, 100005, 2, {});
    auto view = open(24, &actions);
    view->setLockingTimeSignedCnt(8);
    view->setMatchStartTime(202311152000);
    view->setPrizeContent("第1名:1000金币");
    advance(1);
    EXPECT_EQ(textOf(view->at("I_MatchFee/T_FeeContent")), "500金币");
    ASSERT_NO_FATAL_FAILURE(snap("match_hall_sign_detail"));
}

}  // namespace
}  // namespace match
