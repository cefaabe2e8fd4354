// The match-mode overlays: the next-stage ladder, the wait-start view, the
// prize table and its text, the prize lines of the base, the wait animation
// and the result panel, each checked by its named nodes and pictured.
#include <gtest/gtest.h>

#include "bridge/ScreenShare.h"
#include "common/MatchViewKit.h"
#include "common/redBag_waitAni.h"
#include "core/GameCmdDefine.h"
#include "engine/Director.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "hub/DataTrans.h"
#include "match/game/MatchResult.h"
#include "match/game/PrizeDetailView.h"
#include "match/game/WaitForNextStageView.h"
#include "match/game/WaitStartView.h"
#include "tests/match/MatchGameFixture.h"
#include "tests/support/Snapshot.h"

namespace match {
namespace {

namespace MC = core::cmd::CMDID_MatchClient;
using common::textOf;

// Boots to the hall so that views can be placed on a live scene. Some tests build a view directly,
// others start a game and let a served message open it.
class MatchViewsTest : public MatchGameFixture {
  protected:
    void SetUp() override {
        MatchGameFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(bootToHall());
    }
    // Adds the view above the hall and lets 0.1 s pass before handing it back with its own type,
    // so tests can reach its public nodes without a cast.
    template <class T>
    std::shared_ptr<T> onTop(std::shared_ptr<T> view) {
        scene()->addChild(view, 50);
        advance(0.1);
        return view;
    }
    // The ranks are not checked or ordered here. One test passes an end below the begin to get a
    // prize without a rank label.
    static bs::hallclient::PlanPrize prize(int begin, int end, const std::string& award) {
        bs::hallclient::PlanPrize p;
        p.set_rank_begein(begin);
        p.set_rank_end(end);
        p.set_other_award(award);
        return p;
    }
};

// ---- next stage ----

TEST_F(MatchViewsTest, TheLadderOfAThreeTurnStage) {
    auto view = onTop(game::WaitForNextStageView::create());
    // With these values slots 4 to 6 are in use and slots 1 to 3 stay unselected, without a
    // number.
    view->setViewParameters(1, 4, 4, 3);
    view->setRemainTables(5);
    view->setRank(3, 24);
    view->setJinJiCnt(8);
    // Slots 4 to 6 show 12, 6 and 3, each half of the one before. The three zeros only keep the
    // index aligned, as the text is compared from slot 4 on.
    const int expected[] = {0, 0, 0, 12, 6, 3};
    for (int slot = 1; slot <= 6; ++slot) {
        // Slots and tags count from 1 while the node arrays count from 0.
        const auto i = static_cast<size_t>(slot - 1);
        EXPECT_EQ(view->checkBoxes[i]->isSelected(), slot >= 4) << slot;
        EXPECT_EQ(view->checkBoxes[i]->getTag(), slot);
        EXPECT_EQ(view->goldNums[i]->isVisible(), slot >= 4) << slot;
        EXPECT_FALSE(view->grayNums[i]->isVisible()) << slot;
        if (slot >= 4) {
            EXPECT_EQ(common::textOf(view->goldNums[i]), std::to_string(expected[i]));
        }
    }
    // The member is held as a plain node, so it is cast to read the percentage. The cast is
    // unchecked and relies on the layout having a loading bar there.
    EXPECT_FLOAT_EQ(
        std::static_pointer_cast<engine::ui::LoadingBar>(view->LoadingBar_1)->getPercent(), 50);
    // Index 3 is the place of slot 4, the first slot in use.
    EXPECT_EQ(view->JumpHead->getPosition(), game::WaitForNextStageView::kHeadPoints[3]);
    EXPECT_EQ(common::textOf(view->Num_Remain), "剩余5桌");
    EXPECT_EQ(common::textOf(view->Gold_Rank), "3/24");
    EXPECT_EQ(common::textOf(view->NumJinJi), "晋级人数8");
    ASSERT_NO_FATAL_FAILURE(snap("match_game_next_stage"));
}

TEST_F(MatchViewsTest, SlotsOutsideTheLadderHideItButSetTheTitle) {
    auto view = onTop(game::WaitForNextStageView::create());
    // Zero lies outside slots 1 to 6, so the ladder is hidden as a whole. The title frame is still
    // set, so hiding the ladder must not end the method early.
    view->setViewParameters(1, 0, 0, 3);
    EXPECT_FALSE(view->StageLoadingBar->isVisible());
    EXPECT_EQ(std::static_pointer_cast<engine::ui::ImageView>(view->Image_title)->getTextureName(),
              game::WaitForNextStageView::kTitleFrame);
    // A count of zero clears the label instead of reading "晋级人数0".
    view->setJinJiCnt(0);
    EXPECT_EQ(common::textOf(view->NumJinJi), "");
    ASSERT_NO_FATAL_FAILURE(snap("match_game_next_stage_no_ladder"));
}

// ---- wait start ----

struct WaitStartCase {
    const char* name;
    bool match;
    int signedUp;
    int needed;
    // Without a match this is the text planted before show, because the view then leaves its title
    // alone.
    const char* title;
    const char* prizeText;
    const char* progress;
    float percent;
};
// Prints for example "SignedUp signed 3/4" when a case fails.
void PrintTo(const WaitStartCase& c, std::ostream* os) {
    *os << c.name << " signed " << c.signedUp << "/" << c.needed;
}

class WaitStartTest : public MatchViewsTest, public ::testing::WithParamInterface<WaitStartCase> {};

TEST_P(WaitStartTest, FillsItselfFromTheCurrentPlan) {
    const WaitStartCase& c = GetParam();
    // The match has to be set before the view is created and shown, since show fills the texts
    // from the current plan.
    if (c.match) setCurrentMatch(1, "周末大奖赛");
    auto view = onTop(game::WaitStartView::create());
    // Creating the view does not show it; that takes the call to show further down.
    EXPECT_FALSE(view->isVisible());
    EXPECT_NE(view->I_Bg->getChildByName("quit"), nullptr);
    // An old title tells "replaced by the plan's name" apart from "left alone" in the case without
    // a match.
    common::setText(view->T_TitleCustom, "旧标题");
    view->show(true);
    EXPECT_TRUE(view->isVisible());
    bs::matchclient::FixedNumberPlanRsp progress;
    progress.set_signup_count(c.signedUp);
    progress.set_need_count(c.needed);
    // The view takes the serialized message, so its parsing is part of what is checked.
    view->setProgress(progress.SerializeAsString());
    EXPECT_EQ(common::textOf(view->T_TitleCustom), c.title);
    EXPECT_EQ(common::textOf(view->T_Prize), c.prizeText);
    EXPECT_EQ(view->titleType(), c.match ? 5 : 0);
    EXPECT_EQ(common::textOf(view->TL_SignProgress), c.progress);
    // The bar shows signed up over needed: 3 of 4 gives 75 and 1 of 4 gives 25. A need of 0 gives
    // 0 instead of dividing, while the text still reads "2/0".
    EXPECT_FLOAT_EQ(
        std::static_pointer_cast<engine::ui::LoadingBar>(view->LB_SignUpProgressBar)->getPercent(),
        c.percent);
    if (c.match) {
        // Holds in the NoStartCount case as well, where the message says 0 needed, so the 4 comes
        // from the plan and not from the progress message.
        EXPECT_EQ(common::textOf(view->T_Condition), "满4人开赛");
    }
    // The case name is part of the file name, so the cases do not overwrite each other's picture.
    ASSERT_NO_FATAL_FAILURE(snap(std::string("match_game_wait_start_") + c.name));
}

INSTANTIATE_TEST_SUITE_P(States, WaitStartTest,
                         ::testing::Values(WaitStartCase{"SignedUp", true, 3, 4, "周末大奖赛",
                                                         "冠军奖励500金币", "3/4", 75},
                                           WaitStartCase{"NoMatch", false, 1, 4, "旧标题", "",
                                                         "1/4", 25},
                                           WaitStartCase{"NoStartCount", true, 2, 0, "周末大奖赛",
                                                         "冠军奖励500金币", "2/0", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- prize texts ----

TEST_F(MatchViewsTest, ThePrizeTableJoinsItsLinesInItsOwnFormat) {
    bs::hallclient::TitleMatchItem item;
    *item.add_plan_prizes() = prize(1, 1, "500金币");
    *item.add_plan_prizes() = prize(2, 3, "200金币");
    *item.add_plan_prizes() = prize(9, 4, "纪念徽章");
    // A single rank is written once, and 2 to 3 becomes "第2名-第3名". With 9 to 4 the end lies before
    // the begin, so only the award is written. The separator stands between lines, not after the
    // last.
    EXPECT_EQ(game::PrizeDetailView::prizeText(item),
              "第1名:500金币。\r\n第2名-第3名:200金币。\r\n纪念徽章");
}

TEST_F(MatchViewsTest, ThePrizeViewOfTheBaseShowsTheCurrentPlansTable) {
    setCurrentMatch(1, "周末大奖赛", {}, {prize(1, 1, "500金币"), prize(2, 3, "200金币")});
    ASSERT_TRUE(startGame());
    game()->showPrizeView();
    // The second call must find the view that is already open. The count below would be 2 if it
    // added another.
    game()->showPrizeView();
    auto view =
        std::dynamic_pointer_cast<game::PrizeDetailView>(game()->getChildByName("PrizeView"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getLocalZOrder(), game::KViewLayer::EPrizeView);
    EXPECT_EQ(common::textOf(view->T_Prize), "第1名:500金币。\r\n第2名-第3名:200金币");
    // A lookup by name gives one node and would not reveal a duplicate, so the children are
    // counted, each match adding 1.
    int views = 0;
    for (const auto& child : game()->getChildren()) views += child->getName() == "PrizeView";
    EXPECT_EQ(views, 1);
    advance(0.2);
    ASSERT_NO_FATAL_FAILURE(snap("match_game_prize_table"));
    ASSERT_NO_FATAL_FAILURE(tapNode(view->I_Bg->getChildByName("B_Close")));
    advance(0.1);
    // Closing removes the view from the game rather than hiding it.
    EXPECT_EQ(game()->getChildByName("PrizeView"), nullptr);
}

TEST_F(MatchViewsTest, WithoutAMatchThePrizeTableStaysEmpty) {
    auto view = onTop(game::PrizeDetailView::create());
    // No match was set, so there is no plan to read prizes from. The text must end up empty, and
    // the call must cope with the missing plan.
    view->setPrizeText();
    EXPECT_EQ(common::textOf(view->T_Prize), "");
}

// One entry and its expected line. The entry holds first rank, last rank, gold, vouchers and other
// award; the amounts are strings, and "0" leaves that part out.
struct PrizeLineCase {
    const char* name;
    game::PrizeInfoEntry entry;
    const char* line;
};
// Streaming a null char pointer is undefined, hence the "none" for a case without a line.
void PrintTo(const PrizeLineCase& c, std::ostream* os) {
    *os << c.name << " \"" << (c.line ? c.line : "none") << '"';
}

// Needs no fixture, because getPrizeInfo is static and works on its argument alone.
class PrizeInfoTest : public ::testing::TestWithParam<PrizeLineCase> {};

TEST_P(PrizeInfoTest, OneLinePerEntry) {
    EXPECT_EQ(game::MatchGame::getPrizeInfo({GetParam().entry}), GetParam().line);
}

// The plus belongs to the amount before it, so gold alone ends in "100+" with nothing behind it. A
// range reads "第2-3名" here, unlike the "第2名-第3名" of the prize table.
INSTANTIATE_TEST_SUITE_P(
    Lines, PrizeInfoTest,
    ::testing::Values(
        PrizeLineCase{"GoldAndVouchers", {1, 1, "500", "20", "奖杯"}, "第1名金币500+奖券20+奖杯\n"},
        PrizeLineCase{"GoldOnly", {2, 3, "100", "0", ""}, "第2-3名金币100+\n"},
        PrizeLineCase{"VouchersOnly", {4, 10, "0", "5", "证书"}, "第4-10名奖券5+证书\n"},
        PrizeLineCase{"OtherOnly", {11, 11, "0", "0", "纪念品"}, "第11名纪念品\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrizeInfoLines, EveryEntryEndsItsLine) {
    // The newline follows the last entry too, whereas the prize table only separates its lines.
    EXPECT_EQ(game::MatchGame::getPrizeInfo({{1, 1, "9", "0", ""}, {2, 2, "0", "0", "书"}}),
              "第1名金币9+\n第2名书\n");
}

// ---- wait animation ----

TEST_F(MatchViewsTest, TheWaitAnimationsModes) {
    auto ani = onTop(common::redBag_waitAni::create());
    EXPECT_FALSE(ani->Panel_Wait->isVisible());
    EXPECT_FALSE(ani->Image_Success->isVisible());
    EXPECT_FALSE(ani->startSign->isVisible());
    // Wait loops up to frame 130. The success mode then hides the wait panel and ends at frame 50,
    // so a switch of mode also has to change the range being played.
    ani->setShowMode("Wait");
    EXPECT_TRUE(ani->Panel_Wait->isVisible());
    EXPECT_TRUE(ani->timeline->isLooping());
    EXPECT_EQ(ani->timeline->getEndFrame(), 130);
    ani->setShowMode("PeiZhuo_Success");
    EXPECT_FALSE(ani->Panel_Wait->isVisible());
    EXPECT_TRUE(ani->Image_Success->isVisible());
    EXPECT_EQ(ani->timeline->getEndFrame(), 50);
    // An empty mode hides both panels again.
    ani->setShowMode("");
    EXPECT_FALSE(ani->Panel_Wait->isVisible());
    EXPECT_FALSE(ani->Image_Success->isVisible());
}

TEST_F(MatchViewsTest, TheStartSignStartsAgainFromScaleOne) {
    auto ani = onTop(common::redBag_waitAni::create());
    ani->setShowMode("MatchStart");
    EXPECT_TRUE(ani->startSign->isVisible());
    // By now the sign has grown past scale 1, so the next call has something to undo.
    advance(1.3);
    EXPECT_GT(ani->startSign->getScale(), 1.0f);
    ani->setShowMode("MatchStart");
    EXPECT_FLOAT_EQ(ani->startSign->getScale(), 1.0f);
    // The scale is still 1 after 0.6 s. Growth left over from the first run would have moved it by
    // now, so restarting must stop the old action as well as reset the scale.
    advance(0.6);
    EXPECT_FLOAT_EQ(ani->startSign->getScale(), 1.0f);
}

// ---- result panel ----

std::vector<game::MatchPrizeEntry> twoPrizes() {
    // Fund id, name and count. The id 99999 is there to have no icon of its own, which makes the
    // second row use the fallback picture.
    return {{10, "金币", 500}, {99999, "神秘礼包", 1}};
}

TEST_F(MatchViewsTest, TheWinPanelLaysThePrizesOutInOneLine) {
    auto panel = onTop(game::MatchResult::create());
    panel->setResult(true, "周末大奖赛", 2, twoPrizes());
    EXPECT_TRUE(panel->panel_win->isVisible());
    EXPECT_FALSE(panel->nodeLose->isVisible());
    auto nodeAni = panel->panel_win->getChildByName("nodeAni");
    auto badge = std::dynamic_pointer_cast<engine::ui::ImageView>(
        nodeAni->getChildByName("Panel_bg")->getChildByName("imgResult"));
    EXPECT_EQ(badge->getTextureName(), "match_img_rank1_2.png");
    EXPECT_EQ(common::textOf(panel->panel_win->getChildByName("lblRank")), "2");
    auto title = panel->panel_win->getChildByName("lblMatchName");
    EXPECT_EQ(common::textOf(title), "周末大奖赛");
    EXPECT_FLOAT_EQ(title->getChildByName("text1")->getPositionX(), 0);
    // The second decoration sits at the right edge of the title, so it has to be placed after the
    // name is set and the width is known.
    EXPECT_FLOAT_EQ(title->getChildByName("text2")->getPositionX(), title->getContentSize().width);
    auto strip = panel->panel_win->getChildByName("panel_prize");
    ASSERT_EQ(strip->getChildrenCount(), 2u);
    // The strip starts with one gap. Each row then adds its label's x, its label's width and
    // another gap, so the second row stands at two gaps plus x plus width of the first.
    float width = game::MatchResult::kPrizeGap;
    for (const auto& row : strip->getChildren()) {
        EXPECT_FLOAT_EQ(row->getPositionX(), width);
        auto label = row->getChildByName("T_Prize");
        width +=
            label->getContentSize().width + label->getPositionX() + game::MatchResult::kPrizeGap;
    }
    // After the last row the running sum includes the closing gap, so the strip must be exactly
    // that wide.
    EXPECT_FLOAT_EQ(strip->getContentSize().width, width);
    EXPECT_EQ(common::textOf(strip->getChildren()[0]->getChildByName("T_Prize")), "金币 x500");
    auto unknown = std::dynamic_pointer_cast<engine::ui::ImageView>(
        strip->getChildren()[1]->getChildByName("I_GoldIcon"));
    EXPECT_EQ(unknown->getTextureName(), game::MatchResult::kUnknownFundIcon);
    advance(1);
    ASSERT_NO_FATAL_FAILURE(snap("match_game_result_win"));
    // Lists the placeholders of the last picture taken, so it has to follow the snapshot directly.
    // An empty list means no picture was missing.
    EXPECT_EQ(testkit::placeholdersOfLastSnapshot(), std::vector<std::string>{});
}

TEST_F(MatchViewsTest, RanksAboveThreeShareTheFourthBadge) {
    EXPECT_EQ(game::MatchResult::rankBadge(1), "match_img_rank1_1.png");
    EXPECT_EQ(game::MatchResult::rankBadge(3), "match_img_rank1_3.png");
    EXPECT_EQ(game::MatchResult::rankBadge(7), "match_img_rank1_4.png");
    // Rank 0 is below the three ranks with a badge of their own and gets the fourth as well, so a
    // missing rank does not lead to a file that is not there.
    EXPECT_EQ(game::MatchResult::rankBadge(0), "match_img_rank1_4.png");
}

TEST_F(MatchViewsTest, TheLosePanelShowsTheRankAlone) {
    auto panel = onTop(game::MatchResult::create());
    panel->setResult(false, "周末大奖赛", 17, {});
    EXPECT_FALSE(panel->panel_win->isVisible());
    EXPECT_TRUE(panel->nodeLose->isVisible());
    EXPECT_EQ(common::textOf(panel->nodeLose->getChildByName("lblRank")), "17");
    advance(1);
    ASSERT_NO_FATAL_FAILURE(snap("match_game_result_lose"));
}

TEST_F(MatchViewsTest, SharingOnTheDesktopOnlyToasts) {
    // Set before the tap, because the share button decides by platform. On the desktop it stops at
    // a toast, leaves the three buttons visible and makes no overlay.
    globals().platform = "windows";
    auto panel = onTop(game::MatchResult::create());
    panel->setResult(true, "赛", 1, twoPrizes());
    ASSERT_NO_FATAL_FAILURE(tapNode(panel->btn_share));
    advance(0.1);
    ASSERT_FALSE(tips().toasts().empty());
    EXPECT_EQ(tips().toasts().back(), game::MatchResult::kNoShareOnDesktop);
    EXPECT_TRUE(panel->btn_share->isVisible());
    EXPECT_TRUE(panel->btn_continue->isVisible());
    EXPECT_TRUE(panel->btn_exit->isVisible());
    EXPECT_EQ(panel->capscr, nullptr);
}

TEST_F(MatchViewsTest, ASecondShareReusesTheOverlay) {
    auto panel = onTop(game::MatchResult::create());
    panel->setResult(true, "赛", 1, twoPrizes());
    // Called directly instead of tapping the button, which this first call hides together with the
    // continue button. Exit stays visible.
    panel->GetScreenImgToShare();
    auto overlay = panel->capscr;
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getLocalZOrder(), game::MatchResult::kShareZ);
    EXPECT_FALSE(panel->btn_share->isVisible());
    EXPECT_FALSE(panel->btn_continue->isVisible());
    EXPECT_TRUE(panel->btn_exit->isVisible());
    panel->GetScreenImgToShare();
    // The same node must be kept. A second overlay would leave the first one on the panel with
    // nothing pointing to it.
    EXPECT_EQ(panel->capscr, overlay);
}

// One way of sharing: the kind given to the panel, the share type it stores and the number handed
// to the host. Kind 1 becomes 1 and 3, kind 0 becomes 0 and 2.
struct DirectShareCase {
    const char* name;
    int kind;
    int shareType;
    std::int64_t bridgeKind;
};
void PrintTo(const DirectShareCase& c, std::ostream* os) {
    *os << c.name << " kind " << c.kind << " share type " << c.shareType;
}

class DirectShareTest : public MatchViewsTest,
                        public ::testing::WithParamInterface<DirectShareCase> {};

TEST_P(DirectShareTest, OnAndroidTheHostSharesTheScreen) {
    const DirectShareCase& c = GetParam();
    auto panel = onTop(game::MatchResult::create());
    // 7 is neither expected value, so the check fails if captureShare does not write the type,
    // even in the case that expects 0.
    hub::DataTrans::getInstance().shareType = 7;
    // Calls made while booting are already recorded, so the share is counted from here and must
    // add exactly one.
    const size_t before = host().bridgeCalls().size();
    panel->captureShare(c.kind);
    EXPECT_EQ(hub::DataTrans::getInstance().shareType, c.shareType);
    const auto calls = host().bridgeCalls();
    ASSERT_EQ(calls.size(), before + 1);
    // The bridge's screen-capture share of the host.
    EXPECT_EQ(calls.back().method, "sdkbrimo_screenCapture");
    // Checked before the first argument is read, as indexing an empty list would be undefined.
    ASSERT_FALSE(calls.back().args.empty());
    EXPECT_EQ(calls.back().args[0], host::BridgeValue(c.bridgeKind));
}

INSTANTIATE_TEST_SUITE_P(Kinds, DirectShareTest,
                         ::testing::Values(DirectShareCase{"Timeline", 1, 1, 3},
                                           DirectShareCase{"Chat", 0, 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchViewsTest, ContinueLeavesAndSignsUpAgainForThePlan) {
    setCurrentMatch(1);
    ASSERT_TRUE(startGame());
    bs::matchclient::MatchPrize prizeMsg;
    prizeMsg.set_rank_no(1);
    // The served prize message is what makes the game add the result panel under the name looked
    // up next.
    serve(MC::IDMatchPrize, prizeMsg);
    auto panel =
        std::dynamic_pointer_cast<game::MatchResult>(game()->getChildByName("MatchResult"));
    ASSERT_NE(panel, nullptr);
    // Taken with the game running, so one less after the tap means that only the game scene was
    // left.
    const size_t depth = sceneDepth();
    advance(0.5);
    ASSERT_NO_FATAL_FAILURE(tapNode(panel->btn_continue));
    advance(1);
    EXPECT_EQ(sceneDepth(), depth - 1);
    // The sends are not cleared in this test, so a single JoinReq also shows that starting the
    // game did not sign up by itself.
    const auto joins = sentMessages<bs::matchclient::JoinReq>(14, MC::IDJoinReq);
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_FALSE(joins[0].is_cancel());
    EXPECT_EQ(joins[0].plan_id(), kPlanId);
}

TEST_F(MatchViewsTest, ExitGoesBackWithoutSigningUp) {
    setCurrentMatch(1);
    ASSERT_TRUE(startGame());
    bs::matchclient::MatchPrize prizeMsg;
    prizeMsg.set_rank_no(5);
    serve(MC::IDMatchPrize, prizeMsg);
    auto panel =
        std::dynamic_pointer_cast<game::MatchResult>(game()->getChildByName("MatchResult"));
    ASSERT_NE(panel, nullptr);
    const size_t depth = sceneDepth();
    advance(0.5);
    // Exit takes the same way back as continue, one scene down, but must leave no JoinReq behind.
    ASSERT_NO_FATAL_FAILURE(tapNode(panel->btn_exit));
    advance(1);
    EXPECT_EQ(sceneDepth(), depth - 1);
    EXPECT_TRUE(sentOf(14, MC::IDJoinReq).empty());
}

}  // namespace
}  // namespace match
