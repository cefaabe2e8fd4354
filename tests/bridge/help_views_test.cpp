// Web views, brand SDK panels, screen turning, other apps and push.
#include "core/Table.h"
#include "tests/bridge/HelpFixture.h"
#include "tests/support/Checked.h"

namespace {

using bridgetest::HelpFixture;
using host::BridgeArgs;
using host::BridgeDict;
using host::BridgeValue;

using HelpViews = HelpFixture;

// The wrapper appends a gameId that depends on both platform and edition flag. Android gives 2 and
// iOS 1; with the flag at "1" each rises by two, to 4 and 3. An unset flag and "0" give the same
// result on Android.
TEST_F(HelpViews, WebViewUrlNamesTheEdition) {
    struct Row {
        const char* platform;
        std::optional<std::string> tarn;
        std::string url;
    };
    const std::vector<Row> rows = {
        {"android", std::nullopt, "https://g/cb?code=7&gameId=2"},
        {"android", "0", "https://g/cb?code=7&gameId=2"},
        {"android", "1", "https://g/cb?code=7&gameId=4"},
        {"IOS", std::nullopt, "https://g/cb?code=7&gameId=1"},
        {"IOS", "1", "https://g/cb?code=7&gameId=3"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.platform) + " " + r.tarn.value_or("-"));
        onPlatform(r.platform);
        // An empty optional leaves the flag unset, which is a different input from "0".
        globals().Global_ENABLE_TARNDDZ = r.tarn;
        fake_.clear();
        help().openOriginWebView("https://g/cb?code=7", 1, "fish_farm_exit", "filter", "1", 1, "0");
        auto call = onlyCall();
        // iOS sends the URL in a dictionary and Android as the first positional argument, so one
        // row format serves both.
        BridgeValue sent = call.dict ? call.dict->at("kStrUrl") : call.args.at(0);
        EXPECT_EQ(sent, BridgeValue(r.url));
    }
}

TEST_F(HelpViews, AndroidWebViewTakesUrlHideButtonAndTurnScreenAsTexts) {
    onPlatform("android");
    // The numbers 1 and 1 must arrive as the texts "1" and "1". Mode, parameter, filter and safe
    // zone are given too, but the Android call does not carry them.
    help().openOriginWebView("u?code=1", 2, "p", "f", 1, 1, "0");
    EXPECT_EQ(onlyCall().args, (BridgeArgs{"u?code=1&gameId=2", "1", "1"}));
}

TEST_F(HelpViews, IosWebViewOpensForModeOneAndRefreshesOtherwise) {
    onPlatform("IOS");
    help().openOriginWebView("u?code=1", 1, "p", "f", "1", 1, "0");
    help().openOriginWebView("u?code=1", 2, "p", "f", "0", 0, "1");
    help().openOriginWebView("u?code=1");
    auto calls = bridgeCalls();
    // Stops the test here on a wrong count, because the lines below index calls[0] to calls[2].
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].method, "openMyWebView");
    // The hide-button value was passed as text and the screen value as a number, yet both are sent
    // as text. The mode is not among the keys; it only picks the method.
    EXPECT_EQ(calls[0].dict, (BridgeDict{{"kStrUrl", "u?code=1&gameId=1"},
                                         {"kUrlParam", "p"},
                                         {"kUrlFilter", "f"},
                                         {"kIsHideMyButton", "1"},
                                         {"kchangeScreen", "1"},
                                         {"kisUseSafeZone", "0"}}));
    EXPECT_EQ(calls[1].method, "refreshMyWebView");
    // Missing mode opens a new view; missing safe zone means "1".
    EXPECT_EQ(calls[2].method, "openMyWebView");
    EXPECT_EQ(calls[2].dict->at("kisUseSafeZone"), BridgeValue("1"));
}

// Follows one helper through three platforms in sequence, so each step starts from the orientation
// and frame size the previous one left behind.
TEST_F(HelpViews, ChangeScreenSwapsTheSidesOncePerOrientation) {
    engine::Director& director = engine::Director::getInstance();
    director.setFrameSize(1136, 640);
    director.setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::SHOW_ALL);
    onPlatform("android");

    help().changeScreen(0);  // the orientation at start: nothing to do
    EXPECT_TRUE(bridgeCalls().empty());
    // Going from 0 to 1 swaps 1136x640 into 640x1136 for both frame and design resolution, and the
    // policy changes from SHOW_ALL to EXACT_FIT.
    help().changeScreen(1);
    EXPECT_EQ(help().nScreen, 1);
    EXPECT_EQ(director.getFrameSize().width, 640);
    EXPECT_EQ(director.getFrameSize().height, 1136);
    EXPECT_EQ(director.getDesignResolutionSize().width, 640);
    EXPECT_EQ(director.getResolutionPolicy(), engine::ResolutionPolicy::EXACT_FIT);
    EXPECT_EQ(onlyCall().args, (BridgeArgs{1}));
    // Repeating the current orientation must neither call the host again nor swap the sides back,
    // hence still one call and a width of 640.
    help().changeScreen(1);
    EXPECT_EQ(bridgeCalls().size(), 1u);
    EXPECT_EQ(director.getFrameSize().width, 640);

    onPlatform("windows");
    fake_.clear();
    // The helper is still at 1, so this is a real change: the sides swap back to 1136 wide, but
    // Windows makes no host call of any kind.
    help().changeScreen(0);
    EXPECT_EQ(director.getFrameSize().width, 1136);
    EXPECT_TRUE(fake_.calls().empty());

    onPlatform("IOS");
    // The orientation is already 0, yet iOS tells the host on each request. Only the swap is
    // skipped, so two calls are recorded while the width stays 1136.
    help().changeScreen(0);
    help().changeScreen(0);
    EXPECT_EQ(bridgeCalls().size(), 2u);
    EXPECT_EQ(bridgeCalls()[0].dict, (BridgeDict{{"kScreen", 0}}));
    EXPECT_EQ(director.getFrameSize().width, 1136);
}

TEST_F(HelpViews, SafeboxResultOnAndroidOnlyOpensThePanel) {
    onPlatform("android");
    // Android drops all four values, whereas iOS below passes them on in its dictionary.
    help().setSafeboxResult(0, 1500, 300, "");
    EXPECT_EQ(onlyCall().method, "sdkbrimo_showSafebox");
    EXPECT_TRUE(onlyCall().args.empty());

    onPlatform("IOS");
    fake_.clear();
    help().setSafeboxResult(0, 1500, 300, "");
    EXPECT_EQ(
        onlyCall().dict,
        (BridgeDict{{"kcode", 0}, {"kgameScore", 1500}, {"kbankScore", 300}, {"kmessage", ""}}));
}

TEST_F(HelpViews, ServiceCentreBecomesOnlineServiceDuringHostReview) {
    // The review state changes the method on Android only; iOS opens the same panel with this
    // state set.
    globals().ShenHeState = "1";
    onPlatform("android");
    help().showService();
    EXPECT_EQ(onlyCall().method, "sdkbrimo_showOnLineService");
    onPlatform("IOS");
    fake_.clear();
    help().showService();
    EXPECT_EQ(onlyCall().method, "showBrimoServer");
}

TEST_F(HelpViews, FixedArgumentsOfPanelsAndDialogs) {
    onPlatform("android");
    help().showBrimoMenu();
    // The text "88" is converted to the number 88, and the second argument is not sent.
    help().showSDK("88", true);
    help().MessageBox("无法连接", "提示", "ignored");
    help().setTaskVisible(false);
    auto calls = bridgeCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].args, (BridgeArgs{100}));
    EXPECT_EQ(calls[1].args, (BridgeArgs{88}));
    EXPECT_EQ(calls[2].args, (BridgeArgs{"提示", "无法连接"}));  // title first
    EXPECT_EQ(calls[3].args, (BridgeArgs{false}));
}

TEST_F(HelpViews, InstalledAppQuestion) {
    // Scripted Android answers are looked up by class path and method name together, while iOS
    // answers need the method name alone.
    const auto main =
        std::pair<std::string, std::string>("org/sdkbrimo/cpp/Main", "sdkbrimo_isPackageSetup");
    onPlatform("android");
    script().androidAnswers[main] = true;
    // Android's boolean answer is turned into 1 or 0. iOS returns the host's answer unchanged, and
    // Windows yields nil, so callers see three kinds of result.
    EXPECT_EQ(help().isPackSetup("com.fish"), BridgeValue(1));
    script().androidAnswers[main] = false;
    EXPECT_EQ(help().isPackSetup("com.fish"), BridgeValue(0));
    onPlatform("IOS");
    script().iosAnswers["isPackSetup"] = "yes";
    EXPECT_EQ(help().isPackSetup("fishapp"), BridgeValue("yes"));
    onPlatform("windows");
    EXPECT_TRUE(help().isPackSetup("fishapp").isNil());
}

TEST_F(HelpViews, AndroidAppLaunchPushesTheSixElementsInOrder) {
    onPlatform("android");
    auto app = core::Table::make();
    app->set("processid", "com.mosa.fish");
    auto params = core::Table::make();
    params->set("UserID", 1234);
    params->set("accounts", "alice");
    params->set("password", "pw");
    params->set("usertype", 0);
    // Given as text but expected as the number 167772161 in the pushed element, so the wrapper has
    // to convert it.
    params->set("RoomIP", "167772161");
    params->set("RoomPort", 8000);
    help().gotoAppGame(app, params);
    auto calls = bridgeCalls();
    // One call names the component, six push the elements and one starts the app: 1 + 6 + 1 = 8.
    ASSERT_EQ(calls.size(), 8u);
    EXPECT_EQ(calls[0].args, (BridgeArgs{"com.mosa.fish"}));
    const std::vector<BridgeArgs> elements = {{"UserID", 1234},      {"accounts", "alice"},
                                              {"password", "pw"},    {"usertype", 0},
                                              {"RoomIP", 167772161}, {"RoomPort", 8000}};
    // Offset by one because calls[0] holds the component name; element 0 is compared with calls[1]
    // and element 5 with calls[6].
    for (size_t i = 0; i < elements.size(); ++i) EXPECT_EQ(calls[i + 1].args, elements[i]);
    EXPECT_EQ(calls[7].method, "startFish");

    onPlatform("IOS");
    fake_.clear();
    // iOS takes the parameters as one ready-made text and passes it through unaltered in a single
    // call.
    help().gotoAppGame("fishapp",
                       "UserID=1234,accounts=alice,password=pw,usertype=0,logontype=2,isPlaza=1");
    EXPECT_EQ(
        onlyCall().dict,
        (BridgeDict{{"kszAppname", "fishapp"},
                    {"kszParam",
                     "UserID=1234,accounts=alice,password=pw,usertype=0,logontype=2,isPlaza=1"}}));
}

TEST_F(HelpViews, PushServiceStaysOffOnAppStoreChannels) {
    onIosChannel(bridgetest::kAppStoreChannel);
    help().setUserIdentifier_JG(42);
    // Nil means the question was never put to the host, which differs from the false that a host
    // can answer on Android below.
    EXPECT_TRUE(help().checkNotifySetting_JG().isNil());
    EXPECT_TRUE(fake_.calls().empty());

    onIosChannel(bridgetest::kOtherIosChannel);
    help().setUserIdentifier_JG(42);
    // The numeric user id 42 goes to the host as the text "42".
    EXPECT_EQ(onlyCall().dict, (BridgeDict{{"kUserIdentifier_JG", "42"}}));
    EXPECT_EQ(help().checkNotifySetting_JG(), BridgeValue(true));

    onPlatform("android");
    fake_.clear();
    script().androidAnswers[{"org/mosakit/cpp/AppActivity", "JG_checkNotifySetting"}] = false;
    EXPECT_EQ(help().checkNotifySetting_JG(), BridgeValue(false));
    help().setUserIdentifier_JG(42);
    // Takes the last call because the settings question just above was recorded as well.
    EXPECT_EQ(testkit::last(bridgeCalls()).args, (BridgeArgs{"42"}));
}

TEST_F(HelpViews, BrandPanelCoverOnlyKnownOnAndroid) {
    onPlatform("IOS");
    // iOS answers false by itself and Windows gives nil. The check on fake_ at the end covers
    // both, since nothing is cleared in between.
    EXPECT_EQ(help().isVisiblySDK(), BridgeValue(false));
    onPlatform("windows");
    EXPECT_TRUE(help().isVisiblySDK().isNil());
    EXPECT_TRUE(fake_.calls().empty());
}

}  // namespace
