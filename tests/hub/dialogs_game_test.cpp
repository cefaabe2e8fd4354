// Scrolling messages reach the running game client only when it offers them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/hub/HubFixture.h"

namespace hub {
namespace {

class RollMessageTest : public HubFixture {};

TEST_F(RollMessageTest, AScrollingMessageGoesToTheGameThatOffersIt) {
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    holdPlan(7);
    // No game yet: nothing to reach.
    hub().AddRollMsgInGame(1, "恭喜玩家获得大奖");
    startGame(8001);
    ASSERT_NE(game(), nullptr);
    hub().AddRollMsgInGame(2, "系统维护通知");
    EXPECT_EQ(game()->calls.back(), "AddRollMsg(2,系统维护通知)");

    game()->lacking.insert("AddRollMsg");
    const size_t before = game()->calls.size();
    hub().AddRollMsgInGame(3, "不会显示");
    EXPECT_EQ(game()->calls.size(), before);
}

}  // namespace
}  // namespace hub
