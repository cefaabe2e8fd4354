// The logon screen around the login buttons: the run's automatic login, the
// restart prompt, the back key, the maintenance notice, the update
// delegate, the version label and the logos.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bridge/HelpCallTable.h"
#include "core/Loading.h"
#include "core/ManualClock.h"
#include "core/SealingKey.h"
#include "core/SignedApiRequest.h"
#include "core/olvOtherConfig.h"
#include "engine/Crypto.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "engine/ui/LoadingBar.h"
#include "hub/LogonLayerMarqueeStandIn.h"
#include "hub/LogonLayerUpdateTipsStandIn.h"
#include "tests/hub/logon_fixture.h"

namespace hub {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string kActivity(bridge::android::AppActivity);
const std::string kGameHelper(bridge::android::GameHelper);

engine::UserDefault& store() { return engine::UserDefault::getInstance(); }

class LogonFlowTest : public LogonFixture {
  protected:
    // The base SetUp runs first, then the clock and the answers are put in place before any test
    // boots the client.
    void SetUp() override {
        LogonFixture::SetUp();
        // 2024-05-01 12:00:00 in a zone of UTC+8.
        auto clock = std::make_unique<core::ManualClock>(0, 8 * 3600);
        // Noon is the moment against which the notice windows further down are judged.
        clock->setLocalNow({2024, 5, 1, 12, 0, 0});
        app().add<core::Clock>(std::move(clock));
        // The channel has two halves: the notice request sends 164 as unionid and 2 as siteid,
        // while the version label shows the whole text.
        script().androidAnswers[{kActivity, "getCustomChannel"}] = "164-2";
        script().androidAnswers[{kGameHelper, "getVersionName"}] = "3.2.1";
        script().channelDefs["phone_game_id"] = "519";
    }
    // Keeps the order and any repeats of the matching bridge calls, so a login started twice shows
    // up as two entries.
    std::vector<std::string> started(const std::vector<std::string>& among) {
        std::vector<std::string> found;
        for (const std::string& m : androidMethods())
            if (std::find(among.begin(), among.end(), m) != among.end()) found.push_back(m);
        return found;
    }
    // The cast works because the fixture puts the least marquee back after the hall has installed
    // its own. With another marquee it throws std::bad_cast.
    LogonLayerMarqueeStandIn& marquee() {
        return dynamic_cast<LogonLayerMarqueeStandIn&>(*screen().marqueetxt);
    }
};

// ---- automatic login ----

struct AutoLoginCase {
    // Used as the test name's suffix, so it must consist of letters, digits and underscores and be
    // unique in the list.
    const char* name;
    // The stored kind of the last login: 0 uses the saved account, 4, 6 and 7 start a bridge
    // login, and 5 starts nothing.
    int lastType;
    std::string account;
    std::string password;
    std::vector<LoginPost> posted;
    std::vector<std::string> bridgeLogins;
};

void PrintTo(const AutoLoginCase& c, std::ostream* os) { *os << c.name; }

class AutoLoginTest : public LogonFlowTest, public ::testing::WithParamInterface<AutoLoginCase> {};

TEST_P(AutoLoginTest, TheLastLoginKindIsRepeatedOncePerRun) {
    const AutoLoginCase& c = GetParam();
    // The sealing key has to be there before the password is stored sealed, and the store has to
    // be filled before the screen boots and reads it.
    ASSERT_TRUE(core::installSealingKey(host()));
    store().setIntegerForKey(LogonLayer::kLastLoginTypeKey, c.lastType);
    store().setStringForKey(LogonLayer::kAccountKey, c.account);
    store().setSealedStringForKey(LogonLayer::kPasswordKey, c.password);
    ASSERT_NO_FATAL_FAILURE(bootLogon());
    // The agreement box stays unticked: the automatic login does not ask.
    ASSERT_NO_FATAL_FAILURE(reachLoginView());
    // Limits the comparison to the three login methods, since other bridge calls are recorded in
    // the same list.
    const std::vector<std::string> kinds = {"LogonWx", "sinaLogin", "aliLogin"};
    EXPECT_EQ(logins(), c.posted);
    EXPECT_EQ(started(kinds), c.bridgeLogins);
    // The flag is down in every case, even when nothing could be started. That is why the direct
    // call below adds neither a post nor a bridge login.
    EXPECT_FALSE(core::olvOtherConfig::get().g_is_open_auto_login);
    screen().autoLogin();
    EXPECT_EQ(logins().size(), c.posted.size());
    EXPECT_EQ(started(kinds).size(), c.bridgeLogins.size());
}

// Unknown has a complete account and still posts nothing, so the kind is decisive and the saved
// account is no fallback. AccountWithoutPassword shows that kind 0 needs both values.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoLoginTest,
    ::testing::Values(
        AutoLoginCase{
            "SavedAccount", 0, "player01", "secret-pw", {{"player01", "secret-pw", 1}}, {}},
        AutoLoginCase{"FirstStart", 0, "", "", {}, {}},
        AutoLoginCase{"AccountWithoutPassword", 0, "player01", "", {}, {}},
        AutoLoginCase{"WeChat", 4, "", "", {}, {"LogonWx"}},
        AutoLoginCase{"Weibo", 6, "", "", {}, {"sinaLogin"}},
        AutoLoginCase{"Alipay", 7, "", "", {}, {"aliLogin"}},
        AutoLoginCase{"Unknown", 5, "player01", "secret-pw", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LogonFlowTest, OtherPlatformsWaitForTheHubToStartTheAutoLogin) {
    ASSERT_TRUE(core::installSealingKey(host()));
    store().setStringForKey(LogonLayer::kAccountKey, "player01");
    store().setSealedStringForKey(LogonLayer::kPasswordKey, "secret-pw");
    ASSERT_NO_FATAL_FAILURE(bootLogon("iphone"));
    // The same wait that leads to the automatic login on "android" posts nothing on "iphone"; the
    // login comes with the explicit call. No last login kind is stored here, and the saved account
    // is used.
    advance(LogonLayer::kNetworkWaitSeconds + kFrame);
    EXPECT_THAT(logins(), IsEmpty());
    screen().autoLogin();
    EXPECT_THAT(logins(), ElementsAre(Login{"player01", "secret-pw", 1}));
    EXPECT_EQ(user().getLoginType(), 11);
}

// ---- restart prompt ----

TEST_F(LogonFlowTest, AListedHallVersionAsksForOneRestart) {
    ASSERT_NO_FATAL_FAILURE(bootLogon());
    // The list is filled after the boot but before the login view appears, which is when the
    // prompt is raised. The cached "3.30" counts as listed although its text differs from "3.3",
    // so the match is not plain string equality.
    core::olvOtherConfig::get().global_restart_version = {"3.3", "3.4"};
    store().setStringForKey("cache_downloaded_hall_res_version", "3.30");
    ASSERT_NO_FATAL_FAILURE(reachLoginView());
    EXPECT_EQ(tipText(), LogonLayer::kRestartTip);
    ASSERT_NO_FATAL_FAILURE(tapTipOk());
    // The exit code is merely recorded, so the client keeps running and the stored values can be
    // read next.
    EXPECT_THAT(exits, ElementsAre(0));
    // What is remembered is the cached version as it stands, "3.30", and not the list entry that
    // matched it.
    EXPECT_EQ(store().getStringForKey(LogonLayer::kRestartVersionKey), "3.30");
    EXPECT_EQ(store().getStringForKey(LogonLayer::kRestartDoneKey), "1");
    // After the restart no listed version asks again.
    store().setStringForKey("cache_downloaded_hall_res_version", "3.4");
    // "3.4" is on the list too, so it is the stored "1" that keeps the prompt away.
    screen().restartApp();
    EXPECT_FALSE(tipOpen());
}

TEST_F(LogonFlowTest, AnAppShippedWithTheListedVersionNeedsNoRestart) {
    // The version the app was shipped with equals the listed one. The same listing raises the
    // prompt in the test above, where no shipped version is set.
    script().channelDefs["MarkKelResVersion"] = "3.3";
    ASSERT_NO_FATAL_FAILURE(bootLogon());
    core::olvOtherConfig::get().global_restart_version = {"3.3"};
    ASSERT_NO_FATAL_FAILURE(reachLoginView());
    EXPECT_FALSE(tipOpen());
}

TEST_F(LogonFlowTest, TheBackKeyAsksBeforeTheAppEnds) {
    ASSERT_NO_FATAL_FAILURE(bootLogon());
    ASSERT_NO_FATAL_FAILURE(reachLoginView());
    engine::Director& director = engine::Director::getInstance();
    // The key press alone must do nothing; the question comes with the release.
    director.injectKey(engine::KeyCode::KEY_BACK, true);
    EXPECT_FALSE(tipOpen());
    director.injectKey(engine::KeyCode::KEY_BACK, false);
    EXPECT_EQ(tipText(), LogonLayer::kLeaveTip);
    EXPECT_THAT(exits, IsEmpty());
    ASSERT_NO_FATAL_FAILURE(tapTipOk());
    EXPECT_THAT(exits, ElementsAre(0));
}

// ---- maintenance notice ----

TEST_F(LogonFlowTest, TheNoticeRequestIsSignedOverItsFiveValues) {
    ASSERT_NO_FATAL_FAILURE(bootLogon());
    const core::SignedApiRequest request = LogonLayer::noticeRequest(1);
    const auto& f = request.fields();
    EXPECT_EQ(core::SignedApiRequest::valueText(f.at("gameid")), "519");
    EXPECT_EQ(core::SignedApiRequest::valueText(f.at("siteid")), "2");
    EXPECT_EQ(core::SignedApiRequest::valueText(f.at("unionid")), "164");
    EXPECT_EQ(core::SignedApiRequest::valueText(f.at("version")), "3.2.1");
    EXPECT_EQ(core::SignedApiRequest::valueText(f.at("type")), "1");
    // The signed text joins gameid 519, siteid 2, type 1 and unionid 164 into "51921164", then
    // adds the version and the signing key. No separators are used, so a changed order of the
    // values gives a different sign.
    EXPECT_EQ(core::SignedApiRequest::valueText(f.at("sign")),
              engine::crypto::md5Hex(std::string("51921164") + "3.2.1" + kSigningKey));
}

// One server reply with the messages it must add to the bar and whether the bar is visible
// afterwards.
struct NoticeCase {
    const char* name;
    nlohmann::json reply;
    std::vector<std::string> messages;  // added to the bar
    bool shownAfter;
};

void PrintTo(const NoticeCase& c, std::ostream* os) { *os << c.name; }

class NoticeTest : public LogonFlowTest, public ::testing::WithParamInterface<NoticeCase> {};

nlohmann::json notice(const std::string& body, const std::string& from, const std::string& to) {
    return {{"body", body}, {"time", from}, {"endTime", to}};
}

// With the clock at noon, the window from kNow to kLater is open, while the one from kPast to
// kPastEnd closed a day earlier. kLater is written with slashes and without seconds, so both ways
// of writing a time must be understood.
const std::string kNow = "2024-05-01 10:00:00";
const std::string kLater = "2024/05/01 14:00";
const std::string kPast = "2024-04-30 10:00:00";
const std::string kPastEnd = "2024-04-30 12:00:00";
const std::string kPrefix = LogonLayer::kNoticePrefix;

TEST_P(NoticeTest, NoticesInTheirWindowScrollInTheBar) {
    const NoticeCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(bootLogon());
    ASSERT_NO_FATAL_FAILURE(reachLoginView());
    // A bar that shows an earlier notice.
    marquee().addRollMsg("earlier");
    screen().getNoticeSuccess(core::WebApiReply::fromJson(c.reply));
    // The first entry is the earlier message added by the test itself. It must still be there,
    // since a new notice is appended and does not replace what the bar shows.
    std::vector<std::string> added(marquee().messages().begin() + 1, marquee().messages().end());
    EXPECT_EQ(added, c.messages);
    EXPECT_EQ(screen().marqueetxt->isVisible(), c.shownAfter);
    // The bar is placed when a notice is added, so its height is compared in those cases only: 50
    // below the middle of the window.
    if (!c.messages.empty()) {
        EXPECT_FLOAT_EQ(screen().marqueetxt->getPositionY(),
                        engine::Director::getInstance().getWinSize().height / 2 - 50);
    }
}

// An expired notice ends the reading, so the valid one after it is not added, whereas a notice
// without a body is skipped and the next one is used. A success with an empty or absent list hides
// the bar, and the code may be the number 10000 or the text "10000". The braces around {"a", 1}
// build a JSON object and not a list, which leaves the bar as it was. So does Result 1, even with
// an empty list.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoticeTest,
    ::testing::Values(
        NoticeCase{"InItsWindow",
                   {{"Result", 10000}, {"NoticeArray", {notice("停服维护", kNow, kLater)}}},
                   {kPrefix + kNow + "到" + kLater + "\t停服维护"},
                   true},
        NoticeCase{"FirstOutsideEndsTheList",
                   {{"Result", 10000},
                    {"NoticeArray", {notice("旧", kPast, kPastEnd), notice("新", kNow, kLater)}}},
                   {},
                   true},
        NoticeCase{
            "IncompleteNoticeIsSkipped",
            {{"Result", 10000},
             {"NoticeArray", {{{"time", kNow}, {"endTime", kLater}}, notice("新", kNow, kLater)}}},
            {kPrefix + kNow + "到" + kLater + "\t新"},
            true},
        NoticeCase{"EmptyListHidesTheBar",
                   {{"Result", 10000}, {"NoticeArray", nlohmann::json::array()}},
                   {},
                   false},
        NoticeCase{"NoListHidesTheBar", {{"Result", "10000"}}, {}, false},
        NoticeCase{
            "OtherShapeIsIgnored", {{"Result", 10000}, {"NoticeArray", {{"a", 1}}}}, {}, true},
        NoticeCase{"RefusalChangesNothing",
                   {{"Result", 1}, {"NoticeArray", nlohmann::json::array()}},
                   {},
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- hot-update delegate ----

TEST_F(LogonFlowTest, ProgressAboveZeroShowsTheUpdateView) {
    ASSERT_NO_FATAL_FAILURE(bootLogon());
    LogonLayer& s = screen();
    // 0 is reported before anything has been fetched, so it must not switch the view.
    s.onProgress(0);
    EXPECT_FALSE(s.updateView->isVisible());
    // Shown on purpose, so that the check below proves the next progress call hides it.
    s.loading->show();
    s.onProgress(40);
    EXPECT_TRUE(s.updateView->isVisible());
    EXPECT_FALSE(s.loginView->isVisible());
    EXPECT_FALSE(s.loading->isVisible());
    EXPECT_EQ(s.updateView->getChildByName<engine::ui::Text>("textPercent")->getString(), "40%");
    EXPECT_FLOAT_EQ(
        s.updateView->getChildByName<engine::ui::LoadingBar>("loadingBar")->getPercent(), 40);
}

TEST_F(LogonFlowTest, AFinishedUpdateLeavesTheLogonScene) {
    ASSERT_NO_FATAL_FAILURE(bootLogon());
    // The depth of 1 shows that the logon scene is the only one on the stack, so a single pop by
    // onSuccess brings it to 0.
    ASSERT_EQ(engine::Director::getInstance().getSceneStackDepth(), 1u);
    screen().onSuccess();
    EXPECT_EQ(engine::Director::getInstance().getSceneStackDepth(), 0u);
}

TEST_F(LogonFlowTest, TheUpdateDialogIsShownOnce) {
    ASSERT_NO_FATAL_FAILURE(bootLogon());
    screen().showUpdate({{"Version", "4.0"}}, "HTTP");
    // A dialog is already up, so this call must neither add a second one nor change the first,
    // which keeps version "4.0".
    screen().showUpdate({{"Version", "5.0"}}, "HTTP");
    size_t dialogs = 0;
    // Counts children by name, each match adding 1; a lookup by name would return one node and
    // could not reveal a duplicate.
    for (const engine::NodePtr& node : screen().getChildren())
        dialogs += node->getName() == LogonLayer::kUpdateTipsName;
    EXPECT_EQ(dialogs, 1u);
    auto dialog = screen().getChildByName<LogonLayerUpdateTipsStandIn>(LogonLayer::kUpdateTipsName);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->info()["Version"], "4.0");
    EXPECT_EQ(dialog->source(), "HTTP");
}

// ---- version label and logos ----

TEST_F(LogonFlowTest, TheVersionLabelNamesAppChannelAndResources) {
    ASSERT_TRUE(core::installSealingKey(host()));
    // The cached version is stored before the boot because the label is read right after it,
    // without another refresh.
    store().setStringForKey("cache_downloaded_hall_res_version", "5.6");
    ASSERT_NO_FATAL_FAILURE(bootLogon());
    const auto& label = screen().versionLabel;
    // Joined from the bridge's version name, the full channel text and the cached resource version
    // behind "res:".
    EXPECT_EQ(label->getString(), "3.2.1 164-2 res:5.6");
    EXPECT_EQ(label->getOpacity(), 130);
    EXPECT_FLOAT_EQ(label->getPositionX(), engine::Director::getInstance().getWinSize().width - 10);
    EXPECT_FLOAT_EQ(label->getPositionY(), 80);
}

TEST_F(LogonFlowTest, ReviewModeShowsAPlainVersionAndHidesTheAdvice) {
    // Set before the boot, since the label and the bottom panel are checked as soon as the screen
    // is up.
    script().channelDefs["shenHe"] = "1";
    ASSERT_NO_FATAL_FAILURE(bootLogon());
    // The bridge still answers "3.2.1" here, but neither that nor the channel or resource version
    // may appear.
    EXPECT_EQ(screen().versionLabel->getString(), "1.0");
    EXPECT_FALSE(screen().Panel_Bottom->getChildByTag(126)->isVisible());
    EXPECT_FALSE(screen().Panel_Bottom->getChildByTag(128)->isVisible());
}

// A channel and an edition setting, followed by the visibility expected of each of the four
// pictures.
struct LogoCase {
    const char* name;
    std::string channel;
    // Empty means that ENABLE_TARNDDZ is left out of the channel settings, not that it is set to
    // an empty text.
    std::string tarn;
    bool logo;
    bool edition;
    bool portal;
    bool vemo;
};

void PrintTo(const LogoCase& c, std::ostream* os) { *os << c.name; }

class LogoTest : public LogonFlowTest, public ::testing::WithParamInterface<LogoCase> {};

TEST_P(LogoTest, TheLogoFollowsEditionAndChannel) {
    const LogoCase& c = GetParam();
    // Replaces the channel answer from SetUp, which has to happen before the boot because the
    // screen picks its logo while it is built.
    script().androidAnswers[{kActivity, "getCustomChannel"}] = c.channel;
    if (!c.tarn.empty()) script().channelDefs["ENABLE_TARNDDZ"] = c.tarn;
    ASSERT_NO_FATAL_FAILURE(bootLogon());
    LogonLayer& s = screen();
    EXPECT_EQ(s.logo->isVisible(), c.logo);
    EXPECT_EQ(s.loginView->findChildByName("Image_2")->isVisible(), c.edition);
    EXPECT_EQ(s.loginView->findChildByName("Image_ddzMatch_Logo")->isVisible(), c.portal);
    // This logo is found by its texture name among the layer's direct children. It takes the place
    // of the normal logo, so both must have the same position.
    bool vemo = false;
    for (const engine::NodePtr& node : s.getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node.get());
        if (sprite && sprite->getTextureName() == LogonLayer::kVemoLogo) {
            vemo = true;
            EXPECT_EQ(sprite->getPosition(), s.logo->getPosition());
        }
    }
    EXPECT_EQ(vemo, c.vemo);
}

// Exactly one picture is visible in each case. Plain and Edition share the channel 164-2, so the
// setting alone makes the difference there; the channels 34-100 and 236-5 change the logo without
// it.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogoTest,
    ::testing::Values(LogoCase{"Plain", "164-2", "", true, false, false, false},
                      LogoCase{"Edition", "164-2", "1", false, true, false, false},
                      LogoCase{"Vemo", "34-100", "", false, false, false, true},
                      LogoCase{"Portal", "236-5", "", false, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hub
