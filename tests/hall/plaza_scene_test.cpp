// The hall controller as the content of the hall scene: how the assembled
// client makes it, entering and leaving the scene, the game-list request,
// the back key, the display fit and the remote game list.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <thread>

#include "bridge/HelpCallTable.h"
#include "core/olvOtherConfig.h"
#include "core/olvconfig.h"
#include "engine/Director.h"
#include "engine/UserDefault.h"
#include "hall/MJHall/mjhall_landScape.h"
#include "hallclient.pb.h"
#include "tests/hall/PlazaFixture.h"
#include "tests/support/CaseNames.h"
#include "tests/support/HttpWait.h"
#include "tests/support/LoopbackHttpServer.h"

namespace hall {
namespace {

// Drives the hall controller through whole scene changes and checks what it sends, which timers
// run and what the back key does. PlazaSceneTest leaves booting to each test, because some
// settings must be written before bootToHall and others between bootClient and enterHall. Scene
// changes and replies take effect while the main loop runs, so the tests call advance before they
// look at the outcome. The parameterized suites reuse the same fixture for client codes and frame
// sizes, and the remote list suite adds a local HTTP server.
constexpr int kHallClient = 18;
constexpr int kPageDataReq = 19;

engine::Director& director() { return engine::Director::getInstance(); }

class PlazaSceneTest : public PlazaFixture {
  protected:
    // Returns one code per page-data request, in sending order, so its size also tells how many
    // times the game list was asked for.
    std::vector<std::string> pageCodes() {
        std::vector<std::string> codes;
        for (const auto& request :
             sentMessages<bs::hallclient::GetPageDataReq>(kHallClient, kPageDataReq))
            codes.push_back(request.client_code());
        return codes;
    }
    // Sends the press and the release, so one call stands for one full key stroke.
    void pressBack() {
        director().injectKey(engine::KeyCode::KEY_BACK, true);
        director().injectKey(engine::KeyCode::KEY_BACK, false);
    }
    // Tells whether the method was called at least once, not how often or with which arguments.
    bool called(const std::string& method) {
        for (const auto& call : host().bridgeCalls())
            if (call.method == method) return true;
        return false;
    }
};

// Goes through the boot by hand instead of bootToHall: onPlazaStart asks for the hall, and the
// frame after it lets the scene come up before the controller is fetched.
TEST_F(PlazaSceneTest, TheAssembledClientMakesTheHallControllerWithItsScreen) {
    ASSERT_TRUE(boot());
    advance(1.0 / 60);
    hub().onPlazaStart();
    advance(1.0 / 60);

    // The cast gives null when the hub holds some other node type, and the assertion stops the
    // test before the pointer is used.
    auto controller = std::dynamic_pointer_cast<PlazaView>(hub().hallControllerNode());
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->getParent()->getName(), "KelHallView");
    auto screen = controller->getChildByName<mjhall_landScape>("redBagHall");
    ASSERT_TRUE(screen);
    EXPECT_EQ(controller->newPlazaView(), screen.get());
    EXPECT_EQ(user().getUserID(), kUserId);
    EXPECT_EQ(globals().global_nPosWhenQuitFromGame, 1);
}

TEST_F(PlazaSceneTest, EachEntryAsksForTheGameListAndRunsThePollAndTimers) {
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    EXPECT_EQ(pageCodes().size(), 1u);
    EXPECT_EQ(globals().global_nPosWhenQuitFromGame, 1);
    EXPECT_TRUE(hub().isReceiveResultPolling());
    EXPECT_TRUE(plaza()->timerPlanUpdate.has_value());

    // A game covers the hall: its scene leaves the stage.
    director().pushScene(engine::Scene::create());
    // A marker value: finding 1 again after the return proves that the second entry wrote it,
    // rather than that it was left from the first.
    globals().global_nPosWhenQuitFromGame = 3;
    advance(1.0 / 60);
    EXPECT_FALSE(hub().isReceiveResultPolling());
    EXPECT_FALSE(plaza()->timerPlanUpdate.has_value());
    EXPECT_FALSE(plaza()->timerReceiveResultCallBack.has_value());

    director().popScene();
    advance(1.0 / 60);
    // The sends were not cleared in between, so the two entries add up to 1 + 1 = 2.
    EXPECT_EQ(pageCodes().size(), 2u);
    EXPECT_EQ(globals().global_nPosWhenQuitFromGame, 1);
    EXPECT_TRUE(hub().isReceiveResultPolling());
    EXPECT_TRUE(plaza()->timerPlanUpdate.has_value());
}

// The flag is set before the boot, since the request goes out on entry. Only that request falls
// away; the position, the poll and the plan timer are as on a normal entry.
TEST_F(PlazaSceneTest, TheHostsOwnPlazaAsksForNoGameList) {
    script().channelDefs["use_mosa_gameplaza"] = "1";
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    EXPECT_TRUE(pageCodes().empty());
    EXPECT_EQ(globals().global_nPosWhenQuitFromGame, 1);
    EXPECT_TRUE(hub().isReceiveResultPolling());
    EXPECT_TRUE(plaza()->timerPlanUpdate.has_value());
}

TEST_F(PlazaSceneTest, MessagesOfOtherKindsChangeNothing) {
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    listen({"Fund_Change"});
    bs::client::QueryFundRsp reply;
    // The reply names the logged-on user and carries a count of 500, so its content gives no
    // reason to ignore it; only the kind does.
    reply.set_user_id(kUserId);
    auto* coins = reply.add_fund_items();
    coins->set_id(10);
    coins->set_count(500);
    for (int kind : {41, 12}) deliver(kind, 11, reply);
    EXPECT_EQ(user().redBag_coin, 0);
    EXPECT_TRUE(log->empty());
}

// ---- the client code of the game list ----

struct CodeCase {
    const char* platform;
    const char* channel;  // the stored channel, or the iOS channel
    // Written to TEST_MODE as text, "0" or "1".
    const char* testMode;
    // Brings the test list's code in mode "0"; the row with mode "1" shows that it has no effect
    // there.
    bool testGameList;
    const char* code;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// CodeCase. It names the row in failure messages.
void PrintTo(const CodeCase& c, std::ostream* os) {
    *os << c.platform << " " << testkit::orNone(c.channel);
}

// WithParamInterface adds GetParam without bringing in a second Test base class, which
// TestWithParam would do next to PlazaSceneTest.
class PlazaClientCodeTest : public PlazaSceneTest,
                            public ::testing::WithParamInterface<CodeCase> {};

TEST_P(PlazaClientCodeTest, ChoosesTheCodeByPlatformChannelAndMode) {
    const CodeCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(bootClient());
    // Platform, channel and mode are set after the client has booted and before the hall is
    // entered, because entry picks the code. The platform comes first, as isIOS is asked right
    // after it.
    globals().platform = c.platform;
    if (globals().isIOS())
        globals().CHANNEL_IOS = c.channel;
    else
        engine::UserDefault::getInstance().setStringForKey("custom_channel", c.channel);
    globals().TEST_MODE = c.testMode;
    core::olvOtherConfig::get().g_test_gamelist_enable = c.testGameList;
    enterHall();
    // Comparing the whole vector also demands that exactly one request was sent.
    EXPECT_EQ(pageCodes(), std::vector<std::string>{c.code});
}

// Channels without a code of their own fall back to a "-0" code: 99-1 gives new-android164-0 and
// 172-9 gives new-ios172-0. The windows row stores its channel as Android does and gets the
// Android fallback. For 173-2 the mode alone decides between ios-mjhall-test and ios-mjhall.
INSTANTIATE_TEST_SUITE_P(
    Codes, PlazaClientCodeTest,
    ::testing::Values(CodeCase{"android", "34-100", "0", false, "android164-0vemoddz"},
                      CodeCase{"android", "164-2", "0", false, "new-android164-2"},
                      CodeCase{"android", "99-1", "0", false, "new-android164-0"},
                      CodeCase{"IOS", "173-2", "0", false, "ios-mjhall-test"},
                      CodeCase{"IOS", "172-2", "0", false, "new-ios172-2"},
                      CodeCase{"IOS", "172-9", "0", false, "new-ios172-0"},
                      CodeCase{"windows", "213-2", "0", false, "new-android164-0"},
                      CodeCase{"IOS", "173-2", "1", false, "ios-mjhall"},
                      CodeCase{"android", "164-2", "1", true, "new-android164-0"},
                      CodeCase{"android", "164-2", "0", true, "testH5GameList"}),
    [](const auto& info) {
        // Test names may not hold the dashes of the codes, so these become underscores. The index
        // keeps names unique: new-android164-0 occurs in rows 2, 6 and 8, giving
        // new_android164_0_2, new_android164_0_6 and new_android164_0_8.
        std::string name = info.param.code;
        // The cast matters because isalnum is undefined for negative char values.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name + "_" + std::to_string(info.index);
    });

// ---- the back key ----

TEST_F(PlazaSceneTest, BackWithNothingOpenAsksAndOkLeavesToTheLogon) {
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    // The hall lies on top of one other scene. Leaving it must bring the depth from 2 to 1.
    ASSERT_EQ(director().getSceneStackDepth(), 2u);
    pressBack();
    ASSERT_EQ(tips().requests().size(), 1u);
    const hub::TipRequest& question = tips().requests()[0];
    EXPECT_EQ(question.text, "您确定离开游戏？");
    EXPECT_EQ(question.mode, 2);
    ASSERT_TRUE(question.onOk);
    // The box leaves with the scene, not by its button.
    EXPECT_FALSE(question.onOk());
    // The answer only starts the leaving; the depth is read after a frame has run.
    advance(1.0 / 60);
    EXPECT_EQ(director().getSceneStackDepth(), 1u);
}

// Pages are looked for in three places: under the screen, under the scene, and inside ActiveView.
// With several open, one key press must reach one page only.
TEST_F(PlazaSceneTest, BackClosesOnlyTheFirstOpenPage) {
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    plaza()->screenNode()->addChild(target("fudai_web"));
    scene()->addChild(target("shop_web"));
    pressBack();
    // Compares the full log, so a close call to shop_web on the same press would fail here.
    EXPECT_EQ(*log, (std::vector<std::string>{"fudai_web.onCloseClick"}));
    EXPECT_TRUE(tips().requests().empty());

    // The stub page only logs its close call and stays in the tree, so it is removed by hand to
    // let the next press reach the page behind it.
    plaza()->screenNode()->removeChildByName("fudai_web");
    pressBack();
    EXPECT_EQ(log->back(), "shop_web.onCloseClick");

    scene()->removeChildByName("shop_web");
    auto active = target("ActiveView");
    // This page is a grandchild of the screen, so a search of the screen's direct children alone
    // would not find it.
    active->addChild(target("active_web"));
    plaza()->screenNode()->addChild(active);
    pressBack();
    EXPECT_EQ(log->back(), "active_web.onCloseClick");
    EXPECT_TRUE(tips().requests().empty());
}

TEST_F(PlazaSceneTest, BackUnderTheChannelSdkLoginCallsItsExitAndNeverAsks) {
    bootConfig.os = "android";
    // The logon type is answered by the scripted host and must be in place before the boot.
    script().androidAnswers[{std::string(bridge::android::AppActivity), "getU8LogonType"}] =
        "u8logon";
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    pressBack();
    EXPECT_TRUE(called("exitSdk"));
    EXPECT_TRUE(tips().requests().empty());
}

TEST_F(PlazaSceneTest, BackWhileABrandSdkPanelShowsClosesThePanel) {
    bootConfig.os = "android";
    // With the panel reported as visible, the key must end in finishSDK and go no further: neither
    // the SDK's exit nor the question may follow.
    script().androidAnswers[{std::string(bridge::android::Main), "isSDKVisibly"}] = true;
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    pressBack();
    EXPECT_TRUE(called("finishSDK"));
    EXPECT_FALSE(called("exitSdk"));
    EXPECT_TRUE(tips().requests().empty());
}

// ---- the display fit of App-Store builds ----

struct FitCase {
    float width;
    float height;
    engine::ResolutionPolicy policy;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class PlazaDisplayTest : public PlazaSceneTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(PlazaDisplayTest, FitsTheDesignResolutionToTheFrame) {
    ASSERT_NO_FATAL_FAILURE(bootClient());
    globals().platform = "IOS";
    globals().CHANNEL_IOS = "173-2";
    // The frame size has to be set before entry, because the fit is chosen when the hall comes up.
    director().setFrameSize(GetParam().width, GetParam().height);
    enterHall();
    EXPECT_EQ(director().getResolutionPolicy(), GetParam().policy);
    EXPECT_EQ(director().getDesignResolutionSize().width, 1136);
    EXPECT_EQ(director().getDesignResolutionSize().height, 640);
    EXPECT_EQ(log->front(), "hideLoadingView");
}

// The design size has a ratio of 1136 / 640 = 1.775. A frame of 2436x1125 (about 2.17) is wider
// and keeps the height fixed; 1024x768 (about 1.33) is narrower and keeps the width fixed. The
// last row has exactly the design ratio and shows that equality counts as fixed height.
INSTANTIATE_TEST_SUITE_P(
    Frames, PlazaDisplayTest,
    ::testing::Values(FitCase{2436, 1125, engine::ResolutionPolicy::FIXED_HEIGHT},
                      FitCase{1024, 768, engine::ResolutionPolicy::FIXED_WIDTH},
                      FitCase{1136, 640, engine::ResolutionPolicy::FIXED_HEIGHT}),
    testkit::IndexedName());

// ---- the remote game list ----

class PlazaRemoteListTest : public PlazaSceneTest {
  protected:
    // The address is pointed at the local server after the boot and before any test asks for the
    // list.
    void SetUp() override {
        PlazaSceneTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(bootToHall());
        core::olvconfig::get().global_ipStr = server.url("/hall");
        core::olvconfig::get().global_preFix_ending = ".php";
    }
    // Must equal the path the client asks for: it starts with the "/hall" and ends with the ".php"
    // that SetUp configures.
    const std::string path = "/hall/1700000000/gameList_portrait.php";

    // Runs the main loop until the reply was handled.
    ::testing::AssertionResult waitUntil(const std::function<bool()>& done) {
        // Each round runs one frame, because the reply is handled in the main loop and would never
        // arrive without it.
        return testkit::runUntil(done, "the game list's reply", [this] { advance(1.0 / 60); });
    }

    // Built together with the fixture, so its address is already available in SetUp, and each test
    // gets a fresh one.
    testkit::LoopbackHttpServer server;
};

constexpr const char* kGameListPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>gamekinds</key>
  <array>
    <dict><key>gameid</key><integer>519</integer><key>name</key><string>二人斗地主</string></dict>
  </array>
</dict></plist>)";

TEST_F(PlazaRemoteListTest, KeepsTheRecordsAndRefreshesTheDefaultList) {
    // This state belongs to the class rather than to the controller object. It is set before the
    // request so that the reply finds the default list in use and refreshes it.
    PlazaView::moduleState().usingDefaultGameList = true;
    server.setReply(path, testkit::HttpReply(200, kGameListPlist));
    plaza()->getRomoteGameListFile();
    // No frame has run since the request, so the reply cannot have been handled yet and the
    // overlay must still show.
    EXPECT_TRUE(plaza()->loading->isVisible());
    ASSERT_TRUE(waitUntil([&] { return !plaza()->loading->isVisible(); }));

    const nlohmann::json expected =
        nlohmann::json::parse(R"([{"gameid":519,"name":"二人斗地主"}])");
    // The cache and the screen get the array under gamekinds, without the dictionary around it.
    EXPECT_EQ(plaza()->cacheGameListData, expected);
    EXPECT_EQ(screen().tiles, expected);
    EXPECT_EQ(log->back(), "refreshGameScrollView");
}

TEST_F(PlazaRemoteListTest, ABadStatusTipsAndLeavesTheOverlayToItsTimeOut) {
    server.setReply(path, testkit::HttpReply(500, "busy"));
    plaza()->getRomoteGameListFile();
    // Waits for the tip and not for the overlay, which stays visible after a bad status.
    ASSERT_TRUE(waitUntil([&] { return !tips().requests().empty(); }));
    EXPECT_EQ(tipTexts(), std::vector<std::string>{"请检查您的网络状态是否可用"});
    EXPECT_TRUE(plaza()->loading->isVisible());
    EXPECT_TRUE(plaza()->cacheGameListData.empty());
}

}  // namespace
}  // namespace hall
