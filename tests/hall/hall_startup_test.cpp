// The hall's entry work: what entering sends, the entry pop-ups in their
// order under the day's count and the 6-hour gate, the timers of the stay,
// the lucky bag's countdown and prize check, and the quick start's choice.
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>

#include "clientex.pb.h"
#include "core/GlobalAnimation.h"
#include "core/HelpHooks.h"
#include "core/eventConfig.h"
#include "core/olvOtherConfig.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "engine/ui/Text.h"
#include "engine/ui/WebView.h"
#include "hall/MarqueeText.h"
#include "tests/hall/StartupFixture.h"
#include "tests/support/Snapshot.h"
#include "tests/support/Touch.h"

namespace hall {
namespace {

using Strings = std::vector<std::string>;
using testkit::findInRunningScene;

// 2023-11-15 local (UTC+8) at the fixture's clock.
constexpr const char* kToday = "20231115";
// The stored day is compared as text, so both days are written without separators, unlike the
// share's "2023-11-15".
constexpr const char* kYesterday = "20231114";
// Seconds since 1970: 22:13:20 UTC on 14 November 2023, which is already 06:13:20 on the 15th at
// UTC+8. A day taken in UTC would be kYesterday.
constexpr long long kNow = 1700000000;

// One flash sale on offer now (06:13 local), or one whose window is over.
std::string flashSales(bool onSale) {
    // The window and the State field change together: the open window holds 06:13 of today, the
    // other ended at 07:00 the day before.
    const std::string window =
        onSale ? R"(StartTime="2023-11-15 06:00:00" EndTime="2023-11-15 23:00:00")"
               : R"(StartTime="2023-11-14 06:00:00" EndTime="2023-11-14 07:00:00")";
    return R"(<Root><Status Result="10000"/><List><Item SysID="11" ActivityID="3" Price="6" ItemType="5" )" +
           window + R"( FormerAmount="60000" Amount="30000" Stock="10" Sold="3" State=")" +
           (onSale ? "1" : "0") + R"("/></List></Root>)";
}

// Two of these four names are requests and two are pop-ups. seenOf() gives both kinds from one
// log, so a test can check their order against each other.
constexpr const char* kPrizeCheck = "v1/fudai/reward/goodsrewardstatus";
constexpr const char* kFlashSale = "getpanicbuyinglist";
constexpr const char* kNotice = "xinshouGiftLayer";
constexpr const char* kCentre = "ActiveView";

class StartupTest : public StartupFixture {
  protected:
    // Settings of the player are kept under the user id followed by the suffix, so the tests have
    // to build the same key as the hall.
    std::string userKey(const char* suffix) { return std::to_string(kUserId) + suffix; }
    engine::UserDefault& store() { return engine::UserDefault::getInstance(); }

    // Delivers the sign-in configuration that starts the chain and closes
    // each pop-up as it opens, until `expected` pop-ups and checks came (or
    // the limit, which only a fault reaches, ran out); then lets the rest
    // of the replies arrive.
    ::testing::AssertionResult runChain(size_t expected) {
        bs::client::GetSignRewardConfigRsp config;
        config.set_result(1);
        deliver(kClient, 106, config);
        // Filters the log anew at each call. The flash-sale request is left out, so it does not
        // count towards the expected number.
        auto chain = [this] { return seenOf({kNotice, kCentre, kPrizeCheck}); };
        auto result =
            testkit::runUntil([&] { return chain().size() >= expected; },
                              "the chain's " + std::to_string(expected) + " pop-ups and checks",
                              [this] {
                                  // Time moves one frame at a time, so a pop-up is closed in the
                                  // frame it is first seen and the chain can go on.
                                  advance(1.0 / 60);
                                  // Closed pop-ups stay in the list; having a parent tells those
                                  // still on screen, so none is closed twice.
                                  for (const auto& popUp : popUps)
                                      if (popUp->getParent()) popUp->close();
                              });
        if (!result) return result;
        // When nothing is expected the condition above holds from the start, so this wait is what
        // gives an unwanted pop-up the time to appear.
        return settle();
    }
};

// ---- the entry pop-up chain ----

struct ChainCase {
    const char* name;
    int storedCount;                   // the user id + "User_Logon_Count"
    const char* countDay;              // its companion "...Day"
    // No value leaves the stamp out altogether, as for a player who never had one; 1 hour keeps
    // the gate closed, and 7 hours opens it.
    std::optional<long long> gateAgo;  // seconds since the 6-hour gate was stamped
    bool newPlayer;
    bool noticeWanted;  // "xin_shou_pop_out"
    bool onSale;
    bool review;
    // What is seen of the notice, the centre and the prize check, in order; empty when the entry
    // shows nothing.
    Strings shown;
    // The count is raised even when nothing is shown: a stored 2 becomes 3. With another day
    // stored, a 9 is first taken as 1 and becomes 2.
    int storedAfter;
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class StartupChainTest : public StartupTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(StartupChainTest, ShowsThePopUpsOfTheDayInOrder) {
    const ChainCase& c = GetParam();
    // The callback fills the store before the hall is entered, so the entry already finds these
    // values.
    ASSERT_NO_FATAL_FAILURE(enter([&] {
        store().setIntegerForKey(userKey("User_Logon_Count"), c.storedCount);
        store().setStringForKey(userKey("User_Logon_Count") + "Day", c.countDay);
        // The gate keeps a moment, not a duration: for one hour ago the stored text is
        // "1699996400".
        if (c.gateAgo)
            store().setStringForKey(userKey("pop_layer_cache_time"),
                                    std::to_string(kNow - *c.gateAgo));
        store().setBoolForKey("xin_shou_pop_out", c.noticeWanted);
        if (c.review) core::HelpHooks::get().isPGInCheck = [] { return 1; };
    }));
    // Set after entering, because the reply to the new-player request made on entry may set this
    // flag too.
    user().isNewUser = c.newPlayer;
    reply(kFlashSale, flashSales(c.onSale));
    reply(kPrizeCheck, R"({"code":"10000","data":{"status":0}})");
    ASSERT_TRUE(runChain(c.shown.size()));
    // Compares the whole list, so a pop-up too many or out of order fails even though runChain()
    // reached its count.
    EXPECT_EQ(seenOf({kNotice, kCentre, kPrizeCheck}), c.shown);
    EXPECT_EQ(store().getIntegerForKey(userKey("User_Logon_Count")), c.storedAfter);
    // The flash-sale centre pops up by itself.
    for (const auto& popUp : popUps)
        if (popUp->getName() == kCentre) {
            EXPECT_TRUE(popUp->autoPop);
        }
}

constexpr long long kHour = 3600;

// For a returning player with a sale on, the count decides first: 1 shows the centre and then the
// prize check, 2 and 3 show nothing. At 4 the gate decides: closed gives the check alone, open
// gives nothing. The new player of the same count 4, with no stamp, gets the notice, the centre
// and the check.
INSTANTIATE_TEST_SUITE_P(
    Chain, StartupChainTest,
    ::testing::Values(
        // The first entry of the day greets a returning player with the sale.
        ChainCase{"firstEntryOfTheDay",
                  1,
                  kToday,
                  1 * kHour,
                  false,
                  true,
                  true,
                  false,
                  {kCentre, kPrizeCheck},
                  2},
        ChainCase{"secondEntryGateClosed", 2, kToday, 1 * kHour, false, true, true, false, {}, 3},
        ChainCase{"thirdEntryGateOpen", 3, kToday, 7 * kHour, false, true, true, false, {}, 4},
        ChainCase{"fourthEntryGateClosed",
                  4,
                  kToday,
                  1 * kHour,
                  false,
                  true,
                  true,
                  false,
                  {kPrizeCheck},
                  5},
        ChainCase{"fourthEntryGateOpen", 4, kToday, 7 * kHour, false, true, true, false, {}, 5},
        // A stored count of another day starts again at 1.
        ChainCase{"newDay",
                  9,
                  kYesterday,
                  1 * kHour,
                  false,
                  true,
                  true,
                  false,
                  {kCentre, kPrizeCheck},
                  2},
        ChainCase{"newPlayerNeverGated",
                  4,
                  kToday,
                  std::nullopt,
                  true,
                  true,
                  true,
                  false,
                  {kNotice, kCentre, kPrizeCheck},
                  5},
        ChainCase{"newPlayerFirstEntry",
                  1,
                  kToday,
                  1 * kHour,
                  true,
                  true,
                  true,
                  false,
                  {kNotice, kCentre, kPrizeCheck},
                  2},
        // A notice the player turned off ends the chain.
        ChainCase{"newPlayerNoticeOff", 2, kToday, 1 * kHour, true, false, true, false, {}, 3},
        // Nothing on sale: the centre stays shut and the chain ends.
        ChainCase{"nothingOnSale", 1, kToday, 1 * kHour, false, true, false, false, {}, 2},
        // In review the gate stays shut: only the count decides, and a new
        // player goes to the sale without the notice.
        ChainCase{"reviewNewPlayer",
                  2,
                  kToday,
                  std::nullopt,
                  true,
                  true,
                  true,
                  true,
                  {kCentre, kPrizeCheck},
                  3},
        ChainCase{
            "reviewLaterEntry", 5, kToday, std::nullopt, true, true, true, true, {kPrizeCheck}, 6}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

TEST_F(StartupTest, AChainWithoutItsScreensGoesOnToThePrizeCheck) {
    withNotice = false;
    withCentre = false;
    ASSERT_NO_FATAL_FAILURE(enter([&] {
        // With both screens gone the chain has no pop-up whose closing could move it on; it must
        // go on by itself.
        PlazaNeighbours::get().mjhall_xinshouGift = nullptr;
        PlazaNeighbours::get().mjhall_active = nullptr;
        store().setIntegerForKey(userKey("User_Logon_Count"), 1);
        store().setStringForKey(userKey("User_Logon_Count") + "Day", kToday);
    }));
    user().isNewUser = false;
    reply(kFlashSale, flashSales(true));
    reply(kPrizeCheck, R"({"code":"10000","data":{"status":0}})");
    // One step is expected although two requests follow, because runChain() does not count the
    // flash-sale request.
    ASSERT_TRUE(runChain(1));
    // The sale list is still asked for before the missing centre is passed over, and the prize
    // check comes after it.
    EXPECT_EQ(seenOf({kNotice, kCentre, kFlashSale, kPrizeCheck}),
              (Strings{kFlashSale, kPrizeCheck}));
}

// Unlike a missing centre, a missing notice ends the chain: not even the sale list is asked for.
TEST_F(StartupTest, ANewPlayerWithoutTheNoticeSeesNothingAfterIt) {
    withNotice = false;
    ASSERT_NO_FATAL_FAILURE(enter([] { PlazaNeighbours::get().mjhall_xinshouGift = nullptr; }));
    user().isNewUser = true;
    reply(kFlashSale, flashSales(true));
    reply(kPrizeCheck, R"({"code":"10000","data":{"status":0}})");
    ASSERT_TRUE(runChain(0));
    EXPECT_TRUE(seenOf({kNotice, kCentre, kFlashSale, kPrizeCheck}).empty());
}

TEST_F(StartupTest, ACheckedChannelOf236ShowsNothingAndKeepsTheCount) {
    // The channel is set both in the fixture and in the bridge's answer, so the two sources agree.
    channel = "236-1";
    script().androidAnswers[{std::string(bridge::android::AppActivity), "getChanel"}] = channel;
    ASSERT_NO_FATAL_FAILURE(enter([&] {
        store().setIntegerForKey(userKey("User_Logon_Count"), 1);
        store().setStringForKey(userKey("User_Logon_Count") + "Day", kToday);
    }));
    // The check flag is raised after the entry and before the chain starts, which is when it has
    // to take effect.
    user().myChannelIsCheck = true;
    reply(kFlashSale, flashSales(true));
    ASSERT_TRUE(runChain(0));
    EXPECT_TRUE(seenOf({kNotice, kCentre, kFlashSale, kPrizeCheck}).empty());
    // The other cases raise the count even when they show nothing. Here it stays at 1, so the
    // channel is refused before the entry is counted.
    EXPECT_EQ(store().getIntegerForKey(userKey("User_Logon_Count")), 1);
}

// ---- what entering sends ----

TEST_F(StartupTest, EnteringSendsTheStartUpRequestsEachTime) {
    ASSERT_NO_FATAL_FAILURE(enter());
    // The entry that enter() waited for, seen again on a fresh entry.
    clearSends();
    clearLog();
    auto hall = hallScreen();
    ASSERT_TRUE(hall);
    // Leaving and entering by hand repeats the start-up requests against empty logs, so each count
    // below belongs to exactly one entry.
    hall->onExit();
    hall->onEnter();
    // A name listed twice stands for two requests: one entry asks for syngamehall twice, and a
    // single one would not satisfy the wait.
    EXPECT_TRUE(
        awaitSeen({"getistakereward", "synredpackage", "issetprotectorpbind", "iscertification",
                   "newregpackage", "syngamehall", "syngamehall", "getgoodstabs",
                   "v1/fudai/activity/activitystatus", "v1/user-profile/tag/get-user-single-tag"}));
    EXPECT_EQ(sentMessages<bs::client::GetNobleRewardReq>(kClient, 98).size(), 1u);
    EXPECT_EQ(sentMessages<bs::client::GetSignRewardConfigReq>(kClient, 105).size(), 1u);
    const auto tasks = sentMessages<bs::clientex::TaskSystemListReq>(33, 1);
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].task_tag(), 1);
    EXPECT_EQ(tasks[0].client_os(), 4);
    EXPECT_EQ(tasks[0].appv_type(), 2);
    EXPECT_TRUE(hall->onlineTaskClockRuns());
    EXPECT_TRUE(hall->fuDaiCountdownRuns());
    // Leaving stops both timers.
    hall->onExit();
    EXPECT_FALSE(hall->onlineTaskClockRuns());
    EXPECT_FALSE(hall->fuDaiCountdownRuns());
    // Leaves the hall entered, as it was before onExit() was called by hand.
    hall->onEnter();
}

TEST_F(StartupTest, EachEntryMarksTheHallsPageAndEachExitParksItsPanels) {
    ASSERT_NO_FATAL_FAILURE(enter());
    auto& events = core::eventConfig::get();
    EXPECT_EQ(events.g_pagename, "大厅界面");
    auto hall = hallScreen();
    auto top = findInRunningScene("redBagHall/hall_top");
    ASSERT_TRUE(top);
    // Time passes before the position is read, so that it is the place where the panel stands
    // during the stay.
    advance(1.0);
    const float shown = top->getPositionY();
    // The name is spoiled on purpose: without this the last check would pass on the value left
    // from the first entry.
    events.g_pagename = "other";
    hall->onExit();
    // One panel height above the top of the visible area, so no part of the panel is left in view
    // whichever vertical anchor it has.
    const float parked =
        engine::Director::getInstance().getVisibleSize().height + top->getContentSize().height;
    // No time has passed since onExit(), so the panel must be put there at once and not by a
    // movement.
    EXPECT_FLOAT_EQ(top->getPositionY(), parked);
    EXPECT_NE(shown, parked);
    hall->onEnter();
    EXPECT_EQ(events.g_pagename, "大厅界面");
}

TEST_F(StartupTest, RefusedTaskRepliesTellThePlayer) {
    ASSERT_NO_FATAL_FAILURE(enter());
    // A refused reward is a toast, a refused list a tip with its OK button.
    bs::clientex::DrawTaskSystemGiftRsp reward;
    reward.set_result(1);
    reward.set_result_info("已领取");
    deliver(33, 4, reward);
    advance(0.1);
    // Searches all toasts instead of the last, since others may have been shown during the entry.
    EXPECT_NE(std::find(tips().toasts().begin(), tips().toasts().end(), "已领取"),
              tips().toasts().end());
    bs::clientex::TaskSystemListRsp list;
    list.set_result(1);
    list.set_result_info("任务未开放");
    deliver(33, 2, list);
    advance(0.1);
    // Asserted first because back() on an empty list is undefined.
    ASSERT_FALSE(tips().requests().empty());
    EXPECT_EQ(tips().requests().back().text, "任务未开放");
}

TEST_F(StartupTest, TheNewPlayerPackageMarksAThreeDayPlayerAndIsHandedToTheNotice) {
    // The reply must be scripted before the entry that asks for it. Its IsThreeDayReg of 2 makes
    // the player a new one.
    reply("newregpackage", R"({"Result":10000,"IsThreeDayReg":2,"Wechat":"gz_hao"})");
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_TRUE(user().isNewUser);
    ASSERT_TRUE(hallScreen()->xinShouData());
    EXPECT_EQ((*hallScreen()->xinShouData())["Wechat"], "gz_hao");
    // The password travels as its hash.
    bool found = false;
    // Three parts of the body together pick out the package request. As in the share tests, the
    // flag makes sure that the password check ran at all.
    for (const std::string& body : plainBodies())
        if (body.find("gameid=0") != std::string::npos && body.find("guid=") != std::string::npos &&
            body.find("unionid=164") != std::string::npos) {
            EXPECT_EQ(body.find("password=secret"), std::string::npos);
            found = true;
        }
    EXPECT_TRUE(found);
    // With nothing on sale the centre stays shut, so the chain is the notice alone and one step is
    // expected.
    reply(kFlashSale, flashSales(false));
    ASSERT_TRUE(runChain(1));
    ASSERT_FALSE(popUps.empty());
    EXPECT_EQ(popUps[0]->getName(), kNotice);
    // The notice gets the reply's own fields, so it need not ask the server again.
    EXPECT_EQ(popUps[0]->data["Wechat"], "gz_hao");
}

// ---- replies handed to the hall ----

class FakeOnlineGift : public engine::Node, public OnlineGiftTarget {
  public:
    void setInfo(const std::vector<bs::clientex::OnlineTaskItem>&, int) override {}
    // Records the level of each call, so the test sees how often the dialog was told as well as
    // what.
    void drawOnlineGiftRsp(int taskLevel) override { levels.push_back(taskLevel); }
    std::vector<int> levels;
};

TEST_F(StartupTest, AnOnlineGiftAndActivityRewardsAskForTheBalanceAndReachTheirDialog) {
    ASSERT_NO_FATAL_FAILURE(enter());
    auto gift = std::make_shared<FakeOnlineGift>();
    // The hall knows the dialog by this name; under another one the reply would not reach it.
    gift->setName(OnlineGiftTarget::kName);
    hallScreen()->addChild(gift);
    clearSends();
    // Refused first, with the same level as the granted one below: the dialog must hear nothing
    // and no balance may be asked for.
    bs::clientex::DrawOnlineTaskGiftRsp refused;
    refused.set_result(1);
    refused.set_task_level(2);
    deliver(33, 14, refused);
    advance(0.1);
    EXPECT_TRUE(gift->levels.empty());
    EXPECT_TRUE(sentOf(kClient, 10).empty());
    bs::clientex::DrawOnlineTaskGiftRsp granted;
    granted.set_result(0);
    granted.set_task_level(2);
    // Two items of the same fund in one reply must still lead to one balance request and one call
    // to the dialog.
    for (int i = 0; i < 2; ++i) {
        auto* item = granted.add_fund_items();
        item->set_id(10);
        item->set_count(300);
    }
    deliver(33, 14, granted);
    advance(0.1);
    EXPECT_EQ(gift->levels, (std::vector<int>{2}));
    EXPECT_EQ(sentOf(kClient, 10).size(), 1u);

    // Without any entry that succeeded the balance is asked for all the same.
    gift->removeFromParent();
    bs::clientex::GetActivityRewardRsp none;
    // In this message a result number of 0 marks an entry that failed, the reverse of the online
    // gift's result, where 0 means granted.
    none.add_result_items()->set_result_no(0);
    deliver(33, 24, none);
    advance(0.1);
    // The sends were not cleared after the gift, so two means its request plus one new one.
    EXPECT_EQ(sentOf(kClient, 10).size(), 2u);
}

// The count under each slot of the award row the hall shows, in slot order.
std::vector<std::string> awardCounts(const engine::NodePtr& hall) {
    std::vector<std::string> counts;
    auto row = hall->getChildByName("ani_getaward");
    auto line = row ? row->findChildByName("getaward_ani_dikuangbg_4") : nullptr;
    if (!line) return counts;
    for (const auto& child : line->children()) {
        auto slot = std::dynamic_pointer_cast<engine::Sprite>(child);
        // The line has other children too; the frame name tells the award slots from them.
        if (!slot || slot->getSpriteFrameName() != core::GlobalAnimation::kRowSlotFrame) continue;
        // The count is the slot's second child. at() throws when a slot has fewer children, so a
        // changed layout shows up at once.
        if (auto count = std::dynamic_pointer_cast<engine::Label>(slot->children().at(1)))
            counts.push_back(count->getString());
    }
    return counts;
}

TEST_F(StartupTest, AnAwardSumOfAFundStopsBeforeItRunsPastTheRangeOfACount) {
    ASSERT_NO_FATAL_FAILURE(enter());
    using Items = std::vector<std::pair<int, int64_t>>;
    auto shown = [this](const Items& items, bool activity) {
        // The row of the previous call is removed first, otherwise its counts could be read as
        // those of this reply.
        hallScreen()->removeChildByName("ani_getaward");
        if (activity) {
            bs::clientex::GetActivityRewardRsp reply;
            auto* entry = reply.add_result_items();
            // Here 1 marks success; with 0 the items would not be shown.
            entry->set_result_no(1);
            for (const auto& [id, count] : items) {
                auto* item = entry->add_fund_items();
                item->set_id(id);
                item->set_count(count);
            }
            deliver(33, 24, reply);
        } else {
            // The same items through the online gift, whose items sit directly in the reply and
            // whose result is 0 for granted.
            bs::clientex::DrawOnlineTaskGiftRsp reply;
            reply.set_result(0);
            for (const auto& [id, count] : items) {
                auto* item = reply.add_fund_items();
                item->set_id(id);
                item->set_count(count);
            }
            deliver(33, 14, reply);
        }
        advance(0.1);
        return awardCounts(hallScreen());
    };
    // Five below the largest 64-bit value: adding the 10 used below would pass the range by 5,
    // which is undefined for a signed number.
    const int64_t nearTop = std::numeric_limits<int64_t>::max() - 5;
    // Both replies are tried, since each brings its items in its own message type.
    for (const bool activity : {false, true}) {
        SCOPED_TRACE(activity ? "activity reward" : "online gift");
        // The text shown for the huge amount alone is kept as the measure, so the test does not
        // fix how such a number is written.
        const auto alone = shown({{10, nearTop}}, activity);
        ASSERT_EQ(alone.size(), 1u);
        // The gold's second count would run past the range: the gold keeps
        // the first; the other fund adds up as usual.
        const auto summed = shown({{10, nearTop}, {8, 300}, {10, 10}, {8, 300}}, activity);
        // Fund 8 adds up to 300 + 300 = 600 and stands before fund 10, although the gold came
        // first in the reply. The stopped sum of one fund does not disturb the other.
        EXPECT_EQ(summed, (std::vector<std::string>{"x600", alone[0]}));
    }
}

TEST_F(StartupTest, TheSavedPeriodicMessagesBecomeTheBarsDefaultsAndThisStaysStartEmpty) {
    auto& files = engine::FileUtils::getInstance();
    ASSERT_NO_FATAL_FAILURE(enter([&] {
        // Both files are written before the hall is entered, because the hall deals with them
        // while it starts.
        files.writeStringToFile("old|1|旧消息|x|k0\n", writablePath() + "local_roll_msgs.txt");
        files.writeStringToFile("1|3|欢迎来到大厅||k1\n2|0|每日签到有礼||k2\n",
                                writablePath() + "period_roll_msgs.txt");
    }));
    // The messages of the earlier stay are cleared from the file itself, not merely left out of
    // the bar.
    EXPECT_EQ(files.getStringFromFile(writablePath() + "local_roll_msgs.txt"), "");
    auto bar = hallScreen()->marquee();
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->rollMsgs().size(), 2u);
    // An entry of the bar can be of more than one type; get_if gives null when it is not a record,
    // which the assertion below catches.
    const auto* first = std::get_if<RollRecord>(&bar->rollMsgs()[0]);
    ASSERT_TRUE(first);
    // Fields are split at the bar sign and empty ones keep their place: in "1|3|...||k1" the text
    // is field 2 and the key field 4.
    EXPECT_EQ(first->fields[2], "欢迎来到大厅");
}

// ---- timers ----

TEST_F(StartupTest, TheOnlineClockStopsTheCountdownOnceEveryGiftIsTaken) {
    ASSERT_NO_FATAL_FAILURE(enter());
    auto hall = hallScreen();
    // Two gifts exist, so level 2 is the last one still to take and level 3 means that each has
    // been taken.
    user().setOnlineTaskItems(std::vector<bs::clientex::OnlineTaskItem>(2));
    user().setOnlineTaskCurLevel(2);
    // One second more than the period makes sure that the clock has ticked once and decided to go
    // on.
    advance(mjhall_landScape::kOnlineTaskSeconds + 1);
    EXPECT_TRUE(hall->onlineTaskClockRuns());
    user().setOnlineTaskCurLevel(3);
    advance(mjhall_landScape::kOnlineTaskSeconds);
    EXPECT_FALSE(hall->onlineTaskClockRuns());
    // The same tick stops the lucky bag's countdown as well, although that has a timer of its own.
    EXPECT_FALSE(hall->fuDaiCountdownRuns());
}

TEST_F(StartupTest, TheCountdownShowsZeroAndAsksAgainEveryThirtySeconds) {
    ASSERT_NO_FATAL_FAILURE(enter());
    clearLog();
    auto text = std::dynamic_pointer_cast<engine::ui::Text>(
        findInRunningScene("redBagHall/hall_top/hall_top_left/btn_fudai/fudai_item/Image_bg/Text"));
    ASSERT_TRUE(text);
    // The entry already counted some seconds: up to just before the next
    // multiple of 30.
    const long long ticked = -hallScreen()->fudaiData()["endTicks"].get<long long>();
    // The remaining seconds go on below zero once the countdown has run out, so their negative is
    // the number of seconds counted. A positive rest would mean a countdown still running, for
    // which the sums below do not hold.
    ASSERT_GE(ticked, 0);
    const std::string status = "v1/fudai/activity/activitystatus";
    // The queries of the seconds counted so far.
    ASSERT_TRUE(awaitSeen(Strings(static_cast<size_t>(ticked / 30), status)));
    const size_t before = countOf(status);
    // Stops half a second short of the next multiple: with 12 seconds counted this is 30 - 12 -
    // 0.5 = 17.5. The full second added later then crosses it exactly once.
    advance(static_cast<double>(30 - ticked % 30) - 0.5);
    ASSERT_TRUE(settle());
    // The count behind the text is negative by now, yet the text stays at zero.
    EXPECT_EQ(text->getString(), "00:00:00");
    EXPECT_EQ(countOf(status), before);
    advance(1.0);
    ASSERT_TRUE(awaitSeen(Strings(before + 1, status)));
    advance(30.0);
    ASSERT_TRUE(awaitSeen(Strings(before + 2, status)));
    EXPECT_EQ(countOf(status), before + 2);
}

// The seconds and the text describe the same rest time; the three flags at the end say which mark
// is seen: the countdown, Image_kjz or Image_xxz.
struct BagCase {
    const char* name;
    const char* reply;
    bool shown;
    long long seconds;
    const char* text;
    bool textShown, drawing, resting;
};

void PrintTo(const BagCase& c, std::ostream* os) { *os << c.name; }

class LuckyBagTest : public StartupTest, public ::testing::WithParamInterface<BagCase> {};

TEST_P(LuckyBagTest, TheStatusSetsTheButtonAndItsMarks) {
    const BagCase& c = GetParam();
    reply("v1/fudai/activity/activitystatus", c.reply);
    ASSERT_NO_FATAL_FAILURE(enter());
    const std::string bag = "redBagHall/hall_top/hall_top_left/btn_fudai";
    auto button = findInRunningScene(bag);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->isVisible(), c.shown);
    // A hidden button has no marks worth checking, and the refused case brings no data to read
    // them from.
    if (!c.shown) return;
    const std::string marks = bag + "/fudai_item/Image_bg/";
    auto text = std::dynamic_pointer_cast<engine::ui::Text>(findInRunningScene(marks + "Text"));
    // The countdown may have stepped a second or two since the reply.
    const long long left = hallScreen()->fudaiData()["endTicks"].get<long long>();
    // Only a drop of up to three seconds is accepted, so a value never taken from the reply still
    // fails.
    EXPECT_LE(c.seconds - left, 3);
    char shown[64];
    // The text is rebuilt from the rest time as it is now: 3661 gives 01:01:01, and two ticks
    // later 3659 gives 01:00:59. The minutes are taken modulo 60, the hours are not limited, so
    // 720 hours are written in full.
    std::snprintf(shown, sizeof shown, "%02lld:%02lld:%02lld", left / 3600, left / 60 % 60,
                  left % 60);
    EXPECT_EQ(text->getString(), shown);
    // The fixed text can be compared only when no second has passed since the reply.
    if (left == c.seconds) {
        EXPECT_EQ(text->getString(), c.text);
    }
    EXPECT_EQ(text->isVisible(), c.textShown);
    EXPECT_EQ(findInRunningScene(marks + "Image_kjz")->isVisible(), c.drawing);
    EXPECT_EQ(findInRunningScene(marks + "Image_xxz")->isVisible(), c.resting);
    ASSERT_FALSE(testkit::snapshot(*running(), std::string("hall_lucky_bag_") + c.name).empty());
}

// An activityStatus of 1 shows the countdown, 2 Image_kjz and 3 Image_xxz, each hiding the other
// two. The month is 30 days: 30 * 24 * 3600 = 2592000 seconds. A status of 0 and a code other than
// 10000 both hide the whole button.
INSTANTIATE_TEST_SUITE_P(
    Bag, LuckyBagTest,
    ::testing::Values(
        BagCase{
            "counting",
            R"({"code":"10000","data":{"infos":[{"type":1,"status":1,"activityStatus":1,"endTicks":3661}]}})",
            true, 3661, "01:01:01", true, false, false},
        BagCase{
            "drawing",
            R"({"code":"10000","data":{"infos":[{"type":1,"status":1,"activityStatus":2,"endTicks":5}]}})",
            true, 5, "00:00:05", false, true, false},
        BagCase{
            "resting",
            R"({"code":"10000","data":{"infos":[{"type":1,"status":1,"activityStatus":3,"endTicks":5}]}})",
            true, 5, "00:00:05", false, false, true},
        // A countdown beyond any the server can mean is held to a month.
        BagCase{
            "outOfRangeTicks",
            R"({"code":"10000","data":{"infos":[{"type":1,"status":1,"activityStatus":1,"endTicks":1e300}]}})",
            true, 2592000, "720:00:00", true, false, false},
        BagCase{
            "closed",
            R"({"code":"10000","data":{"infos":[{"type":1,"status":0,"activityStatus":1,"endTicks":5}]}})",
            false, 0, "", false, false, false},
        BagCase{"refused", R"({"code":"20001","msg":"no"})", false, 0, "", false, false, false}),
    [](const ::testing::TestParamInfo<BagCase>& info) { return std::string(info.param.name); });

TEST_F(StartupTest, TheLuckyBagPageOpensInTheAppOrOnTheDesktopInTheBrowser) {
    const std::string authorized =
        R"({"code":"10000","data":{"return_url":"https://bag.example/page","code":"c1"}})";
    // The address from the reply gets its code and the app id appended as a query; the browser
    // below must receive exactly this text.
    const std::string page = "https://bag.example/page?code=c1&appId=100048";
    reply("v1/user/external/authorize", authorized);
    ASSERT_NO_FATAL_FAILURE(enter());
    auto hall = hallScreen();
    hall->onFuDaiWebRequest();
    ASSERT_TRUE(awaitSeen({"v1/user/external/authorize"}));
    ASSERT_TRUE(hall->getChildByName("fudai_web"));
    // The page is removed here, so that finding none later shows that the desktop opened none.
    hall->removeChildByName("fudai_web");

    // The desktop: its reply opens the system browser (the request itself
    // is built as the phone's, whose ciphers this stand-in answers).
    std::vector<std::string> browser;
    engine::ui::WebView::setUrlHandler(
        [&browser](const std::string& url) { browser.push_back(url); });
    hall->onFuDaiWebRequest();
    // The platform changes between the request and its reply, so this works because the choice of
    // page or browser is made when the reply is handled.
    core::App::get().globals().platform = "windows";
    ASSERT_TRUE(awaitSeen({"v1/user/external/authorize", "v1/user/external/authorize"}));
    engine::ui::WebView::setUrlHandler(nullptr);
    EXPECT_FALSE(hall->getChildByName("fudai_web"));
    EXPECT_EQ(browser, (Strings{page}));
}

TEST_F(StartupTest, APrizeFoundInTheBagOpensThePrizeDialog) {
    std::vector<std::string> opened;
    reply("getgoodstabs",
          R"(<Root><Status Result="10000"/><List>)"
          R"(<Goods Rid="1" Fundid="501" FundType="6" Flag="1" FundName="保温杯"/>)"
          R"(<Goods Rid="2" Fundid="502" FundType="6" Flag="0" FundName="旧杯"/>)"
          R"(<Goods Rid="3" Fundid="503" FundType="6" Flag="1" FundName="耳机"/></List></Root>)");
    ASSERT_NO_FATAL_FAILURE(enter([&] {
        // Stands in for the dialog: it notes which goods it was opened for and gives back an empty
        // node for the hall to add.
        PlazaNeighbours::get().hall_new_fudaiDlg = [&opened](pugi::xml_node goods) {
            opened.push_back(goods.attribute("FundName").value());
            return engine::Node::create();
        };
    }));
    auto hall = hallScreen();
    // The goods 502 are in the list with Flag 0, so they are not a prize; a missing id finds
    // nothing either.
    EXPECT_FALSE(hall->searchFudaiRealGift("502"));
    EXPECT_FALSE(hall->searchFudaiRealGift(std::nullopt));
    // The server gives the fund id as a number, while the goods list has it as text; the search
    // must match 503 with "503".
    reply(kPrizeCheck, R"({"code":"10000","data":{"status":1,"fundId":503}})");
    hall->checkFudaiRealGift();
    ASSERT_TRUE(awaitSeen({kPrizeCheck}));
    EXPECT_EQ(opened, (Strings{"耳机"}));
    // The factory gave the node no name, so the hall sets it; this is also how an open dialog can
    // be recognised.
    EXPECT_TRUE(hall->getChildByName("hall_new_fudaiDlg"));
    // A second check while the dialog is open opens no second one.
    hall->checkFudaiRealGift();
    // The log is not cleared between the checks, so the name is repeated once for each request
    // since the start.
    ASSERT_TRUE(awaitSeen({kPrizeCheck, kPrizeCheck}));
    EXPECT_EQ(opened.size(), 1u);

    // A refusal is shown as a toast.
    reply(kPrizeCheck, R"({"code":"20002","msg":"活动已结束"})");
    hall->checkFudaiRealGift();
    ASSERT_TRUE(awaitSeen({kPrizeCheck, kPrizeCheck, kPrizeCheck}));
    EXPECT_EQ(tips().toasts().back(), "活动已结束");
    EXPECT_EQ(opened.size(), 1u);
}

// ---- quick start ----

struct QuickCase {
    const char* name;
    int64_t gold;
    std::optional<int64_t> lastGame;
    // The id of the room that must be joined.
    std::optional<int64_t> plan;  // nothing: no room fits, a tip
};

void PrintTo(const QuickCase& c, std::ostream* os) { *os << c.name; }

class QuickStartTest : public HallScreenFixture, public ::testing::WithParamInterface<QuickCase> {};

TEST_P(QuickStartTest, PicksThePageAndTheRoomByTheBalance) {
    const QuickCase& c = GetParam();
    setPlayer("玩家");
    bootRealHall();
    deliverPages({cardGamePage(3, 519), cardGamePage(701, 520), cardGamePage(709, 521)});
    // Each room has an id, a name, the least gold it takes and, where given, the most. The ranges
    // overlap on purpose: 3500 gold fits both rooms of the first page, and 1000000 fits both
    // higher pages.
    deliverRooms(3, {{3001, "新手场", 0, 20000}, {3002, "初级场", 3000, 160000}});
    deliverRooms(701, {{7011, "中级场", 100000, 2000000}});
    deliverRooms(709, {{7091, "高级场", 900000}});
    advance(1.0);
    // The balance is set after the start, so the hall must read it at the tap.
    user().redBag_coin = c.gold;
    if (c.lastGame) user().setLastGame(*c.lastGame);
    clearSends();
    ASSERT_TRUE(tap("redBagHall/hall_bottom/btn_quickStart"));
    advance(0.1);
    // Taken once after the tap, so the checks below all look at the same requests.
    const auto joins = joinRequests();
    if (!c.plan) {
        EXPECT_TRUE(joins.empty());
        EXPECT_NE(std::find(tipTexts().begin(), tipTexts().end(), "您的金币不足，请充值后再来"),
                  tipTexts().end());
        return;
    }
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_EQ(joins[0].plan_id(), *c.plan);
}

// With 200000 gold the first page is passed over, as its dearest room ends at 160000, and 7011 is
// taken. With 1000000 room 7011 would still fit, but the highest page wins unless 701 was played
// last. In the last case page 709 asks for 900000, and 50000 gold leads to the tip and not to
// another page.
INSTANTIATE_TEST_SUITE_P(Quick, QuickStartTest,
                         ::testing::Values(
                             // Below 4000 gold the beginners' page takes its cheapest room.
                             QuickCase{"poorBeginner", 3500, std::nullopt, 3001},
                             QuickCase{"beginner", 100000, std::nullopt, 3002},
                             QuickCase{"middle", 200000, std::nullopt, 7011},
                             QuickCase{"rich", 1000000, std::nullopt, 7091},
                             // The last game's page wins over the balance.
                             QuickCase{"lastGame", 1000000, 701, 7011},
                             QuickCase{"nothingFits", 50000, 709, std::nullopt}),
                         [](const ::testing::TestParamInfo<QuickCase>& info) {
                             return std::string(info.param.name);
                         });

// Package 725 of the edition with its own build keeps its version under a
// key of its own: that version, not the common one, lets quick start sign up.
TEST_F(QuickStartTest, Package725OfItsOwnEditionReadsItsOwnVersion) {
    setPlayer("玩家");
    bootRealHall();
    // This switch turns on the separate version key; it is set before the pages arrive.
    core::olvOtherConfig::get().OLV_ENABLE_DJS_KEL_VERSION = 1;
    deliverPages({cardGamePage(3, 725, ",zipKey=725,localCacheVersion=0")});
    deliverRooms(3, {{3001, "新手场", 0, 20000}});
    advance(1.0);
    user().redBag_coin = 5000;
    // Points the choice at page 3, whose one room takes 5000 gold, so neither page nor balance can
    // be the reason for a refused start.
    user().setLastGame(3);
    auto& store = engine::UserDefault::getInstance();
    store.setStringForKey("cache_downloaded_725", "3");
    // One tap and the number of join requests it caused, with the sends cleared first so that the
    // two calls do not add up.
    auto quickStart = [this] {
        clearSends();
        // A loading view left by an earlier tap could cover the button, so it is taken away before
        // the next.
        hallScreen()->hideLoadingView();
        advance(0.6);
        // EXPECT and not ASSERT: the fatal form returns without a value, which does not compile in
        // a lambda that returns a count.
        EXPECT_TRUE(tap("redBagHall/hall_bottom/btn_quickStart"));
        advance(0.1);
        return joinRequests().size();
    };
    EXPECT_EQ(quickStart(), 0u) << "the common key's version was read";
    // The same version under the other key is the single change between the two taps, so it alone
    // explains the join that follows.
    store.setStringForKey("cache_downloaded_725_new", "3");
    EXPECT_EQ(quickStart(), 1u);
}

}  // namespace
}  // namespace hall
