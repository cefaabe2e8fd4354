// The promoter share screen and team report.
#include <gtest/gtest.h>

#include <filesystem>

#include "bridge/HelpCallTable.h"
#include "engine/render/QrCode.h"
#include "hub/DataTransWeb.h"
#include "promoter/LayerTGShare.h"
#include "promoter/LayerTGTeamReport.h"
#include "tests/promoter/PromoterScreenFixture.h"

namespace promotertest {
namespace {

using nlohmann::json;
using promoter::LayerTGShare;
using promoter::LayerTGTeamReport;

// The tests open each layer under one of these names, and the node paths below start from them.
constexpr const char* kShare = "btnShareLayer";
constexpr const char* kReport = "btnTeamReportLayer";

// Each test calls begin() first. The share tests then cache a platform entry, or leave it out,
// before opening the layer, because the layer draws its QR code from that entry.
class PromoterShareTest : public PromoterScreenFixture {
  protected:
    // The settings, bridge answer and QR code are scripted before start(). Callers wrap this in
    // ASSERT_NO_FATAL_FAILURE, because a fatal assertion inside a helper only returns from the
    // helper and the test would run on.
    void begin(bool tarn = false) {
        script().settings["phone_api_sign_key"] = "PHONE-SIGN-KEY";
        // The Android host enciphers the share request's body.
        script().androidAnswers[{std::string(bridge::android::DesUtil), "encryptDES"}] = "cipher";
        // The same address as the shareUrl that platformCached() lists.
        script().qrCode = engine::render::QrCode::encode("https://invite.example/p/1");
        start("android", tarn);
        hub::DataTransWeb::getInstance().setRoots(
            {server.url("/do.aspx?"), server.url("/"), server.url("")});
        // A bare success reply is enough for the share to go on to the capture.
        server.setHandler("/do.aspx", [](const testkit::RecordedRequest&) {
            return testkit::HttpReply(200, R"({"Result":10000})", "application/json");
        });
    }
    // Puts one platform into the manager's cache and tells whether it got there. The id must be
    // the one the running edition looks up: the tests pass "3" by default and "1" for the tarn
    // edition. The count is read before sending, so settle() waits for this request on top of
    // earlier ones.
    bool platformCached(const std::string& id) {
        answer(
            "getplatformlist",
            {{"platformList", {{{"platformId", id}, {"shareUrl", "https://invite.example/p/1"}}}}});
        const size_t before = requestCount();
        mgr().sendGetPlatformListReq([](bool, const json&) {});
        return settle(before + 1) && mgr().getPlatformConfig();
    }
    std::vector<host::BridgeCall> shares() { return calls("ShareImgToWX"); }
};

// Follows one share from the tap to the bridge call: the buttons vanish, the share request
// completes, the picture is written, and only then does the host get its path.
TEST_F(PromoterShareTest, SharesTheCapturedPictureToTheTimeline) {
    ASSERT_NO_FATAL_FAILURE(begin());
    ASSERT_TRUE(platformCached("3"));
    open<LayerTGShare>(kShare);
    auto code = at(std::string(kShare) + "/shareBg/qrcodeBg/QRCode");
    ASSERT_TRUE(code);
    EXPECT_EQ(code->getPosition().x, 122);
    EXPECT_EQ(code->getPosition().y, 205);
    EXPECT_FLOAT_EQ(code->getScaleX(), 0.9f);
    // The negative Y scale mirrors the node top to bottom; its size is still nine tenths.
    EXPECT_FLOAT_EQ(code->getScaleY(), -0.9f);
    ASSERT_TRUE(at(std::string(kShare) + "/shareBg/qrcodeBg/BrimoIcon"));
    advance(0.1);
    snap("promoter_share");

    const size_t before = server.requests().size();
    ASSERT_TRUE(tap(std::string(kShare) + "/shareBg/btnFriend"));
    // Both buttons are hidden by the tap itself, ahead of the capture.
    EXPECT_FALSE(shown(std::string(kShare) + "/shareBg/btnWX"));
    EXPECT_FALSE(shown(std::string(kShare) + "/shareBg/btnFriend"));
    EXPECT_TRUE(shares().empty()) << "captured before the share request completed";
    // The reply comes over a real socket, so the frame it arrives in is not fixed and the test
    // polls.
    ASSERT_TRUE(runUntil([&] { return !shares().empty(); })) << "no picture was shared";
    ASSERT_EQ(server.requests().size(), before + 1);
    EXPECT_EQ(server.requests().back().param("action"), "wxsharegame");
    const auto share = shares().at(0);
    ASSERT_EQ(share.args.size(), 2u);
    EXPECT_EQ(share.args[0].toText(), writablePath() + LayerTGShare::kCaptureFile);
    // The button pressed decides this argument; btnFriend passes "1", as text.
    EXPECT_EQ(share.args[1].toText(), "1");
    EXPECT_TRUE(std::filesystem::exists(writablePath() + LayerTGShare::kCaptureFile));
    // A tap on the picture closes it.
    ASSERT_TRUE(tap(std::string(kShare) + "/shareBg"));
    EXPECT_FALSE(at(kShare));
}

TEST_F(PromoterShareTest, TarnEditionDrawsTheCodeElsewhereAndAFailedShareCapturesNothing) {
    ASSERT_NO_FATAL_FAILURE(begin(true));
    ASSERT_TRUE(platformCached("1"));
    open<LayerTGShare>(kShare);
    auto code = at(std::string(kShare) + "/shareBg/qrcodeBg/QRCode");
    ASSERT_TRUE(code);
    // Six units further along each axis than the default edition's 122 and 205, and at 0.86
    // instead of 0.9.
    EXPECT_EQ(code->getPosition().x, 128);
    EXPECT_EQ(code->getPosition().y, 211);
    EXPECT_FLOAT_EQ(code->getScaleX(), 0.86f);

    // The share request never completes: nothing is captured or shared.
    hub::DataTransWeb::getInstance().setRoots(
        {"http://127.0.0.1:" + std::to_string(testkit::refusedPort()) + "/do.aspx?", "", ""});
    ASSERT_TRUE(tap(std::string(kShare) + "/shareBg/btnWX"));
    // There is no event to wait for, so the test lets 1 + 20 × 0.1 = 3 seconds pass before
    // checking that nothing happened.
    advance(1);
    for (int i = 0; i < 20; ++i) advance(0.1);
    EXPECT_TRUE(shares().empty());
    // This needs a writable path without a picture left over from another test.
    EXPECT_FALSE(std::filesystem::exists(writablePath() + LayerTGShare::kCaptureFile));
}

// The layer draws only from the cached entry. Opening it without one sends no request to fetch it.
TEST_F(PromoterShareTest, WithoutAPlatformEntryThePictureHasNoCode) {
    ASSERT_NO_FATAL_FAILURE(begin());
    open<LayerTGShare>(kShare);
    EXPECT_FALSE(at(std::string(kShare) + "/shareBg/qrcodeBg/QRCode"));
    EXPECT_FALSE(at(std::string(kShare) + "/shareBg/qrcodeBg/BrimoIcon"));
    EXPECT_EQ(requestCount(), 0u);
}

TEST_F(PromoterShareTest, TeamReportShowsThisPlatformsSummary) {
    ASSERT_NO_FATAL_FAILURE(begin());
    ASSERT_TRUE(loggedIn({{"spreaderTypeId", 1}, {"getBalance", "66.60"}}));
    // The other platform comes first and has a different total, so a report that simply took the
    // first entry would show 999.
    json other = {{"platformId", 1}, {"allGet", "999"}};
    // Amounts arrive both as strings and as numbers; "120.50" must keep its trailing zero and 30
    // must show as plain "30".
    json ours = {{"platformId", 3},          {"allGet", "120.50"},     {"proWeekGet", 30},
                 {"proWeekEffUserCount", 4}, {"yesGet", "5.5"},        {"yesPayGet", "1.5"},
                 {"yesEffUserCount", 2},     {"todayEffUserCount", 1}, {"weekGet", "12"},
                 {"weekGameGet", "0"}};
    answer("getuserplatformprofit", {{"platformProfitList", json::array({other, ours})}});
    const size_t before = requestCount();
    open<LayerTGTeamReport>(kReport);
    // These three labels are checked before the reply is in: they come from the login data and
    // must not wait for the profit request.
    EXPECT_EQ(text(std::string(kReport) + "/frameBg/lblNickName"), kNick);
    EXPECT_EQ(text(std::string(kReport) + "/frameBg/lblGameId"), std::to_string(kGameId));
    EXPECT_EQ(text(std::string(kReport) + "/frameBg/lblBalance"), "66.60元");
    ASSERT_TRUE(settle(before + 1));
    EXPECT_EQ(seen("getuserplatformprofit")[0].fields["platformId"], "3");
    EXPECT_TRUE(seen("getuserplatformprofit")[0].signOk);
    EXPECT_EQ(text(std::string(kReport) + "/frameBg/lblTotalProfit"), "120.50");
    EXPECT_EQ(text(std::string(kReport) + "/frameBg/lblProWeekProfit"), "30");
    EXPECT_EQ(text(std::string(kReport) + "/frameBg/lblYesChargeProfit"), "1.5");
    EXPECT_EQ(text(std::string(kReport) + "/frameBg/lblTodayEffCnt"), "1");
    // A field the summary lacks keeps its layout value.
    EXPECT_EQ(text(std::string(kReport) + "/frameBg/lblWeekEffCnt"), "0");
    snap("promoter_team_report");
}

// The two sources fail separately here: the login record has no balance, so the label reads 0.00,
// and the profit request is refused, so its message becomes the tip and the totals stay as laid
// out.
TEST_F(PromoterShareTest, TeamReportWithoutABalanceKeepsTheLayout) {
    ASSERT_NO_FATAL_FAILURE(begin());
    ASSERT_TRUE(loggedIn({{"spreaderTypeId", 1}}));
    answer("getuserplatformprofit", json::object(), "40001", "暂无数据");
    const size_t before = requestCount();
    open<LayerTGTeamReport>(kReport);
    EXPECT_EQ(text(std::string(kReport) + "/frameBg/lblBalance"), "0.00元");
    ASSERT_TRUE(settle(before + 1));
    EXPECT_EQ(text(std::string(kReport) + "/frameBg/lblTotalProfit"), "0");
    EXPECT_EQ(tipTexts(), std::vector<std::string>{"暂无数据"});
}

}  // namespace
}  // namespace promotertest
