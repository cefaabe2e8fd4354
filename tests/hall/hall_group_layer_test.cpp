// The screens a game tile opens: the group layer of a combined tile (its
// pages and their dots, the card-game group's click records and coming-soon
// picture), the match list of a tile of screen mode 2 with the plans folded
// into its page, and the music of the rooms screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/HelpHooks.h"
#include "core/UserInfo.h"
#include "core/eventConfig.h"
#include "engine/AudioEngine.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/Layout.h"
#include "hall/MJHall/mjhall_gameLayer.h"
#include "hall/MJHall/mjhall_nodeItem.h"
#include "hall/MJHall/mjhall_rooms_layer.h"
#include "hall/PlazaNeighbours.h"
#include "match/MatchRoomNewList.h"
#include "tests/hall/HallScreenFixture.h"
#include "tests/support/Touch.h"

namespace hall {
namespace {

using nlohmann::json;

// The dot of the page shown is white.
bool lit(const engine::NodePtr& dot) {
    auto layout = std::dynamic_pointer_cast<engine::ui::Layout>(dot);
    return layout && layout->getBackGroundColor() == engine::Color3B{255, 255, 255};
}

class GroupLayerTest : public HallScreenFixture {
  protected:
    void SetUp() override {
        HallScreenFixture::SetUp();
        bootRealHall();
        // Every click record the buttons report, by key.
        auto& hooks = core::HelpHooks::get();
        auto earlier = hooks.eventWithId_Ex;
        hooks.eventWithId_Ex = [this, earlier](core::EventRecord* record) {
            if (record) clicks.push_back(record->key);
            if (earlier) earlier(record);
        };
    }

    // One game of a group; the sort id orders the group.
    static bs::hallclient::PageItem member(int pageId, int gameid, int sort, int group, int kind,
                                           const std::string& extra) {
        bs::hallclient::PageItem item;
        item.set_page_id(pageId);
        item.set_sort_id(sort);
        item.set_game_kind(gameid);
        item.set_show_name("游戏" + std::to_string(gameid));
        item.set_client_self_def("{gameid=" + std::to_string(gameid) +
                                 ",visible=1,uiMode=1,gametypeNew=" + std::to_string(kind) +
                                 ",group=" + std::to_string(group) + extra + "}");
        return item;
    }

    // Opens the group whose games are these ids (the first heads it), of
    // launch kind 7 (rooms) or 3 (coming soon, a tap only tips).
    std::shared_ptr<mjhall_gameLayer> openGroup(const std::vector<int>& games, int group,
                                                int kind = 7, const std::string& extra = "") {
        std::vector<bs::hallclient::PageItem> pages;
        for (size_t i = 0; i < games.size(); ++i)
            pages.push_back(member(400 + static_cast<int>(i), games[i], static_cast<int>(i) + 1,
                                   group, kind, extra));
        deliverPages(pages);
        advance(1.0);
        EXPECT_TRUE(
            tap("redBagHall/GameScrollView/" + std::to_string(games.front()) + "/Image_bg"));
        advance(1.0);
        return hallScreen()->gameLayer();
    }

    engine::NodePtr indicator(const mjhall_gameLayer& layer) const {
        auto parent = layer.hall_rooms_pageview->getParent();
        return parent ? parent->getChildByName("pageIndicator") : nullptr;
    }
    static std::string key(const char* record) {
        const auto* found = core::eventConfig::get().record(record);
        return found ? found->key : std::string("(no record ") + record + ")";
    }

    std::vector<std::string> clicks;
};

TEST_F(GroupLayerTest, SevenGamesOfATwoByTwoGridGiveTwoPagesWithDotsThatFollowTheTurn) {
    auto layer = openGroup({601, 602, 603, 604, 605, 606, 607}, 5);
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->pageCount(), 2);
    auto dots = indicator(*layer);
    ASSERT_TRUE(dots);
    ASSERT_EQ(dots->getChildren().size(), 2u);
    EXPECT_TRUE(lit(dots->getChildByName("dot1")));
    EXPECT_FALSE(lit(dots->getChildByName("dot2")));

    layer->hall_rooms_pageview->scrollToPage(1);
    advance(1.0);
    EXPECT_FALSE(lit(dots->getChildByName("dot1")));
    EXPECT_TRUE(lit(dots->getChildByName("dot2")));
}

TEST_F(GroupLayerTest, FourGamesGiveOnePageWithoutDots) {
    auto layer = openGroup({601, 602, 603, 604}, 5);
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->pageCount(), 1);
    EXPECT_FALSE(indicator(*layer));
}

TEST_F(GroupLayerTest, CardGameTilesReportTheirEnterRecordAndHandTheBackRecordToTheRooms) {
    auto layer = openGroup({518, 523, 501, 505, 524}, 3, 3);
    ASSERT_TRUE(layer);
    struct Case {
        int gameid;
        const char* enter;
        const char* back;
    };
    const Case cases[] = {{518, "g_event_ddz_btn_enter_jd", "g_event_ddz_btn_back_jd"},
                          {523, "g_event_ddz_btn_enter_lz", "g_event_ddz_btn_back_lz"},
                          {501, "g_event_ddz_btn_enter_qwe", "g_event_ddz_btn_back_qwe"},
                          {505, "g_event_ddz_btn_enter_bxp", "g_event_ddz_btn_back_bxp"},
                          {524, "g_event_ddz_btn_enter_happy", "g_event_ddz_btn_back_happy"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameid);
        std::shared_ptr<mjhall_nodeItem> tile;
        for (const auto& t : layer->tiles())
            if (t->getTag() == c.gameid) tile = t;
        ASSERT_TRUE(tile && tile->Image_bg);
        clicks.clear();
        testkit::tapAt(testkit::worldCentre(*tile->Image_bg));
        EXPECT_EQ(clicks, std::vector<std::string>{key(c.enter)});
        const auto* data = mjhall_nodeItem::dataOf(*tile->Image_bg);
        ASSERT_TRUE(data && data->eventBack);
        EXPECT_EQ(data->eventBack->key, key(c.back));
        advance(0.6);
    }
}

TEST_F(GroupLayerTest, TheCardGameGroupShowsComingSoonInItsSecondRowUnlessPage604IsShown) {
    engine::SpriteFrame soon;
    soon.name = "Level2_jqqd.png";
    soon.textureName = "commonModule/comm_redpoint.png";
    soon.rect = {0, 0, 16, 16};
    soon.originalSize = {16, 16};
    engine::SpriteFrameCache::instance().addSpriteFrame(soon);
    auto layer = openGroup({518, 523, 501, 505, 524}, 3);
    ASSERT_TRUE(layer);
    auto first = layer->hall_rooms_pageview->getChildByName("PageView1");
    ASSERT_TRUE(first);
    auto picture = first->getChildByName("comingSoon");
    ASSERT_TRUE(picture);
    // The fourth of the second row's cells, on the row of games 3 to 5.
    std::shared_ptr<mjhall_nodeItem> third;
    for (const auto& t : layer->tiles())
        if (t->getTag() == 501) third = t;
    ASSERT_TRUE(third);
    EXPECT_FLOAT_EQ(picture->getPositionY(), third->getPositionY());
    const float cellW = 16 + 15;
    const float left = (first->getContentSize().width - 4 * cellW) / 2;
    EXPECT_FLOAT_EQ(picture->getPositionX(), left + cellW * 3.5f);
    testkit::tapAt(testkit::worldCentre(*picture));
    ASSERT_FALSE(tips().toasts().empty());
    EXPECT_EQ(tips().toasts().back(), "敬请期待");

    // A game of page 604 stands in the picture's place.
    hallScreen()->gameLayer()->onBackClick();
    json head = layer->datalist()[0];
    head["pageId_list"].push_back(604);
    head["gameId_list"].push_back(777);
    head["showOrder_list"].push_back(9);
    json base = head;
    base["group"] = 3;
    layer->onRefreshGameListView(head, hallScreen(), base);
    ASSERT_EQ(layer->datalist().size(), 6u);
    EXPECT_FALSE(
        layer->hall_rooms_pageview->getChildByName("PageView1")->getChildByName("comingSoon"));
    engine::SpriteFrameCache::instance().removeSpriteFrameByName("Level2_jqqd.png");
}

TEST_F(GroupLayerTest, TheLayerStartsTheMusicWhenNoneIsPlaying) {
    auto* audio = engine::AudioEngine::getInstance().recorder();
    ASSERT_TRUE(audio);
    audio->stopMusic();
    ASSERT_TRUE(openGroup({601, 602}, 5));
    ASSERT_TRUE(audio->music);
    EXPECT_EQ(audio->music->path, "sound/bgmusic.mp3");
    EXPECT_TRUE(audio->music->loop);
}

// A group's picture that the hall does not ship leaves the layout's own.
TEST_F(GroupLayerTest, TheGroupsBackgroundIsItsPictureWhenTheHallShipsIt) {
    struct Case {
        const char* bg;
        std::string shown;
    };
    auto layer = openGroup({601, 602}, 5);
    ASSERT_TRUE(layer);
    const std::string layout = layer->Panel_Container->getBackGroundImageName();
    layer->onBackClick();
    const Case cases[] = {{"no_such_picture.png", layout},
                          {"logo_VEMODDZ.png", "hall_new/res/logo_VEMODDZ.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bg);
        json group = layer->datalist()[0];
        group["bg_img"] = c.bg;
        layer->onRefreshGameListView(group, hallScreen(), group);
        EXPECT_EQ(layer->Panel_Container->getBackGroundImageName(), c.shown);
    }
}

// ---- the match list of screen mode 2 ----

struct FoldCase {
    const char* name;
    int page;
    int folded;
    std::vector<int64_t> order;
};
void PrintTo(const FoldCase& c, std::ostream* os) { *os << c.name; }

class MatchListFold : public HallScreenFixture, public testing::WithParamInterface<FoldCase> {};

TEST_P(MatchListFold, TheListGetsThePagePlansWithTheFoldedPagesPlans) {
    const FoldCase& c = GetParam();
    bootRealHall();
    std::vector<int64_t> shown;
    PlazaNeighbours::get().MatchRoomNewList = [&shown](int64_t,
                                                       const std::vector<core::PlanNode>& plans) {
        for (const auto& plan : plans) shown.push_back(plan.info.plan_id());
        return engine::Node::create();
    };
    deliverPages({cardGamePage(c.page, 519, ",uiMode=2")});
    advance(1.0);
    deliverRooms(c.page, {{1, "初级场", 100}, {2, "中级场", 200}, {3, "高级场", 300}});
    deliverRooms(c.folded, {{81, "甲", 100}, {82, "乙", 100}});
    advance(0.1);
    ASSERT_TRUE(tap("redBagHall/GameScrollView/519/Image_bg"));
    advance(1.0);
    // The plan orders of a reply are given from high to low.
    EXPECT_EQ(shown, c.order);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, MatchListFold,
    testing::Values(
        FoldCase{"Page705InsertsEach723PlanAtTheThirdPlace", 705, 723, {1, 2, 82, 81, 3}},
        FoldCase{"Page714Appends730sPlans", 714, 730, {1, 2, 3, 81, 82}}),
    [](const auto& info) { return std::string(info.param.name); });

// The list as the client assembles it keeps showing what the fold gave it
// while its plans are refreshed: the minute's start-point question and its
// answer, and the page's plans asked again by the hall.
TEST_F(HallScreenFixture, AFoldedMatchListKeepsTheFoldedPlansThroughItsRefreshes) {
    bootRealHall();
    deliverPages({cardGamePage(705, 519, ",uiMode=2")});
    advance(1.0);
    // Cycle matches, whose starts the minute's refresh asks for.
    const std::vector<Room> pagePlans{{1, "初级场", 100, std::nullopt, 0, 2},
                                      {2, "中级场", 200, std::nullopt, 0, 2}};
    deliverRooms(705, pagePlans);
    deliverRooms(723, {{81, "甲", 100, std::nullopt, 0, 2}});
    advance(0.1);
    ASSERT_TRUE(tap("redBagHall/GameScrollView/519/Image_bg"));
    advance(1.0);
    auto list = std::dynamic_pointer_cast<match::MatchRoomNewList>(
        testkit::findInRunningScene("roomsLayer/roomsLayer"));
    ASSERT_NE(list, nullptr);
    auto shown = [&list] {
        std::vector<int64_t> ids;
        for (const auto& plan : list->rows()) ids.push_back(plan.info.plan_id());
        return ids;
    };
    const std::vector<int64_t> folded{1, 2, 81};
    ASSERT_EQ(shown(), folded);

    clearSends();
    advance(60.5);
    const auto asked = sentMessages<bs::hallclient::DisplayPlanUpdateReq>(kHall, 9);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].array_plan_id_size(), 3) << "the folded plan's start is not asked";
    bs::hallclient::PlanAllStartPoint points;
    points.set_plan_id(81);
    bs::hallclient::startPointItem point;
    point.set_start_time(202701011930);
    points.add_start_points(point.SerializeAsString());
    deliver(kHall, 10, points);
    advance(0.6);
    EXPECT_EQ(shown(), folded);
    EXPECT_EQ(list->table()->getItems().size(), folded.size() + 1);

    deliverRooms(705, pagePlans);
    advance(0.6);
    EXPECT_EQ(shown(), folded);
    EXPECT_EQ(list->table()->getItems().size(), folded.size() + 1);
}

// ---- the rooms screen: its music and its page dots ----

class RoomsScreenTest : public HallScreenFixture {};

TEST_F(RoomsScreenTest, TheRoomsScreenPlaysTheMusicTheHallStoppedAsItWasCovered) {
    bootRealHall();
    auto* audio = engine::AudioEngine::getInstance().recorder();
    ASSERT_TRUE(audio);
    deliverPages({cardGamePage()});
    advance(1.0);
    deliverRooms(kCardGamePage, {{kGoldRoom, "初级场", 100}});
    advance(0.1);
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_TRUE(tap("redBagHall/GameScrollView/519/Image_bg"));
        advance(1.0);
        ASSERT_TRUE(running()->getChildByName("roomsLayer"));
        ASSERT_TRUE(audio->music);
        EXPECT_EQ(audio->music->path, "sound/bgmusic.mp3");
        EXPECT_TRUE(audio->music->loop);
        ASSERT_TRUE(tap("roomsLayer/btnBack"));
        advance(1.0);
        ASSERT_FALSE(running()->getChildByName("roomsLayer"));
    }
}

TEST_F(RoomsScreenTest, SevenPlansGiveTwoPagesWithDotsOnTheScreen) {
    bootRealHall();
    deliverPages({cardGamePage()});
    advance(1.0);
    std::vector<Room> plans;
    for (int i = 1; i <= 7; ++i) plans.push_back({kGoldRoom + i, "场" + std::to_string(i), 100});
    deliverRooms(kCardGamePage, plans);
    advance(0.1);
    ASSERT_TRUE(tap("redBagHall/GameScrollView/519/Image_bg"));
    advance(1.0);
    auto dots = testkit::findInRunningScene("roomsLayer/pageIndicator");
    ASSERT_TRUE(dots);
    ASSERT_EQ(dots->getChildren().size(), 2u);
    const auto at = dots->convertToWorldSpace({0, 0});
    const auto screen = engine::Director::getInstance().getVisibleSize();
    EXPECT_TRUE(at.x > 0 && at.x < screen.width && at.y > 0 && at.y < screen.height)
        << "the dots stand at " << at.x << "," << at.y;
    auto rooms = std::dynamic_pointer_cast<mjhall_rooms_layer>(
        testkit::findInRunningScene("roomsLayer/roomsLayer"));
    ASSERT_TRUE(rooms);
    rooms->hall_rooms_pageview->scrollToPage(1);
    advance(1.0);
    EXPECT_FALSE(lit(dots->getChildren()[0]));
    EXPECT_TRUE(lit(dots->getChildren()[1]));
}

}  // namespace
}  // namespace hall
