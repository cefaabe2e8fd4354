// The task centre: rows worked out from the server's task records, the one
// list request per opening, claims through the hall controller, jumps
// through the hall's callback, and listeners that are only the dialog's own.
#include <gtest/gtest.h>

#include "clientex.pb.h"
#include "common/RewardsUi.h"
#include "core/GameCmdDefine.h"
#include "core/GlobalFunEvents.h"
#include "core/UserInfo.h"
#include "core/redBag_UIglobal.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "hall/MJHall/mjhall_landScape.h"
#include "rewards/RewardsProgress.h"
#include "rewards/TaskRowInfo.h"
#include "rewards/mjhall_renwu.h"
#include "rewards/mjhall_renwutiao.h"
#include "tests/rewards/RewardsFixture.h"

namespace rewards {
namespace {

namespace Kind = core::cmd::Command_Kind_ID;
namespace CX = core::cmd::CMDID_ClientEx;
using Control = TaskRowInfo::Control;

// Fills the record fields that the row code reads, so a case spells out only what it varies. Score
// 1 and goal 3 give the text "1/3", and fund 10 with count 500 is the reward unless the title
// names another. An empty name becomes "任务" plus the id.
bs::clientex::TaskSystemItem task(int64_t id, int state, int page = 11, int64_t plan = 0,
                                  int kind = 0, const std::string& name = "") {
    bs::clientex::TaskSystemItem item;
    item.set_task_id(id);
    item.set_task_name(name.empty() ? "任务" + std::to_string(id) : name);
    // The id is part of the content text because rowOf() finds a row again by exactly this string.
    // Changing the wording here means changing it there too.
    item.set_task_content("完成" + std::to_string(id) + "局");
    item.set_task_state(state);
    item.set_task_score(1);
    item.set_task_goal(3);
    item.set_page_id(page);
    item.set_plan_id(plan);
    item.set_game_kind(kind);
    item.set_fund_id(10);
    item.set_fund_count(500);
    item.set_task_tag(1);
    return item;
}

// ---- rows worked out from (record, where the list is shown) ----

struct RowCase {
    // One record and the place where its list is shown. An empty pageId stands for a list that
    // belongs to no rooms page. shownState is separate from the record's own state because kind
    // 735 turns state 0 into 1.
    const char* name;
    bs::clientex::TaskSystemItem record;
    std::optional<int64_t> pageId;
    bool inGame;
    Control control;
    int shownState;
};
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class TaskRowTable : public ::testing::TestWithParam<RowCase> {};

// Control and shown state are checked together, since both follow from the same three constructor
// arguments and a change to one rule can move either of them.
TEST_P(TaskRowTable, StateAndPlaceGiveTheControl) {
    const RowCase& c = GetParam();
    const TaskRowInfo info(c.record, c.pageId, c.inGame);
    EXPECT_EQ(info.control(), c.control);
    EXPECT_EQ(info.shownState(), c.shownState);
}

// State 1 is the one that depends on the place: it gives GoDo in the hall or on the task's own
// page (11 on 11), and ComingSoon in a game or on another page (11 on 12). Kind 735 lifts both
// limits and also counts state 0 as state 1. A finished task can be claimed even in a game, and a
// state outside 0 to 3, such as 7, gives no control instead of a wrong button.
INSTANTIATE_TEST_SUITE_P(
    Rows, TaskRowTable,
    ::testing::Values(
        RowCase{"NotOpenIsComingSoon", task(1, 0), std::nullopt, false, Control::ComingSoon, 0},
        RowCase{"InProgressInTheHallGoes", task(1, 1), std::nullopt, false, Control::GoDo, 1},
        RowCase{"InProgressInAGameIsComingSoon", task(1, 1), std::nullopt, true,
                Control::ComingSoon, 1},
        RowCase{"InProgressOnItsOwnRoomsPageGoes", task(1, 1, 11), 11, false, Control::GoDo, 1},
        RowCase{"InProgressOnAnotherRoomsPageIsComingSoon", task(1, 1, 11), 12, false,
                Control::ComingSoon, 1},
        RowCase{"Kind735InAGameGoes", task(1, 1, 11, 0, 735), std::nullopt, true, Control::GoDo, 1},
        RowCase{"Kind735NotOpenCountsAsInProgress", task(1, 0, 11, 0, 735), 12, false,
                Control::GoDo, 1},
        RowCase{"FinishedClaims", task(1, 2), std::nullopt, true, Control::Claim, 2},
        RowCase{"ClaimedIsMarked", task(1, 3), std::nullopt, false, Control::Claimed, 3},
        RowCase{"UnknownStateShowsNothing", task(1, 7), std::nullopt, false, Control::None, 7}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

// The plan wins over the game: with plan 9001 and kind 519 both set, the payload jumps to the
// plan. Without a plan the kind is used, and with neither the optional stays empty, so a caller
// has to test it before reading it.
TEST(TaskRowInfoTest, TheGoDoPayloadNamesThePlanTheGameOrNothing) {
    EXPECT_EQ(*TaskRowInfo(task(1, 1, 11, 9001, 519), {}, false).jumpPayload(),
              (nlohmann::json{{"name", "jumptogame"}, {"plan_id", 9001}, {"page_id", 11}}));
    EXPECT_EQ(*TaskRowInfo(task(1, 1, 12, 0, 519), {}, false).jumpPayload(),
              (nlohmann::json{{"name", "jumptoroom"}, {"game_kind", 519}, {"page_id", 12}}));
    EXPECT_FALSE(TaskRowInfo(task(1, 1, 12, 0, 0), {}, false).jumpPayload());
}

// A title of the form name|fund|count replaces the record's own reward: "打满十局|8|300" gives fund 8
// and count 300 instead of 10 and 500, and box type 4 is dropped. The same record with a plain
// title then falls back to 10, 500 and 4, which shows that the title alone makes the difference.
TEST(TaskRowInfoTest, AThreeFieldTitleNamesTheRewardAndDropsTheIconKey) {
    auto record = task(5, 2, 11, 0, 0, "打满十局|8|300");
    record.set_box_type(4);
    const TaskRowInfo titled(record, {}, false);
    EXPECT_EQ(titled.title(), "打满十局");
    EXPECT_EQ(titled.fundId(), "8");
    EXPECT_EQ(titled.fundCount(), "300");
    EXPECT_FALSE(titled.boxType());
    record.set_task_name("打满十局");
    const TaskRowInfo plain(record, {}, false);
    EXPECT_EQ(plain.fundId(), "10");
    EXPECT_EQ(plain.fundCount(), "500");
    EXPECT_EQ(plain.boxType(), 4);
}

// The text is compared as a raw string because member order and the spaces around the colons
// count, and a parsed comparison would miss both. The name keeps its bars uncut, and the state
// reads 1 although the record says 0, as kind 735 counts as in progress.
TEST(TaskRowInfoTest, TheAnalyticsTextKeepsItsFiveMembersInOrder) {
    const TaskRowInfo info(task(7, 0, 11, 0, 735, "对局|9|5"), {}, false);
    EXPECT_EQ(info.analyticsText("去完成"),
              R"({"操作类型" : "去完成","任务ID" : "7","任务名称" : "对局|9|5","任务状态" : "1",)"
              R"("任务说明文字" : "完成7局"})");
}

// A score and a goal with the bar value expected for them, on a scale from 0 to 100.
struct ProgressCase {
    const char* name;
    double score, target;
    float percent;
};
void PrintTo(const ProgressCase& c, std::ostream* os) {
    *os << c.name << " " << c.score << "/" << c.target;
}

class ProgressTable : public ::testing::TestWithParam<ProgressCase> {};

// A NaN equals nothing, itself included, so a NaN result fails this comparison in each case.
TEST_P(ProgressTable, TheBarIsNeverNaN) {
    const auto& c = GetParam();
    EXPECT_FLOAT_EQ(RewardsProgress::percent(c.score, c.target), c.percent);
}

// The result is held within 0 and 100: 9 of 3 gives 100 and -2 of 3 gives 0. A goal of zero counts
// as reached whatever the score, which avoids 0/0. A NaN score and an infinite goal both give 0.
INSTANTIATE_TEST_SUITE_P(Bars, ProgressTable,
                         ::testing::Values(ProgressCase{"Third", 1, 3, 100.f / 3},
                                           ProgressCase{"Done", 3, 3, 100},
                                           ProgressCase{"Beyond", 9, 3, 100},
                                           ProgressCase{"ZeroGoal", 0, 0, 100},
                                           ProgressCase{"ZeroGoalScored", 4, 0, 100},
                                           ProgressCase{"NegativeScore", -2, 3, 0},
                                           ProgressCase{"NotANumber", std::nan(""), 3, 0},
                                           ProgressCase{"InfiniteGoal", 1, INFINITY, 0}),
                         [](const ::testing::TestParamInfo<ProgressCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- the dialog in the hall ----

class TaskCentreTest : public RewardsFixture {
  protected:
    // Opens the dialog with a callback that records jumps in the fixture, then runs half a second
    // before looking it up. The result is null when the hall has no such child, so the tests
    // assert on it first.
    std::shared_ptr<mjhall_renwu> openFromHall() {
        core::redBag_UIglobal::ShowTaskView(hall(), [this](engine::EventCustom& event) {
            ++jumps;
            // The pointer form of any_cast yields null on another type instead of throwing, so a
            // jump without a payload is recorded as a null JSON value.
            const auto* payload = std::any_cast<nlohmann::json>(&event.getUserData());
            lastJump = payload ? *payload : nlohmann::json();
        });
        advance(0.5);
        return centre();
    }
    // Looked up afresh on each call, so a test sees at once when the dialog has been removed or
    // made anew.
    std::shared_ptr<mjhall_renwu> centre() {
        return std::dynamic_pointer_cast<mjhall_renwu>(hall()->getChildByName("redBag_renwu"));
    }
    std::vector<bs::clientex::TaskSystemListReq> listRequests() const {
        return sentMessages<bs::clientex::TaskSystemListReq>(Kind::ClientEx,
                                                             CX::IDTaskSystemListReq);
    }
    size_t claimsSent() const { return sentOf(Kind::ClientEx, CX::IDDrawTaskSystemGiftReq).size(); }
    // Each task goes in as its own serialized bytes, not as a nested message. The result text is
    // set for result 0 as well, and the pause afterwards lets the dialog work the reply in.
    void deliverList(const std::vector<bs::clientex::TaskSystemItem>& tasks, int result = 0) {
        bs::clientex::TaskSystemListRsp reply;
        reply.set_result(result);
        reply.set_result_info("任务列表暂不可用");
        for (const auto& t : tasks) reply.add_tasksys_items(t.SerializeAsString());
        deliver(Kind::ClientEx, CX::IDTaskSystemListRsp, reply);
        advance(0.1);
    }
    // The items are pairs of fund id and count, and an id may occur more than once.
    void deliverClaim(int64_t taskId, int result, std::vector<std::pair<int, int64_t>> items = {}) {
        bs::clientex::DrawTaskSystemGiftRsp reply;
        reply.set_task_id(taskId);
        reply.set_result(result);
        reply.set_result_info("领取失败");
        for (const auto& [id, count] : items) {
            auto* item = reply.add_fund_items();
            item->set_id(id);
            item->set_count(count);
        }
        deliver(Kind::ClientEx, CX::IDDrawTaskSystemGiftRsp, reply);
        advance(0.1);
    }
    // A node that is missing counts as not shown, so a false result alone does not tell a hidden
    // node from an absent one.
    static bool shown(const std::shared_ptr<mjhall_renwutiao>& row, const char* name) {
        auto node = common::RewardsUi::find(row->renwudikuang, name);
        return node && node->isVisible();
    }
    // Finds a row by its visible content text, passing over rows that hold no info. A miss is
    // recorded with ADD_FAILURE, which does not end the test, so the caller then gets a null row.
    std::shared_ptr<mjhall_renwutiao> rowOf(int64_t id) {
        for (const auto& row : centre()->rows())
            if (row->info() &&
                common::RewardsUi::textOf(common::RewardsUi::find(
                    row->renwudikuang, "text_content")) == "完成" + std::to_string(id) + "局")
                return row;
        ADD_FAILURE() << "no row of task " << id;
        return nullptr;
    }

    // Counts only the jumps that reach the callback given by openFromHall(); a dialog opened by
    // the hall itself leaves it alone.
    int jumps = 0;
    nlohmann::json lastJump;
};

// Closing hides the dialog and keeps the object, so the second opening must return the same
// pointer and still ask for fresh data. The count goes from 1 to 2 because the sends are not
// cleared in between.
TEST_F(TaskCentreTest, TheFirstOpeningAsksForTheDailyListOnceAndAReopeningOnceMore) {
    bootToHall();
    auto dialog = openFromHall();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(listRequests().size(), 1u);
    EXPECT_EQ(listRequests()[0].task_tag(), 1);
    EXPECT_EQ(listRequests()[0].client_os(), 4);
    EXPECT_EQ(listRequests()[0].appv_type(), 2);
    EXPECT_EQ(dialog->currentlayer(), "btn_meirirenwu");
    EXPECT_FALSE(
        common::RewardsUi::find(dialog->Image_bg, "menu_area/btn_tiaozhanrenwu")->isVisible());
    // The mask has to be up before any reply arrives, so this check comes ahead of the first
    // deliverList().
    EXPECT_TRUE(dialog->Panel_Mask->isVisible());
    snap("rewards_task_centre_loading");

    // The loading overlay holds every touch until the list is there.
    deliverList({});
    tapNode(common::RewardsUi::find(dialog->Image_bg, "btn_close"));
    advance(0.5);
    EXPECT_FALSE(dialog->isVisible());
    openFromHall();
    EXPECT_EQ(centre(), dialog);
    EXPECT_EQ(listRequests().size(), 2u);
    EXPECT_TRUE(dialog->isVisible());
}

// Covers the way from the reply to the visible nodes, where the row table above stops at the
// control value.
TEST_F(TaskCentreTest, TheListShowsOneRowPerVisibleTaskWithItsControl) {
    bootToHall();
    auto dialog = openFromHall();
    ASSERT_NE(dialog, nullptr);
    auto zeroGoal = task(4, 2);
    zeroGoal.set_task_goal(0);
    zeroGoal.set_task_score(0);
    // Six records make four rows: those on pages 90001 and 90002 get none, even though task 6 is
    // finished and could be claimed.
    deliverList({task(1, 0), task(2, 1, 11, 9001), task(3, 3), zeroGoal, task(5, 1, 90001),
                 task(6, 2, 90002)});
    ASSERT_EQ(dialog->rows().size(), 4u);
    auto soon = rowOf(1), go = rowOf(2), claimed = rowOf(3), claim = rowOf(4);
    ASSERT_TRUE(soon && go && claimed && claim);
    EXPECT_TRUE(shown(soon, "tp_jijiangkaiqi"));
    EXPECT_TRUE(shown(go, "btn_quwancheng"));
    EXPECT_FALSE(shown(go, "tp_jijiangkaiqi"));
    EXPECT_TRUE(shown(claimed, "tp_yilingqu"));
    EXPECT_TRUE(shown(claim, "btn_lingqu"));
    EXPECT_EQ(
        common::RewardsUi::textOf(common::RewardsUi::find(go->renwudikuang, "jindudi/Text_2")),
        "1/3");
    auto bar = common::RewardsUi::find<engine::ui::LoadingBar>(claim->renwudikuang,
                                                               "jindudi/LoadingBar_1");
    // Goal 0 with score 0 must draw a full bar while the text still reads "0/0".
    EXPECT_FLOAT_EQ(bar->getPercent(), 100);
    EXPECT_EQ(
        common::RewardsUi::textOf(common::RewardsUi::find(claim->renwudikuang, "jindudi/Text_2")),
        "0/0");
    snap("rewards_task_centre_rows");

    // A good reply that holds only left-out tasks must also clear the four rows of the reply
    // before.
    deliverList({task(5, 1, 90001), task(6, 2, 90002)});
    EXPECT_TRUE(dialog->rows().empty());
    snap("rewards_task_centre_empty");
}

TEST_F(TaskCentreTest, AFailedListShowsTheServersTextAndKeepsTheRows) {
    bootToHall();
    auto dialog = openFromHall();
    ASSERT_NE(dialog, nullptr);
    deliverList({task(1, 2)});
    // A refused reply carries no tasks, so taking it for an empty list would wipe the row that is
    // still valid.
    deliverList({}, 1);
    EXPECT_EQ(dialog->rows().size(), 1u);
    ASSERT_FALSE(tipTexts().empty());
    EXPECT_EQ(tipTexts().back(), "任务列表暂不可用");
}

// No dialog exists here, so the message cannot depend on one. Comparing the whole vector also
// proves that the text appears exactly once.
TEST_F(TaskCentreTest, AFailedListShowsTheServersTextWithoutACentreToo) {
    bootToHall();
    ASSERT_EQ(centre(), nullptr);
    deliverList({}, 1);
    EXPECT_EQ(tipTexts(), std::vector<std::string>{"任务列表暂不可用"});
}

// The first press is a real tap and the second calls the handler directly, so the claim lock has
// to sit in the handler and not just in the button's touch state.
TEST_F(TaskCentreTest, AClaimIsSentOnceUntilTheServerAnswersEvenARefusal) {
    bootToHall();
    auto dialog = openFromHall();
    ASSERT_NE(dialog, nullptr);
    deliverList({task(4, 2)});
    auto row = rowOf(4);
    ASSERT_NE(row, nullptr);
    tapNode(common::RewardsUi::find(row->renwudikuang, "btn_lingqu"));
    row->onBtnClick("btn_lingqu");
    ASSERT_EQ(claimsSent(), 1u);
    EXPECT_EQ(sentMessages<bs::clientex::DrawTaskSystemGiftReq>(Kind::ClientEx,
                                                                CX::IDDrawTaskSystemGiftReq)[0]
                  .task_id(),
              4);
    const auto analytics = bridgeCallsNamed("eventReport_hall");
    ASSERT_EQ(analytics.size(), 2u);
    ASSERT_GE(analytics[0].args.size(), 2u);
    EXPECT_EQ(analytics[0].args[1].toText(), "HG0001-2");

    // The hall shows the refusal as a toast; the claim may be tried again at once.
    const size_t boxes = tipTexts().size();
    // The number of tip boxes taken before the reply shows that the refusal goes to the toast
    // alone.
    deliverClaim(4, 1);
    ASSERT_FALSE(toasts().empty());
    EXPECT_EQ(toasts().back(), "领取失败");
    EXPECT_EQ(tipTexts().size(), boxes);
    EXPECT_FALSE(dialog->claimPending());
    row->onBtnClick("btn_lingqu");
    EXPECT_EQ(claimsSent(), 2u);
}

// At 5 seconds the lock still holds and a second press sends nothing; by 11 seconds it has run
// out. The exact limit lies between these two points, so the test allows it to move a little.
TEST_F(TaskCentreTest, AClaimWithoutAnAnswerUnlocksAfterTheLoadingTimeOut) {
    bootToHall();
    auto dialog = openFromHall();
    ASSERT_NE(dialog, nullptr);
    deliverList({task(4, 2)});
    auto row = rowOf(4);
    ASSERT_NE(row, nullptr);
    row->onBtnClick("btn_lingqu");
    advance(5);
    row->onBtnClick("btn_lingqu");
    EXPECT_EQ(claimsSent(), 1u);
    advance(6);
    EXPECT_FALSE(dialog->claimPending());
    row->onBtnClick("btn_lingqu");
    EXPECT_EQ(claimsSent(), 2u);
}

TEST_F(TaskCentreTest, ASuccessShowsTheAwardAndAsksForTheDailyListAgain) {
    bootToHall();
    auto dialog = openFromHall();
    ASSERT_NE(dialog, nullptr);
    deliverList({task(4, 2)});
    // Drops the list request of the opening, so the one counted below can only come from the
    // successful claim.
    clearSends();
    rowOf(4)->onBtnClick("btn_lingqu");
    // Fund 10 comes twice and fund 9 once, yet the three items must end in a single award layer.
    deliverClaim(4, 0, {{10, 100}, {10, 300}, {9, 5}});
    ASSERT_EQ(listRequests().size(), 1u);
    EXPECT_EQ(listRequests()[0].task_tag(), 1);
    EXPECT_EQ(sentOf(Kind::Client, core::cmd::CMDID_Client::IDQueryFundReq).size(), 1u);
    // The award layer is recognised by its z order among the dialog's children.
    size_t awards = 0;
    for (const auto& child : dialog->getChildren())
        if (child->getLocalZOrder() == mjhall_renwu::kAwardZOrder) ++awards;
    EXPECT_EQ(awards, 1u);
    snap("rewards_task_centre_award");
}

TEST_F(TaskCentreTest, AGoDoPressReachesTheOpenersCallbackWithItsPayload) {
    bootToHall();
    auto dialog = openFromHall();
    ASSERT_NE(dialog, nullptr);
    deliverList({task(2, 1, 11, 9001), task(3, 1, 12, 0, 0)});
    tapNode(common::RewardsUi::find(rowOf(2)->renwudikuang, "btn_quwancheng"));
    EXPECT_EQ(jumps, 1);
    EXPECT_EQ(lastJump,
              (nlohmann::json{{"name", "jumptogame"}, {"plan_id", 9001}, {"page_id", 11}}));
    // Task 3 has neither plan nor kind, so there is no payload. The callback still runs, and the
    // press is counted with a null value.
    rowOf(3)->onBtnClick("btn_quwancheng");
    EXPECT_EQ(jumps, 2);
    EXPECT_TRUE(lastJump.is_null());
}

TEST_F(TaskCentreTest, TheHallsJumpKeepsThePageAndPlanAndRemovesTheDialog) {
    bootToHall();
    // Opens once with an empty callback and removes that dialog, so the next opening has to bring
    // the hall's own callback with it.
    core::redBag_UIglobal::ShowTaskView(hall(), {});
    hall()->removeChildByName("redBag_renwu");
    // The hall's own button opens it with the hall's jump callback.
    auto* screen = dynamic_cast<hall::mjhall_landScape*>(hall().get());
    ASSERT_NE(screen, nullptr);
    auto button = engine::Node::create();
    button->setName("btn_renwu");
    // The node handed over is a bare one with nothing but a name, so the name is all the handler
    // can go by.
    screen->ontouch_event(button);
    advance(0.5);
    ASSERT_NE(centre(), nullptr);
    deliverList({task(2, 1, 11, 9001)});
    rowOf(2)->onBtnClick("btn_quwancheng");
    advance(0.1);
    // Page and plan stay in the user data after the dialog is gone.
    EXPECT_EQ(user().task_page_id, 11);
    EXPECT_EQ(user().task_plan_id, 9001);
    EXPECT_EQ(hall()->getChildByName("redBag_renwu"), nullptr);
}

TEST_F(TaskCentreTest, LeavingRemovesOnlyTheDialogsOwnListeners) {
    bootToHall();
    int others = 0;
    auto other = engine::Node::create();
    scene()->addChild(other);
    // A second node listens to the same event. If the dialog removed listeners by event name on
    // leaving, this one would be lost as well and others would stay 0.
    core::registerCustomEventListener(other, mjhall_renwutiao::kJumpEvent,
                                      [&](engine::Node&, engine::EventCustom&) { ++others; });
    auto dialog = openFromHall();
    ASSERT_NE(dialog, nullptr);
    dialog->removeFromParent();
    // Raised through the static method because no row is left to press.
    mjhall_renwutiao::raiseJump(nlohmann::json{{"name", "jumptoroom"}});
    EXPECT_EQ(others, 1);
    EXPECT_EQ(jumps, 0);
}

TEST_F(TaskCentreTest, InAGameOnlyKind735OffersTheGoDoButton) {
    bootToHall();
    auto dialog = openFromHall();
    ASSERT_NE(dialog, nullptr);
    // Calls the dialog directly, since the place (no page, in a game) is an argument here and not
    // part of the server's reply.
    dialog->taskSystemListRsp({task(1, 1), task(2, 1, 11, 0, 735), task(3, 0, 11, 0, 735)},
                              std::nullopt, true);
    EXPECT_TRUE(shown(rowOf(1), "tp_jijiangkaiqi"));
    EXPECT_TRUE(shown(rowOf(2), "btn_quwancheng"));
    // Task 3 has state 0 but kind 735, so it counts as in progress and offers the button.
    EXPECT_TRUE(shown(rowOf(3), "btn_quwancheng"));
    snap("rewards_task_centre_in_game");
}

}  // namespace
}  // namespace rewards
