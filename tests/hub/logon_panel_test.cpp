// The account login panel, driven by taps and typing: the entry checks, the
// post to the host, the saved-account drop list, the two switches of the
// build settings and the links to the other screens.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/NoticeTargets.h"
#include "core/olvOtherConfig.h"
#include "core/olvconfig.h"
#include "engine/Director.h"
#include "engine/UserDefault.h"
#include "engine/ui/Text.h"
#include "hub/LogonLayerAccounts.h"
#include "tests/hub/logon_fixture.h"
#include "tests/support/Checked.h"
#include "tests/support/Snapshot.h"
#include "tests/support/Touch.h"

namespace hub {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

engine::UserDefault& store() { return engine::UserDefault::getInstance(); }

class LogonPanelTest : public LogonFixture {
  protected:
    void SetUp() override {
        LogonFixture::SetUp();
        script().offered.insert(host::OptionalOp::setPublishMode);
    }
    void openPanel() {
        ASSERT_NO_FATAL_FAILURE(bootLogon());
        ASSERT_NO_FATAL_FAILURE(reachLoginView());
        // The host offers setPublishMode, so the client's own panel is used.
        ASSERT_EQ(core::olvOtherConfig::get().global_enable_kel_login, 1);
        ASSERT_NO_FATAL_FAILURE(tickAgreement());
        ASSERT_TRUE(tap("loginView/btn_brimo_login"));
        advance(LogonUI::kSlideSeconds + kFrame);
        ASSERT_TRUE(panel().isVisible());
    }
    engine::NodePtr frame(const std::string& name) {
        return panel().Image_bg_kuang->getChildByName(name);
    }
    void type(const std::string& account, const std::string& password) {
        panel().EditBox_account.setText("");
        panel().EditBox_pwd.setText("");
        if (!account.empty()) {
            ASSERT_NO_FATAL_FAILURE(typeInto(panel().EditBox_account.widget(), account));
        }
        if (!password.empty()) {
            ASSERT_NO_FATAL_FAILURE(typeInto(panel().EditBox_pwd.widget(), password));
        }
    }
    void logIn(const std::string& account, const std::string& password) {
        ASSERT_NO_FATAL_FAILURE(type(account, password));
        ASSERT_NO_FATAL_FAILURE(tapNode(frame("logon")));
    }
    // The server refuses the login posted last; the player closes its tip.
    void refuseLogin() {
        deliverLogin(3, "密码错误");
        ASSERT_NO_FATAL_FAILURE(tapTipOk());
    }
};

TEST_F(LogonPanelTest, TheOpenPanelDrawsOverTheLogonScreen) {
    ASSERT_NO_FATAL_FAILURE(openPanel());
    const std::string png = testkit::snapshot(*engine::Director::getInstance().getRunningScene(),
                                              "logon_account_panel");
    ASSERT_FALSE(png.empty());
    EXPECT_EQ(testkit::placeholdersOfLastSnapshot(), std::vector<std::string>{});
    auto picture = testkit::SnapshotImage::load(png);
    for (const char* name : {"logon", "register", "TextField_account"}) {
        const engine::Vec2 at = testkit::worldCentre(*frame(name));
        EXPECT_TRUE(picture.hasDetail(static_cast<int>(at.x) - 30,
                                      639 - static_cast<int>(at.y) - 10, 60, 20))
            << name;
    }
    // The edit boxes of a phone lie over the hidden layout fields.
    EXPECT_FALSE(frame("TextField_account")->isVisible());
    ASSERT_NE(panel().EditBox_account.editBox(), nullptr);
    EXPECT_EQ(panel().EditBox_pwd.editBox()->getInputFlag(),
              engine::ui::EditBox::InputFlag::PASSWORD);
}

struct EntryCase {
    const char* name;
    std::string account;
    std::string password;
    std::string tip;     // empty: the login is posted
    std::string posted;  // the account as posted
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class EntryCheckTest : public LogonPanelTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EntryCheckTest, EntriesAreCheckedBeforeTheLoginIsPosted) {
    const EntryCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(openPanel());
    ASSERT_NO_FATAL_FAILURE(logIn(c.account, c.password));
    if (c.tip.empty()) {
        EXPECT_FALSE(tipOpen());
        EXPECT_THAT(logins(), ElementsAre(Login{c.posted, c.password, 1}));
        EXPECT_EQ(panel().strAcc, c.posted);
        EXPECT_EQ(panel().strPwd, c.password);
    } else {
        EXPECT_EQ(tipText(), c.tip);
        EXPECT_THAT(logins(), IsEmpty());
        EXPECT_EQ(panel().EditBox_account.text(), c.account);
    }
    EXPECT_TRUE(panel().isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EntryCheckTest,
    ::testing::Values(
        EntryCase{"NoAccount", "", "secret-pw", LogonUI::kNoAccountTip, ""},
        EntryCase{"NoPassword", "player01", "", LogonUI::kNoPasswordTip, ""},
        EntryCase{"ShortAccount", "abcde", "secret-pw", LogonUI::kShortAccountTip, ""},
        EntryCase{"ShortPassword", "player01", "12345", LogonUI::kShortPasswordTip, ""},
        EntryCase{"LeadingBlankCounts", " abcde", "secret-pw", "", "abcde"},
        EntryCase{"TwoChineseCharacters", "张三", "secret-pw", "", "张三"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LogonPanelTest, OpeningFillsTheBoxesOnlyWhenBothValuesAreStored) {
    ASSERT_NO_FATAL_FAILURE(openPanel());
    EXPECT_EQ(panel().EditBox_account.text(), "");
    panel().hideAction();
    store().setStringForKey(LogonLayer::kAccountKey, "player01");
    panel().showAction();
    EXPECT_EQ(panel().EditBox_account.text(), "");
    panel().hideAction();
    store().setSealedStringForKey(LogonLayer::kPasswordKey, "secret-pw");
    panel().showAction();
    EXPECT_EQ(panel().EditBox_account.text(), "player01");
    EXPECT_EQ(panel().EditBox_pwd.text(), "secret-pw");
}

TEST_F(LogonPanelTest, HidingAndShowingSlidesTheBoxByTheDisplayHeight) {
    ASSERT_NO_FATAL_FAILURE(openPanel());
    const float shownY = panel().Image_bg->getPositionY();
    const float height = engine::Director::getInstance().getWinSize().height;
    ASSERT_NO_FATAL_FAILURE(tapNode(frame("btn_close")));
    EXPECT_FALSE(panel().isVisible());
    advance(LogonUI::kSlideSeconds + kFrame);
    EXPECT_FLOAT_EQ(panel().Image_bg->getPositionY(), shownY - height);
}

TEST_F(LogonPanelTest, TheDropListOffersTheSavedAccounts) {
    ASSERT_NO_FATAL_FAILURE(openPanel());
    // Without saved accounts the button does nothing.
    ASSERT_NO_FATAL_FAILURE(tapNode(frame("dropbtn")));
    EXPECT_EQ(frame("droplist"), nullptr);
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(
            LogonLayerAccounts::add("account" + std::to_string(i), "pw" + std::to_string(i)));
    ASSERT_NO_FATAL_FAILURE(tapNode(frame("dropbtn")));
    engine::NodePtr list = frame("droplist");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(frame("img_droptop")->isVisible());
    engine::NodePtr background = list->getChildByName("img_bg");
    EXPECT_FLOAT_EQ(background->getContentSize().height, 150);
    engine::NodePtr rows = background->getChildByName("layout_bg");
    const float expectedY[] = {125, 75, 25, -25, -25};
    for (int slot = 1; slot <= 5; ++slot) {
        engine::NodePtr row = rows->getChildByName("btn_record" + std::to_string(slot));
        EXPECT_FLOAT_EQ(row->getPositionY(), expectedY[slot - 1]) << slot;
        EXPECT_EQ(row->isVisible(), slot <= 3) << slot;
        if (slot <= 3) {
            EXPECT_EQ(row->getChildByName<engine::ui::Text>("text_name")->getString(),
                      "account" + std::to_string(slot));
        }
    }
    ASSERT_NO_FATAL_FAILURE(tapNode(rows->getChildByName("btn_record2")));
    EXPECT_EQ(panel().EditBox_account.text(), "account2");
    EXPECT_EQ(panel().EditBox_pwd.text(), "pw2");
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(frame("img_droptop")->isVisible());

    // A tap beside the list closes it.
    ASSERT_NO_FATAL_FAILURE(tapNode(frame("dropbtn")));
    ASSERT_TRUE(list->isVisible());
    testkit::tapAt({5, 5});
    EXPECT_FALSE(list->isVisible());
}

struct SwitchCase {
    const char* name;
    const char* setting;
    bool test;
    int mode;
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class SwitchTest : public LogonPanelTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchTest, TheSwitchAccountsChangeTheEnvironmentInsteadOfLoggingIn) {
    const SwitchCase& c = GetParam();
    script().settings[LogonUI::kSwitchPasswordSetting] = "Sw1tch-Pass";
    script().settings[c.setting] = "switch-user";
    ASSERT_NO_FATAL_FAILURE(openPanel());
    core::olvconfig::get().global_use_publish_mode = 1 - c.mode;
    host().clear();
    ASSERT_NO_FATAL_FAILURE(logIn(" SWITCH-user ", "sw1tch-pass"));
    EXPECT_THAT(logins(), IsEmpty());
    const auto changes = host().callsNamed("changeTestEnvironment");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].args, host::BridgeArgs{c.test});
    EXPECT_EQ(core::olvconfig::get().global_use_publish_mode, c.mode);
    ASSERT_EQ(host().callsNamed("setPublishMode").size(), 1u);
    EXPECT_EQ(host().callsNamed("setPublishMode")[0].args, host::BridgeArgs{c.mode});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SwitchTest,
    ::testing::Values(SwitchCase{"LiveMode0", "logon_switch_account_live_0", false, 0},
                      SwitchCase{"LiveMode1", "logon_switch_account_live_1", false, 1},
                      SwitchCase{"TestMode0", "logon_switch_account_test_0", true, 0},
                      SwitchCase{"TestMode1", "logon_switch_account_test_1", true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LogonPanelTest, WithoutSwitchSettingsEveryAccountLogsIn) {
    ASSERT_NO_FATAL_FAILURE(openPanel());
    ASSERT_NO_FATAL_FAILURE(logIn("switch-user", "sw1tch-pass"));
    EXPECT_EQ(logins().size(), 1u);
    EXPECT_THAT(host().callsNamed("changeTestEnvironment"), IsEmpty());
}

TEST_F(LogonPanelTest, TheStoreReviewAccountSetsTheReviewFlagAndLogsIn) {
    script().settings[LogonUI::kReviewAccountSetting] = "reviewer01";
    script().settings[LogonUI::kReviewPasswordSetting] = "Review#Pass";
    ASSERT_NO_FATAL_FAILURE(openPanel());
    ASSERT_NO_FATAL_FAILURE(logIn("player01", "Review#Pass"));
    EXPECT_EQ(store().getStringForKey(LogonUI::kReviewFlagKey), "");
    ASSERT_NO_FATAL_FAILURE(refuseLogin());
    ASSERT_NO_FATAL_FAILURE(logIn("REVIEWER01", "review#pass"));
    EXPECT_EQ(store().getStringForKey(LogonUI::kReviewFlagKey), "1");
    EXPECT_EQ(logins().size(), 2u);
    EXPECT_EQ(testkit::last(logins()), (Login{"REVIEWER01", "review#pass", 1}));
}

TEST_F(LogonPanelTest, ATapBeforeTheLoginIsAnsweredPostsNothing) {
    ASSERT_NO_FATAL_FAILURE(openPanel());
    ASSERT_NO_FATAL_FAILURE(logIn("player01", "secret01"));
    ASSERT_NO_FATAL_FAILURE(tapNode(frame("logon")));
    EXPECT_EQ(logins().size(), 1u);
    // The answer ends the wait at once; a login never answered, the loading
    // time-out.
    ASSERT_NO_FATAL_FAILURE(refuseLogin());
    ASSERT_NO_FATAL_FAILURE(tapNode(frame("logon")));
    EXPECT_EQ(logins().size(), 2u);
    advance(9.0);
    ASSERT_NO_FATAL_FAILURE(tapNode(frame("logon")));
    EXPECT_EQ(logins().size(), 2u);
    advance(1.1);
    ASSERT_NO_FATAL_FAILURE(tapNode(frame("logon")));
    EXPECT_EQ(logins().size(), 3u);
}

TEST_F(LogonPanelTest, TheLinksOpenTheForgotPasswordDialogAndTheRegistrationPanel) {
    ASSERT_NO_FATAL_FAILURE(openPanel());
    int made = 0;
    core::NoticeTargets::get().screens.hall_new_login_forgetpassword = [&made] {
        ++made;
        auto dialog = engine::Node::create();
        dialog->setName("hall_new_login_forgetpassword");
        return dialog;
    };
    ASSERT_NO_FATAL_FAILURE(tapNode(frame("forgetpassword")));
    EXPECT_EQ(made, 1);
    EXPECT_NE(engine::Director::getInstance().getRunningScene()->getChildByName(
                  "hall_new_login_forgetpassword"),
              nullptr);

    ASSERT_NO_FATAL_FAILURE(tapNode(frame("register")));
    EXPECT_FALSE(panel().isVisible());
    EXPECT_TRUE(registration().isVisible());
}

}  // namespace
}  // namespace hub
