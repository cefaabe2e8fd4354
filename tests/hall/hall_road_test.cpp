// The main road through the hall: the hall is drawn with the player's face,
// name and balances; the served page data becomes the game tiles; a tile of
// the card game opens its rooms screen as a scene of its own; a room tap
// signs up for the room's plan.
#include <gtest/gtest.h>

#include "core/GlobalFunFormat.h"
#include "engine/ui/Text.h"
#include "hall/MJHall/mjhall_nodeItem.h"
#include "hall/MJHall/mjhall_rooms_layer.h"
#include "tests/hall/HallScreenFixture.h"
#include "tests/support/Snapshot.h"
#include "tests/support/Touch.h"

namespace hall {
namespace {

using nlohmann::json;
using testkit::findInRunningScene;

std::string textAt(const std::string& path) {
    auto text = std::dynamic_pointer_cast<engine::ui::Text>(findInRunningScene(path));
    return text ? text->getString() : "<no text at " + path + ">";
}

class HallRoadTest : public HallScreenFixture {};

TEST_F(HallRoadTest, AReturningPlayerSeesFaceNameNobleLevelAndBalances) {
    setPlayer("老玩家一号", 3);
    bootRealHall();
    auto hall = hallScreen();
    ASSERT_NE(hall, nullptr);
    user().redBag_coin = 123456;
    user().rewardPaper = 88;
    hall->refreshFundInfo();
    EXPECT_EQ(textAt("redBagHall/hall_top/label_nick"), "老玩家一号");
    EXPECT_EQ(textAt("redBagHall/hall_top/vip_grade"), "贵族3");
    EXPECT_EQ(textAt("redBagHall/hall_top/label_coin"),
              core::format_number(core::Value(123456.0)).value_or("?"));
    EXPECT_EQ(textAt("redBagHall/hall_top/jinbishuliang"), "88");
    for (const char* name : {"GameScrollView", "hall_bottom", "hall_bottom_left", "btn_quickStart",
                             "btn_mall", "btn_face", "marqueetxt"})
        EXPECT_NE(findInRunningScene(std::string("redBagHall/") + name), nullptr) << name;

    deliverPages({cardGamePage()});
    advance(1.0);
    const std::string png = testkit::snapshot(*running(), "hall_returning_player");
    ASSERT_FALSE(png.empty());
    EXPECT_EQ(testkit::placeholdersOfLastSnapshot(), std::vector<std::string>{});
    auto image = testkit::SnapshotImage::load(png);
    ASSERT_TRUE(image.valid());
    // Not black: the background and both bars are drawn.
    EXPECT_LT(image.countNear(0, 0, 1136, 640, {0, 0, 0, 255}, 8), 1136u * 640u / 10);
    EXPECT_TRUE(image.hasDetail(0, 0, 1136, 90));     // top bar
    EXPECT_TRUE(image.hasDetail(0, 540, 1136, 100));  // bottom bar
}

TEST_F(HallRoadTest, ANewPlayerSeesEmptyBalancesAndNoOpenMenu) {
    setPlayer("新人");
    bootRealHall();
    EXPECT_EQ(textAt("redBagHall/hall_top/label_coin"), "0");
    EXPECT_EQ(textAt("redBagHall/hall_top/vip_grade"), "贵族0");
    EXPECT_FALSE(findInRunningScene("redBagHall/tanchukuang")->isVisible());
    EXPECT_FALSE(findInRunningScene("redBagHall/tangchukuang")->isVisible());
    EXPECT_FALSE(testkit::snapshot(*running(), "hall_new_player").empty());
    EXPECT_EQ(testkit::placeholdersOfLastSnapshot(), std::vector<std::string>{});
}

// A noble level from the server outside the known ones (0 to 7) shows as
// the nearest known one, never as a raw number.
class NobleGrade : public HallScreenFixture,
                   public testing::WithParamInterface<std::pair<int, const char*>> {};

TEST_P(NobleGrade, ShowsAKnownLevel) {
    setPlayer("玩家", GetParam().first);
    bootRealHall();
    EXPECT_EQ(textAt("redBagHall/hall_top/vip_grade"), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Levels, NobleGrade,
                         testing::Values(std::pair<int, const char*>{7, "贵族7"},
                                         std::pair<int, const char*>{8, "贵族7"},
                                         std::pair<int, const char*>{2147483647, "贵族7"},
                                         std::pair<int, const char*>{-1, "贵族0"},
                                         std::pair<int, const char*>{-2147483647 - 1, "贵族0"}));

TEST_F(HallRoadTest, TheCardGameTileOpensItsRoomsAndARoomTapSignsUp) {
    setPlayer("玩家");
    bootRealHall();
    user().redBag_coin = 5000;
    clearSends();
    deliverPages({cardGamePage()});
    auto tile = hallScreen()->gameTile(519);
    ASSERT_NE(tile, nullptr);
    auto* data = mjhall_nodeItem::dataOf(*tile->Image_bg);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->nodeData["gamekind"], 519);
    // The page's plans are asked for as soon as the list is built.
    ASSERT_EQ(sentOf(kHall, 21).size(), 1u);
    deliverRooms(kCardGamePage, {{kGoldRoom, "新手场", 1000}, {9002, "高手场", 100000}});

    advance(1.0);
    ASSERT_TRUE(tap("redBagHall/GameScrollView/519/Image_bg"));
    advance(1.0);
    auto rooms =
        std::dynamic_pointer_cast<mjhall_rooms_layer>(findInRunningScene("roomsLayer/roomsLayer"));
    ASSERT_NE(rooms, nullptr) << "the rooms screen was not pushed";
    EXPECT_EQ(globals().global_nPosWhenQuitFromGame, 2);
    EXPECT_EQ(rooms->tiles().size(), 2u);
    for (const char* name : {"hall_rooms_pageview", "btnBack", "btn_quickStart"})
        EXPECT_NE(findInRunningScene(std::string("roomsLayer/roomsLayer/") + name), nullptr)
            << name;
    EXPECT_FALSE(testkit::snapshot(*running(), "rooms_screen").empty());
    EXPECT_EQ(testkit::placeholdersOfLastSnapshot(), std::vector<std::string>{});

    ASSERT_TRUE(tap("roomsLayer/hall_rooms_pageview/" + std::to_string(kGoldRoom) + "/Image_bg"));
    advance(0.1);
    auto joins = joinRequests();
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_EQ(joins[0].plan_id(), kGoldRoom);
    EXPECT_FALSE(joins[0].is_cancel());
    // A second tap before the reply sends nothing more.
    ASSERT_TRUE(tap("roomsLayer/hall_rooms_pageview/" + std::to_string(kGoldRoom) + "/Image_bg"));
    advance(0.1);
    EXPECT_EQ(joinRequests().size(), 1u);

    // The join reply hides the overlay; back pops the rooms scene and
    // uncovers the hall.
    hub().hideLoadingView();
    ASSERT_TRUE(tap("roomsLayer/btnBack"));
    advance(1.0);
    EXPECT_EQ(findInRunningScene("roomsLayer"), nullptr);
    EXPECT_NE(findInRunningScene("redBagHall"), nullptr);
}

TEST_F(HallRoadTest, TheShownTilesAreTheGameListAndEveryRecordIsKept) {
    bootRealHall();
    auto hall = hallScreen();
    EXPECT_EQ(hall->datalist(), nullptr);
    const json tiles = json::array({json{{"pageid", 1}, {"gameid", 501}}});
    const json records =
        json::array({json{{"pageid", 1}, {"gameid", 501}}, json{{"pageid", 2}, {"gameid", 502}}});
    hall->refreshGameScrollView(tiles, records);
    ASSERT_NE(hall->datalist(), nullptr);
    EXPECT_EQ(*hall->datalist(), tiles);
    EXPECT_EQ(hall->allDataList(), records);
    // The hub presses the bottom bar's shop button for the host.
    ASSERT_NE(static_cast<hub::DataTransHooksTarget&>(*hall).hall_bottom(), nullptr);
    EXPECT_NE(
        static_cast<hub::DataTransHooksTarget&>(*hall).hall_bottom()->getChildByName("btn_mall"),
        nullptr);
    // The pay view may open: the screen has no check of its own.
    EXPECT_TRUE(hall->check());
    EXPECT_TRUE(hall->offers(hub::HookOp::showChiperCard));
}

// Balance replies through the receive path: each shows its own balance,
// also on a label put in place of the old one.
TEST_F(HallRoadTest, TheTopBarShowsEachBalanceReplyAlsoOnARebuiltLabel) {
    setPlayer("玩家");
    bootRealHall();
    auto balance = [this](int64_t coins, int64_t paper) {
        bs::client::QueryFundRsp reply;
        reply.set_user_id(kUserId);
        for (auto [id, count] : {std::pair<int, int64_t>{10, coins}, {11, paper}}) {
            auto* item = reply.add_fund_items();
            item->set_id(id);
            item->set_count(count);
        }
        deliver(kClient, 11, reply);
    };
    balance(123456, 88);
    EXPECT_EQ(textAt("redBagHall/hall_top/label_coin"), "12.34万");
    EXPECT_EQ(textAt("redBagHall/hall_top/jinbishuliang"), "88");
    balance(123456, 88);
    EXPECT_EQ(textAt("redBagHall/hall_top/label_coin"), "12.34万");
    balance(5000, 100000000);
    EXPECT_EQ(textAt("redBagHall/hall_top/label_coin"), "5000");
    EXPECT_EQ(textAt("redBagHall/hall_top/jinbishuliang"), "1亿");

    auto old = findInRunningScene("redBagHall/hall_top/label_coin");
    ASSERT_NE(old, nullptr);
    engine::Node* panel = old->getParent();
    old->removeFromParentAndCleanup(true);
    auto rebuilt = engine::ui::Text::create("", "", 20);
    rebuilt->setName("label_coin");
    panel->addChild(rebuilt);
    balance(5000, 100000000);
    EXPECT_EQ(rebuilt->getString(), "5000");
    EXPECT_EQ(std::dynamic_pointer_cast<engine::ui::Text>(old)->getString(), "5000");
    balance(777, 100000000);
    EXPECT_EQ(rebuilt->getString(), "777");
    EXPECT_EQ(std::dynamic_pointer_cast<engine::ui::Text>(old)->getString(), "5000");
}

// The hall's own screen, counting its balance redraws (a screen class loads
// only the layout it names itself).
class CountingHall : public mjhall_landScape {
  public:
    const char* RESOURCE_FILENAME = mjhall_landScape::RESOURCE_FILENAME;
    core::ResourceBinding RESOURCE_BINDING = mjhall_landScape::RESOURCE_BINDING;
    void refreshFundInfo() override {
        ++refreshes;
        mjhall_landScape::refreshFundInfo();
    }
    int refreshes = 0;
};

TEST_F(HallRoadTest, ABalanceReplyRedrawsTheHallsBalancesOnce) {
    auto counting = std::make_shared<std::shared_ptr<CountingHall>>();
    bootClient();
    hub().setHallControllerFactory([counting] {
        return PlazaView::create([counting] {
            *counting = core::CXUiViewBase::create<CountingHall>("");
            (*counting)->setName("mjhall_landScape");
            return *counting;
        });
    });
    enterHall();
    advance(1.0);
    ASSERT_NE(*counting, nullptr);
    ASSERT_EQ(hallScreen(), *counting);

    for (int64_t coins : {5000, 777}) {
        const int before = (*counting)->refreshes;
        deliverCoins(coins);
        EXPECT_EQ((*counting)->refreshes - before, 1) << coins;
        EXPECT_EQ(textAt("redBagHall/hall_top/label_coin"), std::to_string(coins));
    }
}

TEST_F(HallRoadTest, TheQuickStartNameFollowsTheLastGamesRecordOfTheNewestList) {
    bootRealHall();
    auto hall = hallScreen();
    ASSERT_NE(hall, nullptr);
    const json first = json::array({json{{"pageid", 1}, {"gameid", 501}}});
    hall->refreshGameScrollView(first, first);
    user().setLastGame(1);
    hall->refreshFundInfo();
    const std::string path = "redBagHall/hall_bottom/btn_quickStart/Text_gameName";
    EXPECT_EQ(textAt(path), "斗地主 趣味初级场");
    const json second = json::array({json{{"pageid", 1}, {"gameid", 502}}});
    hall->refreshGameScrollView(second, second);
    hall->refreshFundInfo();
    EXPECT_EQ(textAt(path), "斗地主 癞子初级场");
    user().setLastGame(2);
    hall->refreshFundInfo();
    EXPECT_EQ(textAt(path), "斗地主 癞子初级场");  // no record of page 2: left as it was
}

// With no last game the quick start goes by the gold tier, so a balance
// reply that moves the gold to another tier names the other page's game.
TEST_F(HallRoadTest, TheQuickStartNameFollowsTheGoldTierOfEachBalance) {
    bootRealHall();
    auto hall = hallScreen();
    ASSERT_NE(hall, nullptr);
    ASSERT_FALSE(user().getLastGame());
    const json list =
        json::array({json{{"pageid", 3}, {"gameid", 501}}, json{{"pageid", 701}, {"gameid", 502}}});
    hall->refreshGameScrollView(list, list);
    const std::string path = "redBagHall/hall_bottom/btn_quickStart/Text_gameName";
    const struct {
        int64_t coins;
        const char* name;
    } cases[] = {{5000, "斗地主 趣味初级场"},
                 {200000, "斗地主 癞子初级场"},
                 {200001, "斗地主 癞子初级场"},
                 {6000, "斗地主 趣味初级场"}};
    for (const auto& c : cases) {
        bs::client::QueryFundRsp reply;
        reply.set_user_id(kUserId);
        auto* item = reply.add_fund_items();
        item->set_id(10);
        item->set_count(c.coins);
        deliver(kClient, 11, reply);
        EXPECT_EQ(textAt(path), c.name) << c.coins;
    }
}

}  // namespace
}  // namespace hall
