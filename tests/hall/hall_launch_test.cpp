// The launch router's destinations for the tiles of downloaded, host-run,
// app and web games, the mole games' guide entry, and the match-plan face
// of a plan tile.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "bridge/HelpCallTable.h"
#include "core/UserInfo.h"
#include "engine/AudioEngine.h"
#include "engine/Crypto.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "engine/ui/Text.h"
#include "hall/MJHall/mjhall_gameLayer.h"
#include "hall/MJHall/mjhall_nodeItem.h"
#include "tests/hall/HallScreenFixture.h"
#include "tests/support/CaseNames.h"
#include "tests/support/Snapshot.h"
#include "tests/support/Touch.h"

namespace hall {
namespace {

using nlohmann::json;

constexpr const char* kLoginPass = "pw-of-the-player";

class HallLaunchTest : public HallScreenFixture {
  protected:
    // A tile of the game with this client_self_def body.
    static bs::hallclient::PageItem page(int pageId, int gameid, const std::string& def) {
        bs::hallclient::PageItem item;
        item.set_page_id(pageId);
        item.set_sort_id(1);
        item.set_game_kind(gameid);
        item.set_show_name("游戏" + std::to_string(gameid));
        item.set_client_self_def("{gameid=" + std::to_string(gameid) + ",visible=1," + def + "}");
        return item;
    }

    void bootWith(const std::string& platform) {
        bootRealHall([this] {
            bs::client::LoginRsp login;
            login.mutable_base_info()->set_user_id(kUserId);
            login.mutable_extra_info()->set_account("player01");
            login.mutable_extra_info()->set_login_pass(kLoginPass);
            script().loginReply = login.SerializeAsString();
        });
        globals().platform = platform;
    }

    // The host calls of that name since the last clear.
    std::vector<host::HostCall> calls(const std::string& name) { return host().callsNamed(name); }

    // The downloaded module the host was asked for, with its parameters.
    std::optional<std::pair<std::string, json>> askedModule() {
        const auto pushes = calls("PushGameScene");
        if (pushes.size() != 1 || pushes[0].args.size() != 2) return std::nullopt;
        const std::string params = pushes[0].args[1].toText();
        return std::pair{pushes[0].args[0].toText(), json::parse(params, nullptr, false)};
    }
};

// ---- the router's destinations ----

struct LaunchCase {
    const char* name;
    const char* platform;
    std::string def;
    std::function<void(HallLaunchTest&)> check;
};
void PrintTo(const LaunchCase& c, std::ostream* os) { *os << c.name; }

class LaunchRoute : public HallLaunchTest, public testing::WithParamInterface<LaunchCase> {
  public:
    using HallLaunchTest::askedModule;
    using HallLaunchTest::calls;
    using HallLaunchTest::hallScreen;
    using HallLaunchTest::tips;
    using HallLaunchTest::user;
};

TEST_P(LaunchRoute, TapGoesWhereTheTileKindSays) {
    const LaunchCase& c = GetParam();
    bootWith(c.platform);
    deliverPages({page(300, 612, c.def)});
    advance(1.0);
    host().clear();
    ASSERT_TRUE(tap("redBagHall/GameScrollView/612/Image_bg"));
    advance(0.1);
    c.check(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LaunchRoute,
    testing::Values(
        LaunchCase{"HostRunGame", "android", "gametypeNew=6",
                   [](HallLaunchTest& t) {
                       auto& self = static_cast<LaunchRoute&>(t);
                       EXPECT_EQ(self.calls("connectVintoro").size(), 1u);
                       const auto pushes = self.calls("PushGameScene");
                       ASSERT_EQ(pushes.size(), 1u);
                       EXPECT_EQ(pushes[0].args[0].toText(), mjhall_landScape::kVintoro);
                       EXPECT_EQ(pushes[0].args[1].toText(), "612");
                   }},
        LaunchCase{"DoubleBuckleGroup", "android", "uiMode=3,group=4,gametypeNew=7",
                   [](HallLaunchTest& t) {
                       auto asked = static_cast<LaunchRoute&>(t).askedModule();
                       ASSERT_TRUE(asked);
                       EXPECT_EQ(asked->first, mjhall_landScape::kDoubleBuckleGameLayer);
                       EXPECT_EQ(asked->second["room_data"]["group"], 0);
                       EXPECT_EQ(asked->second["room_data"]["isCombo"], 0);
                       EXPECT_EQ(asked->second["room_data"]["gameid"], 612);
                       // No group layer of the hall's own.
                       EXPECT_FALSE(static_cast<LaunchRoute&>(t).hallScreen()->gameLayer());
                   }},
        LaunchCase{"WebGame", "android", "gametypeNew=8",
                   [](HallLaunchTest& t) {
                       auto& self = static_cast<LaunchRoute&>(t);
                       EXPECT_EQ(self.user().getH5GameID(), 612);
                       auto overlay = self.hallScreen()->loadingOverlay();
                       ASSERT_TRUE(overlay);
                       EXPECT_TRUE(overlay->isVisible());
                       EXPECT_EQ(overlay->caption()->getString(), "正在连接中...");
                   }},
        LaunchCase{"ComingSoon", "android", "gametypeNew=3",
                   [](HallLaunchTest& t) {
                       const auto& shown = static_cast<LaunchRoute&>(t).tips().requests();
                       ASSERT_FALSE(shown.empty());
                       EXPECT_EQ(shown.back().text, "敬请期待");
                       EXPECT_EQ(shown.back().mode, 1);
                   }},
        LaunchCase{"AppGameNotInstalledOnIos", "IOS",
                   "gametypeNew=2,processid=\"com.app.six\",gameurl=\"https://apps.example/six\"",
                   [](HallLaunchTest& t) {
                       const auto bridge = static_cast<LaunchRoute&>(t).calls("callIosKelHelp");
                       bool asked = false;
                       for (const auto& call : bridge)
                           if (call.bridge && call.bridge->method == "downloadGame") {
                               asked = true;
                               EXPECT_EQ(call.bridge->dict->at("kdownloadurl").toText(),
                                         "https://apps.example/six");
                           }
                       EXPECT_TRUE(asked);
                   }}),
    testkit::PrintedName());

// Game 618 is a downloaded game whose own update scene the host runs, on
// Android (and App-Store channels) with the music off; elsewhere it is a game
// like the others.
class Game618Route : public HallLaunchTest, public testing::WithParamInterface<const char*> {};

TEST_P(Game618Route, AsksTheHostForItsUpdateSceneOnlyOnAndroid) {
    const std::string platform = GetParam();
    bootWith(platform);
    deliverPages({page(300, 618, "gametypeNew=5")});
    advance(1.0);
    host().clear();
    ASSERT_TRUE(tap("redBagHall/GameScrollView/618/Image_bg"));
    advance(0.1);
    const auto asked = askedModule();
    if (platform != "android") {
        EXPECT_FALSE(asked);
        return;
    }
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->first, mjhall_landScape::kGame618UpdateScene);
    auto* audio = engine::AudioEngine::getInstance().recorder();
    ASSERT_TRUE(audio);
    EXPECT_FLOAT_EQ(audio->musicVolume, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Platforms, Game618Route, testing::Values("android", "IOS"));

TEST_F(HallLaunchTest, AnInstalledAppGameStartsWithThePasswordDigestOnly) {
    bootWith("IOS");
    script().iosAnswers["isPackSetup"] = host::BridgeValue(1);
    deliverPages({page(300, 612, "gametypeNew=2,processid=\"six\",gameurl=\"u\"")});
    advance(1.0);
    host().clear();
    ASSERT_TRUE(tap("redBagHall/GameScrollView/612/Image_bg"));
    std::optional<host::BridgeCall> start;
    for (const auto& call : host().callsNamed("callIosKelHelp"))
        if (call.bridge && call.bridge->method == "gotoAppGame") start = call.bridge;
    ASSERT_TRUE(start);
    EXPECT_EQ(start->dict->at("kszAppname").toText(), "six");
    const std::string text = start->dict->at("kszParam").toText();
    EXPECT_EQ(text, "UserID=" + std::to_string(kUserId) + ",accounts=player01,password=" +
                        engine::crypto::md5Hex(kLoginPass) + ",usertype=0,logontype=2,isPlaza=1");
    // The password itself never went anywhere, nor into the log.
    EXPECT_EQ(text.find(kLoginPass), std::string::npos);
    for (const auto& line : logLines()) EXPECT_EQ(line.find(kLoginPass), std::string::npos) << line;
}

TEST_F(HallLaunchTest, OnAndroidAnAppGameStartsInstallsOrIsFetchedAgain) {
    bootWith("android");
    const std::string folder = writablePath() + "apps";
    std::filesystem::create_directories(folder);
    script().androidAnswers[{std::string(bridge::android::AppActivity), "GetEnvironment"}] =
        host::BridgeValue(folder);
    deliverPages({page(300, 612, "gametypeNew=2,zipKey=712,processid=\"six\",gameurl=\"u\"")});
    advance(1.0);
    auto tile = hallScreen()->gameTile(612);
    ASSERT_TRUE(tile);
    auto methods = [this] {
        std::vector<std::string> out;
        for (const auto& call : host().bridgeCalls()) out.push_back(call.method);
        return out;
    };
    auto has = [](const std::vector<std::string>& all, const std::string& method) {
        return std::find(all.begin(), all.end(), method) != all.end();
    };

    // Installed: started with the six elements, the password as its digest.
    script().androidAnswers[{std::string(bridge::android::Main), "sdkbrimo_isPackageSetup"}] = true;
    host().clear();
    hallScreen()->onClickGames(tile->Image_bg, std::nullopt);
    EXPECT_TRUE(has(methods(), "ComponentName"));
    EXPECT_TRUE(has(methods(), "startFish"));
    bool digest = false;
    for (const auto& call : host().bridgeCalls())
        for (const auto& arg : call.args) {
            EXPECT_EQ(arg.toText().find(kLoginPass), std::string::npos);
            digest = digest || arg.toText() == engine::crypto::md5Hex(kLoginPass);
        }
    EXPECT_TRUE(digest);

    // Not installed, its package file there: the phone's installer.
    script().androidAnswers[{std::string(bridge::android::Main), "sdkbrimo_isPackageSetup"}] =
        false;
    std::ofstream(folder + "/game712.apk") << "apk";
    hallScreen()->updateHitState();
    host().clear();
    hallScreen()->onClickGames(tile->Image_bg, std::nullopt);
    EXPECT_TRUE(has(methods(), "sdkbrimo_InstallApk"));
    EXPECT_FALSE(has(methods(), "startFish"));

    // Neither: the stored version is dropped so that the package comes again.
    std::filesystem::remove(folder + "/game712.apk");
    engine::UserDefault::getInstance().setStringForKey("cache_downloaded_712", "3");
    hallScreen()->updateHitState();
    host().clear();
    hallScreen()->onClickGames(tile->Image_bg, std::nullopt);
    EXPECT_FALSE(has(methods(), "sdkbrimo_InstallApk"));
    EXPECT_EQ(engine::UserDefault::getInstance().getStringForKey("cache_downloaded_712", ""), "0");
}

TEST_F(HallLaunchTest, OnAndroidAFetchedAppGameIsInstalledOrTipped) {
    bootWith("android");
    const std::string folder = writablePath() + "apps";
    std::filesystem::create_directories(folder);
    script().androidAnswers[{std::string(bridge::android::AppActivity), "GetEnvironment"}] =
        host::BridgeValue(folder);
    deliverPages({page(300, 612, "gametypeNew=2,zipKey=712,processid=\"six\",gameurl=\"u\"")});
    advance(1.0);
    auto tile = hallScreen()->gameTile(612);
    ASSERT_TRUE(tile);
    auto installs = [this] {
        size_t n = 0;
        for (const auto& call : host().bridgeCalls()) n += call.method == "sdkbrimo_InstallApk";
        return n;
    };
    // The updater reports the package fetched; the app's package is missing.
    host().clear();
    hallScreen()->onSuccess(tile->Image_bg, 0);
    EXPECT_EQ(installs(), 0u);
    ASSERT_FALSE(tips().requests().empty());
    EXPECT_EQ(tips().requests().back().text, "游戏安装异常，请联系客服");
    // With the file in place the phone's installer gets it, and no game opens.
    std::ofstream(folder + "/game712.apk") << "apk";
    hallScreen()->onSuccess(tile->Image_bg, 0);
    EXPECT_EQ(installs(), 1u);
    EXPECT_TRUE(calls("PushGameScene").empty());
}

TEST_F(HallLaunchTest, DoubleBuckleRoomsAreAskedForThenHandedToTheHost) {
    bootWith("android");
    deliverPages({page(310, 613, "uiMode=3,gametypeNew=7")});
    advance(1.0);
    host().clear();
    clearSends();
    ASSERT_TRUE(tap("redBagHall/GameScrollView/613/Image_bg"));
    advance(0.1);
    // The page's plans first; the module is asked for once they are known.
    EXPECT_EQ(sentOf(kHall, 1).size(), 1u);
    EXPECT_FALSE(askedModule());
    deliverRooms(310, {{9101, "初级场", 1000}, {9102, "中级场", 5000}});
    advance(0.1);
    auto asked = askedModule();
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->first, mjhall_landScape::kDoubleBuckleRoomsLayer);
    EXPECT_EQ(asked->second["pageid"], 310);
    EXPECT_EQ(asked->second["plans"].size(), 2u);
    // The hall stays the running scene: no rooms screen of the client's own.
    EXPECT_EQ(running()->getChildByName("roomsLayer"), nullptr);
}

TEST_F(HallLaunchTest, ACurrentMolePackageAsksTheHostForTheGame) {
    bootWith("android");
    deliverPages({page(320, 516, "gametypeNew=5,zipKey=516")});
    advance(1.0);
    auto tile = hallScreen()->gameTile(516);
    ASSERT_TRUE(tile);
    host().clear();
    // The package check found the package current: the game is entered.
    hallScreen()->onNoNewVersion(tile->Image_bg);
    auto asked = askedModule();
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->first, mjhall_landScape::kMoleGameModule);
    EXPECT_EQ(asked->second["gameid"], 516);
    EXPECT_EQ(asked->second["zipKey"], 516);
}

TEST_F(HallLaunchTest, TheWebGameGroupOpensItsWebGameFromItsTileAndItsQuickStart) {
    bootWith("android");
    deliverPages(
        {page(340, 614, "gametypeNew=7,group=20"), page(341, 615, "gametypeNew=7,group=20")});
    advance(1.0);
    ASSERT_TRUE(tap("redBagHall/GameScrollView/614/Image_bg"));
    advance(1.0);
    auto layer = hallScreen()->gameLayer();
    ASSERT_TRUE(layer);
    ASSERT_TRUE(testkit::findInRunningScene("mjhall_gameLayer/9998"));
    EXPECT_FALSE(testkit::snapshot(*running(), "hall_web_game_group").empty());
    ASSERT_TRUE(tap("mjhall_gameLayer/9998/Image_bg"));
    EXPECT_EQ(user().getH5GameID(), 9998);
    EXPECT_TRUE(hallScreen()->loadingOverlay()->isVisible());

    hallScreen()->loadingOverlay()->hide();
    user().setH5GameID(0);
    layer->quickStart();
    EXPECT_EQ(user().getH5GameID(), 9998);
    std::shared_ptr<core::Loading> overlay;
    for (const auto& child : layer->getChildren())
        if (auto found = std::dynamic_pointer_cast<core::Loading>(child)) overlay = found;
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->caption()->getString(), "正在连接中...");
}

// ---- the mole games' guide entry ----

struct GuideCase {
    const char* name;
    int gameid;
    int ddsStep;
    int wgStep;
    std::vector<std::string> played;
    long long coins;
    bool signsUp;    // the guide plan is signed up for
    int storedStep;  // the step sent to the server, 0 for none
};
void PrintTo(const GuideCase& c, std::ostream* os) { *os << c.name; }

class GuideEntry : public HallLaunchTest, public testing::WithParamInterface<GuideCase> {};

TEST_P(GuideEntry, SettlesTheStepAndSignsUpOrOpensTheRooms) {
    const GuideCase& c = GetParam();
    bootWith("android");
    const int64_t plan =
        c.gameid == 516 ? mjhall_landScape::kDdsGuidePlan : mjhall_landScape::kWgGuidePlan;
    holdPlan(plan, 41, 1, {{10001, "500"}});
    user().ddsGuideStep = c.ddsStep;
    user().wgGuideStep = c.wgStep;
    auto tile = mjhall_nodeItem::create({}, mjhall_nodeItem::kGroupGame);
    tile->refreshGameListData(json{{"gameid", c.gameid}, {"pageid", 330}, {"zipKey", c.gameid}});
    user().redBag_coin = c.coins;
    clearSends();
    hallScreen()->onClickTargetRoomsLayer(tile->Image_bg);
    const auto joins = joinRequests();
    EXPECT_EQ(joins.size(), c.signsUp ? 1u : 0u);
    if (c.signsUp && !joins.empty()) {
        EXPECT_EQ(joins[0].plan_id(), plan);
    }
    // Otherwise the rooms of the page are asked for.
    if (!c.signsUp) {
        EXPECT_EQ(sentOf(kHall, 1).size(), 1u);
    }
    if (c.storedStep) {
        const int settled = c.gameid == 516 ? user().ddsGuideStep : user().wgGuideStep;
        EXPECT_EQ(settled, c.storedStep);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, GuideEntry,
    testing::Values(GuideCase{"NewDdsPlayerWithCoinsSignsUp", 516, 0, 5, {}, 800, true, 1},
                    GuideCase{"DdsPlayerShortOfCoinsSeesRooms", 516, 3, 5, {}, 100, false, 0},
                    GuideCase{"DdsGuideDoneSeesRooms", 516, 12, 5, {}, 800, false, 0},
                    GuideCase{"UnknownStepsSeeRooms", 726, -1, -1, {}, 800, false, 0},
                    GuideCase{"NewWgPlayerSignsUp", 726, 5, 0, {}, 800, true, 1}),
    testkit::PrintedName());

// ---- the match-plan face ----

core::PlanNode matchPlan(const std::string& prize, int icon, const std::string& custom) {
    core::PlanNode plan;
    plan.info.set_plan_id(9301);
    plan.info.set_app_id(30);
    plan.info.set_game_kind(519);
    plan.info.set_plan_type(1);
    plan.info.set_show_name("二人斗地主大奖赛");
    plan.info.set_show_join("报名费 10");
    plan.info.set_show_prize(prize);
    plan.info.set_show_icon(icon);
    plan.info.set_show_custom(custom);
    plan.cur_online_nums = 321;
    return plan;
}

struct FaceCase {
    const char* name;
    std::string prize;
    bool redBag;
    bool coins;
    bool textLabel;
};
void PrintTo(const FaceCase& c, std::ostream* os) { *os << c.name; }

class PlanFace : public HallLaunchTest, public testing::WithParamInterface<FaceCase> {};

TEST_P(PlanFace, ShowsThePrizeTheWayItIsWritten) {
    const FaceCase& c = GetParam();
    bootWith("android");
    auto tile = mjhall_nodeItem::create({}, mjhall_nodeItem::kPlan);
    tile->refreshData(matchPlan(c.prize, 1, "{tipActivity=1,TitleColor=\"0x102030\"}"), 77, 1);
    auto visible = [&](const char* name) {
        auto node = tile->parentNode->findChildByName(name);
        return node && node->isVisible();
    };
    EXPECT_EQ(visible("Image_redbag"), c.redBag);
    EXPECT_EQ(visible("Image_coin"), c.coins);
    EXPECT_EQ(visible("Image_coin_title"), c.coins);
    EXPECT_EQ(visible("lbl_ty_config"), c.textLabel);
    EXPECT_TRUE(visible("tipActivity"));
    EXPECT_TRUE(visible("lbl_limit"));
    EXPECT_EQ(tile->Image_bg->getTag(), 77);
    EXPECT_EQ(tile->parentNode->findChildByName<engine::ui::Text>("lbl_playersNum")->getString(),
              "321");
    // The name runs as a clipped text; the kind picture names the two-player game.
    EXPECT_TRUE(tile->parentNode->findChildByName("ClipNode"));
    EXPECT_TRUE(visible("game_type_spr"));
    EXPECT_FALSE(visible("room_name"));
    // The detail is not cached: asked for, the minimum 0.
    EXPECT_EQ(tile->data().canEnterValue, 0);
    auto scene = engine::Scene::create();
    tile->setPosition(568, 320);
    scene->addChild(tile);
    EXPECT_FALSE(testkit::snapshot(*scene, std::string("plan_face_") + c.name).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Prizes, PlanFace,
    testing::Values(FaceCase{"NumberShowsTheRedBag", "50", true, false, false},
                    FaceCase{"NoShuffleShowsTheCoins", "不洗牌", false, true, false},
                    FaceCase{"OtherTextShowsTheLabel", "话费卡", false, false, true}),
    testkit::PrintedName());

TEST_F(HallLaunchTest, ReviewModeHidesTheFundIconAndShowsTheCustomPrize) {
    bootWith("android");
    engine::UserDefault::getInstance().setIntegerForKey("u8_check_state", 1);
    auto tile = mjhall_nodeItem::create({}, mjhall_nodeItem::kPlan);
    tile->refreshData(matchPlan("50", 2, "{customPrize=\"奖励\",customTitle=\"比赛\"}"), 1, 1);
    auto node = [&](const char* name) { return tile->parentNode->findChildByName(name); };
    EXPECT_FALSE(node("fund_type_icon")->isVisible());
    EXPECT_FALSE(node("Image_redbag")->isVisible());
    auto prize = tile->parentNode->findChildByName<engine::ui::Text>("lbl_ty_config");
    EXPECT_TRUE(prize->isVisible());
    EXPECT_EQ(prize->getString(), "奖励");
    auto name = tile->parentNode->findChildByName<engine::ui::Text>("room_name");
    EXPECT_TRUE(name->isVisible());
    EXPECT_EQ(name->getString(), "比赛");
}

}  // namespace
}  // namespace hall
