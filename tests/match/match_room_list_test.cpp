// The match list: rows from the page's plans, the entry checks of a tap,
// the sign-up sends read back, and the list's timers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bridge/help.h"
#include "core/GlobalFunEvents.h"
#include "core/GlobalFunTime.h"
#include "core/UserInfo.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/PlazaNeighbours.h"
#include "hallclient.pb.h"
#include "hub/DataTrans.h"
#include "match/MatchGuideDialog.h"
#include "match/MatchRoomNewList.h"
#include "match/common_mactchSignDetailView.h"
#include "matchclient.pb.h"
#include "tests/match/MatchFixture.h"
#include "tests/support/Contrast.h"

namespace match {
namespace {

// The plans UserInfo holds for a page, as the hall hands them to the list.
std::vector<core::PlanNode> heldPlans(std::int64_t page) {
    // A page without held plans gives a null pointer, which becomes an empty vector here.
    // Otherwise the plans are copied out, so plans added to the page later do not show up in the
    // returned vector.
    const auto* held = core::UserInfo::getInstance().getDataByPageId(core::UserInfoKey(page));
    return held ? *held : std::vector<core::PlanNode>{};
}

// The group and command numbers by which the fixture picks sent messages: 14/3 is read back as a
// JoinReq, and 18 goes with the two hall requests on the next line.
constexpr int kMatchClient = 14, kJoinReq = 3;
constexpr int kHallClient = 18, kDisplayPlanUpdateReq = 9, kGetMatchDetailReq = 13;

// Boots to the hall for each test and opens a real list there. The tests then drive it through row
// taps, page switches and named events, and read the result from the nodes, the tips and the
// recorded sends.
class MatchListTest : public MatchFixture {
  protected:
    void SetUp() override {
        MatchFixture::SetUp();
        // A fatal failure in the boot ends SetUp at once, and gtest then skips the test body, so
        // no test runs against a hall that did not come up.
        ASSERT_NO_FATAL_FAILURE(bootToHall());
    }
    // Builds a plan whose app id is 300 plus its plan id. The cachePlan calls use the same
    // pairing, plan 5 with 305 for example, so a new test has to keep the two in step.
    core::PlanNode plan(int64_t id, int type, const std::string& name,
                        const std::string& join = "") {
        core::PlanNode node;
        node.info.set_plan_id(id);
        node.info.set_app_id(300 + static_cast<int>(id));
        node.info.set_plan_type(type);
        node.info.set_show_name(name);
        node.info.set_show_prize("冠军 1000金币");
        node.info.set_show_join(join);
        // This count is what a row shows as "12人" when no start point has been saved for the plan.
        node.cur_online_nums = 12;
        return node;
    }
    // Stores the plans under page 11, reads them back through heldPlans and opens the list on
    // them, so the rows come from the stored page and not straight from the argument.
    std::shared_ptr<MatchRoomNewList> openList(std::vector<core::PlanNode> plans) {
        for (const auto& p : plans) user().addDataByPageId(core::UserInfoKey(11), p);
        auto node = hall::PlazaNeighbours::get().MatchRoomNewList(11, heldPlans(11));
        auto list = std::dynamic_pointer_cast<MatchRoomNewList>(node);
        hall()->addChild(list, 150);
        // One second lets the rows finish coming in. What was sent while opening is then dropped,
        // so a test counts only the sends it causes itself.
        advance(1);
        clearSends();
        return list;
    }
    std::vector<bs::matchclient::JoinReq> joins() {
        return sentMessages<bs::matchclient::JoinReq>(kMatchClient, kJoinReq);
    }
    // Works for plan rows only: the blank last row has no room_item child. A row index past the
    // end throws from at().
    engine::NodePtr body(const std::shared_ptr<MatchRoomNewList>& list, size_t row) {
        return childAt(list->table()->getItems().at(row), "room_item/Image_1");
    }
};

TEST_F(MatchListTest, ABlankPageShowsOneRowThatTipsWhenTapped) {
    // Even without plans the table has one row, the blank one, so tapping row 0 is valid here and
    // ends in the tip instead of a sign-up.
    auto list = openList({});
    ASSERT_EQ(list->table()->getItems().size(), 1u);
    list->onClickRow(0);
    ASSERT_FALSE(tips().requests().empty());
    EXPECT_EQ(tips().requests().back().text, MatchRoomNewList::kNoRoom);
    EXPECT_TRUE(joins().empty());
}

TEST_F(MatchListTest, RowsShowThePlanAndItsSignState) {
    // The 995 under key 10001 is not a multiple of ten, so it shows the rounding: the limit
    // checked below is 1000.
    cachePlan(2, 302, 10, {{10001, "995"}, {10035, "1"}}, {{10, 0}});
    // The key is the plan id, so only the third row counts as signed up and gets the "ts" picture
    // below.
    user().addSignInfo(core::UserInfoKey(3));
    auto list =
        openList({plan(1, 1, "快速赛", "500金币"), plan(2, 10, "金币房"), plan(3, 2, "循环赛")});
    // Three plans plus the blank last row.
    ASSERT_EQ(list->table()->getItems().size(), 4u);
    EXPECT_EQ(textOf(childAt(body(list, 0), "title_big")), "快速赛");
    EXPECT_EQ(textOf(childAt(body(list, 0), "title_zhong_0")), "500金币");
    EXPECT_EQ(textOf(childAt(body(list, 0), "title_zhong")), "12人");
    // No start point is saved for plan 1, so the day label falls back to "今日".
    EXPECT_EQ(textOf(childAt(body(list, 0), "Panel_2/BitmapFontLabel_1")), "今日");
    // Plan 2 was built with an empty join text, and that hides the fee label.
    EXPECT_FALSE(childAt(body(list, 1), "title_zhong_0")->isVisible());
    EXPECT_TRUE(childAt(body(list, 1), "Image_jifen")->isVisible());
    auto sign = [&](size_t row) {
        auto image = std::dynamic_pointer_cast<engine::ui::ImageView>(
            childAt(body(list, row), "Image_baoming"));
        return image ? image->getTextureName() : std::string("<none>");
    };
    EXPECT_EQ(sign(0), "matchddz_btn_bm.png");
    EXPECT_EQ(sign(1), "matchddz_btn_cs.png");
    EXPECT_EQ(sign(2), "matchddz_btn_ts.png");
    EXPECT_EQ(MatchRoomNewList::limitsOf(list->rows()[1]).minimum, 1000) << "rounded up to tens";
    // The picture has to be written before it is loaded below under the same name. The contrast
    // checks measure that file, not the live nodes.
    ASSERT_NO_FATAL_FAILURE(snap("match_list_rows"));
    // Every text of a row reads on the row's cell.
    const auto image =
        testkit::SnapshotImage::load(testkit::snapshotDir() + "/match_list_rows.png");
    ASSERT_TRUE(image.valid());
    for (const char* name : {"title_big", "Text_1", "title_zhong_0", "Panel_2/BitmapFontLabel_1",
                             "Panel_2/BitmapFontLabel_1_0", "title_zhong"}) {
        auto text = std::dynamic_pointer_cast<engine::ui::Text>(childAt(body(list, 0), name));
        ASSERT_NE(text, nullptr) << name;
        // A contrast of at least 3.0 is required for each text. The name is added to the message
        // because one loop covers six labels.
        EXPECT_GE(testkit::textContrast(image, *text), 3.0) << name;
    }
}

TEST_F(MatchListTest, ADirectSignUpGoesOutOnceUntilTheLoadingHides) {
    // With the detail cached and a plan of type 3, the tap can send the JoinReq straight away.
    // Type 2 goes through a dialog instead, as the cycle test shows.
    cachePlan(5, 305, 3, {});
    auto list = openList({plan(5, 3, "定时赛")});
    list->onClickRow(0);
    // The second tap comes while the first sign-up is pending and is swallowed, so one request is
    // recorded, not two.
    list->onClickRow(0);
    auto sent = joins();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].plan_id(), 5);
    EXPECT_FALSE(sent[0].is_cancel());
    EXPECT_TRUE(list->signUpPending());
    // This event is what ends the pending state. Without it the list would go on ignoring sign-up
    // taps.
    core::dispatchEventByName("Hide_Loading_View");
    EXPECT_FALSE(list->signUpPending());
    list->onClickRow(0);
    // The sends were not cleared in between, so two means the first request plus the one from the
    // tap just made.
    EXPECT_EQ(joins().size(), 2u);
}

TEST_F(MatchListTest, ARowWithoutDetailAsksForItAndDoesNotEnter) {
    // No cachePlan call goes before this, so the list lacks the detail its entry checks need. It
    // requests the detail and stops there, with neither a sign-up nor the guidance dialog.
    auto list = openList({plan(6, 10, "金币房")});
    list->onClickRow(0);
    EXPECT_TRUE(joins().empty());
    EXPECT_FALSE(sentOf(kHallClient, kGetMatchDetailReq).empty());
    EXPECT_TRUE(onScene<GuideDialog>().empty());
}

TEST_F(MatchListTest, ABeanRoomShortOfBeansTipsAndSendsNothing) {
    // Compared with the gold room test below, the config only adds the 10008 entry. With it the
    // limit is checked against redBag_diamond, and a shortage gives a tip instead of the guidance
    // dialog.
    cachePlan(7, 307, 10, {{10001, "1000"}, {10008, "1"}});
    // Plenty of gold next to 999 beans shows that gold does not make up for the one bean missing
    // from 1000.
    user().redBag_coin = 10000000;
    user().redBag_diamond = 999;
    auto list = openList({plan(7, 10, "金豆房")});
    list->onClickRow(0);
    ASSERT_FALSE(tips().requests().empty());
    EXPECT_EQ(tips().requests().back().text, "您的金豆不足1000,请充值后再来");
    EXPECT_TRUE(joins().empty());
    EXPECT_TRUE(onScene<GuideDialog>().empty());
}

TEST_F(MatchListTest, AGoldRoomShortOfGoldOpensTheGuidance) {
    cachePlan(8, 308, 10, {{10001, "1000"}});
    // 10 is below the limit of 1000, and without a 10008 entry it is the gold that is compared.
    user().redBag_coin = 10;
    auto list = openList({plan(8, 10, "金币房")});
    list->onClickRow(0);
    EXPECT_EQ(onScene<GuideDialog>().size(), 1u);
    EXPECT_TRUE(joins().empty());
}

TEST_F(MatchListTest, ACycleMatchSignsUpAndCancelsThroughTheDetailDialog) {
    // The plan costs 3 and the player holds 5 tickets, so the first tap passes the check and opens
    // the dialog. The JoinReq goes out only from the dialog's own button.
    cachePlan(9, 309, 2, {}, {{94, 3}});
    user().setTickets(5);
    auto list = openList({plan(9, 2, "循环赛", "3张门票")});
    list->onClickRow(0);
    auto view = std::dynamic_pointer_cast<common_mactchSignDetailView>(
        list->getChildByName(common_mactchSignDetailView::kName));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getPlanId(), 9);
    advance(1);
    tapNode(childAt(view->dikuang, "Panel_gaishu/btn_dianjibaoming"));
    auto sent = joins();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].is_cancel());
    // Signing up also removes the dialog, so the lookup by name further down finds a newly opened
    // one.
    EXPECT_EQ(list->getChildByName(common_mactchSignDetailView::kName), nullptr);

    // Signed up, and short of tickets now: the dialog still opens, to cancel.
    user().addSignInfo(core::UserInfoKey(9));
    user().setTickets(0);
    // Dropping the first JoinReq leaves only the cancel to be counted below.
    clearSends();
    list->onClickRow(0);
    view = std::dynamic_pointer_cast<common_mactchSignDetailView>(
        list->getChildByName(common_mactchSignDetailView::kName));
    ASSERT_NE(view, nullptr);
    advance(1);
    tapNode(childAt(view->dikuang, "Panel_gaishu/btn_canclebaoming"));
    sent = joins();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].is_cancel());
}

// One refused tap: what the plan's detail holds, what the player owns, which row is tapped and the
// reason the report must carry.
struct RefusalCase {
    const char* name;
    std::vector<std::pair<int, std::string>> config;
    int64_t gold, beans;
    // True taps row 1, the blank row behind the single plan. False taps the plan in row 0.
    bool blankRow;
    const char* describe;
};
// gtest finds this by argument-dependent lookup and prints the case name instead of the raw bytes
// of the struct.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class MatchListRefusal : public MatchListTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(MatchListRefusal, IsReportedAsAFailedEntry) {
    const RefusalCase& c = GetParam();
    cachePlan(12, 312, 10, c.config);
    user().redBag_coin = c.gold;
    user().redBag_diamond = c.beans;
    auto list = openList({plan(12, 10, "房间")});
    // Taken just before the tap, so a start time stamped earlier, for instance when the list
    // opened, would fail the comparison below.
    const double before = core::getCurrentTime();
    list->onClickRow(c.blankRow ? 1 : 0);
    std::vector<host::BridgeCall> reports;
    // The host records other bridge calls too, so only the entry reports are kept before counting.
    for (const auto& call : host().bridgeCalls())
        if (call.method == "eventByItReport_hall") reports.push_back(call);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].args[0], host::BridgeValue("3"));
    EXPECT_EQ(reports[0].args[1], host::BridgeValue("3"));
    // The reason travels in the JSON text held by the help singleton, not in the arguments of the
    // bridge call. Malformed text throws here and fails the test.
    const auto json = nlohmann::json::parse(bridge::help::getInstance().ITEvent_jsonStr);
    EXPECT_EQ(json["describe"], c.describe);
    EXPECT_GE(bridge::help::getInstance().ITEvent_room_start_time, before) << "stamped at the tap";
    EXPECT_TRUE(joins().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, MatchListRefusal,
    testing::Values(
        RefusalCase{"BlankRow", {}, 0, 0, true, MatchRoomNewList::kNoRoomReport},
        RefusalCase{"ShortOfBeans",
                    {{10001, "1000"}, {10008, "1"}},
                    5000,
                    10,
                    false,
                    "您的金豆不足1000,请充值后再来"},
        RefusalCase{
            "ShortOfGold", {{10001, "1000"}}, 10, 0, false, "您的金币不足1000,请充值后再来"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchListTest, AnEntryThatGoesOnReportsNothing) {
    cachePlan(13, 313, 3, {});
    auto list = openList({plan(13, 3, "定时赛")});
    list->onClickRow(0);
    for (const auto& call : host().bridgeCalls()) EXPECT_NE(call.method, "eventByItReport_hall");
    // Shows that the tap took effect. The loop above would also pass if the tap had done nothing.
    EXPECT_EQ(joins().size(), 1u);
}

TEST_F(MatchListTest, RowsComeInOneByOneWithTheirEntrance) {
    auto list = openList({});
    EXPECT_TRUE(engine::SpriteFrameCache::instance().isSpriteFramesWithFileLoaded(
        MatchRoomNewList::kSignSheet));
    // Added after the list was opened on page 11, so these three plans only appear once switchPage
    // goes to erddz, which reads page 12.
    for (int64_t id : {21, 22, 23})
        user().addDataByPageId(core::UserInfoKey(12), plan(id, 3, "赛"));
    list->switchPage(MatchRoomNewList::erddz);
    // Looks the row up anew on each call, so it stays valid after a reload.
    auto item = [&](size_t row) {
        return list->table()->getItems().at(row)->getChildByName("room_item");
    };
    EXPECT_TRUE(item(0)->isVisible());
    EXPECT_FALSE(item(2)->isVisible());
    advance(0.05);
    // The first row is on its way in, the third still waits.
    EXPECT_GT(body(list, 0)->getPositionX(), 0);
    EXPECT_FALSE(item(2)->isVisible());
    // 0.15 s after the switch the third row has started. At 0.65 s, after the next step, the three
    // rows must rest at x 0 with full opacity.
    advance(0.1);
    EXPECT_TRUE(item(2)->isVisible());
    advance(0.5);
    for (size_t row = 0; row < 3; ++row) {
        EXPECT_EQ(body(list, row)->getPositionX(), 0) << row;
        EXPECT_EQ(body(list, row)->getOpacity(), 255) << row;
    }
    // A reload outside the window shows the rows at rest at once.
    list->reloadRows();
    // Checked without advancing time: a row that started another entrance would still be hidden or
    // shifted here.
    EXPECT_TRUE(item(2)->isVisible());
    EXPECT_EQ(body(list, 2)->getPositionX(), 0);
}

// Rows are filled again for the plans they show after a page switch: what
// a row showed for its last plan does not stay, the last row stays blank,
// and a tap enters the plan the row shows now.
TEST_F(MatchListTest, ARowShownAgainShowsOnlyItsNewPlan) {
    cachePlan(1, 301, 10, {{10035, "1"}}, {{10, 0}});
    cachePlan(9, 309, 3, {}, {{10, 100}});
    user().addSignInfo(core::UserInfoKey(2));
    bs::hallclient::startPointItem start;
    // The digits 0102 after the year are what the row shows as "01月02日".
    start.set_start_time(202701021530);
    // With a start point saved, the row shows these 40 sign-ups instead of the 12 players online.
    start.set_current_sign(40);
    user().saveStartPoint(core::UserInfoKey(1), start);
    auto list = openList({plan(1, 10, "金币房", "500金币"), plan(2, 2, "循环赛")});
    user().addDataByPageId(core::UserInfoKey(12), plan(9, 3, "新赛"));

    // What one row must show. The fee flag covers both the fee text and Image_45, which have to
    // appear and vanish together.
    struct Row {
        const char* title;
        bool fee, badge;
        const char* day;
        const char* players;
        const char* sign;
    };
    const Row roomWithFee{"金币房", true, true, "01月02日", "40人", "matchddz_btn_cs.png"};
    const Row signedCycle{"循环赛", false, false, "今日", "12人", "matchddz_btn_ts.png"};
    // Plan 9 has a cost of 100 in its cached detail but an empty join text, so the fee stays
    // hidden: it follows the text, not the cost.
    const Row plainMatch{"新赛", false, false, "今日", "12人", "matchddz_btn_bm.png"};
    // The plain match is shown before and after the richer page. On the second visit a fee, badge,
    // day or player count left over from plan 1 would show in its row.
    const struct {
        std::int64_t page;
        std::vector<Row> rows;
    } pages[] = {{MatchRoomNewList::erddz, {plainMatch}},
                 {MatchRoomNewList::jdddz, {roomWithFee, signedCycle}},
                 {MatchRoomNewList::erddz, {plainMatch}}};
    for (const auto& shown : pages) {
        list->switchPage(shown.page);
        advance(1);
        const auto& items = list->table()->getItems();
        // One more than the plans, for the blank row.
        ASSERT_EQ(items.size(), shown.rows.size() + 1) << shown.page;
        for (size_t i = 0; i < shown.rows.size(); ++i) {
            const Row& want = shown.rows[i];
            const auto row = body(list, i);
            ASSERT_NE(row, nullptr) << shown.page << " row " << i;
            EXPECT_EQ(textOf(childAt(row, "title_big")), want.title) << shown.page;
            EXPECT_EQ(childAt(row, "title_zhong_0")->isVisible(), want.fee) << want.title;
            EXPECT_EQ(childAt(row, "Image_45")->isVisible(), want.fee) << want.title;
            EXPECT_EQ(childAt(row, "Image_jifen")->isVisible(), want.badge) << want.title;
            EXPECT_EQ(textOf(childAt(row, "Panel_2/BitmapFontLabel_1")), want.day) << want.title;
            EXPECT_EQ(textOf(childAt(row, "title_zhong")), want.players) << want.title;
            auto sign =
                std::dynamic_pointer_cast<engine::ui::ImageView>(childAt(row, "Image_baoming"));
            ASSERT_NE(sign, nullptr);
            EXPECT_EQ(sign->getTextureName(), want.sign) << want.title;
        }
        EXPECT_EQ(items.back()->getChildByName("room_item"), nullptr) << "the blank last row";
    }
    clearSends();
    list->onClickRow(0);
    ASSERT_EQ(joins().size(), 1u);
    // Plan 9 is the one now shown in row 0. A 1 here would mean the tap still used the plan of the
    // previous page.
    EXPECT_EQ(joins()[0].plan_id(), 9);
}

// A long page's last rows are still coming in when the 0.5 s window ends;
// a reload then shows every row at rest at once, and none comes in again.
TEST_F(MatchListTest, AReloadAfterTheWindowStopsTheEntrancesStillUnderWay) {
    auto list = openList({});
    for (int64_t id = 60; id < 80; ++id)
        user().addDataByPageId(core::UserInfoKey(12), plan(id, 3, "赛"));
    list->switchPage(MatchRoomNewList::erddz);
    // Just past the 0.5 s window. With 20 rows starting one after another, row 19 has not begun
    // yet, which the assertion below makes sure of.
    advance(0.6);
    // Index of the last plan row. Row 20 is the blank one without a room_item, so the loops must
    // stop here.
    const size_t last = 19;
    auto item = [&](size_t row) {
        return list->table()->getItems().at(row)->getChildByName("room_item");
    };
    ASSERT_FALSE(item(last)->isVisible()) << "still waiting to come in";
    core::dispatchEventByName("Match_State_Change");
    // The steps add up to 0, 0.2 and 0.7 s after the reload. An entrance still running from before
    // would hide, shift or fade a row at one of them.
    for (double step : {0.0, 0.2, 0.5}) {
        advance(step);
        for (size_t row = 0; row <= last; ++row) {
            EXPECT_TRUE(item(row)->isVisible()) << row;
            EXPECT_EQ(body(list, row)->getPositionX(), 0) << row << " after " << step;
            EXPECT_EQ(body(list, row)->getOpacity(), 255) << row << " after " << step;
        }
    }
}

TEST_F(MatchListTest, ASignUpAnswerReturnsToTheOffsetOfTheTap) {
    std::vector<core::PlanNode> plans;
    for (int64_t id = 30; id < 50; ++id) {
        cachePlan(id, 300 + static_cast<int>(id), 2, {}, {{94, 0}});
        plans.push_back(plan(id, 2, "循环赛"));
    }
    auto list = openList(plans);
    list->table()->setInnerContainerPosition({0, -300});
    list->onClickRow(5);
    // Read back from the container after the tap rather than taken as -300, so the test relies on
    // the offset the table really had.
    const float atTap = list->table()->getInnerContainerPosition().y;
    // The player scrolls on while the answer is on its way.
    list->table()->setInnerContainerPosition({0, -900});
    // Stands for the answer to the sign-up. The list must go back to the offset kept at the tap
    // and not stay at the later -900.
    core::dispatchEventByName("Sign_State_Change");
    EXPECT_EQ(list->table()->getInnerContainerPosition().y, atTap);
}

TEST_F(MatchListTest, TheMinuteRefreshAsksForCycleMatchesOnlyAndEndsWithTheList) {
    auto list = openList({plan(10, 2, "循环赛"), plan(11, 1, "快速赛")});
    // Long enough for one refresh and too short for a second. Only plan 10, of type 2, may be in
    // it; plan 11 is of type 1.
    advance(60.5);
    auto sent =
        sentMessages<bs::hallclient::DisplayPlanUpdateReq>(kHallClient, kDisplayPlanUpdateReq);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].array_plan_id_size(), 1);
    EXPECT_EQ(sent[0].array_plan_id(0), 10);

    list->switchPage(MatchRoomNewList::erddz);  // a page without plans
    clearSends();
    advance(60);
    EXPECT_TRUE(sentOf(kHallClient, kDisplayPlanUpdateReq).empty());

    // Back to the page with a cycle match, so that the list would have something to ask for.
    // Otherwise the silence after its removal would prove nothing.
    list->switchPage(MatchRoomNewList::jdddz);
    std::weak_ptr<MatchRoomNewList> weak = list;
    list->removeFromParent();
    // Drops the test's own reference after the parent's. If a timer or listener still held the
    // list, the weak pointer would not expire.
    list.reset();
    clearSends();
    // Two full refresh periods, so a timer that outlived the list would show up as a send.
    advance(120);
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(sentOf(kHallClient, kDisplayPlanUpdateReq).empty());
}

}  // namespace
}  // namespace match
