// The server's login reply at the logon screen: the move to the hall, the
// stored login kind, the typed account saved sealed, and the saved-account
// list of five.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "bridge/help.h"
#include "core/olvOtherConfig.h"
#include "engine/Director.h"
#include "engine/UserDefault.h"
#include "hub/LogonLayerAccounts.h"
#include "tests/hub/logon_fixture.h"

namespace hub {
namespace {

using ::testing::ElementsAre;

engine::UserDefault& store() { return engine::UserDefault::getInstance(); }

std::string runningView() {
    const auto& scene = engine::Director::getInstance().getRunningScene();
    return scene && !scene->getChildren().empty() ? scene->getChildren().front()->getName() : "";
}

class LogonReplyTest : public LogonFixture {
  protected:
    void SetUp() override {
        LogonFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(bootLogon());
        ASSERT_NO_FATAL_FAILURE(reachLoginView());
    }
    // The account panel posts a typed login.
    void logInThroughThePanel(const std::string& account, const std::string& password) {
        core::olvOtherConfig::get().global_enable_kel_login = 1;
        ASSERT_NO_FATAL_FAILURE(tickAgreement());
        ASSERT_TRUE(tap("loginView/btn_brimo_login"));
        advance(LogonUI::kSlideSeconds + kFrame);
        panel().EditBox_account.setText("");
        panel().EditBox_pwd.setText("");
        ASSERT_NO_FATAL_FAILURE(typeInto(panel().EditBox_account.widget(), account));
        ASSERT_NO_FATAL_FAILURE(typeInto(panel().EditBox_pwd.widget(), password));
        ASSERT_NO_FATAL_FAILURE(tapNode(panel().Image_bg_kuang->getChildByName("logon")));
    }
    size_t loginReports() {
        size_t n = 0;
        for (const host::BridgeCall& call : host().bridgeCalls())
            n += call.method == "eventLogin_hall";
        return n;
    }
    bool databaseHolds(const std::string& text) const {
        store().flush();
        std::ifstream file(store().databasePath(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), {});
        return bytes.find(text) != std::string::npos;
    }
};

TEST_F(LogonReplyTest, TheFirstSuccessOfAVisitOpensTheHallOnce) {
    script().channelDefs["nLoginType"] = "4";
    deliverLogin(0, "ok");
    EXPECT_EQ(runningView(), "KelHallView");
    EXPECT_FALSE(screen().bFirstLogin);
    EXPECT_EQ(store().getIntegerForKey(LogonLayer::kLastLoginTypeKey), 4);
    const bridge::help& report = bridge::help::getInstance();
    EXPECT_EQ(report.ITEvent_describe, "ok");
    EXPECT_EQ(report.ITEvent_sim_provider, "中国移动");
    EXPECT_EQ(report.ITEvent_eventID, "0");
    EXPECT_EQ(report.ITEvent_state, "2");
    EXPECT_EQ(loginReports(), 1u);

    // A second reply of the same visit does nothing.
    const size_t depth = engine::Director::getInstance().getSceneStackDepth();
    deliverLogin(0);
    EXPECT_EQ(engine::Director::getInstance().getSceneStackDepth(), depth);

    // Back at the logon screen the next reply counts again.
    hub().BackToLogonView();
    advance(kFrame);
    ASSERT_EQ(runningView(), "KelLogonView");
    EXPECT_TRUE(screen().bFirstLogin);
    deliverLogin(0);
    EXPECT_EQ(runningView(), "KelHallView");
}

TEST_F(LogonReplyTest, ARefusalShowsTheServersTextAndTheScreenStays) {
    deliverLogin(3, "密码错误，请重新输入");
    EXPECT_EQ(tipText(), "密码错误，请重新输入");
    EXPECT_EQ(runningView(), "KelLogonView");
    EXPECT_TRUE(screen().bFirstLogin);
    EXPECT_EQ(bridge::help::getInstance().ITEvent_state, "2");
}

TEST_F(LogonReplyTest, ASuccessWithoutAUserIsAFailedLogin) {
    deliverLogin(0, "", 0);
    EXPECT_EQ(tipText(), "登录失败，请稍后再试");
    EXPECT_EQ(runningView(), "KelLogonView");
    EXPECT_TRUE(screen().bFirstLogin) << "the next reply still counts";
    deliverLogin(0, "ok");
    EXPECT_EQ(runningView(), "KelHallView");
}

TEST_F(LogonReplyTest, ATypedAccountIsSavedSealedOnceTheLoginSucceeds) {
    // The Android login view has had the run's auto-login already.
    ASSERT_FALSE(core::olvOtherConfig::get().g_is_open_auto_login);
    ASSERT_NO_FATAL_FAILURE(logInThroughThePanel(" player01", "secret-pw"));
    EXPECT_THAT(logins(), ElementsAre(Login{"player01", "secret-pw", 1}));
    EXPECT_TRUE(panel().isVisible());
    deliverLogin(0);
    EXPECT_FALSE(panel().isVisible());
    EXPECT_EQ(store().getStringForKey(LogonLayer::kAccountKey), "player01");
    EXPECT_EQ(store().getSealedStringForKey(LogonLayer::kPasswordKey), "secret-pw");
    EXPECT_EQ(LogonLayerAccounts::entries()[0], "player01|secret-pw");
    EXPECT_EQ(store().getIntegerForKey(LogonLayerAccounts::kCountKey), 1);
    EXPECT_FALSE(databaseHolds("secret-pw"));
    EXPECT_EQ(loginReports(), 1u);
}

TEST_F(LogonReplyTest, AKnownAccountKeepsItsEntryAndTheLoginIsNotReported) {
    ASSERT_TRUE(LogonLayerAccounts::add("player01", "old-pw"));
    ASSERT_NO_FATAL_FAILURE(logInThroughThePanel("player01", "new-password"));
    deliverLogin(0);
    EXPECT_EQ(runningView(), "KelHallView");
    EXPECT_EQ(store().getSealedStringForKey(LogonLayer::kPasswordKey), "new-password");
    EXPECT_EQ(LogonLayerAccounts::entries()[0], "player01|old-pw");
    EXPECT_EQ(store().getIntegerForKey(LogonLayerAccounts::kCountKey), 1);
    EXPECT_EQ(loginReports(), 0u);
}

TEST_F(LogonReplyTest, AnotherLoginKindSavesNoAccount) {
    script().channelDefs["nLoginType"] = "6";
    ASSERT_NO_FATAL_FAILURE(logInThroughThePanel("player01", "secret-pw"));
    deliverLogin(0);
    EXPECT_EQ(store().getStringForKey(LogonLayer::kAccountKey), "");
    EXPECT_EQ(store().getIntegerForKey(LogonLayerAccounts::kCountKey), 0);
}

TEST_F(LogonReplyTest, FiveAccountsAreKeptAndEachFurtherOneReplacesTheFirstSlot) {
    for (int i = 1; i <= 5; ++i)
        ASSERT_TRUE(LogonLayerAccounts::add("account" + std::to_string(i), "pw"));
    ASSERT_TRUE(LogonLayerAccounts::add("account6", "pw6"));
    ASSERT_TRUE(LogonLayerAccounts::add("account7", "pw7"));
    EXPECT_FALSE(LogonLayerAccounts::add("account3", "changed"));
    const auto entries = LogonLayerAccounts::entries();
    EXPECT_THAT(entries, ElementsAre("account7|pw7", "account2|pw", "account3|pw", "account4|pw",
                                     "account5|pw"));
    EXPECT_EQ(store().getIntegerForKey(LogonLayerAccounts::kCountKey), 5);
    EXPECT_FALSE(databaseHolds("account7|pw7"));
}

}  // namespace
}  // namespace hub
