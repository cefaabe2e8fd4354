// The hub's hooks around sending and its forwards to the host's logon
// view, the hall screen and the running game client.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client.pb.h"
#include "core/GlobalFunEvents.h"
#include "engine/Director.h"
#include "hub/DataTransHooks.h"
#include "hub/DataTransWeb.h"
#include "hub/DataTransWebForwards.h"
#include "matchclient.pb.h"
#include "tests/hub/web_fixture.h"

namespace hub {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class HooksTest : public WebFixture {
  protected:
    void SetUp() override {
        WebFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(bootOn("windows"));
        core::registerCustomListener("onWxShareSuccess",
                                     [this](engine::EventCustom&) { ++shared; });
    }
    // The flag types of the SetUserFlagReq sends after `from`.
    std::vector<int> flagsSince(size_t from) const {
        std::vector<int> flags;
        const auto records = sentRecords();
        for (size_t i = from; i < records.size(); ++i) {
            bs::client::SetUserFlagReq request;
            if (records[i].sub_id == 26 && request.ParseFromString(records[i].buff))
                flags.push_back(request.flag_type());
        }
        return flags;
    }
    int shared = 0;
};

TEST_F(HooksTest, ACountedShareGrantsOneReliefUseADay) {
    RecordingTarget& rooms = addTarnRooms();
    user().actionShareCount = 0;
    user().share_times = 2;
    hub().shareType = 1;
    const size_t before = sentRecords().size();
    DataTransHooks::onWxShareSuccess();
    DataTransHooks::onWxShareSuccess();
    EXPECT_THAT(flagsSince(before), ElementsAre(1, 1));
    EXPECT_EQ(user().left_times, 1);
    EXPECT_EQ(user().actionShareCount, 1);
    EXPECT_THAT(screen().calls, ElementsAre("doSomething()"));
    EXPECT_THAT(rooms.calls, ElementsAre("doSomething()"));
    EXPECT_EQ(shared, 2);
}

TEST_F(HooksTest, TheShareTypeChoosesTheFlagRequest) {
    const std::pair<int, std::vector<int>> cases[] = {{0, {2}}, {2, {}}, {1, {1}}};
    user().share_times = 0;
    for (const auto& [type, flags] : cases) {
        SCOPED_TRACE(type);
        hub().shareType = type;
        const size_t before = sentRecords().size();
        const int events = shared;
        DataTransHooks::onWxShareSuccess();
        EXPECT_EQ(flagsSince(before), flags);
        EXPECT_EQ(shared, events + 1);
    }
    // Without counted shares nobody gets a relief use.
    EXPECT_EQ(user().left_times, 0);
}

TEST_F(HooksTest, AChargeSuccessAddsAReliefUse) {
    user().left_times = 2;
    DataTransHooks::onChargeSuccess();
    EXPECT_EQ(user().left_times, 3);
    EXPECT_THAT(screen().calls, ElementsAre("doSomething()"));
}

TEST_F(HooksTest, TheSdkJumpSignsUpForTheLastEntryOfTheGame) {
    screen().gameList = nlohmann::json::array({
        {{"gameid", 519}, {"app_id", 30}, {"plan_id", 7}},
        {{"gameid", "519"}, {"app_id", 31}, {"plan_id", 8}},
        {{"gameid", 518}, {"app_id", 32}, {"plan_id", 9}},
        {{"gameid", 600}},
    });
    struct Case {
        core::Value gameid;
        std::optional<int64_t> plan;
        int appId;
    };
    const Case cases[] = {
        {"519", 8, 31}, {518, 9, 32}, {777, std::nullopt, 0}, {600, std::nullopt, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameid.toText());
        const size_t before = sentRecords().size();
        DataTransHooks::sdkJumpToGame(c.gameid);
        const auto records = sentRecords();
        if (!c.plan) {
            EXPECT_EQ(records.size(), before);
            continue;
        }
        ASSERT_EQ(records.size(), before + 1);
        bs::matchclient::JoinReq join;
        ASSERT_TRUE(join.ParseFromString(records.back().buff));
        EXPECT_EQ(join.plan_id(), *c.plan);
        EXPECT_FALSE(join.is_cancel());
        EXPECT_EQ(records.back().app_id, c.appId);
    }
}

TEST_F(HooksTest, StartPointsGiveTheSignedCountAndStartTime) {
    bs::hallclient::startPointItem point;
    point.set_current_sign(12);
    point.set_start_time(201905011930);
    user().saveStartPoint(7, point);
    EXPECT_EQ(DataTransHooks::getSignedCntByPlan(7), 12);
    EXPECT_EQ(DataTransHooks::getStartTimeByPlan(7), 201905011930);
    EXPECT_EQ(DataTransHooks::getSignedCntByPlan(8), 0);
    EXPECT_EQ(DataTransHooks::getStartTimeByPlan(8), std::nullopt);
}

TEST_F(HooksTest, TheOtherLoginGoesToTheHost) {
    DataTransHooks::onAnother_login();
    EXPECT_EQ(host().callsNamed("another_login").size(), 1u);
}

TEST_F(HooksTest, TokensReachTheHostLogonViewWithTheKindOfTheLogin) {
    const std::pair<int, int> cases[] = {{13, 6}, {14, 7}, {11, 1}, {6, 1}};
    for (const auto& [loginType, kind] : cases) {
        user().setLoginType(loginType);
        DataTransWebForwards::postToken("tok");
        const auto calls = host().callsNamed("postToken");
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back().args.at(1).toNumber(), kind) << loginType;
    }
    DataTransWebForwards::postIpAndPort("10.0.0.1", 8000);
    DataTransWebForwards::postSaveIpAndPort();
    EXPECT_EQ(host().callsNamed("postIpAndPort").size(), 1u);
    EXPECT_EQ(host().callsNamed("postSaveIpAndPort").size(), 1u);
}

TEST_F(HooksTest, TheShopAndTheSharePanelOpenThroughTheHallScreen) {
    class Panel : public DataTransHooksTarget::SharePanel {
      public:
        void changeShareBG(int kind) override {
            calls.push_back("changeShareBG(" + std::to_string(kind) + ")");
        }
        void show() override { calls.push_back("show()"); }
        std::vector<std::string> calls;
    } panel;
    DataTransWebForwards::show_fromSDKtoShop();
    EXPECT_THAT(screen().calls, IsEmpty());
    screen().bottom = engine::Node::create();
    auto mall = engine::Node::create();
    mall->setName("btn_mall");
    screen().bottom->addChild(mall);
    screen().share = &panel;
    DataTransWebForwards::show_fromSDKtoShop();
    DataTransWebForwards::popShare(1);
    EXPECT_THAT(screen().calls, ElementsAre("ontouch_event(btn_mall)"));
    EXPECT_THAT(panel.calls, ElementsAre("changeShareBG(1)", "show()"));
    screen().share = nullptr;
}

TEST_F(HooksTest, TheVoucherMallOpensOnce) {
    int made = 0;
    DataTransWeb::getInstance().screens.market = [&made] {
        ++made;
        return engine::Node::create();
    };
    DataTransWebForwards::onMarketClick();
    DataTransWebForwards::onMarketClick();
    EXPECT_EQ(made, 1);
    EXPECT_NE(engine::Director::getInstance().getRunningScene()->getChildByName("market"), nullptr);
}

TEST_F(HooksTest, TheFlashSaleTipNeedsIosAndAnOpenActivityCentre) {
    DataTransWebForwards::showChargeSuccessForPanicBuy();
    globals().platform = "IOS";
    DataTransWebForwards::showChargeSuccessForPanicBuy();
    auto centre = engine::Node::create();
    centre->setName("ActiveView");
    hall()->screen->addChild(centre);
    DataTransWebForwards::showChargeSuccessForPanicBuy();
    EXPECT_THAT(tipTexts(), ElementsAre("充值成功"));
}

TEST_F(HooksTest, GameForwardsNeedARunningClient) {
    DataTransWebForwards::addTaskData({bs::clientex::AmuseTaskItem()});
    EXPECT_EQ(DataTransWebForwards::getCurGameViewFromDataTrans(), nullptr);
    bool logged = false;
    for (const std::string& line : logLines()) logged = logged || line == "_gameview==nil";
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace hub
