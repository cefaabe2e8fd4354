// The prize web requests against the loopback phone web API: each action's
// fields and sign as the server reads them, the XML list gate, the shared
// loading overlay and the SMS-code countdown under the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/PlatformBusiness.h"
#include "core/Loading.h"
#include "core/SignedApiRequest.h"
#include "core/UserInfo.h"
#include "engine/Crypto.h"
#include "engine/Director.h"
#include "engine/MainThreadQueue.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "tests/shop/ShopFixture.h"
#include "tests/support/HttpWait.h"

namespace shop {
namespace {

using engine::crypto::md5Hex;

class PrizeRequestsTest : public ShopFixture {
  protected:
    void SetUp() override {
        ShopFixture::SetUp();
        bootOn("android");
        cipherBodies();
        common::PlatformBusiness::setRoot(server.url("/do.aspx?"));
        core::UserInfo::getInstance().setUserID(kUser);
        password = md5Hex(kLoginPass);
        guid = common::PlatformBusiness::userRequest().fields().at("guid").toText();
    }
    // The sign the server recomputes: the values in field-name order, then
    // the key.
    static std::string expectedSign(std::vector<std::pair<std::string, std::string>> fields) {
        std::sort(fields.begin(), fields.end());
        std::string base;
        for (const auto& [name, value] : fields)
            if (name != "sign") base += value;
        return md5Hex(base + kSigningKey);
    }
    static std::vector<std::string> sortedNames(std::vector<std::string> names) {
        std::sort(names.begin(), names.end());
        return names;
    }
    // Handles replies until the condition holds; false (naming what was
    // awaited) at the time limit.
    bool waitFor(const std::function<bool()>& done, const char* what) {
        auto held = testkit::runUntil(done, what);
        if (!held) ADD_FAILURE() << held.message();
        return held;
    }
    std::shared_ptr<core::Loading> overlay() {
        return engine::Director::getInstance().getRunningScene()->getChildByName<core::Loading>(
            common::PlatformBusiness::kLoadingName);
    }
    std::string password;
    std::string guid;
};

common::FundGiftInfo bagEntry() {
    common::FundGiftInfo info;
    info.type = 0;
    info.attrs = {{"Rid", "77"},
                  {"Fundid", "501"},
                  {"FundName", "话费&充值=50元"},
                  {"GoodsType", "7"},
                  {"FundType", "3"}};
    return info;
}

struct ActionCase {
    std::string name;
    std::function<void()> send;
    std::string action;
    std::vector<std::string> fields;  // every field but sign
};

TEST_F(PrizeRequestsTest, EveryActionSendsItsFieldsSignedAsTheServerReadsThem) {
    replyJson("receiveshiwu", R"({"Result":10000,"Message":"ok"})");
    replyJson("receivegiftpack", R"({"Result":10000,"Message":"ok"})");
    replyJson("receivehforll", R"({"Result":10000,"Message":"ok"})");
    replyJson("receiveqb", R"({"Result":10000,"Message":"ok"})");
    replyJson("sendmessage", R"({"Result":10000,"Seconds":0})");
    reply("getgoodstabs", {200, "<r/>", "text/xml"});
    reply("getrecordlist", {200, "<r/>", "text/xml"});
    auto button = engine::ui::Button::create();
    engine::Director::getInstance().getRunningScene()->addChild(button);
    const common::AreaList areas = {common::AreaEntry{"11", "北京市"},
                                    common::AreaEntry{"1101", "市辖区"}};
    const std::vector<ActionCase> cases = {
        {"goods",
         [] { common::PlatformBusiness::requestGoodstabs({}); },
         "getgoodstabs",
         {"guid", "password", "userid"}},
        {"records",
         [] { common::PlatformBusiness::requestGetRecordlist({}); },
         "getrecordlist",
         {"guid", "page", "password", "userid"}},
        {"physical",
         [&] {
             common::PlatformBusiness::requestReceiveshiwu("张 三", areas, "路1号&2号",
                                                           "13800000000", bagEntry(), {});
         },
         "receiveshiwu",
         {"address", "cityid", "cityname", "countyid", "countyname", "fundid", "fundname", "guid",
          "password", "phone", "provinceid", "provincename", "realname", "rewardid", "rid",
          "townid", "townname", "type", "userid"}},
        {"giftpack",
         [] { common::PlatformBusiness::receivegiftpack("77", "501", {}); },
         "receivegiftpack",
         {"fundid", "guid", "password", "rid", "userid"}},
        {"phone",
         [] {
             common::PlatformBusiness::receivehforll(0, "", "77", "501", "话费&充值=50元",
                                                     "13800000000", "1234", "7", {});
         },
         "receivehforll",
         {"fundid", "fundname", "goodstype", "guid", "password", "phone", "rewardid", "rid",
          "smscode", "type", "userid"}},
        {"qq",
         [] { common::PlatformBusiness::receiveqb(0, "", "77", "501", "Q币", "123456", {}); },
         "receiveqb",
         {"fundid", "fundname", "guid", "password", "qq", "rewardid", "rid", "type", "userid"}},
        {"code",
         [&] { common::PlatformBusiness::sendMsgCode("13800000000", button); },
         "sendmessage",
         {"guid", "password", "phone", "sendtype", "userid"}},
    };
    size_t sent = 0;
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.send();
        ASSERT_TRUE(settle(++sent));
        const auto requests = seen(c.action);
        ASSERT_EQ(requests.size(), 1u);
        const Seen& s = requests[0];
        std::vector<std::string> names = c.fields;
        names.push_back("sign");
        EXPECT_EQ(sortedNames(s.bodyNames()), sortedNames(names));
        EXPECT_EQ(s.bodyField("sign"), expectedSign(s.body));
        EXPECT_EQ(s.bodyField("userid"), std::to_string(kUser));
        EXPECT_EQ(s.bodyField("password"), password);
        EXPECT_EQ(s.bodyField("guid"), guid);
    }
    // Free text reaches the server in its encoded form, so the pairs of the
    // body stay intact and the sign covers what was sent.
    const Seen physical = seen("receiveshiwu")[0];
    EXPECT_EQ(physical.bodyField("fundname"), core::SignedApiRequest::wireText("话费&充值=50元"));
    EXPECT_EQ(physical.bodyField("realname"), core::SignedApiRequest::wireText("张 三"));
    EXPECT_EQ(physical.bodyField("address"), core::SignedApiRequest::wireText("路1号&2号"));
    EXPECT_EQ(physical.bodyField("provincename"), core::SignedApiRequest::wireText("北京市"));
    EXPECT_EQ(physical.bodyField("cityid"), "1101");
    // The picker stopped after two levels: county and town go empty.
    for (const char* empty : {"countyid", "countyname", "townid", "townname", "rewardid"})
        EXPECT_EQ(physical.bodyField(empty), "") << empty;
    EXPECT_EQ(physical.bodyField("type"), "0");
    EXPECT_EQ(physical.bodyField("rid"), "77");
    EXPECT_EQ(seen("getrecordlist")[0].bodyField("page"), "0");
    EXPECT_EQ(seen("sendmessage")[0].bodyField("sendtype"), "14");
    EXPECT_EQ(seen("receivehforll")[0].bodyField("smscode"), "1234");
}

TEST_F(PrizeRequestsTest, ClaimRecordSendsOnlyItsRewardId) {
    replyJson("receiveshiwu", R"({"Result":10000})");
    common::FundGiftInfo record;
    record.type = 1;
    record.attrs = {{"Rewardid", "9001"}, {"Rid", "should-not-go"}};
    common::PlatformBusiness::requestReceiveshiwu("n", {}, "a", "1", record, {});
    ASSERT_TRUE(settle(1));
    const Seen s = seen("receiveshiwu")[0];
    EXPECT_EQ(s.bodyField("type"), "1");
    EXPECT_EQ(s.bodyField("rewardid"), "9001");
    EXPECT_EQ(s.bodyField("rid"), "");
    EXPECT_EQ(s.bodyField("fundid"), "");
    EXPECT_EQ(s.bodyField("fundname"), "");
}

TEST_F(PrizeRequestsTest, RegionListAtLevelOneIsAGetWithAnEmptyParent) {
    replyJson("getjdlist", R"({"Result":10000,"Data":[{"id":2,"name":"b"},{"id":1,"name":"a"}]})");
    std::optional<nlohmann::json> data;
    common::PlatformBusiness::requestGetJDList(
        1, std::nullopt, [&](const core::WebApiReply& reply) { data = reply.json()["Data"]; });
    EXPECT_TRUE(overlay()->isVisible());
    ASSERT_TRUE(waitFor([&] { return data.has_value(); }, "the region list"));
    const Seen s = seen("getjdlist")[0];
    EXPECT_TRUE(s.body.empty());
    EXPECT_EQ(s.field("level"), "1");
    EXPECT_EQ(s.field("fid"), "");
    EXPECT_EQ(s.field("sign"), md5Hex(std::string("1") + kSigningKey));
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->size(), 2u);
    EXPECT_FALSE(overlay()->isVisible());
}

TEST_F(PrizeRequestsTest, ListRepliesReachTheCallerOnlyWithResultTenThousand) {
    struct Case {
        const char* what;
        std::string body;
        bool called;
    };
    const std::vector<Case> cases = {
        {"success", R"(<r><h Result="10000"/><list><i Rid="1" Flag="1"/></list></r>)", true},
        {"refused", R"(<r><h Result="10001"/><list><i Rid="1"/></list></r>)", false},
        {"no result", R"(<r><h/><list/></r>)", false},
    };
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reply("getgoodstabs", {200, c.body, "text/xml"});
        int calls = 0;
        std::string rid;
        common::PlatformBusiness::requestGoodstabs([&](pugi::xml_node list) {
            ++calls;
            rid = list.first_child().attribute("Rid").value();
        });
        ASSERT_TRUE(settle(++sent));
        if (c.called) {
            ASSERT_TRUE(waitFor([&] { return calls == 1; }, "the list"));
        }
        EXPECT_EQ(calls, c.called ? 1 : 0);
        if (c.called) {
            EXPECT_EQ(rid, "1");
        }
    }
    // A refused list shows nothing; the caller decides.
    EXPECT_TRUE(tips().requests().empty());
    reply("getgoodstabs", {200, "Server Error", "text/xml"});
    int calls = 0;
    common::PlatformBusiness::requestGoodstabs([&](pugi::xml_node) { ++calls; });
    ASSERT_TRUE(settle(++sent));
    EXPECT_EQ(calls, 0);
}

TEST_F(PrizeRequestsTest, OneReplyKeepsTheOverlayWhileAnotherCallStillWaits) {
    testkit::HttpReply slow(200, R"({"Result":10000})", "application/json");
    slow.delay = std::chrono::milliseconds(400);
    reply("receiveqb", slow);
    replyJson("receivehforll", R"({"Result":10000})");
    int replies = 0;
    common::PlatformBusiness::receiveqb(0, "", "1", "2", "n", "123", [&](auto&) { ++replies; });
    common::PlatformBusiness::receivehforll(0, "", "1", "2", "n", "138", "1", "7",
                                            [&](auto&) { ++replies; });
    ASSERT_TRUE(overlay()->isVisible());
    // The fast reply comes first: the slow call still waits under the overlay.
    ASSERT_TRUE(waitFor([&] { return replies >= 1; }, "the fast reply"));
    ASSERT_EQ(replies, 1);
    EXPECT_TRUE(overlay()->isVisible());
    ASSERT_TRUE(waitFor([&] { return replies >= 2; }, "the slow reply"));
    ASSERT_EQ(replies, 2);
    EXPECT_FALSE(overlay()->isVisible());
}

TEST_F(PrizeRequestsTest, GiftPackTipsTheServerMessageWhateverTheResult) {
    replyJson("receivegiftpack", R"({"Result":20001,"Message":"礼包已领取"})");
    int calls = 0;
    common::PlatformBusiness::receivegiftpack("7", "8", [&](const core::WebApiReply&) { ++calls; });
    ASSERT_TRUE(waitFor([&] { return calls == 1; }, "the gift-pack reply"));
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(tips().requests().size(), 1u);
    EXPECT_EQ(tips().requests()[0].text, "礼包已领取");
    EXPECT_EQ(tips().requests()[0].mode, 1);
    EXPECT_FALSE(overlay()->isVisible());
}

class SmsCountdownTest : public PrizeRequestsTest {
  protected:
    std::shared_ptr<engine::ui::Button> button() {
        if (!button_) {
            button_ = engine::ui::Button::create();
            button_->setTitleText(common::PlatformBusiness::kIdleTitle);
            engine::Director::getInstance().getRunningScene()->addChild(button_);
        }
        return button_;
    }
    size_t countdowns() {
        size_t n = 0;
        for (const auto& child : button()->getChildren())
            if (child->getName() == common::PlatformBusiness::kCountdownName) ++n;
        return n;
    }
    std::shared_ptr<engine::ui::Button> button_;
};

TEST_F(SmsCountdownTest, SixtySecondsCountDownAndRestoreTheButtonOneSecondAfterZero) {
    replyJson("sendmessage", R"({"Result":10000,"Seconds":60})");
    common::PlatformBusiness::sendMsgCode("13800000000", button());
    // Sent once: the button takes no press until the reply.
    EXPECT_FALSE(button()->isEnabled());
    ASSERT_TRUE(
        waitFor([&] { return button()->getTitleText() == "60s后重新发送"; }, "the countdown"));
    advance(1.0);
    EXPECT_EQ(button()->getTitleText(), "59s后重新发送");
    EXPECT_FALSE(button()->isEnabled());
    advance(59.0);
    EXPECT_EQ(button()->getTitleText(), "0s后重新发送");
    EXPECT_FALSE(button()->isEnabled());
    advance(1.0);
    EXPECT_EQ(button()->getTitleText(), "获取验证码");
    EXPECT_TRUE(button()->isEnabled());
}

TEST_F(SmsCountdownTest, WithoutPositiveSecondsTheButtonKeepsItsTitleAndTakesPressesAgain) {
    for (const char* body : {R"({"Result":10000})", R"({"Result":1,"Seconds":"0"})",
                             R"({"Result":10000,"Seconds":"abc"})"}) {
        SCOPED_TRACE(body);
        replyJson("sendmessage", body);
        const size_t before = seen().size();
        common::PlatformBusiness::sendMsgCode("13800000000", button());
        ASSERT_TRUE(settle(before + 1));
        ASSERT_TRUE(waitFor([&] { return button()->isEnabled(); }, "the reply"));
        EXPECT_EQ(button()->getTitleText(), "获取验证码");
    }
    EXPECT_TRUE(tips().requests().empty());
}

TEST_F(SmsCountdownTest, AWildWaitIsCutToTheLongestTheServerMayAsk) {
    const std::string longest = std::to_string(common::PlatformBusiness::kMaxCountdownSeconds);
    for (const char* body : {R"({"Result":10000,"Seconds":1e300})",
                             R"({"Result":10000,"Seconds":"99999999999999999999"})"}) {
        SCOPED_TRACE(body);
        replyJson("sendmessage", body);
        const size_t before = seen().size();
        common::PlatformBusiness::sendMsgCode("13800000000", button());
        ASSERT_TRUE(settle(before + 1));
        ASSERT_TRUE(waitFor([&] { return button()->getTitleText() == longest + "s后重新发送"; },
                            "the cut countdown"));
        EXPECT_FALSE(button()->isEnabled());
    }
    advance(static_cast<double>(common::PlatformBusiness::kMaxCountdownSeconds) + 1);
    EXPECT_TRUE(button()->isEnabled());
}

TEST_F(SmsCountdownTest, ANewRequestReplacesTheCountdownOnItsButton) {
    replyJson("sendmessage", R"({"Result":10000,"Seconds":5})");
    common::PlatformBusiness::sendMsgCode("13800000000", button());
    ASSERT_TRUE(
        waitFor([&] { return button()->getTitleText() == "5s后重新发送"; }, "the first countdown"));
    advance(2.0);
    EXPECT_EQ(button()->getTitleText(), "3s后重新发送");
    replyJson("sendmessage", R"({"Result":10000,"Seconds":30})");
    common::PlatformBusiness::sendMsgCode("13800000000", button());
    ASSERT_TRUE(waitFor([&] { return button()->getTitleText() == "30s后重新发送"; },
                        "the second countdown"));
    EXPECT_EQ(countdowns(), 1u);
    advance(1.0);
    EXPECT_EQ(button()->getTitleText(), "29s后重新发送");
}

TEST_F(SmsCountdownTest, ARequestThatIsNeverAnsweredFreesTheButtonAfterTheLoadingWait) {
    reply("sendmessage", {500, ""});
    common::PlatformBusiness::sendMsgCode("13800000000", button());
    ASSERT_TRUE(settle(1));
    EXPECT_FALSE(button()->isEnabled());
    advance(core::Loading::kDelaySeconds + 0.1);
    EXPECT_TRUE(button()->isEnabled());
    EXPECT_EQ(button()->getTitleText(), "获取验证码");
}

}  // namespace
}  // namespace shop
