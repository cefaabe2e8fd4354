// The older task list: its tabs by date and hall shape, rows without the
// always-open game kind, the difficulty image, and the portrait claim box.
#include <gtest/gtest.h>

#include "clientex.pb.h"
#include "common/RewardsUi.h"
#include "core/App.h"
#include "core/GameCmdDefine.h"
#include "engine/ui/ImageView.h"
#include "rewards/redBag_renwu.h"
#include "rewards/redBag_renwutiao.h"
#include "tests/rewards/RewardsFixture.h"

namespace rewards {
namespace {

namespace Kind = core::cmd::Command_Kind_ID;
namespace CX = core::cmd::CMDID_ClientEx;

// The name holds three parts split by bars: for id 3 it ends in 300, which is the amount the row
// shows as its reward. State 0 gives a row that is not open yet, 1 one still to be done and 2 one
// ready to claim.
bs::clientex::TaskSystemItem task(int64_t id, int state, int kind = 0, int hard = 1) {
    bs::clientex::TaskSystemItem item;
    item.set_task_id(id);
    item.set_task_name("任务" + std::to_string(id) + "|10|" + std::to_string(id * 100));
    item.set_task_content("完成" + std::to_string(id) + "局");
    item.set_task_state(state);
    item.set_task_score(2);
    item.set_task_goal(4);
    item.set_page_id(11);
    item.set_game_kind(kind);
    item.set_hard_level(hard);
    return item;
}

// Dates are plain numbers of year, month and day, so they compare in calendar order. The four
// values sit on both sides of each end, and both end days belong to the festival.
TEST(OlderTaskListDates, TheFestivalTabShowsFromTheTenthToTheSeventeenthOfAugust2018) {
    EXPECT_FALSE(redBag_renwu::festivalOn(20180809));
    EXPECT_TRUE(redBag_renwu::festivalOn(20180810));
    EXPECT_TRUE(redBag_renwu::festivalOn(20180817));
    EXPECT_FALSE(redBag_renwu::festivalOn(20180818));
}

class OlderTaskListTest : public RewardsFixture {
  protected:
    // The callback counts the jumps out of the list instead of leaving the hall. It refers to this
    // fixture, which outlives the list's use in a test.
    std::shared_ptr<redBag_renwu> openList() {
        auto list = core::CXUiViewBase::create<redBag_renwu>(
            "", core::redBag_UIglobal::TaskJumpCallback([this](engine::EventCustom&) { ++jumps; }));
        open(list, "redBag_renwu");
        list->show(1, core::redBag_UIglobal::clientOsCode(), redBag_renwu::appVersionType());
        advance(0.5);
        return list;
    }
    // Decodes the list requests sent since the last clearSends, oldest first.
    std::vector<bs::clientex::TaskSystemListReq> listRequests() const {
        return sentMessages<bs::clientex::TaskSystemListReq>(Kind::ClientEx,
                                                             CX::IDTaskSystemListReq);
    }
    bool shown(const std::shared_ptr<redBag_renwu>& list, const std::string& path) {
        auto node = common::RewardsUi::find(list->Image_bg, path);
        return node && node->isVisible();
    }
    static bool shown(const std::shared_ptr<redBag_renwutiao>& row, const char* path) {
        auto node = common::RewardsUi::find(row->renwudikuang, path);
        return node && node->isVisible();
    }
    int jumps = 0;
};

TEST_F(OlderTaskListTest, OnTheTenthOfAugustTheFestivalTabShowsAndOneListIsAsked) {
    bootToHall();
    // The clock is set before the list is opened, because the tabs are chosen by the date at that
    // time.
    clock_->setLocalNow(core::LocalTime{2018, 8, 10, 12, 0, 0});
    auto list = openList();
    EXPECT_TRUE(shown(list, "menu_area/btn_duanwuqiandao"));
    EXPECT_TRUE(shown(list, "menu_area/btn_sanrirenwu"));
    EXPECT_FALSE(shown(list, "menu_area/btn_tiaozhanrenwu"));
    // Several tabs are visible, but opening asks for the list of one alone.
    ASSERT_EQ(listRequests().size(), 1u);
    EXPECT_EQ(listRequests()[0].appv_type(), 0);
    list->taskSystemListRsp({task(1, 1)}, std::nullopt, false);
    tapNode(common::RewardsUi::find(list->Image_bg, "menu_area/btn_sanrirenwu"));
    EXPECT_TRUE(shown(list, "tips"));
    ASSERT_EQ(listRequests().size(), 2u);
    // Choosing the three-day tab sends its own request, with tag 2, and shows the tips.
    EXPECT_EQ(listRequests()[1].task_tag(), 2);
    snap("rewards_older_tasks_three_days");
}

TEST_F(OlderTaskListTest, OnTheEighteenthTheFestivalTabIsHidden) {
    bootToHall();
    // The first day after the festival's last, so the tab must already be gone.
    clock_->setLocalNow(core::LocalTime{2018, 8, 18, 12, 0, 0});
    auto list = openList();
    EXPECT_FALSE(shown(list, "menu_area/btn_duanwuqiandao"));
}

TEST_F(OlderTaskListTest, RowsHaveNoAlwaysOpenKindAndShowTheirDifficulty) {
    bootToHall();
    auto list = openList();
    // The four tasks cover the three states and the difficulties 2, 0, 4 and 3. The rows come out
    // in the order of the reply, so row 0 is task 1.
    list->taskSystemListRsp(
        {task(1, 0, 735, 2), task(2, 1, 0, 0), task(3, 2, 0, 4), task(4, 1, 0, 3)}, std::nullopt,
        false);
    auto rows = list->rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_TRUE(shown(rows[0], "tp_jijiangkaiqi"));
    EXPECT_TRUE(shown(rows[0], "Image_6"));
    // Difficulties 0 and 4 have no picture and hide the image, while 2 and 3 show the one named
    // after their number.
    EXPECT_FALSE(shown(rows[1], "Image_6"));
    EXPECT_FALSE(shown(rows[2], "Image_6"));
    // A shown difficulty is the tag of its level.
    auto tag = [&](size_t row) {
        auto image =
            common::RewardsUi::find<engine::ui::ImageView>(rows[row]->renwudikuang, "Image_6");
        return image ? image->getTextureName() : std::string("<no image>");
    };
    EXPECT_EQ(tag(0), "tp_2tian.png");
    EXPECT_EQ(tag(3), "tp_3tian.png");
    EXPECT_TRUE(shown(rows[2], "btn_lingqu"));
    EXPECT_EQ(common::RewardsUi::textOf(
                  common::RewardsUi::find(rows[2]->renwudikuang, "jianglikuang/Text")),
              "300");
    // In the landscape hall this text stays empty although the task has a content; the portrait
    // test expects the same field to be filled.
    EXPECT_EQ(
        common::RewardsUi::textOf(common::RewardsUi::find(rows[1]->renwudikuang, "text_content")),
        "");
    // The button's name is passed straight to the row's handler. The jump has to run once and
    // without a report through the bridge.
    rows[3]->onBtnClick("btn_quwancheng");
    EXPECT_EQ(jumps, 1);
    EXPECT_TRUE(bridgeCallsNamed("eventReport_hall").empty());
    snap("rewards_older_tasks_rows");
}

TEST_F(OlderTaskListTest, InThePortraitHallAClaimIsConfirmedByTheOkBox) {
    bootToHall();
    // The flag is set before the list is opened, since the hall's shape decides the tabs and the
    // type sent with the request: 2 here, 0 in the landscape hall.
    core::App::get().globals().IsPortraitHall = "1";
    auto list = openList();
    EXPECT_FALSE(shown(list, "menu_area/btn_sanrirenwu"));
    ASSERT_EQ(listRequests().size(), 1u);
    EXPECT_EQ(listRequests()[0].appv_type(), 2);
    list->taskSystemListRsp({task(3, 2)}, std::nullopt, false);
    auto rows = list->rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(
        common::RewardsUi::textOf(common::RewardsUi::find(rows[0]->renwudikuang, "text_content")),
        "完成3局");
    // Forgets the request sent by opening, so the single list request found further down must come
    // from the claim's answer.
    clearSends();
    rows[0]->onBtnClick("btn_lingqu");
    // The second press comes while the first claim is unanswered and must not send another.
    rows[0]->onBtnClick("btn_lingqu");
    EXPECT_EQ(sentOf(Kind::ClientEx, CX::IDDrawTaskSystemGiftReq).size(), 1u);
    bs::clientex::DrawTaskSystemGiftRsp reply;
    reply.set_task_id(3);
    auto* item = reply.add_fund_items();
    item->set_id(10);
    item->set_count(300);
    list->drawTaskSystemGiftRsp(reply);
    ASSERT_FALSE(tipTexts().empty());
    // rfind from position 0 tests for a beginning: the tip must start with these words, and the
    // rewards after them are left open.
    EXPECT_EQ(tipTexts().back().rfind("恭喜获得奖励：", 0), 0u);
    // A successful claim makes the list ask again for the current tab, so the claimed row is
    // replaced by the server's new state.
    ASSERT_EQ(listRequests().size(), 1u);
    EXPECT_EQ(listRequests()[0].task_tag(), 1);
    EXPECT_EQ(listRequests()[0].appv_type(), 2);
}

}  // namespace
}  // namespace rewards
