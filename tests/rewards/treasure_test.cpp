// The treasure chest of a game table: the level table read from the app
// configuration (malformed records included), the entry's progress, and the
// dialog's opening with its reply or without one.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "client.pb.h"
#include "common/RewardsUi.h"
#include "core/GameCmdDefine.h"
#include "engine/ImageInfo.h"
#include "engine/LayoutLoader.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "rewards/treasure/DataTreasureMgr.h"
#include "rewards/treasure/TreasureEntry.h"
#include "rewards/treasure/TreasureLayer.h"
#include "tests/rewards/RewardsFixture.h"

namespace rewards {
namespace {

namespace Kind = core::cmd::Command_Kind_ID;
namespace CL = core::cmd::CMDID_Client;

using Config = std::map<std::string, std::string>;

// Six rewards separated by slashes, each a prefix, a fund id, ">" and a count: "a10>500" is fund
// 10 with count 500. Fund 10 stands both first and last, so merging or sorting by fund would show.
const char* const kSix = "a10>500/b9>20/c11>1/d12>2/e8>300/f10>150000";

// ---- the level reader ----

struct LevelCase {
    // A configuration and the levels it must give. itemCounts may be shorter than levels, and only
    // the levels it covers have their number of rewards checked.
    const char* name;
    Config config;
    std::vector<std::pair<std::string, int64_t>> levels;  // name, score
    std::vector<size_t> itemCounts;
};
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.name << " (" << c.levels.size() << " levels)";
}

// gtest builds the test name from this, so each case name has to be unique and made of letters,
// digits or underscores only.
std::string levelCaseName(const testing::TestParamInfo<LevelCase>& info) { return info.param.name; }

class TreasureLevelsTest : public testing::TestWithParam<LevelCase> {};

// The count is asserted first because the loop indexes the table by the expected levels. Ids start
// at 1, so the entry at index 0 must have id 1.
TEST_P(TreasureLevelsTest, ReadsTheLevelsUpToTheFirstMissingOne) {
    const LevelCase& c = GetParam();
    const DataTreasureMgr table(c.config);
    ASSERT_EQ(table.levelCount(), static_cast<int>(c.levels.size()));
    for (size_t i = 0; i < c.levels.size(); ++i) {
        const TreasureConfig& level = table.getTreasureConfigs()[i];
        EXPECT_EQ(level.id, static_cast<int>(i + 1));
        EXPECT_EQ(level.name, c.levels[i].first);
        EXPECT_EQ(level.score, c.levels[i].second);
        if (i < c.itemCounts.size()) {
            EXPECT_EQ(level.fundItems.size(), c.itemCounts[i]) << i;
        }
    }
}

// Reading stops at the first level that is missing or unusable, so a bad treasure_2 also hides a
// good treasure_3. A bad reward costs only itself: of the eight parts in
// MalformedRewardsAreSkipped two remain, the two with a prefix, a fund id and a count that is not
// negative, and the prefix may be a multi-byte character. An eighth level is ignored even when
// well formed. The keys with "+1" and " 1" guard against a lenient number parser, which would
// accept both.
INSTANTIATE_TEST_SUITE_P(
    Records, TreasureLevelsTest,
    testing::Values(
        LevelCase{"NoLevelKey", {{"treasure_8_GN", "规则"}, {"treasure_9_GZ", "1|a/b"}}, {}, {}},
        LevelCase{"ThreeLevels",
                  {{"treasure_1", std::string("铜箱|150000|") + kSix},
                   {"treasure_2", std::string("银箱|500000|") + kSix},
                   {"treasure_3", std::string("金箱|2000000|") + kSix}},
                  {{"铜箱", 150000}, {"银箱", 500000}, {"金箱", 2000000}},
                  {6, 6, 6}},
        LevelCase{"AGapEndsTheTable",
                  {{"treasure_1", "一|10|a10>1"},
                   {"treasure_2", "二|20|a10>1"},
                   {"treasure_4", "四|40|a10>1"}},
                  {{"一", 10}, {"二", 20}},
                  {}},
        LevelCase{
            "ALevelWithoutRewardsIsMissing",
            {{"treasure_1", "一|10|a10>1"}, {"treasure_2", "二|20"}, {"treasure_3", "三|30|a10>1"}},
            {{"一", 10}},
            {}},
        LevelCase{"AnUnreadableScoreIsMissing",
                  {{"treasure_1", "一|10|a10>1"},
                   {"treasure_2", "二|2e3|a10>1"},
                   {"treasure_3", "三|30|a10>1"}},
                  {{"一", 10}},
                  {}},
        LevelCase{"ANegativeOrEmptyScoreIsMissing",
                  {{"treasure_1", "一||a10>1"}, {"treasure_2", "二|-5|a10>1"}},
                  {},
                  {}},
        LevelCase{"MalformedRewardsAreSkipped",
                  {{"treasure_1", "一|10|a10>500/b11/c>5/dx>5/e9>-2/金9>20//f12>"}},
                  {{"一", 10}},
                  {2}},
        LevelCase{"AnEmptyValueIsMissing", {{"treasure_1", ""}}, {}, {}},
        LevelCase{"AtMostSevenLevels",
                  {{"treasure_1", "1|1|a1>1"},
                   {"treasure_2", "2|2|a1>1"},
                   {"treasure_3", "3|3|a1>1"},
                   {"treasure_4", "4|4|a1>1"},
                   {"treasure_5", "5|5|a1>1"},
                   {"treasure_6", "6|6|a1>1"},
                   {"treasure_7", "7|7|a1>1"},
                   {"treasure_8", "8|8|a1>1"}},
                  {{"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"5", 5}, {"6", 6}, {"7", 7}},
                  {}},
        LevelCase{"KeysThatAreNoLevelNumbers",
                  {{"treasure_", "x|1|a1>1"},
                   {"treasure_1a", "x|1|a1>1"},
                   {"treasure_+1", "x|1|a1>1"},
                   {"treasure_ 1", "x|1|a1>1"},
                   {"other", "x|1|a1>1"}},
                  {},
                  {}}),
    levelCaseName);

// Index 1 is the first level, while the item vector starts at 0. Both entries for fund 10 survive
// separately, with 500 at the front and 150000 at the end.
TEST(TreasureLevels, TheItemsKeepTheirOrderFundAndCount) {
    const DataTreasureMgr table(Config{{"treasure_1", std::string("铜箱|150000|") + kSix}});
    const auto& items = table.getConfigByIndex(1)->fundItems;
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[0].type, 10);
    EXPECT_EQ(items[0].count, 500);
    EXPECT_EQ(items[5].type, 10);
    EXPECT_EQ(items[5].count, 150000);
}

TEST(TreasureLevels, IndexesAreClampedAndTheNobleTextsFollowTheSwitch) {
    const DataTreasureMgr table(Config{{"treasure_1", "一|10|a1>1"},
                                       {"treasure_2", "二|20|a1>1"},
                                       {"treasure_3", "三|30|a1>1"},
                                       {"treasure_8_GN", "开启宝藏规则"},
                                       {"treasure_9_GZ", "1|5%/10%/15%/20%/25%"}});
    // Indexes outside 1 to 3 are pulled to the nearest level: 0 and -3 give the first and 8 gives
    // the last.
    EXPECT_EQ(table.getConfigByIndex(0)->id, 1);
    EXPECT_EQ(table.getConfigByIndex(-3)->id, 1);
    EXPECT_EQ(table.getConfigByIndex(8)->id, 3);
    EXPECT_EQ(table.getMaxScore(), 30);
    // A level counts as reached when the points equal its score, so 20 gives level 2. Below the
    // first score the answer is 0, which is no level id and must be told apart before a lookup, as
    // getConfigByIndex(0) would return level 1.
    EXPECT_EQ(table.curLevelFor(0), 0);
    EXPECT_EQ(table.curLevelFor(20), 2);
    EXPECT_EQ(table.curLevelFor(1000), 3);
    EXPECT_TRUE(table.isNobleEnabled());
    // The default argument gives the first of the five texts, and 10 is pulled down to the fifth.
    EXPECT_EQ(table.getNobleBuffByIndex(), "5%");
    EXPECT_EQ(table.getNobleBuffByIndex(10), "25%");
    EXPECT_EQ(table.getDetailDes(), "开启宝藏规则");

    const DataTreasureMgr off(Config{{"treasure_9_GZ", "0|5%"}});
    EXPECT_FALSE(off.isNobleEnabled());
    // Clamping needs at least one level. With none the result is null, so callers have to check
    // the pointer.
    EXPECT_EQ(off.getConfigByIndex(1), nullptr);
    EXPECT_EQ(off.getMaxScore(), 0);
    EXPECT_EQ(off.getDetailDes(), "");
    // A value that does not start with a readable switch counts as off, and its texts come back
    // empty.
    const DataTreasureMgr unreadable(Config{{"treasure_9_GZ", "on"}});
    EXPECT_FALSE(unreadable.isNobleEnabled());
    EXPECT_EQ(unreadable.getNobleBuffByIndex(2), "");
}

// The entry cuts after one decimal and the card rounds: 16840 is 1.684万, shown as 1.6万 and 1.7万.
// The unit is picked before rounding, so 99999999 becomes 10000.0万 on the card and not 1亿. 10501
// reads 1万 in both, although plain rounding of 1.0501 would give 1.1.
TEST(TreasureNumbers, TheEntryCutsAndTheCardRounds) {
    const std::vector<std::tuple<int64_t, const char*, const char*>> cases = {
        {9999, "9999", "9999"},        {10000, "1万", "1万"},
        {10501, "1万", "1万"},         {16840, "1.6万", "1.7万"},
        {150000, "15万", "15万"},      {99999999, "9999.9万", "10000.0万"},
        {100000000, "1亿", "1亿"},     {100663296, "1亿", "1亿"},
        {168165376, "1.6亿", "1.7亿"}, {0, "0", "0"}};
    for (const auto& [n, entry, card] : cases) {
        EXPECT_EQ(TreasureEntry::numberToString(n), entry) << n;
        EXPECT_EQ(TreasureFundItemsNode::numberToString(n), card) << n;
    }
}

// A score of zero or less counts as reached and gives 100, so nothing is divided by zero. Negative
// points give 0, and 200 of 100 stops at 100.
TEST(TreasureNumbers, TheProgressIsGuardedAgainstAZeroScore) {
    const std::vector<std::tuple<int64_t, int64_t, float>> cases = {
        {0, 0, 100}, {5, 0, 100}, {0, -4, 100}, {-1, 10, 0}, {50, 100, 50}, {200, 100, 100}};
    for (const auto& [points, score, percent] : cases)
        EXPECT_FLOAT_EQ(TreasureEntry::progressPercent(points, score), percent)
            << points << "/" << score;
}

// ---- the entry and the dialog in a running game ----

class TreasureTest : public RewardsFixture {
  protected:
    // The tag of the game node and the user's current session id must both hold this value.
    static constexpr int64_t kSession = 6001;

    // Clears the configuration first, so no key of an earlier setup can add a level to the new
    // one.
    void configure(const Config& config) {
        user().appConfig.clear();
        for (const auto& [key, value] : config) user().appConfig[key] = value;
    }
    // The common setup: levels at 150000, 500000 and 2000000 points with the same six rewards, a
    // rules text, and the noble switch on with five bonus texts. Most figures expected further
    // down follow from these three scores.
    void threeLevels() {
        configure({{"treasure_1", std::string("铜箱|150000|") + kSix},
                   {"treasure_2", std::string("银箱|500000|") + kSix},
                   {"treasure_3", std::string("金箱|2000000|") + kSix},
                   {"treasure_8_GN", "积满宝藏积分即可开启宝箱"},
                   {"treasure_9_GZ", "1|5%/10%/15%/20%/25%"}});
    }
    void SetUp() override {
        RewardsFixture::SetUp();
        // A fatal assertion in the base SetUp() only leaves that function, so this one has to
        // check for it and stop by itself.
        if (HasFatalFailure()) return;
        // The game package that shows the chest brings its sheets; here its
        // frames stand on pictures the client ships.
        for (int i = 0; i < 7; ++i)
            addFrame("TreasureIconBox" + std::to_string(i) + ".png",
                     "commonModule/comm_btn_yellow.png");
        addFrame(TreasureFundItemsNode::kFace, "commonModule/comm_tipDlg_bg.png");
        addFrame(TreasureFundItemsNode::kBack, "commonModule/comm_btn_blue.png");
    }
    // Registers a whole picture as a frame under another name. The assertion on the size keeps a
    // missing picture from turning into an empty frame.
    static void addFrame(const std::string& name, const std::string& texture) {
        const auto size = engine::ImageInfo::fileSize(texture);
        ASSERT_TRUE(size) << texture;
        engine::SpriteFrame frame;
        frame.name = name;
        frame.textureName = texture;
        frame.rect = engine::Rect(0, 0, size->width, size->height);
        frame.originalSize = *size;
        engine::SpriteFrameCache::instance().addSpriteFrame(frame);
    }
    // The stored points (the server keeps them times 10000).
    void holdPoints(int64_t points) { user().setIntegralFlow(points * 10000); }
    // Brings the points in as a server reply, so the code that reacts to the message runs.
    // holdPoints() only changes the stored value, and a view then notices it no sooner than its
    // next redraw.
    void fundUpdate(int64_t points) {
        bs::client::QueryFundRsp funds;
        funds.set_user_id(kUserId);
        auto* item = funds.add_fund_items();
        item->set_id(92);
        item->set_count(points * 10000);
        deliver(Kind::Client, CL::IDQueryFundRsp, funds);
        advance(0.1);
    }
    // The running game client: the KelGameView child tagged with the session.
    engine::NodePtr gameClient() {
        // Built on first use and then kept. The node, its tag, the current session id and table 77
        // are set together, and the request of an opening is later expected to carry that table
        // id.
        if (!game_) {
            auto view = engine::Node::create();
            view->setName("KelGameView");
            scene()->addChild(view, 50);
            game_ = engine::Node::create();
            game_->setTag(kSession);
            view->addChild(game_);
            user().cur_att_sessionid = kSession;
            user().set_table_id(kSession, 77);
        }
        return game_;
    }
    // Goes through gameClient(), so the game and its session exist before the entry is added to
    // the scene.
    std::shared_ptr<TreasureEntry> entry() {
        auto made = TreasureEntry::create(engine::createNodeFromLayout(
            std::string(DataTreasureMgr::kTreasurePath) + "TreasureEntry.csb"));
        made->setPosition(900, 420);
        gameClient()->addChild(made, 5);
        advance(0.1);
        return made;
    }
    // No entry is made in the dialog tests, so the module is loaded by hand before the dialog is
    // created.
    std::shared_ptr<TreasureLayer> dialog() {
        TreasureEntry::loadModule();
        auto made = TreasureLayer::create();
        gameClient()->addChild(made, 10);
        advance(0.1);
        return made;
    }
    std::string entryText(const std::shared_ptr<TreasureEntry>& e, const char* path) {
        return textOf(common::RewardsUi::find(e->layout(), path));
    }
    float entryBar(const std::shared_ptr<TreasureEntry>& e) {
        return common::RewardsUi::find<engine::ui::LoadingBar>(e->layout(),
                                                               "panel/progressBg/progressBar")
            ->getPercent();
    }
    std::string text(const std::shared_ptr<TreasureLayer>& d, const char* path) {
        return textOf(common::RewardsUi::find(d->TreasureBg, path));
    }
    // A missing node counts as not visible, as in a layout that lacks the tab.
    bool visible(const std::shared_ptr<TreasureLayer>& d, const char* path) {
        auto node = common::RewardsUi::find(d->TreasureBg, path);
        return node && node->isVisible();
    }
    // Reads the touch state alone; whether the button is visible is a separate question, asked
    // with visible().
    bool openTouchable(const std::shared_ptr<TreasureLayer>& d) {
        return common::RewardsUi::widget(d->TreasureBg, "btnOpen")->isTouchEnabled();
    }
    size_t openRequests() const { return sentOf(Kind::Client, CL::IDOpenBoxReq).size(); }
    size_t fundQueries() const { return sentOf(Kind::Client, CL::IDQueryFundReq).size(); }
    // Confirms the open question and lets the shuffle bring every card back.
    void shuffle(const std::shared_ptr<TreasureLayer>& d) {
        tapNode(common::RewardsUi::find(d->TreasureBg, "btnOpen"));
        // The question appears only below the top level. At the top the shuffle has already begun
        // after the first tap, so a missing tip is no failure here.
        auto tip = d->getChildByName<core::CXUiViewBase>("TreasureTipLayer");
        if (tip) tapNode(common::RewardsUi::find(tip->getResourceNode(), "tipBg/btnSure"));
        // The cards start to come back at 1.2 seconds, and 1.6 leaves them time to become
        // touchable before a pick.
        advance(1.6);
    }
    // A real tap on the card node, so a card whose touch is off ignores it just as it would for a
    // player.
    void pick(const std::shared_ptr<TreasureLayer>& d, int k) {
        tapNode(std::static_pointer_cast<engine::Node>(d->card(k).card()));
    }

    // Caches the node that gameClient() returns. A test that removes the game view has to reset
    // it, or the detached node would be handed out again.
    engine::NodePtr game_;
};

// A rules text alone makes no level, so the entry must stay hidden and start neither its timer nor
// its request.
TEST_F(TreasureTest, WithoutLevelsTheEntryHidesSendsNothingAndRunsNoTimer) {
    bootToHall();
    configure({{"treasure_8_GN", "规则"}});
    auto e = entry();
    EXPECT_FALSE(e->isVisible());
    EXPECT_FALSE(e->timerRunning());
    EXPECT_TRUE(sentOf(Kind::Client, CL::IDGetNobleRewardReq).empty());
}

// The entry shows the first level not yet reached, and the last one when all are.
TEST_F(TreasureTest, TheEntryShowsTheNextLevelAndItsProgress) {
    bootToHall();
    threeLevels();
    holdPoints(0);
    auto e = entry();
    ASSERT_TRUE(e->isVisible());
    EXPECT_TRUE(e->timerRunning());
    EXPECT_EQ(sentOf(Kind::Client, CL::IDGetNobleRewardReq).size(), 1u);
    EXPECT_EQ(entryText(e, "panel/textName"), "铜箱");
    EXPECT_EQ(entryText(e, "panel/progressBg/textProScore"), "0/15万");
    EXPECT_FLOAT_EQ(entryBar(e), 0);

    // The timer redraws from the stored points.
    holdPoints(168400);
    // holdPoints() raises no event, so a change on screen after this wait can only come from the
    // timer. 168400 passes the first level and is cut to 16.8万 against 50万.
    advance(1.1);
    EXPECT_EQ(entryText(e, "panel/textName"), "银箱");
    EXPECT_EQ(entryText(e, "panel/progressBg/textProScore"), "16.8万/50万");

    holdPoints(5000000);
    advance(1.1);
    EXPECT_EQ(entryText(e, "panel/textName"), "金箱");
    // 5000000 points exceed the top score, and the text is capped at that score instead of showing
    // 500万.
    EXPECT_EQ(entryText(e, "panel/progressBg/textProScore"), "200万/200万");
    EXPECT_FLOAT_EQ(entryBar(e), 100);
    snap("rewards_treasure_entry");
}

// Score 0 is valid, unlike an empty or negative one. The bar must be full, not the result of 0/0,
// while the text still reads "0/0".
TEST_F(TreasureTest, ALevelThatNeedsNoPointsShowsAFullBar) {
    bootToHall();
    configure({{"treasure_1", "木箱|0|a10>1"}});
    holdPoints(0);
    auto e = entry();
    EXPECT_FLOAT_EQ(entryBar(e), 100);
    EXPECT_EQ(entryText(e, "panel/progressBg/textProScore"), "0/0");
}

// The table is read when the entry is created and stays as it is while that entry lives, so a
// changed configuration has no effect on it even after a timer tick.
TEST_F(TreasureTest, ANoticeAfterCreationCountsOnlyForTheNextEntry) {
    bootToHall();
    threeLevels();
    holdPoints(0);
    auto first = entry();
    configure({{"treasure_1", "新箱|10|a10>1"}});
    advance(1.1);
    EXPECT_EQ(entryText(first, "panel/textName"), "铜箱");
    first->removeFromParent();
    // Leaving the scene stops the timer and unloads the shared table. Without the unload the
    // second entry would still show the old level.
    EXPECT_FALSE(first->timerRunning());
    EXPECT_FALSE(DataTreasureMgr::isLoaded());
    EXPECT_EQ(DataTreasureMgr::G_TreasurePath(), "");
    auto second = entry();
    EXPECT_EQ(entryText(second, "panel/textName"), "新箱");
}

TEST_F(TreasureTest, ThePressOpensOneDialogInTheRunningGameOnly) {
    bootToHall();
    threeLevels();
    auto e = entry();
    // Both presses come with no frame between them, so the second one has to find the dialog that
    // the first one added.
    e->onPressBtn();
    e->onPressBtn();
    size_t dialogs = 0;
    for (const auto& child : gameClient()->getChildren())
        if (child->getName() == "treasureView") ++dialogs;
    EXPECT_EQ(dialogs, 1u);

    // Outside a running game nothing opens.
    scene()->getChildByName("KelGameView")->removeFromParent();
    // The session id is still set on the user at this point, so it is the missing game view that
    // has to keep the dialog from opening.
    game_.reset();
    auto loose = TreasureEntry::create(engine::createNodeFromLayout(
        std::string(DataTreasureMgr::kTreasurePath) + "TreasureEntry.csb"));
    scene()->addChild(loose);
    loose->onPressBtn();
    EXPECT_EQ(scene()->getChildByName("treasureView"), nullptr);
}

// 160000 points lie between level 1 at 150000 and level 2 at 500000, so the dialog starts on level
// 2, the next one to reach, and not on the level that can be opened.
TEST_F(TreasureTest, TheDialogSpreadsItsTabsAndShowsTheNextLevelsCards) {
    bootToHall();
    threeLevels();
    // Noble level 9 is beyond the five bonus texts, so the fifth one, 25%, is expected while the
    // icon still shows 9.
    user().setNobleLevel(9);
    holdPoints(160000);
    auto d = dialog();
    EXPECT_EQ(d->shownLevel(), 2);
    auto tab1 = common::RewardsUi::widget(d->TreasureBg, "btnsPanel/Button_1");
    auto tab2 = common::RewardsUi::widget(d->TreasureBg, "btnsPanel/Button_2");
    auto tab3 = common::RewardsUi::widget(d->TreasureBg, "btnsPanel/Button_3");
    EXPECT_FLOAT_EQ(tab1->getPositionY(), 410);
    // Three tabs stand 189 apart, counted down from the first at 410. The fourth button of the
    // layout has no level and is hidden.
    EXPECT_FLOAT_EQ(tab2->getPositionY(), 410 - 189);
    EXPECT_FLOAT_EQ(tab3->getPositionY(), 410 - 378);
    EXPECT_FALSE(visible(d, "btnsPanel/Button_4"));
    EXPECT_EQ(std::dynamic_pointer_cast<engine::ui::Button>(tab3)->getTitleText(), "金箱");
    // The tab of the shown level takes no touch, while the others do.
    EXPECT_FALSE(tab2->isTouchEnabled());
    EXPECT_TRUE(tab1->isTouchEnabled());
    EXPECT_EQ(text(d, "panelNoble/imgNobelIcon/lblLevel"), "9");
    EXPECT_EQ(text(d, "panelNoble/textDes"), "宝藏积分加成25%");
    EXPECT_EQ(text(d, "textBoxName"), "银箱");
    EXPECT_EQ(text(d, "progressBg/textScorePro"), "160000/500000");
    EXPECT_EQ(text(d, "textTip"), TreasureLayer::kViewTip);
    EXPECT_EQ(d->card(1).countText(), "500");
    EXPECT_EQ(d->card(6).countText(), "15万");
    // Level 2 is not reached: it cannot be opened from its tab.
    EXPECT_FALSE(openTouchable(d));
    EXPECT_TRUE(visible(d, "btnsPanel/imgOpenFlag"));
    EXPECT_TRUE(d->refreshRunning());
    snap("rewards_treasure_dialog");

    // Level 1 is reached, so its tab makes the open button usable. The dialog writes the points in
    // full and uncapped, "160000/150000", unlike the entry.
    tapNode(tab1);
    EXPECT_EQ(d->shownLevel(), 1);
    EXPECT_TRUE(openTouchable(d));
    EXPECT_EQ(text(d, "progressBg/textScorePro"), "160000/150000");
}

TEST_F(TreasureTest, TheQuestionSaysHowFarTheNextLevelIs) {
    bootToHall();
    threeLevels();
    holdPoints(160000);
    auto d = dialog();
    // At 160000 points level 2 is still 340000 away, and the question only warns that the points
    // will be cleared. At 460000 the gap is 500000 - 460000 = 40000, and the text names it.
    EXPECT_EQ(d->openQuestion(1), TreasureLayer::kClearQuestion);
    holdPoints(460000);
    EXPECT_EQ(d->openQuestion(1),
              "再获得40000积分即可开启更高等级的宝藏，开启当前宝藏后将清空积分，确认开启？");
    // Level 3 is the last one and 0 is no level, so neither has a higher level to mention and both
    // give an empty text.
    EXPECT_EQ(d->openQuestion(3), "");
    EXPECT_EQ(d->openQuestion(0), "");
}

// 100 points are below the first score. The handler is called directly, so it has to refuse by
// itself and cannot rely on the button being disabled.
TEST_F(TreasureTest, WithoutALevelReachedTheOpenButtonDoesNothing) {
    bootToHall();
    threeLevels();
    holdPoints(100);
    auto d = dialog();
    d->onOpenPress();
    EXPECT_EQ(d->getChildByName("TreasureTipLayer"), nullptr);
    EXPECT_FALSE(d->isOpening());
}

TEST_F(TreasureTest, AnOpeningSendsOnePickAndShowsTheReward) {
    bootToHall();
    threeLevels();
    holdPoints(160000);
    auto d = dialog();
    // The dialog starts on level 2, which is not reached, so the tab of level 1 has to be tapped
    // before the open button works.
    tapNode(common::RewardsUi::find(d->TreasureBg, "btnsPanel/Button_1"));
    tapNode(common::RewardsUi::find(d->TreasureBg, "btnOpen"));
    auto tip = d->getChildByName<core::CXUiViewBase>("TreasureTipLayer");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(textOf(common::RewardsUi::find(tip->getResourceNode(), "tipBg/tipText")),
              TreasureLayer::kClearQuestion);
    snap("rewards_treasure_question");
    tapNode(common::RewardsUi::find(tip->getResourceNode(), "tipBg/btnSure"));
    ASSERT_TRUE(d->isOpening());
    EXPECT_EQ(d->shownLevel(), 1);
    EXPECT_EQ(text(d, "textTip"), TreasureLayer::kPickTip);
    EXPECT_FALSE(visible(d, "btnOpen"));
    // The tabs are locked during an opening, so the shown level cannot change under a running
    // pick.
    EXPECT_FALSE(common::RewardsUi::widget(d->TreasureBg, "btnsPanel/Button_2")->isTouchEnabled());
    // The cards come back from the middle from 1.2 s on.
    advance(1.0);
    EXPECT_FALSE(d->card(1).isTouchable());
    advance(0.6);
    EXPECT_TRUE(d->card(1).isTouchable());
    EXPECT_TRUE(d->card(4).isTouchable());
    snap("rewards_treasure_shuffled");

    // The second pick comes before any reply and must be ignored: one request goes out, card 3
    // stays chosen and the other cards stop taking touches.
    pick(d, 3);
    pick(d, 5);
    ASSERT_EQ(openRequests(), 1u);
    const auto sent = sentMessages<bs::client::OpenBoxReq>(Kind::Client, CL::IDOpenBoxReq)[0];
    EXPECT_EQ(sent.table_id(), 77);
    EXPECT_EQ(d->chosen(), 3);
    EXPECT_FALSE(d->card(5).isTouchable());

    bs::client::OpenBoxRsp reply;
    auto* won = reply.add_fund_items();
    won->set_id(10);
    won->set_count(16840);
    // A second item without an id follows the real one. The reward card must show the first,
    // 16840, which the card's rounding turns into 1.7万.
    reply.add_fund_items()->set_count(9);
    // The reply is handed over as raw bytes through the static route, which returns true when an
    // open dialog took it.
    ASSERT_TRUE(TreasureLayer::routeOpenBoxRsp(reply.SerializeAsString()));
    EXPECT_FALSE(d->isOpening());
    auto reward = d->getChildByName<core::CXUiViewBase>("TreasureRewardLayer");
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(
        textOf(common::RewardsUi::find(reward->getResourceNode(),
                                       "Panel_2/Panel_1/nodeRewardItem/imgCard/numBg/textNum")),
        "1.7万");
    advance(0.4);
    snap("rewards_treasure_reward");
    // The server cleared the points; a second later the dialog views again.
    fundUpdate(0);
    // The reward stays for about a second before the tabs and the open button come back. With 0
    // points the next level is level 1 again.
    advance(1.0);
    EXPECT_EQ(d->shownLevel(), 1);
    EXPECT_EQ(text(d, "textTip"), TreasureLayer::kViewTip);
    EXPECT_EQ(text(d, "progressBg/textScorePro"), "0/150000");
    EXPECT_TRUE(visible(d, "btnOpen"));
    EXPECT_TRUE(common::RewardsUi::widget(d->TreasureBg, "btnsPanel/Button_2")->isTouchEnabled());
    // An answered opening asks for no funds; that query belongs to the time-out.
    EXPECT_EQ(fundQueries(), 0u);
}

TEST_F(TreasureTest, ALostReplyUnlocksAfterTheTimeOutAndShowsTheClearedPoints) {
    bootToHall();
    threeLevels();
    // 2500000 points exceed the top score of 2000000, so no higher level is left to ask about.
    holdPoints(2500000);
    auto d = dialog();
    // At the top level the shuffle starts without a question.
    tapNode(common::RewardsUi::find(d->TreasureBg, "btnOpen"));
    EXPECT_EQ(d->getChildByName("TreasureTipLayer"), nullptr);
    ASSERT_TRUE(d->isOpening());
    advance(1.6);
    pick(d, 2);
    ASSERT_EQ(openRequests(), 1u);
    // The dialog still waits 9 seconds after the pick and has given up by 10.5. The fund query
    // must not go out before that.
    advance(9.0);
    EXPECT_TRUE(d->isOpening());
    EXPECT_EQ(fundQueries(), 0u);

    advance(1.5);
    EXPECT_FALSE(d->isOpening());
    // Without a reply the client cannot know whether the server opened the chest, so the time-out
    // asks once for the funds.
    EXPECT_EQ(fundQueries(), 1u);
    EXPECT_EQ(d->chosen(), std::nullopt);
    EXPECT_TRUE(visible(d, "btnOpen"));
    // The fund reply brings the points the lost opening cleared.
    fundUpdate(0);
    EXPECT_EQ(d->shownLevel(), 1);
    EXPECT_EQ(text(d, "progressBg/textScorePro"), "0/150000");
    // The points are now 0, so the button is back on screen but stays untouchable. It has to
    // follow the new points and not those held before the opening.
    EXPECT_FALSE(openTouchable(d));
    EXPECT_FALSE(visible(d, "textLimitTip"));
    snap("rewards_treasure_after_lost_reply");
}

// The open dialog works from levels of its own. After the unload the shared table reads the empty
// configuration, and a dialog that looked levels up there would get null on the tab press.
TEST_F(TreasureTest, TheDialogKeepsItsLevelsWhenTheTableIsReadAgainEmpty) {
    bootToHall();
    threeLevels();
    holdPoints(160000);
    auto d = dialog();
    configure({});
    DataTreasureMgr::unload();
    // Calling getInstance() forces the table to be read again, which makes sure it really is empty
    // before the refresh ticks run.
    ASSERT_EQ(DataTreasureMgr::getInstance().levelCount(), 0);
    advance(2.0);  // two refresh ticks
    tapNode(common::RewardsUi::find(d->TreasureBg, "btnsPanel/Button_3"));
    EXPECT_EQ(d->shownLevel(), 3);
    EXPECT_EQ(text(d, "textBoxName"), "金箱");
    EXPECT_EQ(text(d, "progressBg/textScorePro"), "160000/2000000");
}

// Closing in the middle of an opening has to stop the refresh timer and the pending reply wait
// together.
TEST_F(TreasureTest, TheDialogClosesWhileItWaitsForTheReply) {
    bootToHall();
    threeLevels();
    holdPoints(2500000);
    auto d = dialog();
    shuffle(d);
    pick(d, 2);
    ASSERT_TRUE(d->waitingForReply());
    tapNode(common::RewardsUi::find(d->TreasureBg, "btnClose"));
    EXPECT_EQ(gameClient()->getChildByName("treasureView"), nullptr);
    EXPECT_FALSE(d->refreshRunning());
    // Neither the reply wait nor a late reply reaches the closed dialog.
    advance(11);
    EXPECT_EQ(fundQueries(), 0u);
    bs::client::OpenBoxRsp reply;
    reply.add_fund_items()->set_count(5);
    // With no dialog open the route returns false, so the caller learns that nobody took the
    // reply.
    EXPECT_FALSE(TreasureLayer::routeOpenBoxRsp(reply.SerializeAsString()));
}

TEST_F(TreasureTest, AReplyWithoutItemsEndsTheOpeningAndUnlocks) {
    bootToHall();
    threeLevels();
    holdPoints(160000);
    auto d = dialog();
    tapNode(common::RewardsUi::find(d->TreasureBg, "btnsPanel/Button_1"));
    // Starts the shuffle directly, without the question, because only the handling of the reply
    // matters here.
    d->playShuffleEffect();
    advance(1.6);
    pick(d, 1);
    // An empty reply has no reward to show, but the opening must still end. After about a second
    // the dialog is back in its viewing state and does not stay locked.
    d->onOpenBoxRsp(bs::client::OpenBoxRsp());
    EXPECT_EQ(d->getChildByName("TreasureRewardLayer"), nullptr);
    advance(1.1);
    EXPECT_TRUE(visible(d, "btnOpen"));
    EXPECT_EQ(text(d, "textTip"), TreasureLayer::kViewTip);
}

TEST_F(TreasureTest, TheHelpShowsTheRulesAndClosingStopsTheTimer) {
    bootToHall();
    threeLevels();
    auto d = dialog();
    tapNode(common::RewardsUi::find(d->TreasureBg, "btnDetail"));
    std::shared_ptr<core::CXUiViewBase> help;
    // The help layer is recognised by its "detailBg" node among the dialog's children.
    for (const auto& child : d->getChildren())
        if (auto layer = std::dynamic_pointer_cast<core::CXUiViewBase>(child);
            layer && common::RewardsUi::find(layer->getResourceNode(), "detailBg"))
            help = layer;
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(textOf(common::RewardsUi::find(help->getResourceNode(), "detailBg/textPanel/Text_2")),
              "积满宝藏积分即可开启宝箱");
    EXPECT_TRUE(
        common::RewardsUi::find(help->getResourceNode(), "detailBg/textPanel/Text_5")->isVisible());
    snap("rewards_treasure_help");
    // The help is closed first, since it was opened over the dialog whose own close button is
    // tapped next.
    tapNode(common::RewardsUi::find(help->getResourceNode(), "detailBg/btnClose"));
    tapNode(common::RewardsUi::find(d->TreasureBg, "btnClose"));
    EXPECT_EQ(gameClient()->getChildByName("treasureView"), nullptr);
    EXPECT_FALSE(d->refreshRunning());
}

}  // namespace
}  // namespace rewards
