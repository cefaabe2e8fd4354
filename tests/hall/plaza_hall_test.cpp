// Replies of command kind HallClient: the game list and its tiles, and the
// plan cache with the requests and timers that fill it.
#include <gtest/gtest.h>

#include <tuple>

#include "core/olvOtherConfig.h"
#include "core/protoTrans.h"
#include "engine/Director.h"
#include "engine/UserDefault.h"
#include "hall/GameListBuilder.h"
#include "hallclient.pb.h"
#include "tests/hall/PlazaFixture.h"

namespace hall {
namespace {

// Used to deliver the game list and plan replies and to find the requests the hall sends in turn.
constexpr int kHall = 18;
using Strings = std::vector<std::string>;
using Ids = std::vector<int64_t>;
using nlohmann::json;

// The table text goes in unparsed as def. Name and icon are derived from the id, so page 94 gives
// 游戏94 and icon94.png, which the record test expects.
bs::hallclient::PageItem page(int id, int sort, const std::string& def, int kind = 519) {
    bs::hallclient::PageItem item;
    item.set_page_id(id);
    item.set_sort_id(sort);
    item.set_game_kind(kind);
    item.set_show_name("游戏" + std::to_string(id));
    item.set_show_icon("icon" + std::to_string(id) + ".png");
    item.set_client_self_def(def);
    return item;
}

// App id 30 and the fixed count of 6 are relied on further down: the first in the kept details,
// the second as the 6 in the sign-up dialog's setSignedCnt(7,6).
bs::hallclient::PlanSimpleInfo plan(int64_t id, int type, int kind = 519, int quick = 0) {
    bs::hallclient::PlanSimpleInfo info;
    info.set_plan_id(id);
    info.set_app_id(30);
    info.set_plan_type(type);
    info.set_game_kind(kind);
    info.set_quick_start(quick);
    info.set_fixed_count(6);
    return info;
}

// Keeps the order of the records, so a comparison checks sorting as well as membership.
Ids pageIds(const json& records) {
    Ids ids;
    for (const auto& r : records) ids.push_back(r["pageid"].get<int64_t>());
    return ids;
}

class PlazaHallTest : public PlazaFixture {
  protected:
    void SetUp() override {
        PlazaFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(bootToHall());
        // Drops the requests made while booting, so the counts below cover just what a test
        // causes.
        clearSends();
    }
    // All pages travel in one reply, because the sorting and grouping under test work on the list
    // as a whole.
    void deliverPages(const std::vector<bs::hallclient::PageItem>& pages) {
        bs::hallclient::GetPageDataRsp reply;
        for (const auto& p : pages) *reply.add_page_id_list() = p;
        deliver(kHall, 20, reply);
    }
    Ids planIdsOfPage(int page) {
        Ids ids;
        // The lookup gives null for a page without cached plans; that reads as an empty list here,
        // so a test that needs the nodes themselves asserts the pointer first.
        if (auto* nodes = user().getDataByPageId(page))
            for (const auto& node : *nodes) ids.push_back(node.info.plan_id());
        return ids;
    }
    // The plan ids of each DisplayPlanUpdateReq sent.
    std::vector<Ids> displayUpdates() {
        // One inner list per request, in the order sent. This lets a test tell two requests of one
        // plan from one request of two.
        std::vector<Ids> updates;
        for (const auto& r : sentMessages<bs::hallclient::DisplayPlanUpdateReq>(kHall, 9))
            updates.emplace_back(r.array_plan_id().begin(), r.array_plan_id().end());
        return updates;
    }
};

// ---- game records ----

TEST(GameListBuilderTest, ARecordTakesItsTableTextAndDefaults) {
    // The page's own fields give id, order, name and path, while the table text gives gameid,
    // gametypeNew and the title. The keys the text leaves out fall back to defaults.
    const json record = GameListBuilder::makeRecord(
        page(94, 2, "{gameid = 519, gametypeNew = 7, title_name = \"斗地主\", visible = 1}"));
    EXPECT_EQ(record["pageid"], 94);
    EXPECT_EQ(record["showOrder"], 2);
    EXPECT_EQ(record["kindname"], "游戏94");
    EXPECT_EQ(record["path"], "icon94.png");
    EXPECT_EQ(record["gameid"], 519);
    EXPECT_EQ(record["gametypeNew"], 7);
    // This default is the text "0" while zipKey defaults to the number 0. JSON comparison treats
    // the two as different, so a changed type fails here.
    EXPECT_EQ(record["localCacheVersion"], "0");
    EXPECT_EQ(record["highlight"], "0");
    EXPECT_EQ(record["zipKey"], 0);
    EXPECT_EQ(record["gameurl"], "");
    EXPECT_EQ(record["customConfigStr"], "{title_name=\"斗地主\"}");
    // A record on its own is no combo, but its page and kind lists already hold one entry each.
    EXPECT_EQ(record["isCombo"], 0);
    EXPECT_EQ(record["pageId_list"], json::array({94}));
    EXPECT_EQ(record["gamekind_list"], json::array({519}));
}

TEST(GameListBuilderTest, AnUnreadableTableTextGivesTheDefaults) {
    // The value is a Lua call and not a constant; running it would end the process. The whole text
    // is given up, so gameid reads 0 like any missing key.
    const json record = GameListBuilder::makeRecord(page(3, 1, "{gameid = os.exit()}"));
    EXPECT_EQ(record["gameid"], 0);
    EXPECT_EQ(record["visible"], 0);
    EXPECT_EQ(record["customConfigStr"], "{title_name=\"\"}");
    // A title is written as a quoted text, whatever it holds.
    EXPECT_EQ(GameListBuilder::titleConfig("a\"b"), "{title_name=\"a\\\"b\"}");
}

TEST_F(PlazaHallTest, TheGameListIsSortedGroupedIntoTilesAndKept) {
    // The pages arrive out of order on purpose. Sort ids 5, 3, 4 and 1 must come out as pages 23,
    // 21, 22, 20.
    deliverPages({page(20, 5, "{visible = 1, group = 4, gameid = 11}"),
                  page(21, 3, "{visible = 1, group = 4, gameid = 12}"),
                  page(22, 4, "{visible = 1, gameid = 13}"),
                  page(23, 1, "{visible = 0, gameid = 14}")});
    ASSERT_TRUE(screen().records.has_value());
    // Page 23 is not visible but still belongs to the records; it is missing just from the tiles.
    EXPECT_EQ(pageIds(*screen().records), (Ids{23, 21, 22, 20}));
    // The group's tile is its record of sort id 3, with the other page appended.
    EXPECT_EQ(pageIds(screen().tiles), (Ids{21, 22}));
    // Page 21 leads the group with sort id 3, so the tile stands before page 22 (4) although its
    // other member, page 20, has 5. The parallel lists keep one index per member.
    const json& combo = screen().tiles[0];
    EXPECT_EQ(combo["isCombo"], 1);
    EXPECT_EQ(combo["pageId_list"], json::array({21, 20}));
    EXPECT_EQ(combo["gameId_list"], json::array({12, 11}));
    EXPECT_EQ(combo["showOrder_list"], json::array({3, 5}));
    // The configuration of a hidden page is kept as well and can be looked up by page id.
    ASSERT_TRUE(user().getGameWebConfigByPageId(23));
    EXPECT_EQ((*user().getGameWebConfigByPageId(23))["gameid"], 14);
}

TEST_F(PlazaHallTest, TheArcadeTileGainsTheLevelledGameWithItsOwnTitle) {
    // Page 31 has visible = 0 and no group, yet its game 725 must join the tile of game 516.
    deliverPages({page(30, 1, "{visible = 1, group = 2, gameid = 516}", 516),
                  page(31, 2, "{visible = 0, gameid = 725, gameicon = \"x.png\"}", 725)});
    ASSERT_EQ(screen().tiles.size(), 1u);
    const json& tile = screen().tiles[0];
    EXPECT_EQ(tile["gameId_list"], json::array({516, 725}));
    EXPECT_EQ(tile["customConfigStr_list"][1], "{title_name=\"Level2_ddstitle.png\"}");
    // The icon x.png of the page's own text is replaced, as its title is. The first list entry
    // stays that of game 516.
    EXPECT_EQ(tile["gameicon_list"][1], "Level2_djs.png");
    // The joined game adds its game id but not its kind, so this list is shorter than gameId_list.
    EXPECT_EQ(tile["gamekind_list"], json::array({516}));
}

struct VisibilityCase {
    const char* name;
    const char* platform;
    const char* channel;
    int releaseTest;
    // Text and not a number, since it is assigned to the global switch as it stands.
    const char* tarn;
    // Page ids of the expected tiles, in display order.
    Ids tiles;
};

void PrintTo(const VisibilityCase& c, std::ostream* os) { *os << c.name; }

class PlazaVisibilityTest : public PlazaHallTest,
                            public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(PlazaVisibilityTest, TheChannelDecidesWhichPagesShow) {
    const VisibilityCase& c = GetParam();
    // The channel settings have to be in place before the pages are delivered, because that reply
    // is what builds the tiles.
    globals().platform = c.platform;
    engine::UserDefault::getInstance().setStringForKey("custom_channel", c.channel);
    core::olvOtherConfig::get().g_release_game_test = c.releaseTest;
    globals().Global_ENABLE_TARNDDZ = c.tarn;
    // Page 92 is the one marked visible, so any other tile in a row comes from the channel rules.
    // Sort ids rise with the listing, which fixes the order of the expected ids.
    deliverPages({page(92, 1, "{visible = 1}"), page(112, 2, "{visible = 0}"),
                  page(719, 3, "{visible = 0}"), page(777, 4, "{visible = 0}"),
                  page(5, 5, "{visible = 0}")});
    EXPECT_EQ(pageIds(screen().tiles), c.tiles);
}

// Rows differ from plain in few settings. The release test flag adds 112 and 777; channel 164-2
// adds 719; 222-1 shows all five. Two rows also take the visible page 92 away: 128-3 with the test
// flag on, and windows with the tarn switch at "1", where 719 is left alone.
INSTANTIATE_TEST_SUITE_P(
    Channels, PlazaVisibilityTest,
    ::testing::Values(
        VisibilityCase{"plain", "android", "99-1", 0, "0", {92}},
        VisibilityCase{"everyPageOnUnion222", "android", "222-1", 0, "0", {92, 112, 719, 777, 5}},
        VisibilityCase{"searchPortalHides", "android", "128-3", 1, "0", {112, 777}},
        VisibilityCase{"releaseTest", "android", "99-1", 1, "0", {92, 112, 777}},
        VisibilityCase{"page719OnItsChannel", "android", "164-2", 0, "0", {92, 719}},
        VisibilityCase{"desktopTarn", "windows", "213-2", 0, "1", {719}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlazaHallTest, AnEmptyPageListFallsBackToTheDefaultList) {
    deliverPages({});
    EXPECT_TRUE(PlazaView::moduleState().usingDefaultGameList);
    EXPECT_EQ(*log, (Strings{"getDefaultData", "refreshGameScrollView"}));
    // The screen gets no records from an empty reply; the default data is fetched and the view
    // refreshed instead.
    EXPECT_FALSE(screen().records.has_value());
}

// ---- plans of a page ----

TEST_F(PlazaHallTest, PlansOfAPageAreCachedInOrderWithTheirDetails) {
    bs::hallclient::TitleMatchItem title;
    // App id 31 differs from the plan's own 30, so the checks below can tell the nested title
    // match from the detail around it.
    title.set_app_id(31);
    bs::hallclient::GetAllPageToPlanRsp reply;
    reply.set_page_id(94);
    // Each tuple is one row of the reply's parallel columns: plan id, plan type, number shown
    // online, order. Position ties the columns together, so they are filled in step.
    for (auto [id, type, shows, order] :
         {std::tuple{1, 10, 5, 1}, std::tuple{2, 3, 7, 9}, std::tuple{3, 1, 2, 4}}) {
        reply.add_simple_infos(plan(id, type).SerializeAsString());
        reply.add_plan_show_nums(shows);
        reply.add_plan_orders(order);
        reply.add_group_id(8);
        reply.add_list_id(2);
        reply.add_detail_titlematch(title.SerializeAsString());
    }
    deliver(kHall, 22, reply);
    // The same reply again must not duplicate nodes or remembered plans, but it does send the
    // display update and refresh the counts a second time.
    deliver(kHall, 22, reply);

    // Higher orders come first: 9 for plan 2, 4 for plan 3, 1 for plan 1.
    EXPECT_EQ(planIdsOfPage(94), (Ids{2, 3, 1}));
    // Of the types 10, 3 and 1 here, just type 3 is remembered for display updates.
    EXPECT_EQ(plaza()->special_planIdArr, Ids{2});
    EXPECT_EQ(displayUpdates(), (std::vector<Ids>{{2}, {2}}));
    const auto* detail = user().getMatchDetail(1);
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->app_id(), 30);
    EXPECT_EQ(core::protoTrans::hallclient_TitleMatchItem(detail->detail_titlematch()).app_id(),
              31);
    // The total is the sum of the shown numbers, 5 + 7 + 2 = 14, and not 28 after the repeat.
    EXPECT_EQ(*log, (Strings{"refreshOnlineNums(94,14)", "setQuickStartGameName",
                             "refreshOnlineNums(94,14)", "setQuickStartGameName"}));
}

TEST_F(PlazaHallTest, APlanThePageListsKeepsItsNodeAndNewPlansJoinByOrder) {
    // Builds a reply from rows of plan id, shown number and order, leaving out the columns this
    // test does not need.
    auto reply = [](std::vector<std::tuple<int, int, int>> plans) {
        bs::hallclient::GetAllPageToPlanRsp r;
        r.set_page_id(94);
        for (auto [id, shows, order] : plans) {
            r.add_simple_infos(plan(id, 1).SerializeAsString());
            r.add_plan_show_nums(shows);
            r.add_plan_orders(order);
        }
        return r;
    };
    deliver(kHall, 22, reply({{1, 5, 1}}));
    // Plan 1 again, now first by order; plan 6 twice, the higher order wins.
    deliver(kHall, 22, reply({{5, 2, 3}, {1, 50, 10}, {6, 7, 7}, {6, 8, 2}}));

    // Orders 10, 7 and 3 give plans 1, 6, 5. The second row of plan 6, with order 2, adds no node.
    EXPECT_EQ(planIdsOfPage(94), (Ids{1, 6, 5}));
    const auto* nodes = user().getDataByPageId(94);
    ASSERT_TRUE(nodes);
    // The node of plan 1 keeps the 5 it was made with, although the new reply says 50.
    EXPECT_EQ((*nodes)[0].cur_online_nums, 5);
    EXPECT_EQ((*nodes)[1].cur_online_nums, 7);
    EXPECT_EQ((*nodes)[1].info.plan_id(), 6);
    // Entries 0 and 1 belong to the first reply, so index 2 is the second one's refresh. Its total
    // adds up the rows of the reply, 2 + 50 + 7 + 8 = 67, including the old plan's new number and
    // both rows of plan 6; the nodes alone would give 14.
    EXPECT_EQ(log->at(2), "refreshOnlineNums(94,67)");
}

TEST_F(PlazaHallTest, APageReplyWritesEachPlansDetailWhole) {
    // A detail kept from its own reply, with a field this client does not know.
    bs::hallclient::GetMatchDetailRsp kept;
    ASSERT_TRUE(kept.ParseFromString(std::string("\x08\x01\x10\x4d\x1a\x03old\x48\x05", 11)));
    // A precondition of the test: if parsing had left no unknown field, the last check below would
    // pass without proving anything.
    ASSERT_FALSE(kept.GetReflection()->GetUnknownFields(kept).empty());
    // Stores this detail for plan 1 first, so that the page reply has something to overwrite.
    deliver(kHall, 14, kept);

    bs::hallclient::GetAllPageToPlanRsp reply;
    reply.set_page_id(94);
    reply.add_simple_infos(plan(1, 1).SerializeAsString());
    deliver(kHall, 22, reply);

    // As a detail made for the page's plan alone: nothing of the kept one stays.
    bs::hallclient::GetMatchDetailRsp fresh;
    // These three fields are all a page reply without a title match writes: plan id, the app id of
    // the plan, and its summary as bytes.
    fresh.set_plan_id(1);
    fresh.set_app_id(30);
    fresh.set_buff_simple_info(plan(1, 1).SerializeAsString());
    const auto* detail = user().getMatchDetail(1);
    ASSERT_TRUE(detail);
    // Comparing the serialized forms catches any leftover field, not just the ones this test
    // names.
    EXPECT_EQ(detail->SerializeAsString(), fresh.SerializeAsString());
    EXPECT_TRUE(detail->GetReflection()->GetUnknownFields(*detail).empty());
}

// A plan the page lists already is read off its summary's bytes: its new
// game and type reach the kept detail and the refresh, and a summary that
// does not parse is the same fault it always was.
TEST_F(PlazaHallTest, AListedPlansSummaryStillGivesItsGameAndTypeAndItsFault) {
    // Takes the summary as raw bytes, so the same helper can also send one that does not parse.
    auto reply = [](const std::string& summary) {
        bs::hallclient::GetAllPageToPlanRsp r;
        r.set_page_id(94);
        r.add_simple_infos(summary);
        r.add_plan_show_nums(4);
        return r;
    };
    deliver(kHall, 22, reply(plan(1, 1).SerializeAsString()));
    // Type and app id both change, 1 to 2 and 30 to 44, so each can be followed separately to the
    // place that uses it.
    auto changed = plan(1, 2);
    changed.set_app_id(44);
    deliver(kHall, 22, reply(changed.SerializeAsString()));
    // One update in total: type 1 in the first reply asked for none, type 2 in the second did.
    EXPECT_EQ(displayUpdates(), (std::vector<Ids>{{1}}));
    ASSERT_TRUE(user().getMatchDetail(1));
    EXPECT_EQ(user().getMatchDetail(1)->app_id(), 44);
    // The listed node keeps the summary it was made from.
    EXPECT_EQ(user().getDataByPageId(94)->front().info.plan_type(), 1);
    // Checked before the broken summary is sent, so the single error below must come from that
    // one.
    EXPECT_TRUE(errorMessages().empty());

    auto bad = plan(1, 1);
    bad.set_show_name("x");
    std::string bytes = bad.SerializeAsString();
    // One byte replaces one byte, so the field's length stays right and the text itself is the
    // sole thing wrong with the message.
    bytes.replace(bytes.find('x'), 1, "\xC0");  // not UTF-8 on its own
    deliver(kHall, 22, reply(bytes));
    EXPECT_EQ(
        errorMessages(),
        (std::vector<std::string>{"protoMessage parse failed: bs.hallclient.PlanSimpleInfo"}));
}

TEST_F(PlazaHallTest, AShortColumnReadsZero) {
    bs::hallclient::GetAllPageToPlanRsp reply;
    reply.set_page_id(94);
    reply.add_simple_infos(plan(1, 1).SerializeAsString());
    reply.add_simple_infos(plan(2, 1).SerializeAsString());
    // One number for two plans: the second plan reads 0, which makes the total 4 + 0 = 4. The
    // order column is missing altogether, and both plans must still be cached.
    reply.add_plan_show_nums(4);
    deliver(kHall, 22, reply);
    ASSERT_EQ(planIdsOfPage(94).size(), 2u);
    EXPECT_EQ(log->front(), "refreshOnlineNums(94,4)");
}

// ---- groups, lists and their timer ----

TEST_F(PlazaHallTest, EachGroupAsksForItsLists) {
    bs::hallclient::AllGroupRsp reply;
    reply.set_page_id(600);
    reply.add_items()->set_group_id(3);
    reply.add_items()->set_group_id(4);
    deliver(kHall, 2, reply);
    const auto sends = sentOf(kHall, 3);
    // One request per group, in the order of the reply; the assertion also protects the indexing
    // below.
    ASSERT_EQ(sends.size(), 2u);
    EXPECT_EQ(sends[0].app_type, 10);
    EXPECT_EQ(sends[0].app_id, 2);
    bs::hallclient::AllListReq second;
    // The second request is parsed from its bytes to show that it pairs the reply's page with its
    // own group, 4 and not 3.
    ASSERT_TRUE(second.ParseFromString(sends[1].buff));
    EXPECT_EQ(second.page_id(), 600);
    EXPECT_EQ(second.group_id(), 4);
}

TEST_F(PlazaHallTest, TheFirstListReplyIsRepeatedEvery120SecondsUntilTheHallIsLeft) {
    bs::hallclient::AllListRsp first;
    first.set_page_id(600);
    first.set_group_id(3);
    first.add_items()->set_list_id(1);
    first.add_items()->set_list_id(2);
    deliver(kHall, 4, first);
    // A copy with another group id, so the repeated requests can be traced to the reply they came
    // from.
    bs::hallclient::AllListRsp second = first;
    second.set_group_id(9);
    deliver(kHall, 4, second);
    // Two replies of two lists each give four plan requests at once; the timer plays no part yet.
    EXPECT_EQ(sentOf(kHall, 7).size(), 4u);

    clearSends();
    // Half a second past the period, enough for exactly one round. It repeats the first reply's
    // two requests, both of group 3, and nothing of group 9.
    advance(120.5);
    const auto repeated = sentMessages<bs::hallclient::AllPlanReq>(kHall, 7);
    ASSERT_EQ(repeated.size(), 2u);
    EXPECT_EQ(repeated[0].group_id(), 3);
    EXPECT_EQ(repeated[1].list_id(), 2);

    // A scene pushed on top counts as leaving the hall. The single frame that follows is what lets
    // the timer be dropped.
    engine::Director::getInstance().pushScene(engine::Scene::create());
    advance(1.0 / 60);
    EXPECT_FALSE(plaza()->timerAllPlanReq.has_value());
    clearSends();
    // Two full periods, which would bring four requests if the timer were still running.
    advance(240);
    EXPECT_TRUE(sentOf(kHall, 7).empty());
}

TEST_F(PlazaHallTest, TheTimedPlansAreRefreshedEvery600Seconds) {
    // The first round comes with no plan remembered, and then no request is sent rather than an
    // empty one.
    advance(600.5);
    EXPECT_TRUE(displayUpdates().empty());
    plaza()->rememberSpecialPlan(12);
    plaza()->rememberSpecialPlan(13);
    // Plan 12 is remembered twice but must appear once, in its first place.
    plaza()->rememberSpecialPlan(12);
    // Brings the clock to 1200.5 seconds, just past the second round.
    advance(600);
    EXPECT_EQ(displayUpdates(), (std::vector<Ids>{{12, 13}}));
}

// ---- plans of a list ----

TEST_F(PlazaHallTest, TheQuickStartListIsKeptUnderTheGameKindOfItsFirstPlan) {
    bs::hallclient::AllPlanRsp reply;
    reply.set_page_id(3);
    reply.set_list_id(1);
    reply.add_simple_infos(plan(5, 10, 519, 1).SerializeAsString());
    // Its kind is 108, but the list is stored whole under 519, the kind of the plan before it.
    reply.add_simple_infos(plan(6, 10, 108, 3).SerializeAsString());
    reply.add_plan_show_nums(2);
    reply.add_plan_show_nums(3);
    // Gives plan 6 a detail beforehand, so plan 5 is the one left to ask for.
    holdPlan(6);
    deliver(kHall, 8, reply);

    const auto* quick = user().getQuickList(519);
    ASSERT_TRUE(quick);
    ASSERT_EQ(quick->size(), 2u);
    // Plan 6 came second in the reply and stands first in the kept list.
    EXPECT_EQ((*quick)[0].info.plan_id(), 6);
    // A quick-start list goes to its game kind and leaves the page's own cache empty.
    EXPECT_TRUE(planIdsOfPage(3).empty());
    // The total is reported by game kind, 2 + 3 = 5.
    EXPECT_EQ(*log, Strings{"refreshOnlineNumsByGameKind(519,5)"});
    // Only the plan without a detail asks for one.
    const auto asked = sentMessages<bs::hallclient::GetMatchDetailReq>(kHall, 13);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].plan_id(), 5);
}

TEST_F(PlazaHallTest, AnotherListFillsItsPageByOrder) {
    bs::hallclient::AllPlanRsp reply;
    reply.set_page_id(600);
    reply.set_group_id(4);
    reply.set_list_id(2);
    reply.add_simple_infos(plan(5, 2).SerializeAsString());
    reply.add_simple_infos(plan(6, 2).SerializeAsString());
    // The orders are 1 and 2, so the page shows plan 6 first, while the display update below lists
    // the plans as they came, 5 and then 6.
    reply.add_plan_orders(1);
    reply.add_plan_orders(2);
    deliver(kHall, 8, reply);
    EXPECT_EQ(planIdsOfPage(600), (Ids{6, 5}));
    // The group id is on the reply and not on the plans; it is copied to the page's nodes.
    EXPECT_EQ(user().getDataByPageId(600)->front().group_id, 4);
    EXPECT_EQ(displayUpdates(), (std::vector<Ids>{{5, 6}}));
}

// ---- start points ----

TEST_F(PlazaHallTest, AStartPointUpdatesTheCountOfItsPlanAndTheOpenDialog) {
    listen({"Match_State_Change"});
    // Two plans on one page: plan 1 has type 10 and starts with 4 online, plan 2 has type 2. They
    // take their count from different fields of a start point.
    core::PlanNode table;
    table.info = plan(1, 10);
    table.cur_online_nums = 4;
    core::PlanNode timed;
    timed.info = plan(2, 2);
    user().addDataByPageId(600, table);
    user().addDataByPageId(600, timed);
    auto dialog = target("MatchSignDetailView");
    // The dialog shows plan 2, the plan of the first reply, and has to hang under the hall's
    // screen node to be updated.
    dialog->planId = 2;
    plaza()->screenNode()->addChild(dialog);

    bs::hallclient::startPointItem point;
    // The two counts differ on purpose, 7 signed and 3 playing, so the totals reveal which one was
    // used.
    point.set_current_sign(7);
    point.set_player_count(3);
    point.set_start_time(202401011200);
    bs::hallclient::PlanAllStartPoint reply;
    reply.set_plan_id(2);
    reply.add_start_points(point.SerializeAsString());
    deliver(kHall, 10, reply);
    // For plan 2 the signed count is taken, so the page total is 4 + 7 = 11. The dialog gets 7
    // signed with the plan's fixed count of 6.
    EXPECT_EQ(*log, (Strings{"event:Match_State_Change", "updateMatchItemInfo(2)",
                             "MatchSignDetailView.setSignedCnt(7,6)",
                             "MatchSignDetailView.setMatchStartTime(202401011200)",
                             "refreshOnlineNums(600,11)"}));

    // The same start point for plan 1 uses the player count instead: its 4 becomes 3, and the
    // total is 3 + 7 = 10.
    reply.set_plan_id(1);
    deliver(kHall, 10, reply);
    EXPECT_EQ(user().getDataByPageId(600)->front().cur_online_nums, 3);
    EXPECT_EQ(log->back(), "refreshOnlineNums(600,10)");
}

// ---- details, sign-ups, flags ----

TEST_F(PlazaHallTest, DetailsSignUpsAndFlagsAreKeptOrHandedOn) {
    bs::hallclient::GetMatchDetailRsp detail;
    detail.set_plan_id(44);
    deliver(kHall, 14, detail);
    EXPECT_TRUE(user().getMatchDetail(44));

    bs::hallclient::MyMatchDataRsp mine;
    mine.add_signed_items()->set_plan_id(44);
    deliver(kHall, 12, mine);
    // A signed item is kept by plan id, so the sign-up can be asked for without the reply.
    EXPECT_TRUE(user().HasSignUp(44));

    bs::hallclient::ShowFlagNotify flags;
    flags.set_notes("1,2");
    deliver(kHall, 18, flags);
    // The notes reach the screen unchanged. This is the sole log entry, so the detail and sign-up
    // replies above called nothing on the screen.
    EXPECT_EQ(*log, Strings{"customShowRooms(1,2)"});
}

TEST_F(PlazaHallTest, InReviewADetailRefreshesTheReviewGamesRooms) {
    // The review state is compared as text, and it has to be set before the detail arrives.
    globals().ShenHeState = "1";
    bs::hallclient::GetMatchDetailRsp detail;
    detail.set_plan_id(44);
    deliver(kHall, 14, detail);
    // Review state alone is not enough: without a quick list for 734 there are no rooms to
    // refresh.
    EXPECT_TRUE(log->empty());
    // An empty list is sufficient; what counts is that one is stored under 734, not that it holds
    // plans.
    user().saveQuickList(734, {});
    deliver(kHall, 14, detail);
    EXPECT_EQ(*log, Strings{"refreshDDZRoomsWhenInReview"});
}

}  // namespace
}  // namespace hall
