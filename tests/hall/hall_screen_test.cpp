// The hall main screen's own behaviour: pop-up menus, red dots, roll
// messages on the bars, review mode, the default game list, the group
// layer and the rules help.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "bridge/HelpCallTable.h"
#include "core/GlobalFunEvents.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/SkeletonAnimation.h"
#include "engine/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hall/MJHall/mjhall_gameLayer.h"
#include "hall/MJHall/mjhall_help.h"
#include "hall/MJHall/mjhall_nodeItem.h"
#include "hall/MarqueeText.h"
#include "hall/MarqueeText1.h"
#include "tests/hall/HallScreenFixture.h"
#include "tests/support/Snapshot.h"
#include "tests/support/Touch.h"

namespace hall {
namespace {

using nlohmann::json;
using testkit::findInRunningScene;

// A missing node counts as not shown, so EXPECT_FALSE(shown(...)) holds for a node that was never
// built as well as for a hidden one. A test that needs the node to exist has to look it up itself.
bool shown(const std::string& path) {
    auto node = findInRunningScene(path);
    return node && node->isVisible();
}

class HallScreenTest : public HallScreenFixture {};

TEST_F(HallScreenTest, TheMoreMenuOpensAndClosesAndATouchElsewhereClosesIt) {
    bootRealHall();
    ASSERT_TRUE(tap("redBagHall/btn_shousuo"));
    EXPECT_TRUE(shown("redBagHall/tanchukuang"));
    ASSERT_TRUE(tap("redBagHall/btn_shousuo"));
    EXPECT_FALSE(shown("redBagHall/tanchukuang"));

    // Opening the other menu closes this one with the same touch.
    ASSERT_TRUE(tap("redBagHall/btn_shousuo"));
    // The two menu names differ by one letter: btn_shousuo toggles tanchukuang, while btn_morefun
    // opens tangchukuang.
    ASSERT_TRUE(tap("redBagHall/btn_morefun"));
    EXPECT_FALSE(shown("redBagHall/tanchukuang"));
    EXPECT_TRUE(shown("redBagHall/tangchukuang"));
    // The point stands for a touch elsewhere, so it has to stay clear of both menus and their
    // buttons if the layout moves.
    testkit::tapAt({600, 300});
    EXPECT_FALSE(shown("redBagHall/tangchukuang"));

    // With both open, one closes per touch: the more-menu first.
    auto hall = hallScreen();
    // Taps cannot reach this state, because the touch that opens the second menu closes the first,
    // as checked above. Both are therefore opened directly.
    hall->showMenu(findInRunningScene("redBagHall/tanchukuang"), true);
    hall->showMenu(findInRunningScene("redBagHall/tangchukuang"), true);
    testkit::tapAt({600, 300});
    EXPECT_FALSE(shown("redBagHall/tanchukuang"));
    EXPECT_TRUE(shown("redBagHall/tangchukuang"));
    testkit::tapAt({600, 300});
    EXPECT_FALSE(shown("redBagHall/tangchukuang"));
}

TEST_F(HallScreenTest, RedDotsFollowTheShareTaskAndTheMail) {
    bootRealHall();
    // With the share task at 1 and no mail, the dots of share, invite and the more button light
    // up, and so does the one on btn_shousuo.
    user().shareState = 1;
    user().newMailCount = 0;
    core::dispatchEventByName(mjhall_landScape::kRedPointEvent);
    EXPECT_TRUE(shown("redBagHall/Image_more_circle"));
    EXPECT_TRUE(shown("redBagHall/Image_shousuo_circle"));
    EXPECT_TRUE(shown("redBagHall/Image_share_circle"));
    EXPECT_TRUE(shown("redBagHall/Image_invite_circle"));
    EXPECT_FALSE(shown("redBagHall/Image_mail_circle"));

    // The opposite mix: no share dot but one mail. Image_shousuo_circle stays lit in both halves
    // because either cause is enough for it, while Image_more_circle follows the share task and
    // goes out.
    user().shareState = 3;
    user().newMailCount = 1;
    core::dispatchEventByName(mjhall_landScape::kRedPointEvent);
    EXPECT_FALSE(shown("redBagHall/Image_more_circle"));
    EXPECT_TRUE(shown("redBagHall/Image_shousuo_circle"));
    EXPECT_FALSE(shown("redBagHall/Image_share_circle"));
    EXPECT_TRUE(shown("redBagHall/Image_mail_circle"));
}

TEST_F(HallScreenTest, EnteringAgainKeepsOtherScreensListenersOfTheSameEvent) {
    bootRealHall();
    auto other = engine::Node::create();
    running()->addChild(other);
    int heard = 0;
    // This listener belongs to a node outside the hall, on the same event name the hall uses for
    // its red dots.
    core::registerCustomEventListener(other, mjhall_landScape::kRedPointEvent,
                                      [&heard](engine::Node&, engine::EventCustom&) { ++heard; });
    advance(0.1);
    // Each entry binds the dots again.
    hallScreen()->initTanChuKuangUI();
    hallScreen()->initTanChuKuangUI();
    core::dispatchEventByName(mjhall_landScape::kRedPointEvent);
    // The count would be 0 if binding the dots again removed listeners by event name instead of
    // the hall's own, and above 1 if one dispatch reached this listener repeatedly.
    EXPECT_EQ(heard, 1);
}

TEST_F(HallScreenTest, RollMessagesReachThePlainAndTheRichBars) {
    bootRealHall();
    // The plain bar runs at its height above the game tiles.
    EXPECT_FLOAT_EQ(hallScreen()->marquee()->getPositionY(), 200);
    bs::client::RollMessage roll;
    roll.set_msg_type(2);
    roll.set_param0(9);
    roll.set_content("欢迎来到大厅");
    roll.set_msg_key("k2");
    deliver(kClient, 50, roll);
    const auto& queued = hallScreen()->marquee()->rollMsgs();
    ASSERT_EQ(queued.size(), 1u);
    const auto* record = std::get_if<RollRecord>(&queued[0]);
    ASSERT_NE(record, nullptr);
    // The record keeps type, parameter, text, link and key in this order. For this message of type
    // 2 the second field stays empty although param0 was set to 9.
    EXPECT_EQ(record->fields, (std::vector<std::string>{"2", "", "欢迎来到大厅", "", "k2"}));
    // At that height the bar's band lies on the screen, where a player reads it.
    auto band = testkit::findByPath(*hallScreen()->marquee(), "rolltxtbg");
    ASSERT_TRUE(band);
    const engine::Vec2 centre = testkit::worldCentre(*band);
    const engine::Size screen = engine::Director::getInstance().getVisibleSize();
    // Half the height on either side of the centre gives the band's edges. Both must lie strictly
    // inside the screen, so a band that is cut off at the top or bottom fails too.
    const float half = band->getContentSize().height / 2;
    EXPECT_GT(centre.y - half, 0.f);
    EXPECT_LT(centre.y + half, screen.height);

    bs::client::RichTextPrompt hidden;
    hidden.set_rich_tips("只在游戏中");
    hidden.set_type(1);
    hidden.set_show_area(2);
    deliver(kClient, 110, hidden);
    EXPECT_FALSE(hallScreen()->marquee1()->isVisible());
    // The copy changes the text and the area but keeps the type, so the area is what decides: 2
    // leaves the bar hidden in the hall, 1 shows it.
    bs::client::RichTextPrompt tip = hidden;
    tip.set_rich_tips("恭喜玩家获得大奖");
    tip.set_show_area(1);
    deliver(kClient, 110, tip);
    EXPECT_TRUE(hallScreen()->marquee1()->isVisible());
}

TEST_F(HallScreenTest, SavedRollMessagesComeBackWithTheirWholeText) {
    // A content that held "|" was written as it was.
    const std::string saved = "1|3|满100|送10|礼|http://a|k1\n3|20230101,20991231|节日快乐||k3\n";
    // The file has to be there before the hall boots, since the queue is checked right after the
    // boot without any message being delivered.
    ASSERT_TRUE(engine::FileUtils::getInstance().writeStringToFile(
        saved, writablePath() + MarqueeText::kMsgFile));
    bootRealHall();
    const auto& queued = hallScreen()->marquee()->rollMsgs();
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(std::get<RollRecord>(queued[0]).fields,
              (std::vector<std::string>{"1", "3", "满100|送10|礼", "http://a", "k1"}));
    EXPECT_EQ(std::get<RollRecord>(queued[1]).fields[2], "节日快乐");
    // Two pieces cannot fill the five fields, so the line is dropped instead of giving a record
    // with blanks.
    EXPECT_TRUE(mjhall_landScape::readRollMsgs("too|few\n").empty());
}

TEST_F(HallScreenTest, ReviewModeHidesThePaidAndTaskButtons) {
    bootConfig.os = "android";
    // The platform and this scripted answer have to be in place before the boot; together with the
    // stored u8_check_state they put the hall into review mode.
    script().androidAnswers[{std::string(bridge::android::AppActivity), "getU8LogonType"}] =
        "u8logon";
    bootRealHall([] { engine::UserDefault::getInstance().setStringForKey("u8_check_state", "1"); });
    EXPECT_FALSE(shown("redBagHall/btn_bag"));
    EXPECT_FALSE(shown("redBagHall/btn_renwu"));
    EXPECT_FALSE(shown("redBagHall/btn_weekcard"));
    EXPECT_FALSE(shown("redBagHall/btn_firstpay"));
    // The mall button stays, which also proves that the hall was built and that the four checks
    // above did not pass on an empty scene.
    EXPECT_TRUE(shown("redBagHall/btn_mall"));
    EXPECT_FALSE(testkit::snapshot(*running(), "hall_review_mode").empty());
}

TEST_F(HallScreenTest, TheDefaultListIsSortedFilteredAndGrouped) {
    bootRealHall();
    const json kinds = json::array({
        json{{"pageid", 7}, {"showOrder", 5}, {"gameid", 701}, {"group", 3}, {"visible", 1}},
        json{{"pageid", 8}, {"showOrder", 2}, {"gameid", 702}, {"group", 3}, {"visible", 1}},
        json{{"pageid", 9}, {"showOrder", 1}, {"gameid", 703}, {"visible", 1}},
        json{{"pageid", 10}, {"showOrder", 0}, {"gameid", 704}, {"visible", 0}},
    });
    // Page 10 drops out because visible is 0. By showOrder the rest run 9 (1), 8 (2), 7 (5). Pages
    // 8 and 7 share group 3 and fold into one entry, so four records become two.
    const json list = hallScreen()->getDefaultData(kinds);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["pageid"], 9);
    // The group is represented by its member with the lowest showOrder, not by the one that came
    // first in the input: 8 leads although 7 was listed before it.
    EXPECT_EQ(list[1]["pageid"], 8);
    EXPECT_EQ(list[1]["isCombo"], 1);
    EXPECT_EQ(list[1]["pageId_list"], json::array({8, 7}));
    EXPECT_TRUE(hallScreen()->getDefaultData(json::array()).empty());
}

TEST_F(HallScreenTest, TheLargeSlotsLoopTheirOwnAnimations) {
    bootRealHall();
    for (const char* name : {"slot_a", "slot_b"})
        for (const char* ext : {".json", ".atlas"}) {
            // The files are laid under the writable path with the same relative path as the game's
            // resources, so that the animation names resolve. Their content is a bare "{}" because
            // the test looks at the chosen file, the loop and the position, not at any drawing.
            const std::filesystem::path path =
                writablePath() + "hall_new/res/spine/spineGame/" + name + ext;
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path) << "{}";
        }
    auto record = [](int game, const char* first, const char* second) {
        return json{
            {"pageid", game}, {"gameid", game}, {"spineName1", first}, {"spineName2", second}};
    };
    // Gives the first skeleton animation directly under the tile's button. Null means no tile, no
    // button or no animation, so a null result alone does not tell which.
    auto animationOf = [this](int game) -> std::shared_ptr<engine::SkeletonAnimation> {
        auto tile = hallScreen()->gameTile(game);
        if (!tile || !tile->Image_bg) return nullptr;
        for (const auto& child : tile->Image_bg->getChildren())
            if (auto bone = std::dynamic_pointer_cast<engine::SkeletonAnimation>(child))
                return bone;
        return nullptr;
    };
    // Slot 1 plays the first name, slot 2 the second; the grid plays none.
    const json list = json::array({record(801, "slot_a", "none"), record(802, "none", "slot_b"),
                                   record(803, "slot_a", "slot_b")});
    hallScreen()->refreshGameScrollView(list, list);
    auto first = animationOf(801);
    auto second = animationOf(802);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getJsonFile(), "hall_new/res/spine/spineGame/slot_a.json");
    EXPECT_EQ(second->getJsonFile(), "hall_new/res/spine/spineGame/slot_b.json");
    EXPECT_TRUE(first->isLooping(0));
    const auto box = hallScreen()->gameTile(801)->Image_bg->getContentSize();
    EXPECT_FLOAT_EQ(first->getPositionX(), box.width / 2);
    // The offsets differ by slot: the first animation sits 5 below the button's centre, the second
    // 10 to the left of its own button's centre.
    EXPECT_FLOAT_EQ(first->getPositionY(), box.height / 2 - 5);
    EXPECT_FLOAT_EQ(second->getPositionX(),
                    hallScreen()->gameTile(802)->Image_bg->getContentSize().width / 2 - 10);
    // Both names of 803 have files, so it is its place in the grid that keeps it still, not a
    // missing animation.
    EXPECT_EQ(animationOf(803), nullptr);

    // A name that leaves the animations folder plays nothing.
    const json escaping =
        json::array({record(801, "../spineGame/slot_a", "none"), record(802, "none", "slot_b")});
    // The path leads out of the folder and back to the same existing slot_a files. A mere check
    // for existence would accept it; the name itself has to be refused. 802 still plays, which
    // shows that the refresh went through.
    hallScreen()->refreshGameScrollView(escaping, escaping);
    EXPECT_EQ(animationOf(801), nullptr);
    EXPECT_NE(animationOf(802), nullptr);
}

TEST_F(HallScreenTest, AGroupTileOpensTheGroupLayerWhoseGamesRouteBack) {
    bootRealHall();
    auto first = cardGamePage(101, 501, ",group=5");
    auto second = cardGamePage(102, 502, ",group=5");
    second.set_sort_id(2);
    second.set_show_name("欢乐斗地主");
    deliverPages({first, second, cardGamePage()});
    advance(1.0);
    // The group shows as one tile under the game id of its first page, 501. Page 102 has no tile
    // to tap here until the layer is open.
    ASSERT_TRUE(tap("redBagHall/GameScrollView/501/Image_bg"));
    advance(1.0);
    auto layer = hallScreen()->gameLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->isVisible());
    ASSERT_EQ(layer->tiles().size(), 2u);
    EXPECT_EQ(layer->datalist()[1]["pageid"], 102);
    EXPECT_FALSE(testkit::snapshot(*running(), "hall_group_layer").empty());
    // This reads what the snapshot call just before it left behind, so the two have to stay
    // together in this order.
    EXPECT_EQ(testkit::placeholdersOfLastSnapshot(), std::vector<std::string>{});

    // Back hides the layer; the group tile shows the same layer again.
    ASSERT_TRUE(tap("mjhall_gameLayer/btnBack"));
    EXPECT_FALSE(layer->isVisible());
    advance(1.0);
    ASSERT_TRUE(tap("redBagHall/GameScrollView/501/Image_bg"));
    advance(1.0);
    // The same object is expected: the back button hides the layer without discarding it, and the
    // next tap reuses it.
    EXPECT_EQ(hallScreen()->gameLayer(), layer);
    EXPECT_TRUE(layer->isVisible());

    clearSends();
    ASSERT_TRUE(tap("mjhall_gameLayer/502/Image_bg"));
    advance(0.1);
    // The game's rooms are asked for: the hall's router took the tap.
    EXPECT_EQ(sentOf(kHall, 1).size(), 1u);
}

TEST_F(HallScreenTest, TheCardGameGroupLeadsWithItsMatchEntry) {
    bootRealHall();
    std::vector<bs::hallclient::PageItem> pages;
    int sort = 1;
    for (auto [page, game] : {std::pair{201, 518}, {202, 523}, {203, 501}}) {
        auto item = cardGamePage(page, game, ",group=3");
        // The sort ids 1, 2 and 3 fix the order 518, 523, 501, on which the tile name tapped below
        // and the row checks depend.
        item.set_sort_id(sort++);
        pages.push_back(item);
    }
    // This page has no group of its own. Its game id 10501 ties it to the match entry inside the
    // layer of group 3.
    pages.push_back(cardGamePage(11, 10501));
    deliverPages(pages);
    advance(1.0);
    ASSERT_TRUE(tap("redBagHall/GameScrollView/518/Image_bg"));
    advance(1.0);
    auto match = findInRunningScene("mjhall_gameLayer/PageView1/gameddzmatch");
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->getTag(), 10501);
    // The games follow it in the first row, the third opens the second row.
    auto first = findInRunningScene("mjhall_gameLayer/518");
    auto third = findInRunningScene("mjhall_gameLayer/501");
    ASSERT_TRUE(first && third);
    EXPECT_GT(first->getPositionX(), match->getPositionX());
    // A row holds three places: the match entry, 518 and 523 fill the first, and 501 wraps to the
    // next. The y axis grows upwards, so a lower row has the smaller y.
    EXPECT_LT(third->getPositionY(), first->getPositionY());
    EXPECT_FALSE(testkit::snapshot(*running(), "hall_card_group").empty());
    EXPECT_EQ(testkit::placeholdersOfLastSnapshot(), std::vector<std::string>{});
    // The match tile shows its picture, which names it.
    auto matchTile = std::dynamic_pointer_cast<hall::mjhall_nodeItem>(match);
    ASSERT_NE(matchTile, nullptr);
    const auto& matchButton = matchTile->Image_bg;
    ASSERT_NE(matchButton, nullptr);
    EXPECT_EQ(matchButton->getCurrentTextureName(), "hall_new/plaza/nodeItems/tile_match.png");
    EXPECT_EQ(matchButton->getTitleText(), "");

    clearSends();
    ASSERT_TRUE(tap("mjhall_gameLayer/gameddzmatch/Image_bg"));
    advance(0.1);
    // The match lobby's page is asked for.
    auto asked = sentMessages<bs::hallclient::AllGroupReq>(kHall, 1);
    ASSERT_EQ(asked.size(), 1u);
    // 11 is the page delivered with game 10501, so the tap resolves the match tile to its own page
    // and not to one of the group's.
    EXPECT_EQ(asked[0].page_id(), 11);
}

TEST_F(HallScreenTest, ARetryTimerEndsWithTheHallScreen) {
    bootRealHall();
    deliverPages({cardGamePage()});
    advance(1.0);
    ASSERT_TRUE(tap("redBagHall/GameScrollView/519/Image_bg"));
    // Long enough to pass the first 10 s time-out, so a retry has already gone out and the next
    // wait is running when the hall is removed.
    advance(10.5);
    clearSends();
    plaza()->removeAllChildren();
    // Three more time-outs would fit into this span. The sends were cleared before the removal, so
    // any request found afterwards comes from a timer that outlived the screen.
    advance(30);
    EXPECT_TRUE(sentOf(kHall, 1).empty());
    EXPECT_TRUE(errorMessages().empty());
}

TEST_F(HallScreenTest, TheMemberBadgeCountsItsTimeDown) {
    bootRealHall();
    auto hall = hallScreen();
    // The largest whole unit is shown, rounded down: 90000 s is 25 hours and reads as 1 day, 90 s
    // reads as 1 minute, and 59 s fills no minute and leaves the text empty.
    const std::pair<int64_t, const char*> cases[] = {
        {90000, "剩余1天"}, {7200, "剩余2小时"}, {90, "剩余1分钟"}, {59, ""}};
    for (const auto& [seconds, text] : cases) {
        hall->refreshLevel(2, 0, seconds);
        auto label = std::dynamic_pointer_cast<engine::ui::Text>(
            findInRunningScene("redBagHall/Panel_active_member/Text_1"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), text) << seconds;
    }
    // The last case left 59 s, so the badge itself stays visible even when its text is empty.
    EXPECT_TRUE(shown("redBagHall/Panel_active_member"));
}

TEST_F(HallScreenTest, TheFirstChargeButtonFollowsTheLevelLeft) {
    bootRealHall();
    auto hall = hallScreen();
    hall->refreshFirstPay(0);
    EXPECT_TRUE(shown("redBagHall/btn_firstpay"));
    EXPECT_TRUE(shown("redBagHall/btn_fudai"));
    // 0 still shows the button; -1 hides it, and btn_fudai is then expected at x 380.
    hall->refreshFirstPay(-1);
    EXPECT_FALSE(shown("redBagHall/btn_firstpay"));
    EXPECT_EQ(findInRunningScene("redBagHall/btn_fudai")->getPositionX(), 380);
}

struct DatedCase {
    const char* name;
    int day;
    bool shown;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DatedCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const DatedCase& c, std::ostream* os) { *os << c.name << " day " << c.day; }

// The fixture already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class DatedActivityTest : public HallScreenFixture,
                          public ::testing::WithParamInterface<DatedCase> {};

TEST_P(DatedActivityTest, ShowsOnlyInItsWeek) {
    // The clock is set before the boot, so the hall already sees the case's date while it is being
    // built.
    clock().setLocalNow({2018, 8, GetParam().day, 12, 0, 0});
    bootRealHall();
    EXPECT_EQ(shown("redBagHall/btn_huodong"), GetParam().shown);
}

// The cases stand on both sides of each end: 10 and 17 August are inside, 9 and 18 outside, so a
// bound that is off by one day fails.
INSTANTIATE_TEST_SUITE_P(Days, DatedActivityTest,
                         ::testing::Values(DatedCase{"firstDay", 10, true},
                                           DatedCase{"lastDay", 17, true},
                                           DatedCase{"dayAfter", 18, false},
                                           DatedCase{"dayBefore", 9, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- rules help ----

TEST_F(HallScreenTest, TheRulesHelpShowsTheGamesOwnOrSharedPanel) {
    bootRealHall();
    auto help = mjhall_help::create("", 518);
    // The test names the panel itself, because the lookups and the tap below find it by this name.
    help->setName("mjhall_help");
    running()->addChild(help);
    advance(1.0);
    EXPECT_TRUE(shown("mjhall_help/ScrollView_doudizhu3z"));
    EXPECT_FALSE(shown("mjhall_help/ScrollView_doudizhulaizi"));
    EXPECT_FALSE(testkit::snapshot(*running(), "rules_help").empty());
    ASSERT_TRUE(tap("mjhall_help/btn_close"));
    advance(1.0);
    // Closing takes the panel off the scene. A panel that was merely hidden would still be found
    // here.
    EXPECT_EQ(findInRunningScene("mjhall_help"), nullptr);
}

TEST(RulesHelpListTest, OffersHelpOnlyForTheListedGames) {
    EXPECT_TRUE(mjhall_help::showHelpBtn(518));
    EXPECT_TRUE(mjhall_help::showHelpBtn(501));
    EXPECT_FALSE(mjhall_help::showHelpBtn(10108));  // an alias, but not listed
    EXPECT_FALSE(mjhall_help::showHelpBtn(519));
    // The alias table and the help list are separate: 10108 has an alias yet gets no button. An id
    // without an alias, such as 519, comes back unchanged.
    EXPECT_EQ(mjhall_help::aliasOf(10108), 108);
    EXPECT_EQ(mjhall_help::aliasOf(519), 519);
}

}  // namespace
}  // namespace hall
