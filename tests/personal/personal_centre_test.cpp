// The personal centre panel: its profile and recharge-log requests read
// back, the profile on screen (names, balances, month card and VIP days),
// the month-card claim, the head image and closing.
#include <gtest/gtest.h>

#include <cstdio>
#include <mutex>

#include "common/PersonalUi.h"
#include "core/Clock.h"
#include "core/GameCmdDefine.h"
#include "core/UserInfo.h"
#include "core/olvOtherConfig.h"
#include "engine/Crypto.h"
#include "engine/UserDefault.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "hub/DataTrans.h"
#include "hub/TipLog.h"
#include "personal/FaceName.h"
#include "personal/hall_new_grzx.h"
#include "personal/hall_new_grzx_RechargeHistory.h"
#include "shop/mjhall_shop.h"
#include "tests/personal/PersonalFixture.h"
#include "tests/personal/WaitFor.h"
#include "tests/support/FormFields.h"
#include "tests/support/Snapshot.h"
#include "tests/support/Touch.h"

namespace personaltest {
namespace {

using personal::FaceName;
using personal::hall_new_grzx;

// Every path starts at my_grzx, the name a test must give the panel before it can look anything up
// below this prefix. The trailing slash lets callers append a child path directly.
constexpr const char* kPanel = "my_grzx/hall_new_grzx/Image_bg/";

// A local date-time `seconds` from now, as the web API writes it.
std::string localIn(long long seconds) {
    // Reads the clock through core::Clock, so the offset is counted from that clock's idea of now.
    // A negative offset gives a past time, which the expired-card case uses.
    const auto& clock = core::Clock::current();
    const auto t = clock.toLocal(clock.nowSeconds() + seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return text;
}

// Baseline reply from which the cases change single fields. GoldEgg is a string and GamePoint a
// number, so both forms have to reach the screen as plain text. The extra 600 seconds on
// MemberOverdate keep 45 whole days left while the test runs; with exactly 45 days, a second's
// delay would leave only 44.
nlohmann::json profile() {
    return {{"Nickname", "阿福"},
            {"Gameid", 5566},
            {"GoldEgg", "12"},
            {"GamePoint", 7},
            {"Level", 5},
            {"Experience", 100},
            {"ExperienceNext", 300},
            {"IsReceivemonthcard", 0},
            {"Vip", 2},
            {"Monthcarddate", localIn(23 * 3600)},
            {"MemberOverdate", localIn(45 * 86400 + 600)}};
}

class PersonalCentreTest : public PersonalFixture {
  protected:
    // A fatal assertion in the base SetUp only leaves that function, so the check afterwards stops
    // this one from working on a half-built fixture. Both replies must be in place before a panel
    // opens, because the panel asks for the profile and the recharge log without further action.
    void SetUp() override {
        PersonalFixture::SetUp();
        if (HasFatalFailure()) return;
        server.setHandler("/userInfo.aspx", [this](const testkit::RecordedRequest& request) {
            // The handler shares profile_ and the recorded fields with the test body, so both
            // sides take this lock.
            std::lock_guard<std::mutex> lock(profileMutex_);
            // Only a body that decrypts is recorded, though the profile is returned either way.
            // profileRequests therefore counts readable requests, not calls to the page.
            if (auto plain = testkit::desPlain(kDesKey, request.body))
                profileFields_.push_back(testkit::splitFormPairs(*plain));
            // The reply is serialised on each request, so a profile set later applies from the
            // next request on.
            return testkit::HttpReply(200, profile_.dump(), "application/json");
        });
        // An empty recharge log is the default answer. A test that wants records replaces it
        // before opening the panel.
        replyText("getpaylog", "");
    }
    // Replaces the whole reply instead of merging into it. Call it before openShown, since the
    // panel reads its first profile while opening.
    void setProfile(nlohmann::json reply) {
        std::lock_guard<std::mutex> lock(profileMutex_);
        profile_ = std::move(reply);
    }

  public:
    // This helper and the ones after it are public because the check functions in the month-card
    // cases are lambdas outside the class and reach the fixture through a reference.
    std::string at(const std::string& path) {
        return textAt(std::string(kPanel) + "Panel_2/" + path);
    }
    bool shown(const std::string& path) { return visible(std::string(kPanel) + "Panel_2/" + path); }
    float percent(const std::string& path) {
        auto bar = std::dynamic_pointer_cast<engine::ui::LoadingBar>(
            testkit::findInRunningScene(std::string(kPanel) + "Panel_2/" + path));
        // A missing node, or one that is not a loading bar, gives -1, which cannot be confused
        // with an empty bar at 0.
        return bar ? bar->getPercent() : -1;
    }

    std::vector<std::string> toasts() {
        // The cast is to a reference, so it throws std::bad_cast if some other presenter is
        // installed instead of returning null.
        return dynamic_cast<hub::TipLog&>(hub::DataTrans::getInstance().tipPresenter()).toasts();
    }

  protected:
    // Takes the lock itself, so it must not be called while profileMutex_ is already held:
    // std::mutex is not recursive.
    size_t profileRequests() {
        std::lock_guard<std::mutex> lock(profileMutex_);
        return profileFields_.size();
    }
    // Opens the panel and waits until the profile shows.
    std::shared_ptr<hall_new_grzx> openShown() {
        auto panel = core::CXUiViewBase::create<hall_new_grzx>();
        // The name has to be set before any lookup, since kPanel begins with it.
        panel->setName("my_grzx");
        scene()->addChild(panel);
        advance(0.4);  // the pop-in, then the profile request
        // Panel_2 becoming visible is the sign that a complete profile has been applied. The check
        // is EXPECT and not ASSERT because a fatal assertion needs a function returning void, and
        // this one returns the panel. On a timeout the test carries on with a panel that shows no
        // profile.
        EXPECT_TRUE(waitFor([this] { return visible(std::string(kPanel) + "Panel_2"); },
                            "the profile on screen"));
        return panel;
    }
    std::mutex profileMutex_;
    std::vector<std::vector<std::pair<std::string, std::string>>> profileFields_;
    // GoogleTest builds a new fixture for each test, so changes made through setProfile do not
    // leak into the next one.
    nlohmann::json profile_ = profile();
};

TEST_F(PersonalCentreTest, TheProfileShowsAfterASignedRequest) {
    auto panel = openShown();
    // The fatal check on the count guards the index 0 read that follows.
    ASSERT_EQ(profileRequests(), 1u);
    const auto fields = profileFields_[0];
    // Wrapping the recorded pairs in Seen lets this request use the same field lookup and
    // signature check as the phone API requests.
    Seen asSeen{"userInfo.aspx", fields};
    EXPECT_EQ(asSeen.field("userid"), std::to_string(kUser));
    // The password travels as its MD5 hex digest, not as the typed text.
    EXPECT_EQ(asSeen.field("password"), engine::crypto::md5Hex(kLoginPass));
    EXPECT_EQ(asSeen.field("guid"), kDevice);
    EXPECT_EQ(asSeen.field("sign"), expectedSign(asSeen));

    EXPECT_EQ(at("ziliao/nicheng"), "阿福");
    EXPECT_EQ(at("ziliao/id"), "ID:5566");
    EXPECT_EQ(at("ziliao/dengji"), "LV.5");
    EXPECT_EQ(at("ziliao/quandi/Text_2"), "12");
    EXPECT_EQ(at("ziliao/quansuipiandi/Text_1"), "7");
    // ExperienceNext is what is still missing, not the total for the level: 100 / (100 + 300) is
    // 25 percent. Reading it as the total would give 33.
    EXPECT_FLOAT_EQ(percent("ziliao/jingyantiao2"), 25);
    // Vip 2 selects the blue icon. The grey hui icon belongs to Vip 0, and Button_2 stays hidden
    // for this member.
    EXPECT_TRUE(shown("zuan/icon/blue"));
    EXPECT_FALSE(shown("zuan/icon/hui"));
    EXPECT_FALSE(shown("zuan/Button_2"));
    // 23 hours left counts as one day of thirty; 45 days fill the bar.
    EXPECT_EQ(at("yueka/Text_3"), "剩余1天");
    // One day of thirty is 3.33 percent, which has no exact float value, hence the tolerance.
    EXPECT_NEAR(percent("yueka/shijiantiao"), 100.0 / 30, 0.01);
    // The state is 1 while card days are left and 0 once the card has run out or was never bought.
    EXPECT_EQ(panel->state_yueka, 1);
    EXPECT_EQ(at("zuan/Text_3_0"), "剩余45天");
    EXPECT_FLOAT_EQ(percent("zuan/shijiantiao_0"), 100);

    const std::string picture = testkit::snapshot(*scene(), "personal_grzx");
    // An empty path means that no picture was written, so the test stops before trying to load it.
    ASSERT_FALSE(picture.empty());
    EXPECT_TRUE(testkit::SnapshotImage::load(picture).hasDetail(150, 100, 830, 460));
}

// One month-card or membership variation: the fields that differ from the baseline profile, and
// what the panel must then show.
struct MonthCase {
    // Becomes the suffix of the generated test name, so it must be unique and use only characters
    // GoogleTest accepts there.
    const char* name;
    // A function and not a ready value, so that localIn runs inside the test. The case list is
    // built when tests are registered, and dates computed then would already have aged by the time
    // a case runs.
    std::function<nlohmann::json()> changes;
    std::function<void(PersonalCentreTest&, hall_new_grzx&)> check;
};

// The parameter interface is added here and not in PersonalCentreTest, so the base fixture stays
// usable with TEST_F.
class PersonalCentreMonthCard : public PersonalCentreTest,
                                public ::testing::WithParamInterface<MonthCase> {};

TEST_P(PersonalCentreMonthCard, ShowsTheDaysAndTheAction) {
    nlohmann::json reply = profile();
    // update replaces just the listed top-level fields and keeps the rest of the baseline. The
    // merged reply must be set before the panel opens.
    reply.update(GetParam().changes());
    setProfile(reply);
    auto panel = openShown();
    GetParam().check(*this, *panel);
}

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// reports instead of the raw bytes of the struct.
void PrintTo(const MonthCase& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(
    Profiles, PersonalCentreMonthCard,
    ::testing::Values(
        MonthCase{"ThirtySixHoursIsOneDay",
                  [] {
                      // 36 hours is one and a half days and shows as 1, so a started day is not
                      // rounded up. Together with the 23 hours of the baseline, which also show as
                      // 1, this means part days are dropped except when less than one day is left.
                      return nlohmann::json{{"Monthcarddate", localIn(36 * 3600)}};
                  },
                  [](PersonalCentreTest& t, hall_new_grzx&) {
                      EXPECT_EQ(t.at("yueka/Text_3"), "剩余1天");
                  }},
        MonthCase{"AnExpiredCardOpensTheShop",
                  [] {
                      // An hour past the end must give 0 days; the minimum of one day applies only
                      // while time is left.
                      return nlohmann::json{{"Monthcarddate", localIn(-3600)}};
                  },
                  [](PersonalCentreTest& t, hall_new_grzx& panel) {
                      EXPECT_EQ(t.at("yueka/Text_3"), "剩余0天");
                      EXPECT_EQ(panel.state_yueka, 0);
                      // With no days left and nothing claimed, Button_2 replaces Button_1, and the
                      // card icon stays visible.
                      EXPECT_TRUE(t.shown("yueka/Button/Button_2"));
                      EXPECT_FALSE(t.shown("yueka/Button/Button_1"));
                      EXPECT_TRUE(t.shown("yueka/icon/yueka"));
                  }},
        MonthCase{"NoCardAlreadyClaimedHidesTheAction",
                  [] {
                      // An empty date is a valid reply and counts as no card. With the claimed
                      // flag set as well, both the button and the icon disappear.
                      return nlohmann::json{{"Monthcarddate", ""}, {"IsReceivemonthcard", 1}};
                  },
                  [](PersonalCentreTest& t, hall_new_grzx& panel) {
                      EXPECT_FALSE(t.shown("yueka/Button"));
                      EXPECT_FALSE(t.shown("yueka/icon/yueka"));
                      EXPECT_EQ(panel.state_yueka, 0);
                      EXPECT_FLOAT_EQ(t.percent("yueka/shijiantiao"), 0);
                  }},
        MonthCase{"AnUnknownVipShowsNoIcon",
                  [] {
                      // Vip 4 matches none of the four icons. The two zero experience values also
                      // cover the division 0 / (0 + 0), which must give an empty bar and not an
                      // undefined percentage.
                      return nlohmann::json{{"Vip", 4}, {"Experience", 0}, {"ExperienceNext", 0}};
                  },
                  [](PersonalCentreTest& t, hall_new_grzx&) {
                      for (const char* icon : {"red", "blue", "yellow", "hui"})
                          EXPECT_FALSE(t.shown(std::string("zuan/icon/") + icon)) << icon;
                      EXPECT_TRUE(t.shown("zuan/Button_2"));
                      EXPECT_FLOAT_EQ(t.percent("ziliao/jingyantiao2"), 0);
                  }},
        MonthCase{"AnEmptyMembershipIsExpired",
                  [] {
                      // An empty membership date reads as 0 days left and still lets the rest of
                      // the profile show. Vip 0 selects the grey icon.
                      return nlohmann::json{{"MemberOverdate", ""}, {"Vip", 0}};
                  },
                  [](PersonalCentreTest& t, hall_new_grzx&) {
                      EXPECT_EQ(t.at("zuan/Text_3_0"), "剩余0天");
                      EXPECT_TRUE(t.shown("zuan/icon/hui"));
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PersonalCentreTest, TheRechargeLogFillsTheHistory) {
    // Set before opening, because the panel requests the log on its own and would otherwise
    // receive the empty default.
    replyText("getpaylog",
              "<root><info Result=\"10000\"/><list>"
              "<item payType=\"微信支付\" payMoney=\"6\" vip=\"VIP1\" payDate=\"2021-06-01\"/>"
              "<item payType=\"银行卡\" payMoney=\"30\" vip=\"\" payDate=\"2021-06-02\"/>"
              "</list></root>");
    openShown();
    // The log arrives separately from the profile, so a visible panel does not yet mean that the
    // records are stored.
    ASSERT_TRUE(waitFor([this] { return user().getPayInfo().size() == 2; }, "the pay log"));
    const Seen log = seen("getpaylog").at(0);
    EXPECT_EQ(log.field("page"), "0");
    EXPECT_EQ(log.field("sign"), expectedSign(log));
    // Index 1 is the second item of the reply, so the server's order is kept.
    EXPECT_EQ(user().getPayInfo()[1].payMoney, "30");

    ASSERT_TRUE(tap(std::string(kPanel) + "Panel_2/anniuxilie/congzhijilu"));
    advance(0.1);
    const std::string row =
        "my_grzx/my_chongzhijilu/hall_new_grzx_RechargeHistory/Image_bg/content_area/";
    auto history = std::dynamic_pointer_cast<personal::hall_new_grzx_RechargeHistory>(
        testkit::findInRunningScene("my_grzx/my_chongzhijilu"));
    // The cast also gives null when the node has another type, so this one check covers both a
    // missing and a wrong dialog.
    ASSERT_NE(history, nullptr);
    auto first = history->table()->rowAt(0);
    ASSERT_NE(first, nullptr);
    // The caption joins the label of the payment way and the date: 微信支付 maps to 微信充值, and
    // 2021-06-01 follows it directly.
    EXPECT_EQ(
        common::PersonalUi::textOf(common::PersonalUi::find(first, "pay_item/payInfoItem/data")),
        "微信充值2021-06-01");
    // Text_9 is the notice for an empty history and must be hidden once there are rows.
    EXPECT_FALSE(visible(
        std::string("my_grzx/my_chongzhijilu/hall_new_grzx_RechargeHistory/Image_bg/Text_9")));
    EXPECT_FALSE(testkit::snapshot(*scene(), "personal_rechargeHistory").empty());
}

TEST_F(PersonalCentreTest, AHolderClaimsTheMonthCardGoldOnce) {
    auto panel = openShown();
    replyJson("userreceivejb", {{"Result", 10000}, {"Message", "ok"}, {"ReceiveJBNum", 500}});
    // Remembers how many messages were already sent, so that index before later points at the
    // first one caused by the claim.
    const size_t before = sentRecords().size();
    ASSERT_TRUE(tap(std::string(kPanel) + "Panel_2/yueka/Button"));
    // The loading overlay covers the time from the tap to the answer.
    EXPECT_TRUE(panel->loading()->isVisible());
    // This tap lands while the first claim is still waiting. It must reach the button yet send
    // nothing, which the single recorded request confirms further down.
    ASSERT_TRUE(tap(std::string(kPanel) + "Panel_2/yueka/Button"));  // one claim per answer
    ASSERT_TRUE(waitFor([this] { return !tips().empty(); }, "the claim's tip"));
    EXPECT_FALSE(panel->loading()->isVisible());
    EXPECT_EQ(seen("userreceivejb").size(), 1u);
    // The amount comes from ReceiveJBNum; the Message text of the reply, ok, is not shown.
    EXPECT_EQ(tips().back(), "500金币领取成功");
    const Seen claim = seen("userreceivejb").at(0);
    // Comparing the full list of names also fails on an additional field, which looking up single
    // fields would miss.
    EXPECT_EQ(claim.names(), (std::vector<std::string>{"guid", "password", "sign", "userid"}));
    EXPECT_EQ(claim.field("sign"), expectedSign(claim));
    EXPECT_FALSE(shown("yueka/Button"));
    const auto sends = sentRecords();
    ASSERT_GT(sends.size(), before);
    // A successful claim changes the balance, so the first message sent afterwards has to be the
    // balance query.
    EXPECT_EQ(sends[before].sub_id, core::cmd::CMDID_Client::IDQueryFundReq);
}

TEST_F(PersonalCentreTest, AProfileWithoutItsFieldsLeavesThePanelHidden) {
    // Replaces the baseline completely, leaving out balances, level and dates. The name and id are
    // kept to show that fields which are present are not applied by themselves.
    setProfile({{"Result", 10000}, {"Nickname", "阿福"}, {"Gameid", 5566}});
    // Opened by hand because openShown waits for Panel_2 to appear, which must not happen here.
    auto panel = core::CXUiViewBase::create<hall_new_grzx>();
    panel->setName("my_grzx");
    scene()->addChild(panel);
    advance(0.4);
    // The profile and the recharge log, both answered and handled.
    ASSERT_TRUE(settle(2));
    advance(0.1);
    EXPECT_FALSE(visible(std::string(kPanel) + "Panel_2"));
    // The reply did carry this name, so its absence shows that an incomplete profile is not
    // applied in part.
    EXPECT_NE(at("ziliao/nicheng"), "阿福");
    EXPECT_TRUE(panel->loading()->isVisible());
}

TEST_F(PersonalCentreTest, OnAnAppStoreChannelTheMonthCardOnlyToasts) {
    // Must be set before the panel is built, so that the panel is opened and laid out under this
    // channel.
    globals().CHANNEL_IOS = "173-2";
    openShown();
    ASSERT_TRUE(tap(std::string(kPanel) + "Panel_2/yueka/Button"));
    ASSERT_TRUE(tap(std::string(kPanel) + "Panel_2/yueka/icon"));
    // The two texts differ only in the closing exclamation mark, so the comparison also shows
    // which tap produced which toast: the button first, then the icon.
    EXPECT_EQ(toasts(), (std::vector<std::string>{"敬请期待", "敬请期待！"}));
    EXPECT_EQ(testkit::findInRunningScene("my_grzx/myself_shop"), nullptr);
    // Gives a wrongly sent claim time to arrive before its absence is checked.
    advance(0.5);
    EXPECT_TRUE(seen("userreceivejb").empty());
    // Vouchers are not offered on such a channel.
    for (const char* path : {"ziliao/quandi", "ziliao/quan", "ziliao/tianjia"})
        EXPECT_FALSE(shown(path)) << path;
}

TEST_F(PersonalCentreTest, TheMonthCardIconOpensTheShopOnItsMonthCardTab) {
    auto panel = openShown();
    ASSERT_TRUE(tap(std::string(kPanel) + "Panel_2/yueka/icon"));
    auto shop = std::dynamic_pointer_cast<shop::mjhall_shop>(panel->getChildByName("myself_shop"));
    ASSERT_NE(shop, nullptr);
    advance(1.0);
    EXPECT_EQ(shop->currentTab(), 4);
    // The shop opened next has the same name, so the old one must go first or the lookup could
    // return it again.
    shop->removeFromParent();
    // Called directly and not through a tap. It opens the same shop but must not land on the
    // month-card tab, so the tab depends on the way in.
    panel->onClickShopVip();
    shop = std::dynamic_pointer_cast<shop::mjhall_shop>(panel->getChildByName("myself_shop"));
    ASSERT_NE(shop, nullptr);
    advance(1.0);
    EXPECT_NE(shop->currentTab(), 4);
}

// One channel setting and whether the three voucher nodes are visible under it.
struct VoucherCase {
    const char* name;
    const char* channel;  // the stored desktop channel
    bool checked;         // myChannelIsCheck
    bool shown;
};

class PersonalCentreVouchers : public PersonalCentreTest,
                               public ::testing::WithParamInterface<VoucherCase> {};

TEST_P(PersonalCentreVouchers, ShowOnlyOnChannelsThatSellThem) {
    // The channel and the flag are stored before create because visibility is read straight after
    // it, without adding the panel to a scene or waiting for a profile.
    engine::UserDefault::getInstance().setStringForKey("custom_channel", GetParam().channel);
    user().myChannelIsCheck = GetParam().checked;
    auto panel = core::CXUiViewBase::create<hall_new_grzx>();
    for (const char* path : {"ziliao/quandi", "ziliao/quan", "ziliao/tianjia"}) {
        // The panel is not in the running scene, so the search starts at its own background node
        // instead of using kPanel.
        auto node = common::PersonalUi::find(panel->Image_bg, std::string("Panel_2/") + path);
        ASSERT_NE(node, nullptr) << path;
        EXPECT_EQ(node->isVisible(), GetParam().shown) << path;
    }
}

// The first two rows differ only in the checked flag and expect the same result, so the flag alone
// does not hide vouchers on a plain channel.
INSTANTIATE_TEST_SUITE_P(Channels, PersonalCentreVouchers,
                         ::testing::Values(VoucherCase{"Plain", "213-2", false, true},
                                           VoucherCase{"PlainChecked", "213-2", true, true},
                                           VoucherCase{"SearchPortal", "128-1", false, false},
                                           VoucherCase{"Union236Checked", "236-1", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A platform and outside-login setting with the two buttons it should leave visible in the row.
struct ButtonsCase {
    const char* platform;
    int thirdVisible;
    bool accountServices;
    bool changePassword;
};

class PersonalCentreButtons : public PersonalCentreTest,
                              public ::testing::WithParamInterface<ButtonsCase> {};

TEST_P(PersonalCentreButtons, TheRowFollowsThePlatformAndTheOutsideLogins) {
    // Both settings must precede create, since the row is checked right after it with no frame in
    // between.
    globals().platform = GetParam().platform;
    core::olvOtherConfig::get().g_third_visible = GetParam().thirdVisible;
    auto panel = core::CXUiViewBase::create<hall_new_grzx>();
    const auto row = [&panel](const char* name) {
        return common::PersonalUi::find(panel->Image_bg, std::string("Panel_2/anniuxilie/") + name)
            ->isVisible();
    };
    EXPECT_EQ(row("zhanghaofuwu"), GetParam().accountServices);
    EXPECT_EQ(row("xiugaimima"), GetParam().changePassword);
}

// With outside logins on, android shows only account services, IOS only the password button, and
// windows both. With them off, android and windows both fall back to the password button alone.
INSTANTIATE_TEST_SUITE_P(Platforms, PersonalCentreButtons,
                         ::testing::Values(ButtonsCase{"android", 1, true, false},
                                           ButtonsCase{"IOS", 1, false, true},
                                           ButtonsCase{"windows", 1, true, true},
                                           ButtonsCase{"android", 0, false, true},
                                           ButtonsCase{"windows", 0, false, true}),
                         [](const auto& info) {
                             // The platform alone would give duplicate names, as android and
                             // windows each appear twice. Adding the flag gives names such as
                             // android_third1.
                             return std::string(info.param.platform) + "_third" +
                                    std::to_string(info.param.thirdVisible);
                         });

TEST_F(PersonalCentreTest, TheRealNameCheckTipsWhenVerifiedAndOpensTheFormOtherwise) {
    user().hasIdentified = false;
    auto panel = openShown();
    EXPECT_TRUE(shown("ziliao/button_weishiming"));
    EXPECT_FALSE(shown("ziliao/button_shiming"));
    ASSERT_TRUE(tap(std::string(kPanel) + "Panel_2/ziliao/button_weishiming"));
    EXPECT_NE(panel->getChildByName("verifyID"), nullptr);
    // Removed so that the null check after the second tap speaks about that tap and not about this
    // form.
    panel->getChildByName("verifyID")->removeFromParent();

    // The flag changes while the panel is already open, so the tap has to read its current value
    // and not one remembered from opening.
    user().hasIdentified = true;
    ASSERT_TRUE(tap(std::string(kPanel) + "Panel_2/anniuxilie/shimingrenzhen"));
    EXPECT_EQ(panel->getChildByName("verifyID"), nullptr);
    EXPECT_EQ(tips().back(), "已实名认证");
}

TEST_F(PersonalCentreTest, TheBuiltInHeadShowsAndClosingAsksForTheBalance) {
    // The scripted login reply carries gender 2 and face id 27, which together select the built-in
    // frame sb_head1_1.png.
    bs::client::LoginRsp login;
    login.mutable_extra_info()->set_login_pass(kLoginPass);
    login.mutable_base_info()->set_gender(2);
    login.mutable_base_info()->set_face_id(27);
    script().loginReply = login.SerializeAsString();
    openShown();
    auto face = std::dynamic_pointer_cast<engine::ui::ImageView>(
        testkit::findInRunningScene(std::string(kPanel) + "Panel_2/ziliao/FaceImg"));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->getTextureName(), "sb_head1_1.png");
    // The chosen frame is also stored in the user info, not just set on this image.
    EXPECT_EQ(user().GetCustomFace(), "sb_head1_1.png");

    const size_t before = sentRecords().size();
    ASSERT_TRUE(tap(std::string(kPanel) + "btn_close"));
    // Lets the closing finish before the panel is looked up again.
    advance(0.3);
    EXPECT_EQ(scene()->getChildByName("my_grzx"), nullptr);
    ASSERT_GT(sentRecords().size(), before);
    EXPECT_EQ(sentRecords()[before].sub_id, core::cmd::CMDID_Client::IDQueryFundReq);
}

// Face names are matched against two fixed forms: 32 lower-case hex digits, or a built-in head
// frame with an index in range. Upper-case hex, paths, other file names and the empty string
// resolve to nothing.
TEST(FaceNames, OnlyCacheNamesAndHeadFramesBecomeImages) {
    struct Row {
        const char* name;
        bool shown;
        // True for a built-in head frame, false for a cache name. In refused rows this column is
        // not compared.
        bool frame;
    };
    const Row rows[] = {
        {"0123456789abcdef0123456789abcdef", true, false},
        {"0123456789ABCDEF0123456789ABCDEF", false, false},
        {"sb_head0_0.png", true, true},
        {"sb_head1_12.png", true, true},
        {"sb_head1_13.png", false, false},
        {"../../secret", false, false},
        {"/etc/passwd", false, false},
        {"other.png", false, false},
        {"", false, false},
    };
    for (const Row& row : rows) {
        const auto source = FaceName::resolve(row.name);
        EXPECT_EQ(source.has_value(), row.shown) << row.name;
        // There is a source to inspect only when the name was accepted, so the optional is tested
        // before it is read.
        if (source) {
            EXPECT_EQ(source->frame, row.frame) << row.name;
        }
    }
    // Ids beyond the last frame wrap round: 26 gives frame 0 and 27 gives frame 1. The first
    // number in the file name is 0 for gender 1 and 1 for gender 2.
    EXPECT_EQ(FaceName::headFrame(1, 26), "sb_head0_0.png");
    EXPECT_EQ(FaceName::headFrame(2, 27), "sb_head1_1.png");
}

}  // namespace
}  // namespace personaltest
