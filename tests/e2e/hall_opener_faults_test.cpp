// What a player's double tap, a scene over the hall and the hall's start on
// an App-Store channel do, in the client as app/ assembles it against the
// loopback world.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "core/GlobalFunFormat.h"
#include "core/UserInfo.h"
#include "core/Value.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "hall/MJHall/mjhall_landScape.h"
#include "hub/DataTransWebForwards.h"
#include "tests/e2e/OpenerFixture.h"
#include "tests/support/Touch.h"

namespace {

using testkit::OpenerFixture;
using testkit::Profile;

class HallOpenerFaults : public OpenerFixture {
  protected:
    size_t shops() const {
        size_t n = 0;
        for (const auto& child : hallScreen()->getChildren())
            if (child->getName() == "myself_shop") ++n;
        return n;
    }
};

TEST_F(HallOpenerFaults, ADoubleTapOnTheWeekCardClaimsOnceUntilTheWaitEnds) {
    ASSERT_NO_FATAL_FAILURE(enterHall(Profile::android));
    // A week card to claim; set again before each tap, since a user-info
    // reply of the hall's start that lands late writes the server's view.
    auto claimable = [] {
        core::UserInfo::getInstance().weekCardDay = 3;
        core::UserInfo::getInstance().IsReceiveWeekCard = 0;
    };
    claimable();
    auto week = hallButton("btn_weekcard");
    tapNode(week);
    claimable();
    tapNode(week);
    ASSERT_TRUE(pumpUntil([this] { return webRequests("userreceivejb") >= 1; }));
    settle(1.0);
    EXPECT_EQ(webRequests("userreceivejb"), 1u);
    // The stand-in has no answer for the claim: the wait ends with the
    // loading time, and the next tap claims again.
    settle(10.0);
    claimable();
    tapNode(week);
    ASSERT_TRUE(pumpUntil([this] { return webRequests("userreceivejb") >= 2; }));
    EXPECT_EQ(webRequests("userreceivejb"), 2u);
}

// The dated activity button opens the activity centre as the activity
// button does. The layout puts the quick-start button over it, so the test
// lifts it to the front first.
TEST_F(HallOpenerFaults, TheDatedActivityButtonOpensTheActivityCentre) {
    ASSERT_NO_FATAL_FAILURE(enterHall(Profile::android));
    auto dated = hallButton("btn_huodong");
    ASSERT_TRUE(dated);
    dated->setVisible(true);
    dated->setLocalZOrder(10000);
    const size_t before = webRequests("getpanicbuyinglist");
    ASSERT_TRUE(tapNode(dated));
    EXPECT_TRUE(
        pumpUntil([&] { return isShown(hallButton("ActiveView")); }, std::chrono::seconds(10)));
    EXPECT_TRUE(pumpUntil([&] { return webRequests("getpanicbuyinglist") > before; }))
        << webSummary();
}

// The player's tap, and the host's call for the shop (which presses the same
// button) before the shop has covered it.
TEST_F(HallOpenerFaults, TheShopButtonPressedTwiceOpensOneShop) {
    ASSERT_NO_FATAL_FAILURE(enterHall(Profile::android));
    tapNode(hallButton("btn_mall"));
    hub::DataTransWebForwards::show_fromSDKtoShop();
    settle(1.0);
    EXPECT_EQ(shops(), 1u);
}

TEST_F(HallOpenerFaults, ABalanceRefreshRedrawsAnOpenShop) {
    ASSERT_NO_FATAL_FAILURE(enterHall(Profile::android));
    tapNode(hallButton("btn_mall"));
    settle(1.0);
    auto shop = hallScreen()->engine::Node::getChildByName("myself_shop");
    ASSERT_TRUE(shop);
    auto label = std::dynamic_pointer_cast<engine::ui::Text>(
        testkit::findByPath(*shop, "TextCoinBg/Text_nb"));
    ASSERT_TRUE(label);
    // A balance the hall controller stored from a fund reply, then its call.
    core::UserInfo::getInstance().redBag_coin = 4321987;
    hallScreen()->refreshFundInfo();
    EXPECT_EQ(label->getString(), core::format_number(core::Value(4321987.0)).value_or("?"));
}

TEST_F(HallOpenerFaults, TheAppStoreHallAsksTheUserCentreTokensAtItsStart) {
    ASSERT_NO_FATAL_FAILURE(enterHall(Profile::appStore));
    EXPECT_TRUE(pumpUntil([this] { return webRequests("/v1/user/authorize") >= 1; }))
        << webSummary();
    settle(0.5);
    EXPECT_EQ(webRequests("/v1/user/authorize"), 1u);
}

TEST_F(HallOpenerFaults, OtherChannelsLeaveTheTokensToTheHostsNotice) {
    ASSERT_NO_FATAL_FAILURE(enterHall(Profile::android));
    settle(1.0);
    EXPECT_EQ(webRequests("/v1/user/authorize"), 0u);
}

// A game (or a rooms screen) pushed over the hall: the hall has left the
// stage and its mail listener with it; back in the hall it hears again.
TEST_F(HallOpenerFaults, MailUnderAGameIsNotShownByTheHallUnderneath) {
    ASSERT_NO_FATAL_FAILURE(enterHall(Profile::android));
    engine::Director& director = engine::Director::getInstance();
    auto game = engine::Scene::create();
    director.pushScene(game);
    settle(0.5);
    ASSERT_FALSE(hallScreen()->isRunning());
    const nlohmann::json mails = {{"data", nlohmann::json::array()}};
    director.getEventDispatcher().dispatchCustomEvent("Fresh_Mail_Data", mails);
    settle(0.2);
    EXPECT_FALSE(game->getChildByName("mailLayer")) << "the hall opened its mailbox on the game";

    director.popScene();
    settle(0.5);
    ASSERT_TRUE(hallScreen()->isRunning());
    director.getEventDispatcher().dispatchCustomEvent("Fresh_Mail_Data", mails);
    settle(0.2);
    EXPECT_TRUE(director.getRunningScene()->getChildByName("mailLayer"));
}

}  // namespace
