// The wealth transfer, the returning-player reward, the flash sales, the
// first-pay and match-package synchronisation, the channel review check and
// the public address against the loopback web API.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bridge/help.h"
#include "core/PayState.h"
#include "engine/Director.h"
#include "hub/DataTransWeb.h"
#include "tests/hub/web_fixture.h"

namespace hub {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class ChecksWebTest : public WebFixture {
  protected:
    DataTransWeb& web() { return DataTransWeb::getInstance(); }
    bool logged(const std::string& text) const {
        for (const std::string& line : logLines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(ChecksWebTest, AWealthTransferMovesTheBalancesAndResynchronisesTheFlags) {
    ASSERT_NO_FATAL_FAILURE(bootOn("android"));
    RecordingTarget& rooms = addTarnRooms();
    user().sarvo_wxaccount = "wx-partner";
    replyJson("fundtransfer", {{"Result", 10000}, {"Diamond", 12}, {"RedPackage", 34}});
    reply("synredpackage", {500});
    web().wealthTransferSVToDDZ();
    ASSERT_TRUE(settle(2));
    const Seen request = seen("fundtransfer").at(0);
    EXPECT_THAT(request.names(), ElementsAre("mahjongaccount", "userid", "password", "guid",
                                             "gameid", "unionid", "siteid", "version", "sign"));
    EXPECT_EQ(request.field("mahjongaccount"), "wx-partner");
    EXPECT_EQ(request.field("sign"), expectedSign(request.fields));
    EXPECT_EQ(seen("synredpackage").size(), 1u);
    EXPECT_EQ(user().redBag_diamond, 12);
    EXPECT_EQ(user().redBag_bond, 34);
    EXPECT_THAT(screen().calls, ElementsAre("refreshFundInfo()"));
    EXPECT_THAT(rooms.calls, ElementsAre("refreshFundInfo()"));
    EXPECT_THAT(tipTexts(),
                ElementsAre("Quorra二人麻将的数据已成功同步至BrimoTarn斗地主，祝您游戏愉快！"));
}

TEST_F(ChecksWebTest, ALostTransferStillResynchronisesAndWindowsSendsNone) {
    ASSERT_NO_FATAL_FAILURE(bootOn("android"));
    user().redBag_bond = 5;
    reply("fundtransfer", {500, R"({"Result":10000,"RedPackage":0})"});
    reply("synredpackage", {500});
    web().wealthTransferSVToDDZ();
    ASSERT_TRUE(settle(2));
    EXPECT_EQ(seen("synredpackage").size(), 1u);
    EXPECT_EQ(user().redBag_bond, 5);
    EXPECT_THAT(tipTexts(), IsEmpty());

    globals().platform = "windows";
    web().wealthTransferSVToDDZ();
    EXPECT_EQ(seen("fundtransfer").size(), 1u);
}

TEST_F(ChecksWebTest, AnOpenReturningRewardAddsItsPopUp) {
    ASSERT_NO_FATAL_FAILURE(bootOn("windows"));
    int made = 0;
    web().screens.returningReward = [&made] {
        ++made;
        auto popUp = engine::Node::create();
        popUp->setName("common_activity");
        return popUp;
    };
    const std::pair<nlohmann::json, int> cases[] = {
        {{{"Result", 10000}, {"Istake", 1}}, 1},
        {{{"Result", 10000}, {"Istake", 0}}, 1},
        {{{"Result", 20000}, {"Istake", 1}}, 1},
    };
    size_t requests = 0;
    for (const auto& [body, popUps] : cases) {
        replyJson("getistakereward", body);
        web().getistakereward();
        ASSERT_TRUE(settle(++requests));
        EXPECT_EQ(made, popUps);
    }
    const Seen request = seen("getistakereward").at(0);
    EXPECT_EQ(request.field("type"), "1");
    EXPECT_EQ(request.field("sign"), expectedSign(request.fields));
    EXPECT_NE(engine::Director::getInstance().getRunningScene()->getChildByName("common_activity"),
              nullptr);
}

TEST_F(ChecksWebTest, TheFlashSaleListReachesTheHallScreen) {
    ASSERT_NO_FATAL_FAILURE(bootOn("windows"));
    // Now is 2019-05-01 08:00:00.
    reply("getpanicbuyinglist",
          {200,
           "<r><head Result=\"10000\"/><items>"
           "<i SysID=\"1\" ActivityID=\"7\" Price=\"6\" ItemType=\"2\" StartTime=\"2019-05-01 "
           "07:00:00\""
           " EndTime=\"2019-05-01 09:30:00\" FormerAmount=\"100\" Amount=\"200\" Stock=\"10\""
           " Sold=\"3\" State=\"1\"/>"
           "<i SysID=\"2\" StartTime=\"2019-05-01 06:00:00\" EndTime=\"2019-05-01 07:00:00\""
           " State=\"3\"/></items></r>",
           "text/xml"});
    web().requestPanicBuyingList(false, true);
    ASSERT_TRUE(settle(1));
    const Seen request = seen("getpanicbuyinglist").at(0);
    EXPECT_EQ(request.field("gameid"), "0");
    EXPECT_EQ(request.field("sign"), expectedSign(request.fields));
    EXPECT_THAT(screen().calls, ElementsAre("onGetPanicBuyingListRsp(on,pop)"));
    ASSERT_EQ(screen().panicRows.size(), 1u);
    EXPECT_EQ(screen().panicRows[0].window, "07:00-09:30");
    EXPECT_EQ(screen().panicRows[0].seconds, "5400");
    EXPECT_EQ(screen().panicRows[0].remaining, "7/10");

    reply("getpanicbuyinglist", {200, "<r><head Result=\"30000\"/><items/></r>", "text/xml"});
    web().requestPanicBuyingList(true);
    ASSERT_TRUE(settle(2));
    EXPECT_EQ(screen().calls.size(), 1u);
}

TEST_F(ChecksWebTest, ThePurchaseCheckLetsTheHallPayOrShowsWhyNot) {
    ASSERT_NO_FATAL_FAILURE(bootOn("windows"));
    replyJson("panicbuyverity", {{"Result", 10000}});
    web().requestPanicBuyVerity("11", "7", "2", "6", "3");
    ASSERT_TRUE(settle(1));
    const Seen request = seen("panicbuyverity").at(0);
    EXPECT_EQ(request.field("activityid"), "7");
    EXPECT_EQ(request.field("sysid"), "11");
    EXPECT_EQ(request.field("sign"), expectedSign(request.fields));
    EXPECT_THAT(screen().calls, ElementsAre("onPanicBuyVerity(2,6,11,3)"));

    replyJson("panicbuyverity", {{"Result", 30000}, {"Message", "已抢光"}});
    web().requestPanicBuyVerity("11", "7", "2", "6", "3");
    ASSERT_TRUE(settle(2));
    EXPECT_THAT(tipTexts(), ElementsAre("已抢光"));
    EXPECT_EQ(screen().calls.size(), 1u);
}

TEST_F(ChecksWebTest, TheFirstPayLevelIsSignedWithoutItsGameId) {
    ASSERT_NO_FATAL_FAILURE(bootOn("windows"));
    replyJson("syngamehall", {{"Result", 10000}, {"nChargeGiftCount", 2}});
    web().requestFirstPayLevel();
    ASSERT_TRUE(settle(1));
    const Seen request = seen("syngamehall").at(0);
    EXPECT_EQ(request.field("gameid"), "0");
    EXPECT_EQ(request.field("sign"), expectedSign(request.fields, {"gameid"}));
    EXPECT_EQ(user().levelOfFirstPay, 2);
    EXPECT_THAT(screen().calls, ElementsAre("refreshFirstPay(2)"));

    replyJson("syngamehall", {{"Result", 10000}});
    web().requestFirstPayLevel();
    ASSERT_TRUE(settle(2));
    EXPECT_EQ(user().levelOfFirstPay, 2);
    EXPECT_EQ(screen().calls.size(), 1u);
}

TEST_F(ChecksWebTest, TheMatchPackageIsTakenOnlyFromASuccessfulReply) {
    ASSERT_NO_FATAL_FAILURE(bootOn("windows"));
    const std::pair<nlohmann::json, int> cases[] = {
        {{{"Result", 10000}, {"IsBuyMatchPackageCount", "1"}}, 1},
        {{{"Result", 10000}}, 1},
        {{{"Result", 500}, {"IsBuyMatchPackageCount", 0}}, 1},
        {{{"Result", 10000}, {"IsBuyMatchPackageCount", 0}}, 0},
    };
    size_t requests = 0;
    for (const auto& [body, bought] : cases) {
        replyJson("syngamehall", body);
        web().requestMatchPackage();
        ASSERT_TRUE(settle(++requests));
        EXPECT_EQ(user().isBuyMatchPackage, bought) << body.dump();
    }
    EXPECT_EQ(seen("syngamehall").at(0).field("gameid"), std::nullopt);
}

TEST_F(ChecksWebTest, TheChannelReviewCheckIsASignedGet) {
    ASSERT_NO_FATAL_FAILURE(bootOn("windows"));
    struct Case {
        testkit::HttpReply answer;
        bool check;
    };
    const Case cases[] = {
        {{200, R"({"Result":10000,"isCheck":1})"}, true},
        {{200, R"({"Result":20000,"isCheck":0})"}, true},
        {{200, "  "}, true},
        {{200, R"({"Result":"10000","isCheck":0})"}, false},
    };
    size_t requests = 0;
    for (const Case& c : cases) {
        reply("Gameischecknew", c.answer);
        web().checkChannelIsCheck();
        ASSERT_TRUE(settle(++requests));
        EXPECT_EQ(user().myChannelIsCheck, c.check) << c.answer.body;
    }
    EXPECT_TRUE(logged("接口Gameischecknew返回的json 数据是空"));
    const Seen request = seen("Gameischecknew").at(0);
    EXPECT_EQ(request.method, "GET");
    EXPECT_THAT(request.names(),
                UnorderedElementsAre("gameid", "gameversion", "siteid", "unionid", "sign"));
    EXPECT_EQ(request.field("gameversion"), "231");
    EXPECT_EQ(request.field("sign"), expectedSign(request.fields));
}

TEST_F(ChecksWebTest, ThePublicAddressIsStoredOrTheToastSaysThereIsNoNetwork) {
    ASSERT_NO_FATAL_FAILURE(bootOn("windows"));
    reply("/ip", {200, "203.0.113.9\n"});
    web().getPhoneIP();
    ASSERT_TRUE(settle(1));
    EXPECT_EQ(bridge::help::getInstance().PhoneIP, "203.0.113.9");

    reply("/ip", {404, "none"});
    web().getPhoneIP();
    ASSERT_TRUE(settle(2));
    EXPECT_EQ(bridge::help::getInstance().PhoneIP, "203.0.113.9");
    EXPECT_THAT(toasts(), ElementsAre("没有网络"));
}

}  // namespace
}  // namespace hub
