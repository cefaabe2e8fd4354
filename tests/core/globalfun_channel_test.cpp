/*
 * Checks the global helpers that answer from configuration: channel, check flags, game kinds,
 * screen shape, web roots and user-centre apps. Tests set globals, stored strings, hooks or
 * settings first and then call the helper, so the results depend on the values present at the
 * call. Most groups are tables of cases run through one parameterised test, with near misses
 * beside the matching values. The Director singleton is shared by the screen tests and is
 * destroyed after each channel test.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/GlobalFunChannel.h"
#include "core/GlobalFunWebRoots.h"
#include "core/HelpHooks.h"
#include "core/olvOtherConfig.h"
#include "engine/Director.h"
#include "tests/core/globalfun_fixture.h"
#include "tests/support/CaseNames.h"

namespace {

using core::Value;

class ChannelTest : public coretest::CoreFixture {
  protected:
    void TearDown() override {
        // The screen tests set a frame size on this singleton. Destroying it keeps that size from
        // reaching the next test.
        engine::Director::destroyInstance();
        CoreFixture::TearDown();
    }
    // The hooks outlive this call, so they capture the strings by value; references to the
    // parameters would dangle.
    void androidChannels(std::string custom, std::string packaged) {
        core::HelpHooks& hooks = core::HelpHooks::get();
        hooks.getCustomChannel = [custom] { return custom; };
        hooks.getChanel = [packaged] { return packaged; };
    }
};

TEST_F(ChannelTest, AppChannelByPlatform) {
    globals().platform = "windows";
    EXPECT_EQ(core::getAppChannel(), "213-2");
    store().setStringForKey("custom_channel", "300-4");
    // A stored channel takes precedence over the Windows default.
    EXPECT_EQ(core::getAppChannel(), "300-4");

    globals().platform = "linux";
    // The stored "300-4" is still there, so this also shows that the linux answer ignores it.
    EXPECT_EQ(core::getAppChannel(), "164-2");

    globals().platform = "IOS";
    // With CHANNEL_IOS unset the result is an empty string, and the stored channel is not used in
    // its place.
    EXPECT_EQ(core::getAppChannel(), "");
    globals().CHANNEL_IOS = "173-2";
    EXPECT_EQ(core::getAppChannel(), "173-2");
}

// Each step adds a source of higher rank while the lower ones stay set: the packaged channel, then
// the custom one, then the stored one. An empty custom channel counts as absent.
TEST_F(ChannelTest, AndroidFallsThroughStoredCustomAndPackagedChannels) {
    globals().platform = "android";
    androidChannels("", "88-1");
    EXPECT_EQ(core::getAppChannel(), "88-1");
    androidChannels("77-3", "88-1");
    EXPECT_EQ(core::getAppChannel(), "77-3");
    store().setStringForKey("custom_channel", "66-2");
    EXPECT_EQ(core::getAppChannel(), "66-2");
}

// A null channel leaves the global unset, which is a different case from setting it to an empty
// string.
struct StoreCase {
    const char* channel;  // nullptr: unset
    bool appStore;
};

void PrintTo(const StoreCase& c, std::ostream* os) {
    *os << "channel " << testkit::orNone(c.channel);
}

class AppStoreList : public ChannelTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(AppStoreList, ExactlyTheFiveIosChannels) {
    // Run on two platforms to show that the answer follows CHANNEL_IOS and not the platform name.
    for (const char* platform : {"IOS", "android"}) {
        globals().platform = platform;
        if (GetParam().channel) globals().CHANNEL_IOS = GetParam().channel;
        EXPECT_EQ(core::IsAppStoreChannel(), GetParam().appStore) << platform;
        EXPECT_EQ(core::IsPGChannel(), GetParam().appStore) << platform;
    }
}

// The match is on the whole string: "155-7220" merely begins with a listed channel, and " 173-2"
// has a space in front, so both fail.
INSTANTIATE_TEST_SUITE_P(Channels, AppStoreList,
                         ::testing::Values(StoreCase{"173-2", true}, StoreCase{"173-999", true},
                                           StoreCase{"155-100", true}, StoreCase{"173-0", true},
                                           StoreCase{"155-722", true}, StoreCase{"173-1", false},
                                           StoreCase{"155-7220", false}, StoreCase{" 173-2", false},
                                           StoreCase{"", false}, StoreCase{nullptr, false}),
                         testkit::IndexedName());

struct BaiduCase {
    const char* channel;
    bool baidu;
};

void PrintTo(const BaiduCase& c, std::ostream* os) { *os << "channel " << c.channel; }

class BaiduChannel : public ChannelTest, public ::testing::WithParamInterface<BaiduCase> {};

TEST_P(BaiduChannel, ComparesTheUnionIdAsANumber) {
    // On Windows the stored channel becomes the app channel, which gives the cases a simple way
    // in.
    globals().platform = "windows";
    store().setStringForKey("custom_channel", GetParam().channel);
    EXPECT_EQ(core::IsBaiDuChannel(), GetParam().baidu) << GetParam().channel;
}

// The part before the dash is read as a number, so "0130-2" counts as 130 and a channel without a
// dash works too. "1280" does not match on its first digits, and in "x-128" the number stands on
// the wrong side.
INSTANTIATE_TEST_SUITE_P(Unions, BaiduChannel,
                         ::testing::Values(BaiduCase{"128-5", true}, BaiduCase{"236-1", true},
                                           BaiduCase{"130", true}, BaiduCase{"0130-2", true},
                                           BaiduCase{"129-5", false}, BaiduCase{"1280", false},
                                           BaiduCase{"x-128", false}, BaiduCase{"213-2", false}),
                         testkit::IndexedName());

TEST_F(ChannelTest, U8CheckStateReadsTheStoredNumber) {
    EXPECT_EQ(core::getU8CheckState(), 0);
    store().setStringForKey("u8_check_state", "1");
    EXPECT_EQ(core::getU8CheckState(), 1);
    store().setStringForKey("u8_check_state", "junk");
    // Text that is no number reads as 0, the same as a missing entry.
    EXPECT_EQ(core::getU8CheckState(), 0);
    // Other numerals read as the script world reads them.
    for (auto [text, state] : {std::pair<const char*, int>{" 2 ", 2},
                               {"12", 12},
                               {"-1", -1},
                               {"1.5", 0},
                               {"0x1", 1},
                               {"", 0},
                               {"x", 0}}) {
        // Blanks around the number are ignored and "0x1" is read as hexadecimal. "1.5" gives 0, so
        // a fraction is refused, not cut down to 1.
        store().setStringForKey("u8_check_state", text);
        EXPECT_EQ(core::getU8CheckState(), state) << "'" << text << "'";
    }
}

struct ReviewCase {
    int pgInCheck;
    const char* u8;
    const char* shenHe;  // nullptr: unset
};

void PrintTo(const ReviewCase& c, std::ostream* os) {
    *os << "pgInCheck" << c.pgInCheck << " u8 " << testkit::orNone(c.u8) << " shenHe "
        << testkit::orNone(c.shenHe);
}

class ReviewTests : public ChannelTest, public ::testing::WithParamInterface<ReviewCase> {};

// The expected values are worked out from the raw inputs, so each flag is checked against its own
// source and the combined one against the three together.
TEST_P(ReviewTests, EachTestReadsItsOwnInputAndAnyCombinesThem) {
    const auto& c = GetParam();
    core::HelpHooks::get().isPGInCheck = [&] { return c.pgInCheck; };
    // This call has to stand before the local bool of the same name, which hides the fixture's
    // store() from there on.
    store().setStringForKey("u8_check_state", c.u8);
    if (c.shenHe) globals().ShenHeState = c.shenHe;
    // Exactly 1 counts as on, so 2 does not. The two text inputs are compared as strings here.
    bool store = c.pgInCheck == 1, channel = std::string(c.u8) == "1",
         host = c.shenHe && std::string(c.shenHe) == "1";
    EXPECT_EQ(core::isStoreReview(), store);
    EXPECT_EQ(core::isChannelReview(), channel);
    EXPECT_EQ(core::isHostReviewFlag(), host);
    EXPECT_EQ(core::isAnyReview(), store || channel || host);
}

// The single-flag cases show that one input switches on its own test and the combined one. The
// case with 2, "2" and "0" sets each input, yet nothing is on, and "01" is not taken for "1".
INSTANTIATE_TEST_SUITE_P(Combinations, ReviewTests,
                         ::testing::Values(ReviewCase{0, "0", nullptr}, ReviewCase{1, "0", nullptr},
                                           ReviewCase{0, "1", nullptr}, ReviewCase{0, "0", "1"},
                                           ReviewCase{1, "1", "1"}, ReviewCase{2, "2", "0"},
                                           ReviewCase{0, "0", "01"}, ReviewCase{1, "0", "0"}),
                         testkit::IndexedName());

// The hook is not set in this test, and the answer must be false, not an error from calling an
// empty function.
TEST_F(ChannelTest, StoreReviewIsOffWithoutTheBridge) { EXPECT_FALSE(core::isStoreReview()); }

struct KindCase {
    int kind;
    int client;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << "kind" << c.kind; }

// Needs no fixture, because the mapping depends on its argument alone.
class TargetGameKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(TargetGameKind, MapsToThePlayingClient) {
    EXPECT_EQ(core::getTheTargetGameKind(GetParam().kind), GetParam().client);
}

// Several kinds share one client, for example 501 and 523 both give 518. The mapping is no plain
// range: 729 goes to 108 although 728 and 732 go to 722. Kinds without a mapping, such as 516 and
// 0, come back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TargetGameKind,
    ::testing::Values(KindCase{501, 518}, KindCase{502, 518}, KindCase{505, 518},
                      KindCase{518, 518}, KindCase{523, 518}, KindCase{524, 518},
                      KindCase{519, 519}, KindCase{555, 519}, KindCase{722, 722},
                      KindCase{728, 722}, KindCase{732, 722}, KindCase{1002, 722},
                      KindCase{729, 108}, KindCase{516, 516}, KindCase{503, 503}, KindCase{0, 0}),
    testkit::IndexedName());

struct FrameCase {
    const char* platform;
    float width, height;
    bool adapter;
    bool iphoneX;
};

void PrintTo(const FrameCase& c, std::ostream* os) {
    *os << c.platform << " " << c.width << "x" << c.height;
}

class ScreenShape : public ChannelTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(ScreenShape, TallAndNotchedFrames) {
    const auto& c = GetParam();
    globals().platform = c.platform;
    // The shape is taken from the Director's frame size, so it must be set before either question
    // is asked.
    engine::Director::getInstance().setFrameSize(c.width, c.height);
    EXPECT_EQ(core::DeviceIsAdapter(), c.adapter);
    EXPECT_EQ(core::DeviceIsIphoneX(), c.iphoneX);
}

INSTANTIATE_TEST_SUITE_P(Frames, ScreenShape,
                         ::testing::Values(FrameCase{"android", 2000, 1000, true, false},
                                           FrameCase{"android", 1990, 1000, false, false},
                                           FrameCase{"android", 2340, 1080, true, false},
                                           FrameCase{"IOS", 2436, 1125, true, true},
                                           FrameCase{"IOS", 1125, 2436, true, true},
                                           FrameCase{"IOS", 750, 1624, true, true},
                                           FrameCase{"IOS", 2208, 1242, false, false},
                                           FrameCase{"windows", 2436, 1125, false, true},
                                           FrameCase{"windows", 2000, 1000, false, false}),
                         testkit::IndexedName());

// Gives each host setting its own value, so a root built from the wrong setting shows up in the
// comparison. The secrets are stored under names that end in the app id.
class WebRootTest : public ChannelTest {
  protected:
    void SetUp() override {
        ChannelTest::SetUp();
        auto& s = script().settings;
        s["phone_api_host"] = "api.live";
        s["phone_api_test_host"] = "api.test";
        s["pay_web_host"] = "pay.live";
        s["user_centre_host"] = "uc.live";
        s["user_centre_test_host"] = "uc.test";
        s["user_centre_secret_100005"] = "HALLSECRET";
        s["user_centre_secret_100007"] = "TARNSECRET";
        s["user_centre_secret_100047"] = "TESTSECRET";
    }
};

TEST_F(WebRootTest, RootsByMode) {
    EXPECT_EQ(core::getBrimoApiURL(1), "https://api.test/do.aspx?");
    EXPECT_EQ(core::getBrimoApiURL(0), "https://api.live/do.aspx?");
    // Just mode 1 selects the test host; another value such as 2 falls back to the live one.
    EXPECT_EQ(core::getBrimoApiURL(2), "https://api.live/do.aspx?");
    EXPECT_EQ(core::getBrimoApiURLWindows(0), "https://pay.live/do.aspx?");
    // The Windows root has no test variant, so both modes give the pay host.
    EXPECT_EQ(core::getBrimoApiURLWindows(1), "https://pay.live/do.aspx?");
    EXPECT_EQ(core::getBrimoOhterGamesApi(0), "https://uc.live/");
    // The test root differs in its scheme as well as its host: http here, https for the live one.
    EXPECT_EQ(core::getBrimoOhterGamesApi(1), "http://uc.test/");
    EXPECT_EQ(core::getBrimoOhterGamesTargetID(1), "100054");
    EXPECT_EQ(core::getBrimoOhterGamesTargetID(0), "100016");
}

// The steps build on one another, since the globals set on the way stay set. They show the order
// of precedence: the task switch comes before the mode, and the mode before the edition.
TEST_F(WebRootTest, UserCentreAppsByModeEditionAndTaskSwitch) {
    using Pair = std::pair<std::string, std::string>;
    EXPECT_EQ(core::getBrimoOhterGamesIDAndSecret(1), (Pair{"100047", "TESTSECRET"}));
    EXPECT_EQ(core::getBrimoOhterGamesIDAndSecret(0), (Pair{"100005", "HALLSECRET"}));
    globals().Global_ENABLE_TARNDDZ = "1";
    EXPECT_EQ(core::getBrimoOhterGamesIDAndSecret(0), (Pair{"100007", "TARNSECRET"}));
    // The edition switch is still on, but mode 1 keeps its own app.
    EXPECT_EQ(core::getBrimoOhterGamesIDAndSecret(1), (Pair{"100047", "TESTSECRET"}));

    core::olvOtherConfig::get().global_h5game_task_enable = 1;
    // With the task switch on, mode 1 is treated like live mode, so the edition decides again and
    // gives 100007 instead of 100047.
    EXPECT_EQ(core::getBrimoOhterGamesIDAndSecret(1), (Pair{"100007", "TARNSECRET"}));
    // The root follows the same switch, which keeps the app id and the host on the same side.
    EXPECT_EQ(core::getBrimoOhterGamesApi(1), "https://uc.live/");
}

// Targets can be given as a number or as numeric text, so 777 and "777" agree. An unknown number
// and a text that is no number both give an empty optional, not a default id.
TEST_F(WebRootTest, H5GameTargets) {
    using core::getBrimoOhterH5GamesTargetID;
    EXPECT_EQ(getBrimoOhterH5GamesTargetID(Value(9998)), "100016");
    EXPECT_EQ(getBrimoOhterH5GamesTargetID(Value(9999)), "100027");
    EXPECT_EQ(getBrimoOhterH5GamesTargetID(Value(777)), "100030");
    EXPECT_EQ(getBrimoOhterH5GamesTargetID(Value("777")), "100030");
    EXPECT_EQ(getBrimoOhterH5GamesTargetID(Value(778)), "100032");
    EXPECT_EQ(getBrimoOhterH5GamesTargetID(Value(776)), std::nullopt);
    EXPECT_EQ(getBrimoOhterH5GamesTargetID(Value("x")), std::nullopt);
    // Test mode replaces the targets of 777 and 778 with one shared id, while 9999 keeps its own.
    globals().TEST_MODE = "1";
    EXPECT_EQ(getBrimoOhterH5GamesTargetID(Value(777)), "100054");
    EXPECT_EQ(getBrimoOhterH5GamesTargetID(Value("778")), "100054");
    EXPECT_EQ(getBrimoOhterH5GamesTargetID(Value(9999)), "100027");
}

}  // namespace
