// Room entry: the limits of a room against the player's balances, the
// sign-up it sends, a page whose rooms do not come, the timed-plan dialog
// over the rooms scene, and the one download of a tile tapped twice.
#include <gtest/gtest.h>

#include "bridge/help.h"
#include "bridge/updateSingleGame.h"
#include "engine/ui/Text.h"
#include "hall/MJHall/mjhall_nodeItem.h"
#include "hall/MJHall/mjhall_rooms_layer.h"
#include "hall/PlazaNeighbours.h"
#include "tests/hall/HallScreenFixture.h"
#include "tests/support/Touch.h"

namespace hall {
namespace {

using testkit::findInRunningScene;

// ---- the check of a normal room ----

struct LimitCase {
    const char* name;
    std::optional<double> moneyType;
    double minimum;
    std::optional<double> maximum;
    double gold;
    double beans;
    bool admitted;
    // The gold is for the guidance to judge.
    bool guidance;
    const char* tip;
};
void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name << " minimum " << c.minimum << " gold " << c.gold;
}

class RoomLimitTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(RoomLimitTest, JudgesTheBalanceOfTheRoomsCurrency) {
    const LimitCase& c = GetParam();
    const RoomEntryVerdict verdict =
        mjhall_landScape::judgeNormalRoom(c.moneyType, c.minimum, c.maximum, c.gold, c.beans);
    EXPECT_EQ(verdict.admitted, c.admitted);
    EXPECT_EQ(verdict.guidance, c.guidance);
    EXPECT_EQ(verdict.tip, c.tip);
}

const char* kBeansShort = "您的金豆不足1000,请充值后再来";
const char* kBeansMany = "您的金豆太多, 请到更高场次进行游戏！";
const char* kGoldShort = "您的金币不足1000,请充值后再来";
const char* kGoldMany = "您的金币太多, 请到更高场次进行游戏！";

INSTANTIATE_TEST_SUITE_P(
    Rooms, RoomLimitTest,
    ::testing::Values(
        LimitCase{"beansBelowMinimum", 1, 1000, 5000, 3000, 999, false, false, kBeansShort},
        LimitCase{"beansAtMinimum", 1, 1000, 5000, 3000, 1000, true, false, ""},
        LimitCase{"beansInside", 1, 1000, 5000, 3000, 4999, true, false, ""},
        // A maximum of beans is already too many.
        LimitCase{"beansAtMaximum", 1, 1000, 5000, 3000, 5000, false, false, kBeansMany},
        LimitCase{"beansAboveMaximum", 1, 1000, 5000, 3000, 5001, false, false, kBeansMany},
        // Enough beans with too little gold: the gold guidance still speaks.
        LimitCase{"beanRoomStillWeighsTheGold", 1, 1000, std::nullopt, 0, 3000, false, true,
                  kGoldShort},
        LimitCase{"goldBelowMinimum", std::nullopt, 1000, std::nullopt, 999, 9999, false, true,
                  kGoldShort},
        LimitCase{"goldAtMinimum", std::nullopt, 1000, std::nullopt, 1000, 0, true, false, ""},
        LimitCase{"goldWithoutMaximum", 0, 1000, std::nullopt, 1e9, 0, true, false, ""},
        LimitCase{"goldAtMaximum", 0, 1000, 5000, 5000, 0, true, false, ""},
        LimitCase{"goldAboveMaximum", 0, 1000, 5000, 5001, 0, false, true, kGoldMany},
        LimitCase{"noLimits", 0, 0, std::nullopt, 0, 0, true, false, ""}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

// ---- the rooms scene ----

class HallRoomsTest : public HallScreenFixture {
  protected:
    void SetUp() override {
        HallScreenFixture::SetUp();
        setPlayer("玩家");
        bootRealHall();
        deliverPages({cardGamePage()});
        advance(1.0);
    }

    // Taps the card game's tile and lets the rooms scene come in.
    bool openRooms() {
        if (!tap("redBagHall/GameScrollView/519/Image_bg")) return false;
        advance(1.0);
        return findInRunningScene("roomsLayer/roomsLayer") != nullptr;
    }

    // The tips of the room checks (the hall's web requests to hosts that do
    // not answer here add network tips of their own).
    std::vector<std::string> roomTips() {
        std::vector<std::string> texts;
        for (const auto& text : tipTexts())
            if (text.find("网络") == std::string::npos) texts.push_back(text);
        return texts;
    }

    // Steps the clock until the hall asks for a page's plans once more.
    double secondsUntilAskedForRooms() {
        const size_t before = sentOf(kHall, 1).size();
        double waited = 0;
        while (sentOf(kHall, 1).size() == before && waited < 30) {
            advance(0.05);
            waited += 0.05;
        }
        return waited;
    }

    bool tapRoom(int64_t plan) {
        const bool ok = tap("roomsLayer/hall_rooms_pageview/" + std::to_string(plan) + "/Image_bg");
        advance(0.1);
        return ok;
    }
};

TEST_F(HallRoomsTest, ABeanRoomTipsOnTheBeansAndSendsNothing) {
    deliverRooms(kCardGamePage, {{kGoldRoom, "金豆场", 1000, 5000, 1}});
    user().redBag_coin = 3000;
    user().redBag_diamond = 999;
    ASSERT_TRUE(openRooms());
    clearSends();
    ASSERT_TRUE(tapRoom(kGoldRoom));
    EXPECT_TRUE(joinRequests().empty());
    EXPECT_EQ(roomTips(), (std::vector<std::string>{kBeansShort}));
    // The refused tap hides the rooms screen's overlay again and reports
    // the failed entry.
    auto rooms =
        std::dynamic_pointer_cast<mjhall_rooms_layer>(findInRunningScene("roomsLayer/roomsLayer"));
    EXPECT_FALSE(rooms->loadingOverlay()->isVisible());
    auto& help = bridge::help::getInstance();
    EXPECT_EQ(help.ITEvent_eventID, "3");
    EXPECT_EQ(help.ITEvent_state, "3");
    EXPECT_EQ(help.ITEvent_describe, kBeansShort);

    // The maximum itself is too many beans.
    user().redBag_diamond = 5000;
    ASSERT_TRUE(tapRoom(kGoldRoom));
    EXPECT_TRUE(joinRequests().empty());
    EXPECT_EQ(roomTips(), (std::vector<std::string>{kBeansShort, kBeansMany}));
    EXPECT_EQ(help.ITEvent_describe, kBeansMany);

    // The minimum itself is enough.
    user().redBag_diamond = 1000;
    ASSERT_TRUE(tapRoom(kGoldRoom));
    ASSERT_EQ(joinRequests().size(), 1u);
    EXPECT_EQ(joinRequests()[0].plan_id(), kGoldRoom);
}

TEST_F(HallRoomsTest, GoldAtTheMinimumEntersAndBelowItTellsThePlayer) {
    PlazaNeighbours::get().isCanEnterNormal = nullptr;
    deliverRooms(kCardGamePage, {{kGoldRoom, "新手场", 1000}});
    user().redBag_coin = 999;
    ASSERT_TRUE(openRooms());
    clearSends();
    // Without the guidance of the match subsystem the hall tips itself.
    ASSERT_TRUE(tapRoom(kGoldRoom));
    EXPECT_TRUE(joinRequests().empty());
    EXPECT_EQ(roomTips(), (std::vector<std::string>{kGoldShort}));
    EXPECT_EQ(bridge::help::getInstance().ITEvent_describe, kGoldShort);

    user().redBag_coin = 1000;
    ASSERT_TRUE(tapRoom(kGoldRoom));
    ASSERT_EQ(joinRequests().size(), 1u);
    EXPECT_EQ(roomTips().size(), 1u);
}

TEST_F(HallRoomsTest, TheAssembledGuidanceSpeaksForEveryGoldRefusal) {
    // The guidance as the client assembles it: a dialog on the running scene.
    deliverRooms(kCardGamePage, {{kGoldRoom, "新手场", 1000, 5000}});
    ASSERT_TRUE(openRooms());
    ASSERT_TRUE(PlazaNeighbours::get().isCanEnterNormal);
    auto children = [this] { return running()->getChildrenCount(); };
    for (const int64_t gold : {999, 5001}) {
        user().redBag_coin = gold;
        clearSends();
        const size_t before = children();
        ASSERT_TRUE(tapRoom(kGoldRoom));
        EXPECT_TRUE(joinRequests().empty()) << gold;
        ASSERT_GT(children(), before) << "nothing told the player with " << gold;
        // The player closes the dialog before the next tap.
        running()->getChildren().back()->removeFromParent();
        advance(0.6);
    }
    user().redBag_coin = 1000;
    ASSERT_TRUE(tapRoom(kGoldRoom));
    EXPECT_EQ(joinRequests().size(), 1u);
}

TEST_F(HallRoomsTest, AGoldRoomWithGuidanceHandsThePlayerToIt) {
    std::vector<std::pair<std::int64_t, std::optional<std::int64_t>>> asked;
    PlazaNeighbours::get().isCanEnterNormal =
        [&asked](std::int64_t minimum, std::optional<std::int64_t> maximum, bool paysInBeans) {
            EXPECT_FALSE(paysInBeans);
            asked.emplace_back(minimum, maximum);
            return true;
        };
    deliverRooms(kCardGamePage, {{kGoldRoom, "新手场", 1001}});
    user().redBag_coin = 500;
    ASSERT_TRUE(openRooms());
    clearSends();
    ASSERT_TRUE(tapRoom(kGoldRoom));
    // The minimum is taken up to the next multiple of ten.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, 1010);
    EXPECT_TRUE(roomTips().empty());
    EXPECT_TRUE(joinRequests().empty());
}

TEST_F(HallRoomsTest, ATimedPlanDialogShowsOverTheRoomsScene) {
    struct Shown {
        std::int64_t planId;
        std::function<void(bool cancel)> action;
    };
    std::vector<Shown> shown;
    PlazaNeighbours::get().redBag_matchSignDetailView =
        [&shown](std::int64_t planId, const std::string&, std::function<void(bool)> action) {
            shown.push_back({planId, std::move(action)});
            return engine::Node::create();
        };
    deliverRooms(kCardGamePage, {{9101, "定时赛", std::nullopt, std::nullopt, 0, 2}});
    ASSERT_TRUE(openRooms());
    clearSends();
    ASSERT_TRUE(tapRoom(9101));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].planId, 9101);
    auto rooms = findInRunningScene("roomsLayer/roomsLayer");
    auto dialog = rooms->getChildByName(MatchSignDetailTarget::kName);
    ASSERT_NE(dialog, nullptr) << "the dialog is not on the rooms scene";
    // The hall controller still finds it as the hall's dialog.
    EXPECT_EQ(hallScreen()->getChildByName(MatchSignDetailTarget::kName), dialog);
    EXPECT_TRUE(joinRequests().empty());
    // Its sign button signs up and closes it.
    shown[0].action(false);
    ASSERT_EQ(joinRequests().size(), 1u);
    EXPECT_FALSE(joinRequests()[0].is_cancel());
    EXPECT_EQ(rooms->getChildByName(MatchSignDetailTarget::kName), nullptr);
}

TEST_F(HallRoomsTest, ARoomsListThatDoesNotComeIsAskedAgainAtEveryTimeOutUntilItArrives) {
    clearSends();
    ASSERT_TRUE(tap("redBagHall/GameScrollView/519/Image_bg"));
    advance(0.1);
    EXPECT_EQ(sentOf(kHall, 1).size(), 1u);
    auto& help = bridge::help::getInstance();
    // Each loading view times out after 10 s and the page is asked again at
    // once, one request per time-out, however long the plans take.
    for (size_t tries = 2; tries <= 6; ++tries) {
        ASSERT_NEAR(secondsUntilAskedForRooms(), 10.0, 0.2) << "try " << tries;
        ASSERT_EQ(sentOf(kHall, 1).size(), tries);
        EXPECT_EQ(help.ITEvent_describe, "第" + std::to_string(tries - 1) +
                                             "次连接房间失败，根据pageid=" +
                                             std::to_string(kCardGamePage) + "找不到该房间信息。");
        EXPECT_EQ(help.ITEvent_state, "3");
        auto overlay = running()->getChildByName("loading_view_global");
        ASSERT_NE(overlay, nullptr);
        EXPECT_TRUE(overlay->isVisible()) << "the wait shows no overlay after try " << tries;
    }
    EXPECT_TRUE(roomTips().empty());
    EXPECT_EQ(findInRunningScene("roomsLayer"), nullptr);

    // The plans come: the rooms open and the asking ends.
    deliverRooms(kCardGamePage, {{kGoldRoom, "新手场", 1000}});
    advance(0.5);
    EXPECT_NE(findInRunningScene("roomsLayer/roomsLayer"), nullptr);
    EXPECT_EQ(help.ITEvent_room_link_count, 0);
    const size_t asked = sentOf(kHall, 1).size();
    advance(40);
    EXPECT_EQ(sentOf(kHall, 1).size(), asked);
}

TEST_F(HallRoomsTest, AskingForTheSameRoomsAgainWhileWaitingKeepsOneTimeOut) {
    auto hall = hallScreen();
    clearSends();
    // A jump to the page while the first wait runs (a task, a server
    // jump): a request of its own, but still one overlay and one time-out.
    ASSERT_TRUE(hall->jumpToGameByPageId(kCardGamePage, std::nullopt));
    advance(5.0);
    ASSERT_TRUE(hall->jumpToGameByPageId(kCardGamePage, std::nullopt));
    advance(0.1);
    ASSERT_EQ(sentOf(kHall, 1).size(), 2u);
    // The second showing restarted the time-out: nothing at the first's.
    advance(5.5);
    EXPECT_EQ(sentOf(kHall, 1).size(), 2u);
    advance(4.6);
    EXPECT_EQ(sentOf(kHall, 1).size(), 3u);
    EXPECT_EQ(hall->roomLinkCount(), 1);
    advance(10.2);
    EXPECT_EQ(sentOf(kHall, 1).size(), 4u);
    EXPECT_EQ(hall->roomLinkCount(), 2);
}

TEST_F(HallRoomsTest, AHallThatLeavesTheStageStopsAskingForRooms) {
    clearSends();
    ASSERT_TRUE(tap("redBagHall/GameScrollView/519/Image_bg"));
    advance(10.2);
    ASSERT_EQ(sentOf(kHall, 1).size(), 2u);
    // A game scene comes over the hall while it waits, and goes again.
    engine::Director::getInstance().pushScene(engine::Scene::create());
    advance(30);
    engine::Director::getInstance().popScene();
    advance(30);
    EXPECT_EQ(findInRunningScene("roomsLayer"), nullptr);
    // The entry asks for its own page data; the rooms are not asked again.
    EXPECT_EQ(sentOf(kHall, 1).size(), 2u);
}

TEST_F(HallRoomsTest, RoomsThatArriveWhileWaitingOpenAtOnce) {
    ASSERT_TRUE(tap("redBagHall/GameScrollView/519/Image_bg"));
    advance(0.5);
    EXPECT_EQ(findInRunningScene("roomsLayer"), nullptr);
    deliverRooms(kCardGamePage, {{kGoldRoom, "新手场", 1000}});
    advance(0.5);
    EXPECT_NE(findInRunningScene("roomsLayer/roomsLayer"), nullptr);
    // The loading view that waited is gone and starts no retry.
    advance(15);
    EXPECT_TRUE(roomTips().empty());
}

TEST_F(HallRoomsTest, ATileTappedTwiceWhileItsPackageIsFetchedAsksOnce) {
    auto hall = hallScreen();
    nlohmann::json record = {{"pageid", 300},           {"gameid", 601}, {"kindname", "跑得快"},
                             {"gametypeNew", 7},        {"zipKey", 601}, {"uiMode", 1},
                             {"localCacheVersion", "0"}};
    auto tile = mjhall_nodeItem::create({}, mjhall_nodeItem::kHallGame);
    tile->refreshGameListData(record);
    hall->addChild(tile);
    hall->checkDownloadAndUpdate(601, tile->Image_bg);
    EXPECT_EQ(bridge::updateSingleGame::getInstance().checkGameId(), 601);
    hall->checkDownloadAndUpdate(601, tile->Image_bg);
    EXPECT_EQ(tips().toasts(), (std::vector<std::string>{"正在下载游戏中，请您耐心等待"}));
    EXPECT_EQ(bridge::updateSingleGame::getInstance().queuedRequests(), 0u);
    // Once the check has answered, a new tap may ask again.
    hall->onError(tile->Image_bg);
    hall->checkDownloadAndUpdate(601, tile->Image_bg);
    EXPECT_EQ(tips().toasts().size(), 1u);
}

TEST_F(HallRoomsTest, ADownloadShowsOnItsTileAndTheGameOpensWhenNothingWaits) {
    auto hall = hallScreen();
    auto tile = hall->gameTile(519);
    ASSERT_NE(tile, nullptr);
    auto button = tile->Image_bg;
    hall->onProgress(40, button);
    EXPECT_EQ(button->getColor().r, 140);
    EXPECT_TRUE(tile->circleProgressBar->isVisible());
    EXPECT_EQ(tile->circleProgressBar->getPercent(), 40);
    EXPECT_EQ(tile->percentLabel->getString(), "40%");

    // Done while another package waits: the tile is itself again, the
    // player stays in the hall.
    hall->onSuccess(button, 1);
    EXPECT_EQ(button->getColor().r, 255);
    EXPECT_FALSE(tile->circleProgressBar->isVisible());
    advance(0.5);
    EXPECT_EQ(findInRunningScene("roomsLayer"), nullptr);

    deliverRooms(kCardGamePage, {{kGoldRoom, "新手场", 1000}});
    hall->onSuccess(button, 0);
    advance(0.5);
    EXPECT_NE(findInRunningScene("roomsLayer/roomsLayer"), nullptr);
    // An answer that arrives while a rooms screen is open enters nothing more.
    const size_t depth = engine::Director::getInstance().getSceneStackDepth();
    hall->onNoNewVersion(button);
    advance(0.5);
    EXPECT_EQ(engine::Director::getInstance().getSceneStackDepth(), depth);
}

TEST_F(HallRoomsTest, QuickStartOnTheRoomsScreenSignsUpForTheFittingRoom) {
    deliverRooms(kCardGamePage, {{kGoldRoom, "新手场", 1000, 20000}, {9002, "高手场", 20000}});
    user().redBag_coin = 5000;
    ASSERT_TRUE(openRooms());
    clearSends();
    ASSERT_TRUE(tap("roomsLayer/btn_quickStart"));
    advance(0.1);
    ASSERT_EQ(joinRequests().size(), 1u);
    EXPECT_EQ(joinRequests()[0].plan_id(), kGoldRoom);
}

TEST_F(HallRoomsTest, RoomTilesAndTheQuickStartNameTheirPlansLevel) {
    deliverRooms(kCardGamePage,
                 {{kGoldRoom, "新手场", 1000, 20000, 0, 10, "{roomlevel=\"Level3_zbg.png\"}"},
                  {9002, "高手场", 3000, 20000, 0, 10, "{roomlevel=\"Level3_gbg.png\",x=1}"},
                  {9003, "练习场", 100, std::nullopt, 0, 10, ""},
                  {9004, "无图场", 200, std::nullopt, 0, 10, "{roomlevel=\"none.png\"}"}});
    user().redBag_coin = 5000;
    ASSERT_TRUE(openRooms());
    auto levelOf = [](int64_t plan) -> std::string {
        auto tile = findInRunningScene("roomsLayer/hall_rooms_pageview/" + std::to_string(plan));
        auto label = tile ? tile->findChildByName<engine::ui::Text>("limit_label_0") : nullptr;
        return label ? label->getString() : "<no label>";
    };
    EXPECT_EQ(levelOf(kGoldRoom), "中级场");
    EXPECT_EQ(levelOf(9002), "高级场");
    // No settings, or an image that does not exist: the default level.
    EXPECT_EQ(levelOf(9003), "初级场");
    EXPECT_EQ(levelOf(9004), "初级场");
    // Quick start picks the dearest room the gold covers, and names its level.
    EXPECT_EQ(hallScreen()->getQuickStartGameName(kCardGamePage), "高级场");
    auto rooms = findInRunningScene("roomsLayer/roomsLayer");
    auto quickName = rooms->findChildByName<engine::ui::Text>("Text_gameName");
    ASSERT_NE(quickName, nullptr);
    EXPECT_NE(quickName->getString().find("高级场"), std::string::npos) << quickName->getString();
}

TEST_F(HallRoomsTest, AJumpToAPlanOpensItsRoomsAndSignsUpForIt) {
    deliverRooms(kCardGamePage, {{kGoldRoom, "新手场", 1000}, {9002, "中级场", 2000}});
    user().redBag_coin = 5000;
    clearSends();
    EXPECT_FALSE(hallScreen()->jumpToGameByPageId(999, 9002));
    ASSERT_TRUE(hallScreen()->jumpToGameByPageId(kCardGamePage, 9002));
    advance(1.0);
    ASSERT_NE(findInRunningScene("roomsLayer/roomsLayer"), nullptr);
    ASSERT_EQ(joinRequests().size(), 1u);
    EXPECT_EQ(joinRequests()[0].plan_id(), 9002);
    // The jump is done once: entering the rooms again taps nothing.
    hub().hideLoadingView();
    advance(1.0);
    EXPECT_EQ(joinRequests().size(), 1u);
}

TEST_F(HallRoomsTest, TheHallsQuickStartJoinsARoomOfTheLastGame) {
    deliverRooms(kCardGamePage, {{kGoldRoom, "新手场", 1000, 20000}});
    user().redBag_coin = 5000;
    user().setLastGame(kCardGamePage);
    clearSends();
    ASSERT_TRUE(tap("redBagHall/hall_bottom/btn_quickStart"));
    advance(0.1);
    ASSERT_EQ(joinRequests().size(), 1u);
    EXPECT_EQ(joinRequests()[0].plan_id(), kGoldRoom);
    EXPECT_TRUE(hallScreen()->signUpLocked());
}

}  // namespace
}  // namespace hall
