// The share link, the week and month card state, the H5 charge and the
// month-card claim against the loopback web API.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "core/GlobalFunEvents.h"
#include "core/WebApiCipher.h"
#include "engine/Crypto.h"
#include "engine/Director.h"
#include "engine/MainThreadQueue.h"
#include "engine/UserDefault.h"
#include "engine/ui/WebView.h"
#include "hub/DataTransWeb.h"
#include "tests/hub/web_fixture.h"
#include "tests/support/Checked.h"

namespace hub {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Calls DataTransWeb against a loopback server and checks both the request it sent and what the
// reply changed in the user data, the screens or the host. A test boots for one platform, sets the
// reply, makes the call and waits with settle() before it looks at any result. settle() is given
// the running total of requests in the test, so a second call waits for 2 and not for 1. Tips,
// shares and sends add up in the same way, which is why an unchanged count shows that nothing new
// happened.
class ShareWebTest : public WebFixture {
  protected:
    DataTransWeb& web() { return DataTransWeb::getInstance(); }
    // The share calls the bridge made to the host, as "title|text|url|scene".
    std::vector<std::string> shares() {
        std::vector<std::string> out;
        for (const auto& call : host().bridgeCalls()) {
            if (call.method != "ShareWebPageToWX") continue;
            std::string text;
            // The bar is left out while the text is still empty, so an empty first argument leaves
            // no leading bar: "" and "b" give "b".
            for (const auto& arg : call.args) text += (text.empty() ? "" : "|") + arg.toText();
            out.push_back(text);
        }
        return out;
    }
};

TEST_F(ShareWebTest, TheShareLinkTypeFollowsTheChannelOnAndroidAndTheRuleOnIos) {
    struct Case {
        const char* os;
        const char* channel;
        std::optional<int> given;
        std::string type;
    };
    // On Android a given type wins over the channel: 164-0 gives 21, but 5 when 5 is passed. On
    // iOS the listed channels win instead, and 173-2 gives 321 although 4 is passed. The Android
    // channels 202-0 and 164-9 have no type of their own here and end at 2.
    const Case cases[] = {
        {"android", "164-0", std::nullopt, "21"},
        {"android", "164-0", 5, "5"},
        {"android", "202-3", std::nullopt, "23"},
        {"android", "202-0", std::nullopt, "2"},
        {"android", "205-1", std::nullopt, "223"},
        {"android", "164-9", std::nullopt, "2"},
        {"iphone", "173-2", 4, "321"},
        {"iphone", "172-0", std::nullopt, "320"},
        {"iphone", "204-1", 4, "222"},
        {"iphone", "150-1", 4, "4"},
    };
    ASSERT_NO_FATAL_FAILURE(bootOn("android"));
    // The checks read the request alone, so an error answer is enough here.
    reply("wxsharegame", {500});
    size_t requests = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.os) + " " + c.channel);
        const bool android = std::string(c.os) == "android";
        // The client is booted once and each case then switches the platform through the globals.
        // The channel is written to both the user defaults and CHANNEL_IOS, so a case does not
        // depend on which of them the platform reads.
        globals().platform = android ? "android" : "IOS";
        engine::UserDefault::getInstance().setStringForKey("custom_channel", c.channel);
        globals().CHANNEL_IOS = c.channel;
        web().GetWXShare(1, false, c.given);
        ASSERT_TRUE(settle(++requests));
        // Requests of earlier cases stay in the list, so the newest one has to be picked.
        const Seen request = testkit::last(seen("wxsharegame"));
        EXPECT_EQ(request.field("type"), c.type);
        // The blank travels encoded, and is signed so.
        EXPECT_EQ(request.field("osversion"), android ? "Android%209" : "9");
    }
}

TEST_F(ShareWebTest, TheShareLinkRequestCarriesItsFieldsInOrder) {
    ASSERT_NO_FATAL_FAILURE(bootOn("android"));
    globals().Global_ENABLE_TARNDDZ = "1";
    reply("wxsharegame", {500});
    web().GetWXShare(0);
    ASSERT_TRUE(settle(1));
    const Seen request = seen("wxsharegame").at(0);
    // ElementsAre also fixes the order, with the signature last.
    EXPECT_THAT(request.names(),
                ElementsAre("userid", "password", "guid", "gameid", "unionid", "siteid", "version",
                            "osversion", "type", "custom", "plat", "sign"));
    EXPECT_EQ(request.field("gameid"), "2");
    EXPECT_EQ(request.field("custom"), "");
    EXPECT_EQ(request.field("plat"), "1");
    // The expected signature is worked out from the fields as the server received them, so a field
    // changed after signing would show up here.
    EXPECT_EQ(request.field("sign"), expectedSign(request.fields));
}

TEST_F(ShareWebTest, OnWindowsOnlyTheShareTypeIsKept) {
    ASSERT_NO_FATAL_FAILURE(bootOn("windows"));
    web().GetWXShare(1, true);
    EXPECT_EQ(hub().shareType, 1);
    // The call passed true, so this shows that Windows leaves the link-only flag alone while it
    // stores the share type.
    EXPECT_FALSE(web().bOnlyNeedUrl);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_THAT(tipTexts(), IsEmpty());
}

TEST_F(ShareWebTest, WithoutACipherTextTheLinkRequestTipsAndKeepsItsFlag) {
    ASSERT_NO_FATAL_FAILURE(bootOn("android"));
    // The stub replaces encryption for this test. The call then gives up before sending, so the
    // user gets a tip and the server sees no request.
    core::WebApiCipher::get().EncryptByDES = [](const std::string&, const std::string&) {
        return host::BridgeValue("");
    };
    web().GetWXShare(1, true);
    EXPECT_THAT(tipTexts(), ElementsAre("网络连接异常，请重试"));
    // A link-only flag left set by the abandoned call could make the next link be offered instead
    // of shared.
    EXPECT_FALSE(web().bOnlyNeedUrl);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(ShareWebTest, TheReplySharesTheLinkOrOnlyOffersIt) {
    ASSERT_NO_FATAL_FAILURE(bootOn("android"));
    RecordingTarget& rooms = addTarnRooms();
    replyJson("wxsharegame", {{"Result", 10000},
                              {"ShareURL", "https://s.example/x"},
                              {"ShareTitle", "标题"},
                              {"ShareDescribe", "描述"}});
    web().GetWXShare(1, true);
    ASSERT_TRUE(settle(1));
    // With the link-only argument set, both the screen and the rooms target are told the address
    // and the host is not asked to share.
    EXPECT_THAT(screen().calls, ElementsAre("whenGetShareUrl(https://s.example/x)"));
    EXPECT_THAT(rooms.calls, ElementsAre("whenGetShareUrl(https://s.example/x)"));
    EXPECT_THAT(shares(), IsEmpty());

    web().GetWXShare(1, false);
    ASSERT_TRUE(settle(2));
    // The parts are title, description, address and the 1 passed to GetWXShare.
    EXPECT_THAT(shares(), ElementsAre("标题|描述|https://s.example/x|1"));
    // The count is still that of the first reply: a link that is shared is not offered to the
    // screen as well.
    EXPECT_EQ(screen().calls.size(), 1u);
}

TEST_F(ShareWebTest, ARejectedLinkShowsTheMessageAndACallbackTakesTheReplyInstead) {
    ASSERT_NO_FATAL_FAILURE(bootOn("android"));
    replyJson("wxsharegame", {{"Result", 40001}, {"Message", "分享太频繁"}});
    web().GetWXShare(0);
    ASSERT_TRUE(settle(1));
    EXPECT_THAT(tipTexts(), ElementsAre("分享太频繁"));

    std::vector<long> statuses;
    // The type is passed as nullopt just to reach the callback argument.
    web().GetWXShare(0, false, std::nullopt,
                     [&](const engine::HttpResponse& r) { statuses.push_back(r.responseCode); });
    ASSERT_TRUE(settle(2));
    EXPECT_THAT(statuses, ElementsAre(200));
    // The same rejection came back, but the count stays at one: the callback replaces the usual
    // tip.
    EXPECT_EQ(tipTexts().size(), 1u);
}

class UserInfoTest : public ShareWebTest {
  protected:
    // The week card's end as the server writes it, `minutes` from now.
    std::string endIn(long long minutes) {
        const long long moment = clock().nowSeconds() + minutes * 60;
        const core::LocalTime t = clock().toLocal(moment);
        char text[32];
        // The text stops at the minute, so any seconds of the moment are lost and the end falls on
        // a whole minute.
        std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d", t.year, t.month, t.day, t.hour,
                      t.minute);
        return text;
    }
};

TEST_F(UserInfoTest, TheWeekCardDaysCountFromItsEnd) {
    struct Case {
        const char* name;
        std::optional<std::string> end;
        double clockShift;  // seconds the clock moves before the reply
        int days;
    };
    ASSERT_NO_FATAL_FAILURE(bootOn("windows"));
    // Whole days are counted, but a remainder above zero gives at least 1: 36 hours give 1, 50
    // hours give 2 and one second gives 1. For that second the end is set 60 seconds ahead and the
    // clock then moves 59. The ends are worked out here, before any shift.
    const Case cases[] = {
        {"36 hours ahead", endIn(36 * 60), 0, 1}, {"50 hours ahead", endIn(50 * 60), 0, 2},
        {"one second ahead", endIn(1), 59, 1},    {"exactly now", endIn(0), 0, 0},
        {"in the past", endIn(-90), 0, 0},        {"empty", std::string(), 0, 0},
        {"missing", std::nullopt, 0, 7},
    };
    int events = 0;
    core::registerCustomListener("WeekCard_Change", [&](engine::EventCustom&) { ++events; });
    size_t requests = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No end in the table works out to 7, so the "missing" case shows that the old value was
        // kept, and a day left from the previous case cannot pass for a new result.
        user().weekCardDay = 7;
        nlohmann::json body = {
            {"IsReceiveWeekCard", 1}, {"WeekCardLevel", 2}, {"Monthcardlevel", 3}};
        if (c.end) body["WeekCardDate"] = *c.end;
        replyJson("/userInfo.aspx", body);
        clock().advanceSeconds(c.clockShift);
        web().getUserInfo();
        ASSERT_TRUE(settle(++requests));
        // Each reply raises the event once; wait for this one's.
        ASSERT_TRUE(engine::MainThreadQueue::instance().drainUntil(
            [&] { return events == static_cast<int>(requests); }, std::chrono::seconds(10)));
        // The shift is undone because the ends of the later cases were worked out from the
        // unshifted clock.
        clock().advanceSeconds(-c.clockShift);
        EXPECT_EQ(user().weekCardDay, c.days);
        EXPECT_EQ(events, static_cast<int>(requests));
    }
    EXPECT_EQ(user().IsReceiveWeekCard, 1);
    EXPECT_EQ(user().WeekCardLevel, 2);
    EXPECT_EQ(user().Monthcardlevel, 3);
}

TEST_F(UserInfoTest, TheRequestGoesToTheSitePageAndAFailedOneChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(bootOn("windows"));
    user().Monthcardlevel = 3;
    user().weekCardDay = 4;
    // The body would set the level to 0 and clear the days if it were read, so the unchanged
    // values show that the status is checked first.
    reply("/userInfo.aspx", {502, R"({"Monthcardlevel":0,"WeekCardDate":""})"});
    web().getUserInfo();
    ASSERT_TRUE(settle(1));
    const Seen request = seen("/userInfo.aspx").at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.field("sign"), expectedSign(request.fields));
    EXPECT_EQ(user().Monthcardlevel, 3);
    EXPECT_EQ(user().weekCardDay, 4);

    // A reply without the card fields leaves them without a value; the
    // week-card day it does not name stays.
    user().IsReceiveWeekCard = 1;
    // Monthcardlevel still holds 3 from above, so the three card fields each have a value to lose.
    user().WeekCardLevel = 2;
    replyJson("/userInfo.aspx", {{"Result", 0}, {"Message", "busy"}});
    web().getUserInfo();
    ASSERT_TRUE(settle(2));
    EXPECT_FALSE(user().IsReceiveWeekCard.has_value());
    EXPECT_FALSE(user().WeekCardLevel.has_value());
    EXPECT_FALSE(user().Monthcardlevel.has_value());
    EXPECT_EQ(user().weekCardDay, 4);
}

TEST_F(ShareWebTest, TheH5ChargePostsItsFormInOneHiddenWebView) {
    ASSERT_NO_FATAL_FAILURE(bootOn("iphone"));
    web().H5ChargeReq("wx", "ORD-1", 6);
    // h5PayView is a weak pointer, so the view lives through its parent scene and has to be locked
    // before use.
    auto view = std::dynamic_pointer_cast<engine::ui::WebView>(web().h5PayView.lock());
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(view->getParent(), hub().currentScene().get());
    EXPECT_EQ(view->getBaseUrl(), server.url("/h5payrequest.aspx"));
    // The page posts the enciphered form of the fields in their order.
    const std::string html = view->getHtml();
    // The added 14 is the length of the searched text, so start is the first cipher character.
    // Base64 has no quotation mark, so the next one ends the text.
    const size_t start = html.find("request.send(\"") + 14;
    const std::string cipher = html.substr(start, html.find('"', start) - start);
    auto bytes = engine::crypto::base64Decode(cipher);
    ASSERT_TRUE(bytes);
    auto plain = engine::crypto::desDecrypt(engine::crypto::BlockMode::Ecb, kBodyKey, "", *bytes);
    ASSERT_TRUE(plain);
    // The closing "&" shows that more fields follow paytype; they are not checked here.
    EXPECT_THAT(*plain, HasSubstr("userid=10086&gameid=2&ordernum=ORD-1&rmb=6&paytype=wx&"));

    web().H5ChargeReq("wx", "ORD-2", 6);
    // The second order goes through the same view. A new view for each charge would add another
    // child to the scene.
    EXPECT_EQ(web().h5PayView.lock(), view);
    EXPECT_EQ(engine::Director::getInstance().getRunningScene()->getChildrenCount(), 2u);
}

TEST_F(ShareWebTest, TheH5ChargeIsNotMadeOnWindows) {
    ASSERT_NO_FATAL_FAILURE(bootOn("windows"));
    web().H5ChargeReq("wx", "ORD-1", 6);
    EXPECT_EQ(web().h5PayView.lock(), nullptr);
}

TEST_F(ShareWebTest, AClaimedMonthCardRefreshesTheReliefState) {
    ASSERT_NO_FATAL_FAILURE(bootOn("windows"));
    replyJson("receivemonthcard", {{"Result", 10000}});
    // Boot has sent records of its own, so later sends are counted from this mark.
    const size_t before = sentRecords().size();
    web().receiveMonthCard("ORD-9", 3);
    ASSERT_TRUE(settle(1));
    const Seen request = seen("receivemonthcard").at(0);
    EXPECT_EQ(request.field("ordernum"), "ORD-9");
    EXPECT_EQ(request.field("sign"), expectedSign(request.fields));
    EXPECT_THAT(tipTexts(), ElementsAre("领取成功"));
    // The relive-card list and the gold-succor query.
    EXPECT_EQ(sendsSince(before).size(), 2u);

    replyJson("receivemonthcard", {{"Result", 30000}, {"Message", "已领取"}});
    web().receiveMonthCard("ORD-9", 3);
    ASSERT_TRUE(settle(2));
    EXPECT_EQ(tipTexts().size(), 1u);
    // Still counted from the same mark, so 2 means that the refused claim sent nothing more. It
    // shows no tip either.
    EXPECT_EQ(sendsSince(before).size(), 2u);
}

}  // namespace
}  // namespace hub
