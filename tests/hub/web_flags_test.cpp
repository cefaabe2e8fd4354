// The voucher charge, the feature flags, the pay-type switches and the
// scene configuration against the loopback web API.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/PayState.h"
#include "hub/DataTransWeb.h"
#include "tests/hub/web_fixture.h"
#include "tests/support/Checked.h"

namespace hub {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class FlagsWebTest : public WebFixture {
  protected:
    DataTransWeb& web() { return DataTransWeb::getInstance(); }
    core::PayState& pay() { return core::PayState::get(); }
};

TEST_F(FlagsWebTest, AVoucherChargeUpdatesTheBalancesAndTheHall) {
    ASSERT_NO_FATAL_FAILURE(bootOn("windows"));
    replyJson("RedBagCharge",
              {{"Result", 10000}, {"RedPackage", 300}, {"Diamond", "40"}, {"Score", 5000}});
    web().redBagChargeReq(3, 600);
    ASSERT_TRUE(settle(1));
    const Seen request = seen("RedBagCharge").at(0);
    EXPECT_THAT(request.names(), ElementsAre("userid", "password", "guid", "gameid", "actiontype",
                                             "iswapred", "unionid", "siteid", "version", "sign"));
    EXPECT_EQ(request.field("gameid"), "2");
    EXPECT_EQ(request.field("unionid"), "213");
    EXPECT_EQ(request.field("sign"), expectedSign(request.fields));
    EXPECT_THAT(tipTexts(), ElementsAre("充值成功"));
    EXPECT_EQ(user().redBag_bond, 300);
    EXPECT_EQ(user().redBag_diamond, 40);
    EXPECT_EQ(user().redBag_coin, 5000);
    EXPECT_THAT(hall()->calls, ElementsAre("hideLoadingView()", "refreshFundInfo()"));
}

TEST_F(FlagsWebTest, ARejectedChargeHidesTheLoadingViewAndKeepsTheBalances) {
    ASSERT_NO_FATAL_FAILURE(bootOn("windows"));
    user().redBag_bond = 77;
    replyJson("RedBagCharge", {{"Result", 20002}, {"Message", "券不足"}, {"RedPackage", 0}});
    web().redBagChargeReq(3, 600);
    ASSERT_TRUE(settle(1));
    EXPECT_THAT(tipTexts(), ElementsAre("券不足"));
    EXPECT_EQ(user().redBag_bond, 77);
    EXPECT_THAT(hall()->calls, ElementsAre("hideLoadingView()"));
}

TEST_F(FlagsWebTest, ASmallFirstChargeGiftGrantsAReliefUse) {
    struct Case {
        const char* name;
        int giftType;
        double amount;
        int64_t gold;
        int reliefUses;
    };
    const Case cases[] = {
        {"small gift", 4, 9.99, 500, 1},
        {"ten yuan", 4, 10, 500, 0},
        {"much gold", 4, 6, 501, 0},
        {"relive pack", 10, 6, 500, 0},
    };
    ASSERT_NO_FATAL_FAILURE(bootOn("windows"));
    replyJson("RedBagCharge", {{"Result", 10000}, {"RedPackage", 1}});
    reply("synredpackage", {500});
    size_t requests = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user().left_times = 0;
        pay().bGiftPay = true;
        pay().nGiftType = c.giftType;
        pay().currencyAmount = c.amount;
        pay().nGetGold = c.gold;
        const size_t before = sentRecords().size();
        web().redBagChargeReq(3, 600);
        // The gift charge synchronises the feature flags again.
        requests += 2;
        ASSERT_TRUE(settle(requests - 1));
        ASSERT_TRUE(settle(requests));
        EXPECT_EQ(user().left_times, c.reliefUses);
        // A relive-card pack asks for the cards and the relief state.
        EXPECT_EQ(sendsSince(before).size(), c.giftType == 10 ? 2u : 0u);
    }
    EXPECT_EQ(seen("synredpackage").size(), 4u);
}

TEST_F(FlagsWebTest, TheFeatureFlagsOnlyEverTurnSwitchesOn) {
    ASSERT_NO_FATAL_FAILURE(bootOn("android"));
    user().IsOpenTrade = 1;
    user().curMonthCardPrice = 30;
    replyJson("synredpackage", {{"Result", 10000},
                                {"IsOpenTrade", 0},
                                {"IsNeedRealVertify", 1},
                                {"IsOpenGiveCard", "1"},
                                {"CurMonthCardPrice", -1},
                                {"RedPackage", 88},
                                {"IsFistPay", "1"},
                                {"nChargeGiftCount", 2}});
    web().redBagFirstGetReq();
    ASSERT_TRUE(settle(1));
    const Seen request = seen("synredpackage").at(0);
    EXPECT_THAT(request.names(), ElementsAre("userid", "password", "guid", "sign"));
    EXPECT_EQ(request.field("sign"), expectedSign(request.fields));
    EXPECT_EQ(user().IsOpenTrade, 1);
    EXPECT_EQ(user().IsNeedRealVertify, 1);
    EXPECT_EQ(user().IsOpenGiveCard, 1);
    EXPECT_EQ(user().IsRealVertify, 0);
    EXPECT_EQ(user().curMonthCardPrice, 30);
    EXPECT_THAT(hall()->calls, ElementsAre("ShowFirstRedBag(88)", "CheckFirstGift()"));
    EXPECT_EQ(hall()->firstGift.size(), 10u);
    EXPECT_EQ(hall()->firstGift.at("IsFistPay"), 1.0);
    EXPECT_EQ(hall()->firstGift.at("nChargeGiftCount"), 2.0);
    EXPECT_EQ(hall()->firstGift.at("IsOpenJD"), std::nullopt);

    replyJson("synredpackage", {{"Result", 10000}, {"CurMonthCardPrice", 0}});
    web().redBagFirstGetReq();
    ASSERT_TRUE(settle(2));
    EXPECT_EQ(user().curMonthCardPrice, 0);
}

TEST_F(FlagsWebTest, FeatureFlagsAreNotAskedForUnderReviewAndARejectionOnlyTips) {
    ASSERT_NO_FATAL_FAILURE(bootOn("windows"));
    globals().ShenHeState = "1";
    web().redBagFirstGetReq();
    globals().ShenHeState = "0";
    replyJson("synredpackage", {{"Result", 1}, {"Message", "稍后再试"}, {"IsOpenTrade", 1}});
    web().redBagFirstGetReq();
    ASSERT_TRUE(settle(1));
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_THAT(tipTexts(), ElementsAre("稍后再试"));
    EXPECT_EQ(user().IsOpenTrade, 0);
    EXPECT_THAT(hall()->calls, IsEmpty());
}

TEST_F(FlagsWebTest, PayTypeSwitchesAreReadFromTheSecondListOnAndroidOnly) {
    ASSERT_NO_FATAL_FAILURE(bootOn("windows"));
    web().getPayTypeStatus(2);
    EXPECT_TRUE(server.requests().empty());

    globals().platform = "android";
    reply("Paystatenew", {200,
                          "<root><head id=\"9\" status=\"on\"/><list>"
                          "<pay id=\"3\" status=\"on\"/><pay id=\"5\" status=\"off\"/>"
                          "<pay id=\"0\" status=\"on\"/></list></root>",
                          "text/xml"});
    web().getPayTypeStatus(2);
    ASSERT_TRUE(settle(1));
    const Seen request = seen("Paystatenew").at(0);
    EXPECT_EQ(request.method, "GET");
    EXPECT_THAT(request.names(), ElementsAre("gameID", "siteID", "unionID", "version"));
    EXPECT_EQ(request.field("siteID"), "7");
    EXPECT_EQ(request.field("unionID"), "164");
    ASSERT_TRUE(user().getAllPayTypeStatus());
    EXPECT_EQ(*user().getAllPayTypeStatus(), (std::map<int64_t, int>{{3, 1}, {5, 0}}));

    reply("Paystatenew", {200, "{\"not\":\"xml\"}"});
    web().getPayTypeStatus(2);
    ASSERT_TRUE(settle(2));
    EXPECT_EQ(user().getAllPayTypeStatus()->size(), 2u);
}

TEST_F(FlagsWebTest, OnlySceneTypeSixReplacesTheCardConfiguration) {
    struct Case {
        const char* name;
        std::string body;
        std::vector<double> cards;
        double discharge;
    };
    const std::string entries =
        "<list><e Key=\"A\" Value=\"10\"/><e Key=\"ISDZ\" Value=\"0.8\"/>"
        "<e Key=\"B\" Value=\"30\"/></list>";
    const Case cases[] = {
        {"type 6", "<r><s SceneType=\"6\"/>" + entries + "</r>", {10, 30}, 0.8},
        {"type 5", "<r><s SceneType=\"5\"/>" + entries + "</r>", {1}, 0.5},
        {"no list", "<r><s SceneType=\"6\"/></r>", {1}, 0.5},
        {"no XML", "SceneType=6", {1}, 0.5},
    };
    ASSERT_NO_FATAL_FAILURE(bootOn("windows"));
    size_t requests = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user().JDCards = {1};
        user().JDCards_Discharge = 0.5;
        reply("getsceneconfig", {200, c.body, "text/xml"});
        web().getSceneConfig(6);
        ASSERT_TRUE(settle(++requests));
        EXPECT_EQ(testkit::last(seen("getsceneconfig")).field("sceneType"), "6");
        EXPECT_EQ(user().JDCards, c.cards);
        EXPECT_EQ(user().JDCards_Discharge, c.discharge);
    }
}

}  // namespace
}  // namespace hub
