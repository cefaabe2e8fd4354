// The logon screen from creation to the login view: its layout, the network
// wait, the offered buttons, the agreement box and the login kinds, driven
// by taps on its widgets.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bridge/HelpCallTable.h"
#include "core/Loading.h"
#include "core/olvOtherConfig.h"
#include "engine/Director.h"
#include "engine/UserDefault.h"
#include "hub/KelLogonView.h"
#include "hub/LogonLayerParts.h"
#include "hub/LogonLayerWebViewStandIn.h"
#include "tests/hub/logon_fixture.h"
#include "tests/support/Snapshot.h"
#include "tests/support/Touch.h"

namespace hub {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string kActivity(bridge::android::AppActivity);
const std::string kSdkMain(bridge::android::Main);

class LogonScreenTest : public LogonFixture {
  protected:
    engine::NodePtr child(const std::string& name) {
        return screen().loginView->findChildByName(name);
    }
    bool shown(const std::string& name) { return child(name) && child(name)->isVisible(); }
    float offsetFromCentre(const std::string& name) {
        return child(name)->getPositionX() - screen().loginView->getContentSize().width / 2;
    }
    void installWeChat(bool installed) {
        script().androidAnswers[{kActivity, "isWXAppInstalled"}] = installed;
    }
};

TEST_F(LogonScreenTest, TheLayoutBindsEveryChildAndTheLoginViewDraws) {
    installWeChat(true);
    ASSERT_NO_FATAL_FAILURE(bootLogon());
    LogonLayer& s = screen();
    for (const engine::NodePtr& bound : {s.Panel_Container, s.logo, s.Panel_Bottom, s.loginView,
                                         s.updateView, s.Image_wenzi, s.Image_bg})
        EXPECT_NE(bound, nullptr);
    ASSERT_NE(s.Text_1, nullptr);
    ASSERT_NO_FATAL_FAILURE(reachLoginView());
    const std::string png =
        testkit::snapshot(*engine::Director::getInstance().getRunningScene(), "logon_screen");
    ASSERT_FALSE(png.empty());
    EXPECT_EQ(testkit::placeholdersOfLastSnapshot(), std::vector<std::string>{});
    auto picture = testkit::SnapshotImage::load(png);
    for (const char* name : {"btn_brimo_login", "btn_wx_login", "btn_other", "checkbox_agree"}) {
        const engine::Vec2 at = testkit::worldCentre(*child(name));
        EXPECT_TRUE(picture.hasDetail(static_cast<int>(at.x) - 40,
                                      639 - static_cast<int>(at.y) - 10, 80, 20))
            << name;
    }
}

TEST_F(LogonScreenTest, CreationWaitsWithBothPanelsHiddenAndTheStoredAgreement) {
    engine::UserDefault::getInstance().setBoolForKey(LogonLayer::kSelectedServiceKey, true);
    ASSERT_NO_FATAL_FAILURE(bootLogon());
    LogonLayer& s = screen();
    EXPECT_FALSE(s.loginView->isVisible());
    EXPECT_FALSE(s.updateView->isVisible());
    EXPECT_EQ(s.Text_1->getString(), "正在加载资源中 ~");
    EXPECT_FALSE(s.logonui->isVisible());
    EXPECT_FALSE(s.registerui->isVisible());
    EXPECT_EQ(s.getChildByName("RegisterUI"), s.registerui);
    EXPECT_TRUE(s.bFirstLogin);
    EXPECT_TRUE(s.bCheckBoxSelected);
    EXPECT_TRUE(
        std::dynamic_pointer_cast<engine::ui::CheckBox>(child("checkbox_agree"))->isSelected());
    EXPECT_TRUE(s.hallUpdateHandle());
}

TEST_F(LogonScreenTest, TheNetworkWaitTestsEveryHalfSecondUntilThePhoneIsOnline) {
    script().androidAnswers[{kSdkMain, "sdkbrimo_getNetType"}] = "NULL";
    ASSERT_NO_FATAL_FAILURE(bootLogon());
    advance(1.9);
    EXPECT_FALSE(screen().loginView->isVisible());
    EXPECT_TRUE(screen().hallUpdateHandle());
    // Each test also hides the host's own login view.
    EXPECT_EQ(host().callsNamed("popLogonUI").size(), 3u);
    script().androidAnswers[{kSdkMain, "sdkbrimo_getNetType"}] = "WIFI";
    advance(LogonLayer::kNetworkWaitSeconds);
    EXPECT_FALSE(screen().hallUpdateHandle());
    EXPECT_TRUE(waitFor([this] { return screen().loginView->isVisible(); }));
}

struct LayoutCase {
    const char* name;
    std::string os;
    bool wechat;
    int thirdVisible;
    std::vector<std::pair<std::string, float>> offered;  // button, x offset from the centre
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class ButtonLayoutTest : public LogonScreenTest,
                         public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ButtonLayoutTest, OfferedButtonsAreSpreadAroundTheCentre) {
    const LayoutCase& c = GetParam();
    installWeChat(c.wechat);
    ASSERT_NO_FATAL_FAILURE(bootLogon(c.os));
    core::olvOtherConfig::get().g_third_visible = c.thirdVisible;
    ASSERT_NO_FATAL_FAILURE(reachLoginView());
    std::vector<std::string> shownButtons;
    for (const char* name :
         {"btn_brimo_login", "btn_wx_login", "btn_u8_login", "btn_yk_login", "btn_other"})
        if (shown(name)) shownButtons.push_back(name);
    std::vector<std::string> expected;
    for (const auto& [name, offset] : c.offered) {
        expected.push_back(name);
        EXPECT_FLOAT_EQ(offsetFromCentre(name), offset) << name;
    }
    EXPECT_EQ(shownButtons, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonLayoutTest,
    ::testing::Values(LayoutCase{"AndroidWithoutWeChat",
                                 "android",
                                 false,
                                 1,
                                 {{"btn_brimo_login", -190}, {"btn_other", 190}}},
                      LayoutCase{
                          "AndroidWithAll",
                          "android",
                          true,
                          1,
                          {{"btn_brimo_login", -300}, {"btn_wx_login", 0}, {"btn_other", 300}}},
                      LayoutCase{"AndroidNoMore",
                                 "android",
                                 true,
                                 0,
                                 {{"btn_brimo_login", -190}, {"btn_wx_login", 190}}},
                      LayoutCase{"AndroidBrandOnly", "android", false, 0, {{"btn_brimo_login", 0}}},
                      // "More" is an Android offer; the other hosts report WeChat as installed.
                      LayoutCase{"OtherPlatform",
                                 "linux",
                                 false,
                                 1,
                                 {{"btn_brimo_login", -190}, {"btn_wx_login", 190}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LogonScreenTest, ReviewModeOffersTheChannelButtonAloneWhichOpensTheAccountPanel) {
    script().channelDefs["shenHe"] = "1";
    ASSERT_NO_FATAL_FAILURE(bootLogon());
    core::olvOtherConfig::get().global_enable_kel_login = 1;
    ASSERT_NO_FATAL_FAILURE(reachLoginView());
    EXPECT_TRUE(shown("btn_u8_login"));
    EXPECT_FALSE(shown("btn_brimo_login"));
    EXPECT_FALSE(shown("btn_other"));
    user().setLoginType(3);
    ASSERT_NO_FATAL_FAILURE(tickAgreement());
    ASSERT_TRUE(tap("loginView/btn_u8_login"));
    EXPECT_TRUE(panel().isVisible());
    EXPECT_EQ(user().getLoginType(), 3);
    EXPECT_THAT(androidMethods(), ::testing::Not(::testing::Contains("sdkbrimo_loginWithWeixin")));
    // No auto-login and no restart prompt in review mode.
    EXPECT_THAT(logins(), IsEmpty());
}

TEST_F(LogonScreenTest, WithoutTheAgreementEveryButtonOnlyShowsTheAgreementTip) {
    installWeChat(true);
    ASSERT_NO_FATAL_FAILURE(bootLogon());
    ASSERT_NO_FATAL_FAILURE(reachLoginView());
    host().clear();
    for (const char* button : {"btn_brimo_login", "btn_wx_login", "btn_other"}) {
        ASSERT_TRUE(tap(std::string("loginView/") + button));
        EXPECT_EQ(tipText(), LogonLayer::kAgreementTip) << button;
        ASSERT_NO_FATAL_FAILURE(tapTipOk());
    }
    EXPECT_FALSE(child("node_other")->isVisible());
    EXPECT_THAT(host().bridgeCalls(), ::testing::Each(::testing::Field(&host::BridgeCall::method,
                                                                       ::testing::Ne("LogonWx"))));
    EXPECT_THAT(host().callsNamed("popLogonUI"), IsEmpty());
}

TEST_F(LogonScreenTest, TheAgreementBoxIsStoredAtEachToggle) {
    ASSERT_NO_FATAL_FAILURE(bootLogon());
    ASSERT_NO_FATAL_FAILURE(reachLoginView());
    ASSERT_NO_FATAL_FAILURE(tickAgreement());
    EXPECT_TRUE(engine::UserDefault::getInstance().getBoolForKey(LogonLayer::kSelectedServiceKey));
    ASSERT_TRUE(tap("loginView/checkbox_agree"));
    EXPECT_FALSE(screen().bCheckBoxSelected);
    EXPECT_FALSE(
        engine::UserDefault::getInstance().getBoolForKey(LogonLayer::kSelectedServiceKey, true));
}

struct LoginKindCase {
    const char* name;
    std::vector<std::string> taps;  // inside "loginView"
    int loginType;
    const char* bridgeMethod;  // nullptr: none of the login methods
};

void PrintTo(const LoginKindCase& c, std::ostream* os) { *os << c.name; }

class LoginKindTest : public LogonScreenTest,
                      public ::testing::WithParamInterface<LoginKindCase> {};

TEST_P(LoginKindTest, EachButtonSetsItsLoginTypeAndStartsItsLogin) {
    const LoginKindCase& c = GetParam();
    installWeChat(true);
    ASSERT_NO_FATAL_FAILURE(bootLogon());
    ASSERT_NO_FATAL_FAILURE(reachLoginView());
    ASSERT_NO_FATAL_FAILURE(tickAgreement());
    host().clear();
    for (const std::string& name : c.taps) ASSERT_TRUE(tap("loginView/" + name)) << name;
    EXPECT_EQ(user().getLoginType(), c.loginType);
    const std::vector<std::string> logins = {"LogonWx", "sdkbrimo_loginWithWeixin", "sinaLogin",
                                             "aliLogin"};
    std::vector<std::string> started;
    for (const std::string& method : androidMethods())
        if (std::find(logins.begin(), logins.end(), method) != logins.end())
            started.push_back(method);
    if (c.bridgeMethod) {
        EXPECT_THAT(started, ElementsAre(c.bridgeMethod));
    } else {
        EXPECT_THAT(started, IsEmpty());
    }
    EXPECT_FALSE(tipOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoginKindTest,
    ::testing::Values(LoginKindCase{"WeChat", {"btn_wx_login"}, 6, "LogonWx"},
                      LoginKindCase{
                          "Weibo", {"btn_other", "hall_btn_weibodenglu"}, 13, "sinaLogin"},
                      LoginKindCase{"Alipay", {"btn_other", "hall_btn_zfbdenglu"}, 14, "aliLogin"},
                      LoginKindCase{"Brand", {"btn_brimo_login"}, 11, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LogonScreenTest, TheBrandButtonOpensTheHostLoginViewOrTheOwnPanel) {
    ASSERT_NO_FATAL_FAILURE(bootLogon());
    ASSERT_NO_FATAL_FAILURE(reachLoginView());
    ASSERT_NO_FATAL_FAILURE(tickAgreement());
    host().clear();
    ASSERT_TRUE(tap("loginView/btn_brimo_login"));
    ASSERT_EQ(host().callsNamed("popLogonUI").size(), 1u);
    EXPECT_EQ(host().callsNamed("popLogonUI")[0].args, host::BridgeArgs{true});
    EXPECT_FALSE(panel().isVisible());

    core::olvOtherConfig::get().global_enable_kel_login = 1;
    ASSERT_TRUE(tap("loginView/btn_brimo_login"));
    EXPECT_TRUE(panel().isVisible());
    EXPECT_EQ(host().callsNamed("popLogonUI").size(), 1u);
}

TEST_F(LogonScreenTest, TheMoreButtonShowsAndHidesTheOtherLogins) {
    ASSERT_NO_FATAL_FAILURE(bootLogon());
    ASSERT_NO_FATAL_FAILURE(reachLoginView());
    ASSERT_NO_FATAL_FAILURE(tickAgreement());
    ASSERT_TRUE(tap("loginView/btn_other"));
    EXPECT_TRUE(child("node_other")->isVisible());
    // The pop-in timeline runs on the box.
    EXPECT_GT(child("node_other")->getNumberOfRunningActions(), 0u);
    ASSERT_TRUE(tap("loginView/btn_other"));
    EXPECT_FALSE(child("node_other")->isVisible());
}

TEST_F(LogonScreenTest, WindowsLogsInToWeChatByQrCode) {
    ASSERT_NO_FATAL_FAILURE(bootLogon("windows"));
    screen().callLoginByBtnName("btn_wx_login");
    EXPECT_EQ(host().callsNamed("LoginByWXQRCodeScan").size(), 1u);
    EXPECT_EQ(user().getLoginType(), 6);
}

TEST_F(LogonScreenTest, AScreenOutsideTheHostViewStartsNoLogin) {
    ASSERT_NO_FATAL_FAILURE(bootLogon());
    auto stray = LogonLayer::create();
    engine::Director::getInstance().getRunningScene()->addChild(stray);
    host().clear();
    stray->callLoginByBtnName("btn_wx_login");
    EXPECT_EQ(tipText(), LogonLayer::kNoHostViewTip);
    EXPECT_THAT(host().bridgeCalls(), ::testing::Each(::testing::Field(&host::BridgeCall::method,
                                                                       ::testing::Ne("LogonWx"))));
    EXPECT_NE(user().getLoginType(), 6);
}

TEST_F(LogonScreenTest, TheAgreementLinksAndTheServiceButtonOpenTheirPages) {
    script().settings[LogonLayerParts::kServiceAgreementSetting] =
        "https://pages.invalid/agreement";
    script().settings[LogonLayerParts::kPrivacyPolicySetting] = "https://pages.invalid/privacy";
    script().settings[LogonLayerParts::kCustomerServiceSetting] = "https://pages.invalid/chat?q=1";
    ASSERT_NO_FATAL_FAILURE(bootLogon());
    ASSERT_NO_FATAL_FAILURE(reachLoginView());
    ASSERT_TRUE(tap("checkbox_agree/open_sevice"));
    ASSERT_TRUE(tap("checkbox_agree/open_privacy"));
    EXPECT_THAT(opened,
                ElementsAre("https://pages.invalid/agreement", "https://pages.invalid/privacy"));
    // On a phone the service chat opens inside the client, marked as such.
    ASSERT_TRUE(tap("loginView/Button_kefu"));
    bool found = false;
    for (const engine::NodePtr& node : screen().getChildren()) {
        auto* web = dynamic_cast<LogonLayerWebViewStandIn*>(node.get());
        if (!web) continue;
        found = true;
        EXPECT_EQ(web->page()->getUrl(), "https://pages.invalid/chat?q=1&s=1");
        EXPECT_EQ(web->getLocalZOrder(), 10000);
    }
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace hub
