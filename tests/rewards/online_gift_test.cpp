// The online-time gift: the strip built from the stored levels, and the
// claim, which marks a cell claimed only when a success is passed on.
#include <gtest/gtest.h>

#include "clientex.pb.h"
#include "common/RewardsUi.h"
#include "core/GameCmdDefine.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hall/PlazaNeighbours.h"
#include "rewards/mjhall_onlineGift.h"
#include "tests/rewards/RewardsFixture.h"
#include "tests/support/Contrast.h"
#include "tests/support/Snapshot.h"

namespace rewards {
namespace {

namespace Kind = core::cmd::Command_Kind_ID;
namespace CX = core::cmd::CMDID_ClientEx;

// Builds one stored level. drawState picks the button its cell shows: 2 gives btn_got, 1
// btn_complete and 0 btn_notComplete. The first test also relies on the fund: its cell with fund
// 12 shows sb_vip, while the ready one with the default fund 10 does not.
bs::clientex::OnlineTaskItem level(int number, int seconds, int drawState, int fund = 10,
                                   long long count = 500) {
    bs::clientex::OnlineTaskItem item;
    item.set_task_level(number);
    item.set_task_value(seconds);
    item.set_fund1_id(fund);
    item.set_fund1_count(count);
    item.set_draw_state(drawState);
    return item;
}

class OnlineGiftTest : public RewardsFixture {
  protected:
    // Returns null after a non-fatal failure, because gtest's ASSERT macros cannot be used in a
    // function that returns a value. Callers therefore check the result with their own ASSERT_NE.
    // The dialog is opened first and setInfo fills its strip afterwards.
    std::shared_ptr<mjhall_onlineGift> openWith(
        const std::vector<bs::clientex::OnlineTaskItem>& levels) {
        auto list = std::dynamic_pointer_cast<mjhall_onlineGift>(
            hall::PlazaNeighbours::get().mjhall_onlineGift());
        EXPECT_NE(list, nullptr);
        if (!list) return nullptr;
        open(list, "onlineGift");
        list->setInfo(levels, 1);
        return list;
    }
    // Looked up by name on every call, so a test reads the children and the width left by the
    // latest setInfo.
    std::shared_ptr<engine::ui::ScrollView> strip(const std::shared_ptr<mjhall_onlineGift>& list) {
        return common::RewardsUi::find<engine::ui::ScrollView>(list->Image_bg, "ScrollView_Week");
    }
    // A missing node counts as not shown, so an EXPECT_FALSE on this holds for an absent node as
    // well as for a hidden one.
    static bool shown(const std::shared_ptr<mjhall_onlineGiftCell>& cell, const char* name) {
        auto node = common::RewardsUi::find(cell->dikuang, name);
        return node && node->isVisible();
    }
    // The stamp is looked up from the cell's resource node, not from dikuang as in shown, and it
    // has to exist there for unclaimed cells too.
    static bool stamped(const std::shared_ptr<mjhall_onlineGiftCell>& cell) {
        return common::RewardsUi::find(cell->getResourceNode(), "dljl_ylq_1")->isVisible();
    }
    // A running total of the claim requests, which is why the expected numbers grow through a
    // test.
    size_t claimsSent() const { return sentOf(Kind::ClientEx, CX::IDDrawOnlineTaskGiftReq).size(); }
};

TEST_F(OnlineGiftTest, TheLastLevelComesFirstWithItsOrdinalDurationAndButton) {
    bootToHall();
    // One level for each draw state. The jump from 1 to 4 makes cell(4) prove that cells are found
    // by level number, not by place in the list.
    auto list = openWith({level(0, 600, 2), level(1, 90, 1), level(4, 1800, 0, 12, 1)});
    ASSERT_NE(list, nullptr);
    const auto& cells = strip(list)->getChildren();
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0]->getName(), "4");
    EXPECT_EQ(cells[1]->getName(), "1");
    EXPECT_EQ(cells[2]->getName(), "0");
    // Cells are 148 apart and the first sits at half of that: 74, then 222, then 74 + 2 x 148 =
    // 370.
    EXPECT_FLOAT_EQ(cells[0]->getPositionX(), 74);
    EXPECT_FLOAT_EQ(cells[2]->getPositionX(), 370);
    // Three cells take 3 x 148 = 444, less than the strip's least width of 840, so the width stays
    // at 840.
    EXPECT_EQ(strip(list)->getInnerContainerSize().width, 840);

    auto claimed = list->cell(0);
    // The ordinal counts from 1 although the level numbers start at 0.
    EXPECT_EQ(textOf(common::RewardsUi::find(claimed->dikuang, "number_bg")), "1");
    EXPECT_TRUE(shown(claimed, "btn_got"));
    EXPECT_TRUE(stamped(claimed));
    auto ready = list->cell(1);
    EXPECT_TRUE(shown(ready, "btn_complete"));
    EXPECT_FALSE(shown(ready, "btn_got"));
    EXPECT_FALSE(stamped(ready));
    EXPECT_FALSE(shown(ready, "sb_vip"));
    auto waiting = list->cell(4);
    EXPECT_TRUE(shown(waiting, "btn_notComplete"));
    EXPECT_TRUE(shown(waiting, "sb_vip"));
    EXPECT_EQ(textOf(common::RewardsUi::find(waiting->dikuang, "numb")), "1");
    // Seconds are shown as minutes and keep a fraction: 600 / 60 is 10, 90 / 60 is 1.5.
    EXPECT_EQ(mjhall_onlineGiftCell::durationText(600), "在线10分钟");
    EXPECT_EQ(mjhall_onlineGiftCell::durationText(90), "在线1.5分钟");
    snap("rewards_online_gift");
    // The texts of the cells on screen read on their cells.
    const auto image =
        testkit::SnapshotImage::load(testkit::snapshotDir() + "/rewards_online_gift.png");
    // The contrast is measured on the picture named in snap above, so both names must match and
    // the cells must not move in between.
    ASSERT_TRUE(image.valid());
    for (const auto& cell : {claimed, ready, waiting})
        for (const char* name : {"day_cnt", "numb"}) {
            auto text = std::dynamic_pointer_cast<engine::ui::Text>(
                common::RewardsUi::find(cell->dikuang, name));
            ASSERT_NE(text, nullptr) << name;
            EXPECT_GE(testkit::textContrast(image, *text), 3.0)
                << name << " of " << cell->getName();
        }
}

TEST_F(OnlineGiftTest, TenLevelsWidenTheStripAndNoLevelsLeaveItEmpty) {
    bootToHall();
    std::vector<bs::clientex::OnlineTaskItem> levels;
    for (int i = 0; i < 10; ++i) levels.push_back(level(i, 60 * (i + 1), 0));
    auto list = openWith(levels);
    ASSERT_NE(list, nullptr);
    // Ten cells exceed the least width, so the strip grows to 10 x 148 = 1480.
    EXPECT_EQ(strip(list)->getInnerContainerSize().width, 1480);
    // A server list longer than the strip takes is cut at its first levels.
    levels.clear();
    for (int i = 0; i < 150; ++i) levels.push_back(level(i, 60, 0));
    list->setInfo(levels, 0);
    // Of 150 levels, numbers 0 to 99 get a cell, which gives a width of 148 x 100 and no cell for
    // number 100.
    EXPECT_EQ(strip(list)->getChildren().size(), mjhall_onlineGift::kMostLevels);
    EXPECT_EQ(strip(list)->getInnerContainerSize().width, 148 * 100);
    EXPECT_NE(list->cell(99), nullptr);
    EXPECT_EQ(list->cell(100), nullptr);
    // An empty list has to remove the hundred cells of the call before and bring the size back to
    // its least value.
    list->setInfo({}, 0);
    EXPECT_TRUE(strip(list)->getChildren().empty());
    EXPECT_EQ(strip(list)->getInnerContainerSize().width, 840);
    EXPECT_EQ(strip(list)->getInnerContainerSize().height, 350);
}

TEST_F(OnlineGiftTest, AClaimSendsOnceAndOnlyASuccessMarksTheCell) {
    bootToHall();
    auto list = openWith({level(0, 600, 2), level(1, 900, 1), level(2, 1200, 1)});
    ASSERT_NE(list, nullptr);
    auto ready = list->cell(1);
    tapNode(common::RewardsUi::find(ready->dikuang, "btn_complete"));
    // No answer has come yet, so this second tap must not send.
    tapNode(common::RewardsUi::find(ready->dikuang, "btn_complete"));
    ASSERT_EQ(claimsSent(), 1u);
    EXPECT_EQ(sentMessages<bs::clientex::DrawOnlineTaskGiftReq>(Kind::ClientEx,
                                                                CX::IDDrawOnlineTaskGiftReq)[0]
                  .task_level(),
              1);
    // Sending changes nothing on the cell; the button stays until a success is passed on.
    EXPECT_TRUE(shown(ready, "btn_complete"));

    // The hall passes a success on; only that level's cell changes.
    list->drawOnlineGiftRsp(1);
    EXPECT_TRUE(shown(ready, "btn_got"));
    EXPECT_TRUE(stamped(ready));
    EXPECT_FALSE(shown(ready, "btn_complete"));
    // Level 2 was ready as well, so it shows that the mark does not spread to other cells.
    EXPECT_TRUE(shown(list->cell(2), "btn_complete"));
    // No cell has level 7; the call has to cope with a level it cannot find.
    list->drawOnlineGiftRsp(7);
    snap("rewards_online_gift_claimed");
}

TEST_F(OnlineGiftTest, ARefusalKeepsTheButtonAndEndsTheWaitAtOnce) {
    bootToHall();
    auto list = openWith({level(2, 1200, 1)});
    ASSERT_NE(list, nullptr);
    auto ready = list->cell(2);
    tapNode(common::RewardsUi::find(ready->dikuang, "btn_complete"));
    ASSERT_TRUE(list->loading()->isVisible());
    bs::clientex::DrawOnlineTaskGiftRsp refused;
    refused.set_result(3);
    refused.set_task_level(2);
    deliver(Kind::ClientEx, CX::IDDrawOnlineTaskGiftRsp, refused);
    // A single frame is far shorter than the overlay's time-out, so the hidden overlay below is
    // the work of the refusal.
    advance(1.0 / 60);
    EXPECT_TRUE(shown(ready, "btn_complete"));
    EXPECT_FALSE(list->loading()->isVisible());
    // Claims directly, without the button. It is sent because the refusal ended the wait, and it
    // starts a new wait that blocks the next call.
    list->claim(2);
    EXPECT_EQ(claimsSent(), 2u);

    // No answer at all: the overlay's time-out lets the next claim through.
    list->claim(2);
    EXPECT_EQ(claimsSent(), 2u);
    // Just past the time-out, counted from the second claim, which was never answered.
    advance(10.1);
    list->claim(2);
    EXPECT_EQ(claimsSent(), 3u);
}

}  // namespace
}  // namespace rewards
