// Replies of command kind ClientEx: tasks and their delivery by the current
// screen, task progress, the seven-day gift, exchanges, online-time gifts
// and the arcade games' guides.
#include <gtest/gtest.h>

#include "clientex.pb.h"
#include "engine/UserDefault.h"
#include "hall/DrawTaskSystemGiftEvent.h"
#include "tests/hall/PlazaFixture.h"
#include "tests/support/CaseNames.h"

namespace hall {
namespace {

// Passed to deliver with a sub id that picks the reply. The guide test also uses it to find what
// the hall sends back under the same kind.
constexpr int kClientEx = 33;
using Strings = std::vector<std::string>;

// The content text is built from the id, so task 4 carries 对局4, the text the progress test expects
// in the pushed notice. The tag defaults to 0, with which a task in state 2 raises no red dot.
bs::clientex::TaskSystemItem task(int64_t id, int page, const std::string& name, int state,
                                  int tag = 0) {
    bs::clientex::TaskSystemItem item;
    item.set_task_id(id);
    item.set_page_id(page);
    item.set_task_name(name);
    item.set_task_state(state);
    item.set_task_tag(tag);
    item.set_task_content("对局" + std::to_string(id));
    return item;
}

// Items go into the reply as serialized bytes, not as nested messages. The result text is set
// whatever the result, so a non-zero result has a text to tip.
bs::clientex::TaskSystemListRsp taskList(const std::vector<bs::clientex::TaskSystemItem>& items,
                                         int result = 0) {
    bs::clientex::TaskSystemListRsp reply;
    reply.set_result(result);
    reply.set_result_info("任务暂未开放");
    for (const auto& item : items) reply.add_tasksys_items(item.SerializeAsString());
    return reply;
}

class PlazaClientExTest : public PlazaFixture {
  protected:
    void SetUp() override {
        PlazaFixture::SetUp();
        // The macro makes a fatal failure inside bootToHall end SetUp too; otherwise SetUp would
        // carry on after a failed boot.
        ASSERT_NO_FATAL_FAILURE(bootToHall());
        // Drops what the boot sent, so the request counts in the tests start from zero.
        clearSends();
    }
    int firstShareGold() {
        // The default of -1 tells a key that was not written from a stored 0: the twoParts row
        // expects -1, notANumber expects 0.
        return engine::UserDefault::getInstance().getIntegerForKey("8001FIRSTSHAREGETAWARD", -1);
    }
};

// ---- the share task ----

struct ShareCase {
    const char* name;
    std::vector<bs::clientex::TaskSystemItem> items;
    int state;
    int64_t id;
    int gold;
};

// gtest finds this by argument type and prints the row's name when a test fails, instead of the
// raw bytes of the struct.
void PrintTo(const ShareCase& c, std::ostream* os) { *os << c.name; }

class PlazaShareTaskTest : public PlazaClientExTest,
                           public ::testing::WithParamInterface<ShareCase> {};

TEST_P(PlazaShareTaskTest, KeepsTheShareTaskOfTheList) {
    // No row's list carries these values. The empty row expects 9 and 99 back, so an empty list
    // leaves both alone, while a non-empty list without a share task sets them to 3 and 0.
    user().setShareState(9);
    user().setShareTaskID(99);
    deliver(kClientEx, 2, taskList(GetParam().items));
    EXPECT_EQ(user().shareState, GetParam().state);
    EXPECT_EQ(user().shareTaskID, GetParam().id);
    EXPECT_EQ(firstShareGold(), GetParam().gold);
}

// The name is split at the bars and its third part is the gold: 分享|10|300 stores 300, a missing
// third part stores nothing, and one that is no number stores 0. In lastItem the share task comes
// second, so the search has to go past the first item.
INSTANTIATE_TEST_SUITE_P(
    Lists, PlazaShareTaskTest,
    ::testing::Values(
        ShareCase{"lastItem", {task(1, 5, "对局", 1), task(7, 90004, "分享|10|300", 2)}, 2, 7, 300},
        ShareCase{"twoParts", {task(7, 90004, "分享|10", 1)}, 1, 7, -1},
        ShareCase{"notANumber", {task(7, 90004, "分享|10|很多", 1)}, 1, 7, 0},
        ShareCase{"none", {task(1, 5, "对局", 1)}, 3, 0, -1}, ShareCase{"empty", {}, 9, 99, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- delivery and red dot ----

TEST_F(PlazaClientExTest, InTheHallTheListGoesToTheHallAndSetsTheRedDot) {
    listen({"task"});
    // Task 1, in state 2 with tag 1, is the one that sets the red dot; task 2 differs from it in
    // state alone.
    deliver(kClientEx, 2, taskList({task(1, 5, "对局", 2, 1), task(2, 5, "对局", 1, 1)}));
    EXPECT_EQ(*log, (Strings{"taskSystemListRsp", "event:task"}));
    EXPECT_TRUE(user().taskFlag);
    EXPECT_EQ(user().getTaskList().size(), 2u);

    // A reward of another tag is no red dot.
    deliver(kClientEx, 2, taskList({task(3, 5, "对局", 2, 0)}));
    // The flag was true after the first list, so this shows that a new list can clear it as well
    // as set it.
    EXPECT_FALSE(user().taskFlag);
}

TEST_F(PlazaClientExTest, OnTheRoomsScreenTheListGoesThereWhenItTakesIt) {
    auto view = engine::Node::create();
    view->setName("roomsLayer");
    auto rooms = target("roomsLayer");
    view->addChild(rooms);
    scene()->addChild(view);
    // Together with the roomsLayer view in the scene, this makes the rooms screen the receiver of
    // the list instead of the hall.
    globals().global_nPosWhenQuitFromGame = 2;

    deliver(kClientEx, 2, taskList({task(1, 5, "对局", 1)}));
    // From here the rooms target does not take the list. The second reply must then add no log
    // entry, neither from the rooms nor from the hall.
    rooms->offering = false;
    deliver(kClientEx, 2, taskList({task(1, 5, "对局", 1)}));
    EXPECT_EQ(*log, Strings{"roomsLayer.taskSystemListRsp(reply)"});
    // One task, not two: the second reply does not append to the first one's list.
    EXPECT_EQ(user().getTaskList().size(), 1u);
}

TEST_F(PlazaClientExTest, AtATableAFailedListIsTippedAndChangesNothing) {
    // Set beforehand because the list below holds a task in state 1 with tag 0. If the failed
    // reply were processed, the flag would turn false and the change would show.
    user().taskFlag = true;
    engine::NodePtr game = fakeGame();
    auto centre = target("redBag_renwu");
    game->addChild(centre);

    deliver(kClientEx, 2, taskList({task(1, 5, "对局", 1)}, 1));
    EXPECT_EQ(tipTexts(), Strings{"任务暂未开放"});
    EXPECT_TRUE(user().getTaskList().empty());
    EXPECT_TRUE(user().taskFlag);
    EXPECT_TRUE(log->empty());

    // The same kind of reply with result 0 now reaches the task centre; the leading 2 in the
    // logged call matches the two tasks sent.
    deliver(kClientEx, 2, taskList({task(1, 5, "对局", 1), task(2, 5, "对局", 1)}));
    EXPECT_EQ(*log, Strings{"redBag_renwu.taskSystemListRsp(2,none,true)"});
    // A hidden task centre is not rebuilt.
    centre->setVisible(false);
    deliver(kClientEx, 2, taskList({task(1, 5, "对局", 1)}));
    EXPECT_EQ(log->size(), 1u);
}

TEST_F(PlazaClientExTest, ATaskRewardIsRaisedFirstThenDeliveredByScreen) {
    listen({"DrawTaskSystemGift"});
    bs::clientex::DrawTaskSystemGiftRsp reply;
    reply.set_task_id(5);
    reply.set_result(1);
    reply.set_result_info("已领取");
    deliver(kClientEx, 4, reply);
    // The order matters: listeners get the event before the hall's own handler runs.
    EXPECT_EQ(*log, (Strings{"event:DrawTaskSystemGift", "drawTaskSystemGiftRsp"}));
    // any_cast throws if the event carries another type, so this checks the payload's type along
    // with the task id.
    EXPECT_EQ(
        std::any_cast<DrawTaskSystemGiftEvent>(eventData("DrawTaskSystemGift")).data.task_id(), 5);

    // At a table a failure is a toast; the task centre gets nothing.
    log->clear();
    // With a game present the table is the current screen, and the same failed reply now takes the
    // table's path.
    engine::NodePtr game = fakeGame();
    game->addChild(target("redBag_renwu"));
    deliver(kClientEx, 4, reply);
    EXPECT_EQ(tips().toasts(), Strings{"已领取"});
    EXPECT_EQ(*log, Strings{"event:DrawTaskSystemGift"});

    // Result 0 is the success case. The task centre is told after the event, hence the look at the
    // last log entry.
    reply.set_result(0);
    deliver(kClientEx, 4, reply);
    EXPECT_EQ(log->back(), "redBag_renwu.drawTaskSystemGiftRsp");
}

// ---- progress ----

TEST_F(PlazaClientExTest, ProgressOfAHeldTaskNotifiesTheGameAndSetsTheRedDot) {
    listen({"task", "TaskChangeNotify"});
    // The task has to be held first: the notice brings an id and numbers, while the pushed text
    // 对局4 comes from this list.
    deliver(kClientEx, 2, taskList({task(4, 5, "对局", 1)}));
    engine::NodePtr game = fakeGame();
    game->addChild(target("task_push"));
    // The list delivery may log calls of its own; clearing leaves just what the notice causes.
    log->clear();

    bs::clientex::TaskStateChangeNotify notice;
    notice.set_task_id(4);
    notice.set_task_goal(8);
    notice.set_task_cur_goal(2);
    notice.set_task_complete(1);
    deliver(kClientEx, 16, notice);
    // The percentage is 2 of 8, which is 25, written with six decimals. The push comes first, then
    // the red dot's event, then the change event.
    EXPECT_EQ(*log, (Strings{"task_push.showTaskPushNotify(对局4,25.000000,2/8)", "event:task",
                             "event:TaskChangeNotify"}));
    // The held task was in state 1 with tag 0, so the flag comes from the notice's completion mark
    // and not from the earlier list.
    EXPECT_TRUE(user().taskFlag);
    // JSON values compare without regard to key order. The notice's current goal arrives under the
    // key task_score.
    EXPECT_EQ(std::any_cast<nlohmann::json>(eventData("TaskChangeNotify")),
              nlohmann::json::parse(R"({"taskItem":{"task_id":4,"task_goal":8,"task_score":2,
                  "task_complete":1}})"));
}

// No list was delivered, so task 40 has no entry to update. Even a completed notice then pushes no
// text and leaves the red dot off.
TEST_F(PlazaClientExTest, ProgressOfAnUnknownTaskOnlyRaisesTheChange) {
    listen({"task", "TaskChangeNotify"});
    bs::clientex::TaskStateChangeNotify notice;
    notice.set_task_id(40);
    notice.set_task_complete(1);
    deliver(kClientEx, 16, notice);
    EXPECT_EQ(*log, Strings{"event:TaskChangeNotify"});
    EXPECT_FALSE(user().taskFlag);
}

// ---- seven-day gift ----

struct SevenCase {
    int result;
    Strings calls;
    bool kept;
    // How many sign-in requests, kind 13 sub 105, the reply must cause.
    size_t signRequests;
};

void PrintTo(const SevenCase& c, std::ostream* os) { *os << "result" << c.result; }

class PlazaSevenDayTest : public PlazaClientExTest,
                          public ::testing::WithParamInterface<SevenCase> {};

TEST_P(PlazaSevenDayTest, ShowsKeepsOrFallsBackToTheDailySignIn) {
    bs::clientex::NewUserSignListRsp reply;
    reply.set_result(GetParam().result);
    reply.set_signin_sum(3);
    deliver(kClientEx, 28, reply);
    // The whole log is compared, so an extra screen call fails the row just as a missing one does.
    EXPECT_EQ(*log, GetParam().calls);
    EXPECT_EQ(user().getNewUserSevenconfig().has_value(), GetParam().kept);
    EXPECT_EQ(sentOf(13, 105).size(), GetParam().signRequests);
}

// Result 0 shows the gift and keeps its configuration, 1 keeps it without showing it, and 2 keeps
// nothing and asks for the daily sign-in once. All three still call newsignOrMrqd; result 5 does
// nothing at all.
INSTANTIATE_TEST_SUITE_P(
    Results, PlazaSevenDayTest,
    ::testing::Values(SevenCase{0, {"onNewSevenGift", "newsignOrMrqd"}, true, 0},
                      SevenCase{1, {"newsignOrMrqd"}, true, 0},
                      SevenCase{2, {"newsignOrMrqd"}, false, 1}, SevenCase{5, {}, false, 0}),
    testkit::IndexedName());

TEST_F(PlazaClientExTest, ASevenDayClaimAsksAgainAndRaisesTheChangeUnlessRefused) {
    listen({"TaskChangeNotify"});
    bs::clientex::NewUserSignActionRsp reply;
    // The result is left unset and reads 0, the accepted case.
    reply.set_task_id(3);
    deliver(kClientEx, 30, reply);
    EXPECT_EQ(sentOf(33, 27).size(), 1u);
    EXPECT_EQ(sentOf(13, 10).size(), 1u);
    EXPECT_EQ(*log, Strings{"event:TaskChangeNotify"});

    reply.set_result(2);
    deliver(kClientEx, 30, reply);
    // Still the one event of the accepted claim: a refusal with result 2 raises none.
    EXPECT_EQ(log->size(), 1u);
}

// ---- exchanges and online gifts ----

TEST_F(PlazaClientExTest, AFragmentExchangeKeepsTheCountAndShowsThePocket) {
    bs::clientex::ExchangeFundRsp reply;
    reply.set_src_exchange_type(347);
    reply.set_src_exchange_count(4);
    deliver(kClientEx, 10, reply);
    // The stored number equals the reply's count for type 347, and the pocket shows that same
    // number.
    EXPECT_EQ(user().redBag_zongzi, 4);
    EXPECT_EQ(tipTexts(), Strings{"领取成功。请在背包-我的奖品中领取奖励"});
    EXPECT_EQ(screen().pocket, nlohmann::json({{"name", "粽子碎片"}, {"count", 4}}));

    // Another source type brings a count of 1, which must not overwrite the 4 or open a second
    // tip.
    reply.set_src_exchange_type(9);
    reply.set_src_exchange_count(1);
    deliver(kClientEx, 10, reply);
    EXPECT_EQ(user().redBag_zongzi, 4);
    EXPECT_EQ(tipTexts().size(), 1u);
}

TEST_F(PlazaClientExTest, OnlineGiftsMarkAClaimableGift) {
    bs::clientex::OnlineTaskItem waiting;
    // Draw state 1 is what turns onlineTaskState on below.
    waiting.set_draw_state(1);
    bs::clientex::OnlineTaskConfigRsp reply;
    reply.set_cur_level(2);
    reply.add_onlinetaskitem(waiting.SerializeAsString());
    deliver(kClientEx, 12, reply);
    EXPECT_TRUE(user().onlineTaskState);
    EXPECT_EQ(user().onlineTaskCurLevel, 2);
    EXPECT_EQ(user().getOnlineTaskItems().size(), 1u);
    EXPECT_EQ(*log, Strings{"onlineGiftRsp"});
}

TEST_F(PlazaClientExTest, AnEndedWordActivityHidesItsEntry) {
    bs::clientex::ExchangeWordRsp reply;
    reply.set_result_code(7);
    deliver(kClientEx, 32, reply);
    EXPECT_EQ(*log, Strings{"hideSpringActivity"});
    // The entry is hidden without any message to the player.
    EXPECT_TRUE(tips().requests().empty());

    reply.set_result_code(0);
    deliver(kClientEx, 32, reply);
    // Sends are not cleared between the two replies, so a total of one also shows that code 7 sent
    // no such request.
    EXPECT_EQ(sentOf(13, 10).size(), 1u);
}

// ---- arcade guides ----

TEST_F(PlazaClientExTest, AGuideWithoutARecordStartsAtZeroOnTheServerToo) {
    bs::clientex::GetAmuseNoviceScheduleRsp reply;
    reply.set_result(0);
    reply.set_game_kind(516);
    reply.set_sub_stage(4);
    deliver(kClientEx, 42, reply);
    // With result 0 the stage of the reply is taken as it is, here 4 for game kind 516.
    EXPECT_EQ(user().ddsGuideStep, 4);

    // The message is reused and still holds stage 4. With result 1 that stage must be ignored, so
    // the step becomes 0.
    reply.set_result(1);
    reply.set_game_kind(726);
    deliver(kClientEx, 42, reply);
    EXPECT_EQ(user().wgGuideStep, 0);
    const auto stored = sentMessages<bs::clientex::UpdateAmuseNoviceSchedule>(kClientEx, 43);
    // A single update also proves that the reply with a record stored nothing back. The assertion
    // guards the indexing below.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].game_kind(), 726);
    EXPECT_EQ(stored[0].sub_stage(), 0);

    reply.set_game_kind(518);
    deliver(kClientEx, 42, reply);
    // Kind 518 also comes with result 1, yet no new update is sent; the count stays at the one for
    // 726.
    EXPECT_EQ(sentOf(kClientEx, 43).size(), 1u);
}

}  // namespace
}  // namespace hall
