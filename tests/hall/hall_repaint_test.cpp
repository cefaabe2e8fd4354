// The hall as the window draws it, only where it changed, against a whole
// repaint of every frame: the hall sliding in, its roll message scrolling,
// a balance arriving, the menu opened and closed, the game list dragged.
#include <gtest/gtest.h>

#include <string>

#include "client.pb.h"
#include "tests/hall/HallScreenFixture.h"
#include "tests/support/RepaintCompare.h"
#include "tests/support/Touch.h"

namespace hall {
namespace {

class HallRepaintTest : public HallScreenFixture {
  protected:
    void frames(int n, const std::string& what) { ASSERT_EQ(compare.frames(n), "") << what; }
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
