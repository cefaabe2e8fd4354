// The hall as the window draws it, only where it changed, against a whole
// repaint of every frame: the logon screen, the hall sliding in, its roll
// message scrolling, a balance arriving, the menu opened and closed, the
// game list and the rooms dragged, the rooms screen in and out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client.pb.h"
#include "tests/hall/HallScreenFixture.h"
#include "tests/support/RepaintCompare.h"
#include "tests/support/Touch.h"

namespace hall {
namespace {

class HallRepaintTest : public HallScreenFixture {
  protected:
    void frames(int n, const std::string& what) { ASSERT_EQ(compare.frames(n), "") << what; }
    // The same, where something must change on screen.
    void changingFrames(int n, const std::string& what) {
        const int before = compare.drawnFrames();
        frames(n, what);
        EXPECT_GT(compare.drawnFrames(), before) << what << ": nothing changed";
    }
    // A finger on the node's centre moved by `delta` over `steps` frames and
    // lifted, each frame compared; then the list's own coasting.
    void dragFrames(const std::string& path, engine::Vec2 delta, int steps,
                    const std::string& what) {
        const auto node = testkit::findInRunningScene(path);
        ASSERT_NE(node, nullptr) << path;
        const engine::Vec2 from = testkit::worldCentre(*node);
        auto& director = engine::Director::getInstance();
        director.injectTouch(engine::TouchPhase::BEGAN, from);
        const int before = compare.drawnFrames();
        for (int i = 1; i <= steps; ++i) {
            const float part = static_cast<float>(i) / static_cast<float>(steps);
            director.injectTouch(engine::TouchPhase::MOVED,
                                 {from.x + delta.x * part, from.y + delta.y * part});
            ASSERT_EQ(compare.frames(1), "") << what << ", move " << i;
        }
        EXPECT_GT(compare.drawnFrames(), before) << what << ": the list did not move";
        director.injectTouch(engine::TouchPhase::ENDED, {from.x + delta.x, from.y + delta.y});
        frames(60, what + " coasting");
    }
    testkit::RepaintCompare compare;
};

TEST_F(HallRepaintTest, EveryFrameOfTheHallEqualsAWholeRepaint) {
    bootClient();
    hub().setHallControllerFactory([] { return PlazaView::create(); });
    enterHall();
    frames(70, "the hall sliding in");
    deliverPages({cardGamePage()});
    deliverRooms(kCardGamePage, {{kGoldRoom, "初级场", 1000}});
    frames(10, "the game list");

    bs::client::RollMessage roll;
    roll.set_msg_type(2);
    roll.set_param0(9);
    roll.set_content("欢迎来到大厅，祝您游戏愉快");
    roll.set_msg_key("k2");
    deliver(kClient, 50, roll);
    frames(90, "the roll message scrolling");

    bs::client::QueryFundRsp balance;
    for (int id : {10, 11, 17}) {
        auto* item = balance.add_fund_items();
        item->set_id(id);
        item->set_count(4321 + id);
    }
    deliver(kClient, 11, balance);
    frames(5, "a balance");

    ASSERT_TRUE(testkit::tap("redBagHall/btn_shousuo"));
    frames(40, "the menu opening");
    ASSERT_TRUE(testkit::tap("redBagHall/btn_shousuo"));
    frames(40, "the menu closing");
}

// The main road as a player walks it: the logon screen, the hall sliding
// in with a game list longer than the screen, the list dragged, a tile
// opening its rooms screen, the rooms dragged, and back to the hall, twice.
TEST_F(HallRepaintTest, EveryFrameOfTheMainRoadEqualsAWholeRepaint) {
    setPlayer("玩家");
    ASSERT_NO_FATAL_FAILURE(bootClient());
    changingFrames(30, "the logon screen");
    hub().setHallControllerFactory([] { return PlazaView::create(); });
    enterHall();
    frames(70, "the hall sliding in");
    std::vector<bs::hallclient::PageItem> pages;
    for (int i = 0; i < 12; ++i) pages.push_back(cardGamePage(kCardGamePage + i, 519 + i));
    deliverPages(pages);
    deliverRooms(kCardGamePage, {{kGoldRoom, "初级场", 1000},
                                 {9002, "中级场", 10000},
                                 {9003, "高级场", 100000},
                                 {9004, "大师场", 1000000},
                                 {9005, "至尊场", 5000000}});
    frames(10, "the game list");
    auto list = hallScreen()->GameScrollView;
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->getInnerContainerSize().width, list->getContentSize().width + 400);
    dragFrames("redBagHall/GameScrollView", {-400, 0}, 20, "the game list dragged");
    EXPECT_LT(list->getInnerContainerPosition().x, -200);
    dragFrames("redBagHall/GameScrollView", {400, 0}, 20, "the game list dragged back");

    // The rooms screen opened twice, as a player comes back to it.
    for (const char* time : {"first", "second"}) {
        const std::string opening = std::string(" (") + time + " opening)";
        ASSERT_TRUE(testkit::tap("redBagHall/GameScrollView/519/Image_bg")) << opening;
        changingFrames(70, "the rooms screen coming in" + opening);
        ASSERT_NE(testkit::findInRunningScene("roomsLayer/roomsLayer"), nullptr) << opening;
        dragFrames("roomsLayer/hall_rooms_pageview", {-300, 0}, 15, "the rooms dragged" + opening);
        ASSERT_TRUE(testkit::tap("roomsLayer/btnBack")) << opening;
        changingFrames(70, "back in the hall" + opening);
        EXPECT_NE(testkit::findInRunningScene("redBagHall"), nullptr) << opening;
    }
}

TEST_F(HallRepaintTest, AStillHallDrawsOnlyItsLittleAnimations) {
    bootRealHall();
    deliverPages({cardGamePage()});
    advance(2.0);
    frames(1, "the first frame");
    long drawn = 0;
    for (int i = 0; i < 30; ++i) {
        engine::Director::getInstance().mainLoop(1.0 / 60);
        ASSERT_EQ(compare.frame(), "");
        drawn += compare.drawnArea();
    }
    // Only the red dots and such move: a few hundredths of the screen a frame.
    EXPECT_LT(drawn / 30, 1136L * 640 / 50);
}

}  // namespace
}  // namespace hall
