// The phone-binding and real-name queries and the phone-bill exchange
// against the loopback web API.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include "core/WebApiCipher.h"
#include "engine/Crypto.h"
#include "engine/MainThreadQueue.h"
#include "hub/DataTransWeb.h"
#include "tests/hub/web_fixture.h"
#include "tests/support/Checked.h"

namespace hub {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AccountWebTest : public WebFixture {
  protected:
    DataTransWeb& web() { return DataTransWeb::getInstance(); }
};

TEST_F(AccountWebTest, ThePhoneQueryCarriesTheSignedAccountFields) {
    ASSERT_NO_FATAL_FAILURE(bootOn("windows"));
    replyJson("issetprotectorpbind",
              {{"Result", 10000}, {"IsPhoneBind", 1}, {"Phone", "13800001111"}});
    web().requestPhone();
    ASSERT_TRUE(settle(1));
    const Seen request = seen("issetprotectorpbind").at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.field("userid"), std::to_string(kUser));
    EXPECT_EQ(request.field("password"), engine::crypto::md5Hex(kLoginPass));
    EXPECT_EQ(request.field("guid"), kDevice);
    EXPECT_EQ(request.field("sign"), expectedSign(request.fields));
}

TEST_F(AccountWebTest, ThePhoneReplySetsTheBoundNumberOnlyOnSuccess) {
    struct Case {
        const char* name;
        nlohmann::json body;
        std::string phone;
        bool calledBack;
    };
    const Case cases[] = {
        {"bound",
         {{"Result", 10000}, {"IsPhoneBind", 1}, {"Phone", "13800001111"}},
         "13800001111",
         true},
        {"not bound",
         {{"Result", "10000"}, {"IsPhoneBind", 0}, {"Phone", "13800001111"}},
         "",
         true},
        {"rejected",
         {{"Result", 20001}, {"IsPhoneBind", 1}, {"Phone", "13800001111"}},
         "old",
         false},
    };
    ASSERT_NO_FATAL_FAILURE(bootOn("windows"));
    size_t requests = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user().phone = "old";
        replyJson("issetprotectorpbind", c.body);
        int callbacks = 0;
        web().requestPhone([&](const core::WebApiReply&) { ++callbacks; });
        ASSERT_TRUE(settle(++requests));
        EXPECT_EQ(user().phone, c.phone);
        EXPECT_EQ(callbacks, c.calledBack ? 1 : 0);
    }
}

TEST_F(AccountWebTest, AnUnverifiedPlayerIsOfferedTheRealNameDialog) {
    struct Case {
        const char* name;
        nlohmann::json body;
        int needRealName;
        bool identified;
        std::vector<std::string> hallCalls;
    };
    const Case cases[] = {
        {"verified", {{"Result", 10000}, {"IsCertification", 1}}, 1, true, {}},
        {"asked for", {{"Result", 10000}, {"IsCertification", 0}}, 1, false, {"onVertifyClick()"}},
        {"not asked for", {{"Result", 10000}, {"IsCertification", "0"}}, 0, false, {}},
    };
    ASSERT_NO_FATAL_FAILURE(bootOn("windows"));
    RecordingTarget& rooms = addTarnRooms();
    size_t requests = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user().hasIdentified = false;
        user().IsNeedRealVertify = c.needRealName;
        screen().calls.clear();
        rooms.calls.clear();
        replyJson("iscertification", c.body);
        web().requestIdentify();
        ASSERT_TRUE(settle(++requests));
        EXPECT_EQ(user().hasIdentified, c.identified);
        EXPECT_EQ(screen().calls, c.hallCalls);
        // The rooms layer opens its dialog without the switch.
        EXPECT_EQ(rooms.calls.size(), c.identified ? 0u : 1u);
    }
}

TEST_F(AccountWebTest, MyInfoAsksForBothStates) {
    ASSERT_NO_FATAL_FAILURE(bootOn("windows"));
    replyJson("issetprotectorpbind", {{"Result", 10000}, {"IsPhoneBind", 1}, {"Phone", "139"}});
    replyJson("iscertification", {{"Result", 10000}, {"IsCertification", 1}});
    web().requestMyInfo();
    ASSERT_TRUE(settle(2));
    EXPECT_EQ(user().phone, "139");
    EXPECT_TRUE(user().hasIdentified);
}

class ExchangeTest : public AccountWebTest {
  protected:
    void SetUp() override {
        AccountWebTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(bootOn("android"));
        rooms = &addTarnRooms();
        user().redBag_bond = 500;
    }
    RecordingTarget* rooms = nullptr;
};

TEST_F(ExchangeTest, TheRequestCarriesItsFieldsInOrderSignedByTheRule) {
    replyJson("exchangephonebill", {{"Result", 10000}, {"Message", "ok"}, {"RedPackage", 1}});
    web().onSend_ExchangePhoneBillReq("13800001111", 30);
    ASSERT_TRUE(settle(1));
    const Seen request = seen("exchangephonebill").at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_THAT(request.names(),
                ElementsAre("userid", "password", "guid", "gameid", "phone", "exchangebill",
                            "unionid", "siteid", "version", "type", "sign"));
    EXPECT_EQ(request.field("gameid"), "2");
    EXPECT_EQ(request.field("unionid"), "164");
    EXPECT_EQ(request.field("siteid"), "7");
    EXPECT_EQ(request.field("version"), kVersion);
    EXPECT_EQ(request.field("type"), "0");
    EXPECT_EQ(request.field("sign"), expectedSign(request.fields));
}

TEST_F(ExchangeTest, AnAcceptedExchangeUpdatesTheBalanceAndShowsTheCard) {
    struct Case {
        const char* name;
        nlohmann::json body;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"with a card",
         {{"Result", 10000},
          {"Message", "兑换成功"},
          {"RedPackage", "120"},
          {"CardNum", "8800"},
          {"CardPwd", "1234"}},
         {"refreshFundInfo()", "showChiperCard(8800,1234)"}},
        {"without a card",
         {{"Result", 10000}, {"Message", "兑换成功"}, {"RedPackage", 120}, {"CardPwd", "1234"}},
         {"refreshFundInfo()"}},
    };
    size_t requests = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen().calls.clear();
        rooms->calls.clear();
        user().redBag_bond = 500;
        replyJson("exchangephonebill", c.body);
        web().onSend_ExchangePhoneBillReq("13800001111", 30, 1);
        ASSERT_TRUE(settle(++requests));
        EXPECT_EQ(user().redBag_bond, 120);
        EXPECT_EQ(screen().calls, c.shown);
        EXPECT_EQ(rooms->calls, c.shown);
        EXPECT_EQ(testkit::last(tipTexts()), "兑换成功");
    }
}

TEST_F(ExchangeTest, ARejectedOrLostExchangeChangesNothing) {
    replyJson("exchangephonebill", {{"Result", 30001}, {"Message", "余额不足"}, {"RedPackage", 0}});
    web().onSend_ExchangePhoneBillReq("13800001111", 30);
    ASSERT_TRUE(settle(1));
    EXPECT_EQ(user().redBag_bond, 500);
    EXPECT_THAT(screen().calls, IsEmpty());
    EXPECT_THAT(tipTexts(), ElementsAre("余额不足"));

    reply("exchangephonebill", {500, R"({"Result":10000,"RedPackage":0})"});
    web().onSend_ExchangePhoneBillReq("13800001111", 30);
    ASSERT_TRUE(settle(2));
    EXPECT_EQ(user().redBag_bond, 500);
    EXPECT_EQ(tipTexts().size(), 1u);
}

TEST_F(ExchangeTest, WithoutACipherTextNothingIsSent) {
    core::WebApiCipher::get().EncryptByDES = [](const std::string&, const std::string&) {
        return host::BridgeValue();
    };
    web().onSend_ExchangePhoneBillReq("13800001111", 30);
    EXPECT_THAT(tipTexts(), ElementsAre("网络连接异常，请重试"));
    EXPECT_EQ(testkit::last(tips().requests()).mode, 1);
    EXPECT_TRUE(server.requests().empty());
}

}  // namespace
}  // namespace hub
