// The promoter web-API client against the loopback promoter API.
#include <gtest/gtest.h>

#include "bridge/help.h"
#include "client.pb.h"
#include "core/GlobalFunEvents.h"
#include "engine/Crypto.h"
#include "hall/PlazaNeighbours.h"
#include "promoter/DataSpreaderMgr.h"
#include "promoter/PromoterSign.h"
#include "tests/promoter/PromoterFixture.h"
#include "tests/support/CaseNames.h"

namespace promotertest {
namespace {

using nlohmann::json;
using promoter::DataSpreaderMgr;

struct Outcome {
    int calls = 0;
    bool ok = false;
    json data;
};

DataSpreaderMgr::Callback into(Outcome& out) {
    return [&out](bool ok, const json& data) {
        ++out.calls;
        out.ok = ok;
        out.data = data;
    };
}

class DataSpreaderMgrTest : public PromoterFixture {
  protected:
    DataSpreaderMgr& mgr() { return DataSpreaderMgr::getInstance(); }
    // Logs in with a promoter record of that level and balance.
    void loggedIn(int level = 1, const std::string& balance = "10.00") {
        answer("olvanelogin", {{"userId", "p-1"}, {"userPwd", "pw-hash"}});
        answer("getspreaderinfo", {{"spreaderTypeId", level}, {"getBalance", balance}});
        Outcome out;
        // Counted before the send: the first request may arrive at once.
        const size_t before = requestCount();
        mgr().sendLoginSpreaderSystemReq(into(out));
        ASSERT_TRUE(settle(before + 2));
        ASSERT_TRUE(out.ok);
    }
};

TEST_F(DataSpreaderMgrTest, ConfigRequestCarriesCommonFieldsAndAValidSign) {
    ASSERT_NO_FATAL_FAILURE(start());
    answer("getconfig", {{"customServiceQQ", "12345"}});
    int called = 0;
    mgr().sendGetSpreaderConfigReq([&] { ++called; });
    EXPECT_EQ(overlays(), 1u);
    ASSERT_TRUE(settle(1));
    EXPECT_EQ(called, 1);
    auto s = seen("getconfig");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].path, "/client/promoters/getconfig");
    EXPECT_TRUE(s[0].signOk);
    const json& f = s[0].fields;
    EXPECT_EQ(f["action"], "getconfig");
    EXPECT_EQ(f["appId"], "100001");
    EXPECT_EQ(f["gameId"], "0");
    EXPECT_EQ(f["unionId"], "213");
    EXPECT_EQ(f["siteId"], "2");
    EXPECT_EQ(f["version"], bridge::help::getInstance().getVersionName().toText());
    EXPECT_EQ(f["guid"], kDevice);
    EXPECT_EQ(f["signType"], "MD5");
    EXPECT_EQ(f["charset"], "utf-8");
    EXPECT_TRUE(f["timestamp"].is_string());
    EXPECT_FALSE(f.contains("userId"));
    EXPECT_FALSE(f.contains("password"));
    EXPECT_EQ(mgr().getSpreaderConfig()->value("customServiceQQ", ""), "12345");
}

TEST(PromoterSignTest, BaseTextOrdersNamesByByteAndLeavesOutEmptyValues) {
    json request = {{"appId", "100001"}, {"siteId", "2"}, {"signType", "MD5"}, {"key", ""},
                    {"pageIndex", "0"},  {"page", 1},     {"Zed", "z"},        {"action", "a"}};
    EXPECT_EQ(promoter::PromoterSign::baseText(request, "100001", "SECRET"),
              "appId=100001&Zed=z&action=a&page=1&pageIndex=0&signType=MD5&siteId=2"
              "&appsecret=SECRET");
    EXPECT_EQ(promoter::PromoterSign::sign(request, "100001", "SECRET"),
              engine::crypto::md5Hex("appId=100001&Zed=z&action=a&page=1&pageIndex=0&signType=MD5"
                                     "&siteId=2&appsecret=SECRET"));
}

TEST_F(DataSpreaderMgrTest, CachedConfigAnswersAtOnceAlsoAfterReset) {
    ASSERT_NO_FATAL_FAILURE(start());
    answer("getconfig", {{"minWithdraw", 5}});
    mgr().sendGetSpreaderConfigReq();
    ASSERT_TRUE(settle(1));
    mgr().reset();
    int called = 0;
    mgr().sendGetSpreaderConfigReq([&] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_EQ(overlays(), 0u);
    settle(1);
    EXPECT_EQ(requestCount(), 1u);
}

TEST_F(DataSpreaderMgrTest, FailedConfigCachesNothingAndStillCallsBack) {
    ASSERT_NO_FATAL_FAILURE(start());
    answer("getconfig", json::object(), "40001", "配置错误");
    int called = 0;
    mgr().sendGetSpreaderConfigReq([&] { ++called; });
    ASSERT_TRUE(settle(1));
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(mgr().getSpreaderConfig());
    EXPECT_EQ(tipTexts(), std::vector<std::string>{"配置错误"});
}

struct PasswordCase {
    std::string stored;
    std::string sent;
};

void PrintTo(const PasswordCase& c, std::ostream* os) { *os << "stored '" << c.stored << "'"; }

class LoginPasswordTest : public DataSpreaderMgrTest,
                          public ::testing::WithParamInterface<PasswordCase> {};

TEST_P(LoginPasswordTest, LoginSendsThePasswordHashThenFetchesTheRecord) {
    bs::client::LoginRsp login;
    login.ParseFromString(script().loginReply);
    login.mutable_extra_info()->set_login_pass(GetParam().stored);
    script().loginReply = login.SerializeAsString();
    ASSERT_NO_FATAL_FAILURE(start());
    answer("olvanelogin", {{"userId", "p-1"}, {"userPwd", "pw-hash"}});
    answer("getspreaderinfo", {{"spreaderTypeId", 2}, {"getBalance", "8.80"}});
    int refreshed = 0;
    core::registerCustomListener("RefreshSpreaderInfo", [&](engine::EventCustom&) { ++refreshed; });
    Outcome out;
    mgr().sendLoginSpreaderSystemReq(into(out));
    ASSERT_TRUE(settle(2));
    auto logins = seen("olvanelogin");
    ASSERT_EQ(logins.size(), 1u);
    const json& f = logins[0].fields;
    EXPECT_TRUE(logins[0].signOk);
    EXPECT_EQ(f["olvanePwd"], GetParam().sent);
    EXPECT_EQ(f["olvaneUserId"], std::to_string(kUser));
    EXPECT_EQ(f["olvaneUserGameId"], std::to_string(kGameId));
    EXPECT_EQ(f["olvaneUserNickname"], kNick);
    EXPECT_EQ(f["platformId"], "3");
    EXPECT_FALSE(f.contains("userId"));
    auto infos = seen("getspreaderinfo");
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].fields["userId"], "p-1");
    EXPECT_EQ(infos[0].fields["password"], "pw-hash");
    EXPECT_EQ(out.calls, 1);
    EXPECT_TRUE(out.ok);
    EXPECT_EQ(out.data["getBalance"], "8.80");
    EXPECT_EQ(refreshed, 1);

    // A second login within the visit asks only for the record.
    mgr().sendLoginSpreaderSystemReq(into(out));
    ASSERT_TRUE(settle(3));
    EXPECT_EQ(seen("olvanelogin").size(), 1u);
    EXPECT_EQ(seen("getspreaderinfo").size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Passwords, LoginPasswordTest,
                         ::testing::Values(PasswordCase{"secret", engine::crypto::md5Hex("secret")},
                                           PasswordCase{"0123456789abcdef0123456789abcdef",
                                                        "0123456789abcdef0123456789abcdef"}),
                         testkit::IndexedName());

TEST_F(DataSpreaderMgrTest, FailedLoginStopsTheSequence) {
    ASSERT_NO_FATAL_FAILURE(start());
    answer("olvanelogin", json::object(), "40002", "账号异常");
    answer("getspreaderinfo", {{"spreaderTypeId", 1}});
    Outcome out;
    mgr().sendLoginSpreaderSystemReq(into(out));
    ASSERT_TRUE(settle(1));
    EXPECT_EQ(out.calls, 1);
    EXPECT_FALSE(out.ok);
    EXPECT_TRUE(seen("getspreaderinfo").empty());
    EXPECT_EQ(tipTexts(), std::vector<std::string>{"账号异常"});
}

struct ReplyCase {
    const char* name;
    testkit::HttpReply reply;
    bool tip;  // an OK box with the message (empty text when there is none)
    std::string tipText;
};

void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

class FailedReplyTest : public DataSpreaderMgrTest,
                        public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(FailedReplyTest, ReportsFailure) {
    ASSERT_NO_FATAL_FAILURE(start());
    answerRaw("getspreaderinfo", GetParam().reply);
    Outcome out;
    mgr().sendGetSpreaderInfoReq(into(out));
    ASSERT_TRUE(settle(1));
    EXPECT_EQ(out.calls, 1);
    EXPECT_FALSE(out.ok);
    EXPECT_FALSE(mgr().getSpreaderInfo());
    if (GetParam().tip) {
        ASSERT_EQ(tips().tips.size(), 1u);
        EXPECT_EQ(tips().tips[0].text, GetParam().tipText);
        EXPECT_EQ(tips().tips[0].mode, 1);
    } else {
        EXPECT_TRUE(tips().tips.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Replies, FailedReplyTest,
    ::testing::Values(
        ReplyCase{
            "OtherCode", {200, replyBody({{"why", 1}}, "40003", "余额不足")}, true, "余额不足"},
        ReplyCase{"NumericCode", {200, R"({"code":50000,"msg":"m","data":{}})"}, true, "m"},
        ReplyCase{"NotJson", {200, "<html>"}, true, ""},
        ReplyCase{"HttpError", {500, replyBody({})}, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataSpreaderMgrTest, OtherCodeHandsItsDataToTheCallback) {
    ASSERT_NO_FATAL_FAILURE(start());
    answer("applyupgrade", {{"applyStatus", 2}, {"refusal", "资料不全"}}, "40004", "申请失败");
    ASSERT_NO_FATAL_FAILURE(loggedIn(0));
    Outcome out;
    mgr().sendUpgradeSpreaderReq({{"realName", "张三"}}, into(out));
    ASSERT_TRUE(settle(3));
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.data["refusal"], "资料不全");
}

TEST_F(DataSpreaderMgrTest, TransportFailureCallsBackAndLeavesTheOverlay) {
    script().settings["promoter_api_test_host"] =
        "127.0.0.1:" + std::to_string(testkit::refusedPort());
    ASSERT_NO_FATAL_FAILURE(start());
    Outcome out;
    mgr().sendGetSpreaderInfoReq(into(out));
    ASSERT_TRUE(runUntil([&] { return out.calls == 1; }));
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(overlays(), 1u);
    EXPECT_TRUE(tips().tips.empty());
}

TEST_F(DataSpreaderMgrTest, PlatformEntryIsCachedUntilReset) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(loggedIn());
    answer("getplatformlist", {{"platformList",
                                {{{"platformId", 1}, {"shareUrl", "http://one"}},
                                 {{"platformId", "3"}, {"shareUrl", "http://three"}}}}});
    Outcome out;
    mgr().sendGetPlatformListReq(into(out));
    ASSERT_TRUE(settle(3));
    EXPECT_TRUE(out.ok);
    EXPECT_EQ(mgr().getPlatformConfig()->value("shareUrl", ""), "http://three");
    Outcome again;
    mgr().sendGetPlatformListReq(into(again));
    EXPECT_EQ(again.calls, 1);
    EXPECT_EQ(again.data["shareUrl"], "http://three");
    mgr().reset();
    EXPECT_FALSE(mgr().getPlatformConfig());
    mgr().sendGetPlatformListReq(into(again));
    ASSERT_TRUE(settle(4));
    EXPECT_EQ(seen("getplatformlist").size(), 2u);
}

// A reset while the login and a record request are still out: neither
// answer writes the old visit's account or record back, nor calls back.
TEST_F(DataSpreaderMgrTest, AResetEndsTheRequestsInFlight) {
    ASSERT_NO_FATAL_FAILURE(start());
    answer("olvanelogin", {{"userId", "p-old"}, {"userPwd", "old-hash"}});
    answer("getspreaderinfo", {{"spreaderTypeId", 2}, {"getBalance", "99.00"}});
    Outcome login, record;
    mgr().sendLoginSpreaderSystemReq(into(login));
    mgr().sendGetSpreaderInfoReq(into(record));
    mgr().reset();
    ASSERT_TRUE(settle(2));
    advance(0.5);
    EXPECT_EQ(login.calls, 0);
    EXPECT_EQ(record.calls, 0);
    EXPECT_FALSE(mgr().getSpreaderInfo());
    // No account was kept, so no chained record request followed the login.
    EXPECT_EQ(seen("getspreaderinfo").size(), 1u);
    EXPECT_EQ(overlays(), 0u);
    json probe;
    EXPECT_FALSE(mgr().makeAccountData(probe));
}

// The hall's exit drops the cached data through its slot, as reset() does.
TEST_F(DataSpreaderMgrTest, TheHallsExitSlotDropsTheCachedData) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(loggedIn());
    answer("getplatformlist",
           {{"platformList", {{{"platformId", "3"}, {"shareUrl", "http://three"}}}}});
    Outcome out;
    mgr().sendGetPlatformListReq(into(out));
    ASSERT_TRUE(settle(3));
    ASSERT_TRUE(mgr().getPlatformConfig());
    const auto& reset = hall::PlazaNeighbours::get().DataSpreaderMgr_reset;
    ASSERT_TRUE(reset) << "the promoter fills the hall's exit slot";
    reset();
    EXPECT_FALSE(mgr().getPlatformConfig());
}

TEST_F(DataSpreaderMgrTest, UnmatchedPlatformListCallsNobody) {
    ASSERT_NO_FATAL_FAILURE(start());
    answer("getplatformlist", {{"platformList", {{{"platformId", "1"}, {"shareUrl", "x"}}}}});
    Outcome out;
    mgr().sendGetPlatformListReq(into(out));
    ASSERT_TRUE(settle(1));
    EXPECT_EQ(out.calls, 0);
    EXPECT_FALSE(mgr().getPlatformConfig());
}

class PlatformIdTest : public DataSpreaderMgrTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PlatformIdTest, EveryPlatformRequestSendsTheEditionsId) {
    const bool tarn = GetParam();
    ASSERT_NO_FATAL_FAILURE(start("windows", tarn));
    answer("olvanelogin", {{"userId", "p"}, {"userPwd", "w"}});
    answer("getspreaderinfo", {{"spreaderTypeId", 1}});
    answer("getuserplatformtguser", {{"platformTGUserList", json::array()}});
    answer("getuserplatformprofit", {{"platformProfitList", json::array()}});
    answer("gettguserpayrecord", {{"items", json::array()}});
    mgr().sendLoginSpreaderSystemReq({});
    mgr().sendGetSpreaderUserListReq(1, {});
    mgr().sendGetProfitInfoReq({});
    mgr().sendGetChargeRecordReq({{"profitType", 2}}, {});
    ASSERT_TRUE(settle(5));
    for (const char* action :
         {"olvanelogin", "getuserplatformtguser", "getuserplatformprofit", "gettguserpayrecord"}) {
        auto s = seen(action);
        ASSERT_EQ(s.size(), 1u) << action;
        EXPECT_EQ(s[0].fields["platformId"], tarn ? "1" : "3") << action;
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, PlatformIdTest, ::testing::Bool(), testkit::IndexedName());

TEST_F(DataSpreaderMgrTest, UserListSendsTheEmptyKeyOutsideTheSign) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(loggedIn());
    answer("getuserplatformtguser", {{"platformTGUserList", {{{"nickName", "a"}}}}});
    mgr().sendGetSpreaderUserListReq(0, {});
    mgr().sendGetSpreaderUserListReq(2, {});
    ASSERT_TRUE(settle(4));
    auto s = seen("getuserplatformtguser");
    ASSERT_EQ(s.size(), 2u);
    // Both requests are in flight at once, so they may arrive in either order.
    if (s[0].fields.value("listType", "") == "2") std::swap(s[0], s[1]);
    // The server's check leaves empty values out; it passes only when the client did too.
    EXPECT_TRUE(s[0].signOk);
    EXPECT_EQ(s[0].fields["key"], "");
    EXPECT_EQ(s[0].fields["pageIndex"], "0");
    EXPECT_EQ(s[0].fields["pageSize"], "400");
    EXPECT_EQ(s[0].fields["begin"], "2013-01-01 00:00");
    EXPECT_EQ(s[0].fields["userId"], "p-1");
    const json& rank = s[1].fields;
    EXPECT_EQ(rank["listType"], "2");
    EXPECT_EQ(rank["begin"], "2019-01-30 00:00");
    EXPECT_EQ(rank["end"], "2019-02-19 23:59");
    EXPECT_EQ(rank["pageSize"], "101");
    EXPECT_EQ(mgr().getInvalidUserList().size(), 1u);
    EXPECT_TRUE(mgr().getValidUserList().empty());
}

json users(int count, const std::string& prefix) {
    json list = json::array();
    for (int i = 0; i < count; ++i) {
        char date[32];
        std::snprintf(date, sizeof date, "2020-01-%02d 10:00:00",
                      1 + (i * 7 + (prefix == "v" ? 3 : 0)) % 28);
        list.push_back({{"nickName", prefix + std::to_string(i)}, {"registerDate", date}});
    }
    return list;
}

TEST_F(DataSpreaderMgrTest, MergedInviteListTakesFortyOfEachLatestFirst) {
    ASSERT_NO_FATAL_FAILURE(start());
    answer("getuserplatformtguser", {{"platformTGUserList", users(50, "v")}});
    Outcome out;
    mgr().sendGetAllSpreaderUserList(into(out));
    ASSERT_TRUE(settle(2));
    ASSERT_TRUE(out.ok);
    // Both lists got the same fifty; the merge keeps forty of each.
    json merged = mgr().getAllInviteUserList();
    ASSERT_EQ(merged.size(), 80u);
    int valid = 0;
    for (size_t i = 0; i < merged.size(); ++i) {
        valid += merged[i]["validState"].get<int>();
        if (i > 0) {
            EXPECT_GE(merged[i - 1]["registerDate"], merged[i]["registerDate"]);
        }
    }
    EXPECT_EQ(valid, 40);
}

TEST_F(DataSpreaderMgrTest, FailedFirstListSkipsTheSecond) {
    ASSERT_NO_FATAL_FAILURE(start());
    answer("getuserplatformtguser", json::object(), "40005", "x");
    Outcome out;
    mgr().sendGetAllSpreaderUserList(into(out));
    ASSERT_TRUE(settle(1));
    EXPECT_EQ(out.calls, 1);
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(seen("getuserplatformtguser").size(), 1u);
    EXPECT_EQ(seen()[0].fields["listType"], "0");
}

TEST_F(DataSpreaderMgrTest, MergedProfitListKeepsTheLatest140) {
    ASSERT_NO_FATAL_FAILURE(start());
    json items = json::array();
    for (int i = 0; i < 100; ++i) {
        char date[32];
        std::snprintf(date, sizeof date, "2021-%02d-%02d", 1 + i / 28, 1 + i % 28);
        items.push_back({{"date", date}, {"amount", i}});
    }
    answer("gettguserpayrecord", {{"items", items}});
    Outcome out;
    mgr().sendGetAllProfitRecordReq(into(out));
    ASSERT_TRUE(settle(2));
    ASSERT_TRUE(out.ok);
    auto s = seen("gettguserpayrecord");
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].fields["pageSize"], 140);
    EXPECT_EQ(s[0].fields["profitType"], 1);
    EXPECT_EQ(s[1].fields["profitType"], 2);
    EXPECT_EQ(s[0].fields["page"], 1);
    json merged = mgr().getAllProfitList();
    ASSERT_EQ(merged.size(), 140u);
    EXPECT_EQ(merged.front()["date"], "2021-04-16");
    // The 60 oldest dates of both lists fell off: 30 of each.
    EXPECT_EQ(merged.back()["date"], "2021-02-03");
    EXPECT_TRUE(merged.front()["profitType"] == "有效用户" ||
                merged.front()["profitType"] == "充值提成");
}

TEST_F(DataSpreaderMgrTest, AlipayWithdrawalNeedsTheUserId) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(loggedIn());
    Outcome out;
    mgr().sendApplyAlipayWithdrawReq(12.5, into(out));
    EXPECT_EQ(overlays(), 0u);
    EXPECT_EQ(out.calls, 0);
    answer("applywithdrawalipay", json::object());
    mgr().setAlipayUserId("2088-1");
    mgr().sendApplyAlipayWithdrawReq(12.5, into(out));
    ASSERT_TRUE(settle(3));
    auto s = seen("applywithdrawalipay");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].fields["amount"], "12.50");
    EXPECT_EQ(s[0].fields["alipayUserId"], "2088-1");
    EXPECT_EQ(s[0].fields["clientDeviceID"], kDevice);
    EXPECT_EQ(s[0].fields["userId"], "p-1");
    EXPECT_TRUE(out.ok);
}

TEST_F(DataSpreaderMgrTest, WithdrawRecordsAreFetchedOncePerVisit) {
    ASSERT_NO_FATAL_FAILURE(start());
    answer("getwithdrawrecord", {{"items", {{{"amount", "5.00"}}}}});
    Outcome out;
    mgr().sendGetWithdrawRecordReq({{"pageSize", 200}}, into(out));
    ASSERT_TRUE(settle(1));
    EXPECT_EQ(seen()[0].fields["pageSize"], 200);
    EXPECT_EQ(seen()[0].fields["page"], 1);
    Outcome again;
    mgr().sendGetWithdrawRecordReq({}, into(again));
    EXPECT_EQ(again.calls, 1);
    EXPECT_EQ(again.data.size(), 1u);
    mgr().reset();
    mgr().sendGetWithdrawRecordReq({}, into(again));
    ASSERT_TRUE(settle(2));
    EXPECT_EQ(seen()[1].fields["pageSize"], 20);
}

TEST_F(DataSpreaderMgrTest, UpgradeSendsTheNextLevelAndRefreshesTheRecord) {
    ASSERT_NO_FATAL_FAILURE(start());
    Outcome out;
    mgr().sendUpgradeSpreaderReq({{"realName", "x"}}, into(out));
    EXPECT_EQ(overlays(), 0u);  // no promoter record yet
    ASSERT_NO_FATAL_FAILURE(loggedIn(1));
    answer("applyupgrade", {{"applyStatus", 0}});
    mgr().sendUpgradeSpreaderReq({{"realName", "张三"}, {"phone", "13800000000"}}, into(out));
    ASSERT_TRUE(settle(4));
    auto s = seen("applyupgrade");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].fields["applyPromotersTypeID"], 2);
    EXPECT_EQ(s[0].fields["documentPic"], "1");
    EXPECT_EQ(s[0].fields["realName"], "张三");
    EXPECT_TRUE(s[0].signOk);
    EXPECT_EQ(seen("getspreaderinfo").size(), 2u);
    EXPECT_TRUE(out.ok);
}

TEST_F(DataSpreaderMgrTest, ProfitSummaryIsThisPlatformsEntry) {
    ASSERT_NO_FATAL_FAILURE(start());
    answer("getuserplatformprofit",
           {{"platformProfitList",
             {{{"platformId", "1"}, {"allGet", "1"}}, {{"platformId", "3"}, {"allGet", "33"}}}}});
    Outcome out;
    mgr().sendGetProfitInfoReq(into(out));
    ASSERT_TRUE(settle(1));
    EXPECT_TRUE(out.ok);
    EXPECT_EQ(out.data["allGet"], "33");
}

TEST_F(DataSpreaderMgrTest, ProfitDescriptionsComeFromTheListedEntry) {
    ASSERT_NO_FATAL_FAILURE(start());
    answer("getplatformlist", {{"platformList",
                                {{{"platformId", "3"},
                                  {"platformDescription",
                                   {{{"isList", "0"}, {"descriptionList", {{{"des", "a"}}}}},
                                    {{"isList", "1"}, {"descriptionList", {{{"des", "b"}}}}}}}}}}});
    EXPECT_FALSE(mgr().getProfitDesConfig());
    mgr().sendGetPlatformListReq({});
    ASSERT_TRUE(settle(1));
    auto des = mgr().getProfitDesConfig();
    ASSERT_TRUE(des);
    EXPECT_EQ((*des)[0]["des"], "b");
}

}  // namespace
}  // namespace promotertest
