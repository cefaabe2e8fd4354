// The user state's match rules: configuration items, the entry check and
// entry ranges, quick start, sign-up texts, game names and the match stores.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/UserInfo.h"
#include "core/UserInfoMatchConfig.h"
#include "tests/core/userinfo_fixture.h"

namespace {

using core::UserInfoMatchConfig;
using userinfotest::UserInfoFixture;
using Items = std::vector<std::pair<int, std::string>>;

// Checks the rules that the user state derives from a plan's configuration, a list of item ids
// with text values. config() reads such a list directly, playCurrent() makes it the current match
// for the entry check, and addPlan() stores it for a page's quick start. Balances are set straight
// on redBag_coin and redBag_diamond before a rule is asked. The last tests cover fixed texts and
// the stores, whose keys may be numbers or text. Cases in a table share one fixture, so each pass
// overwrites or resets what it relies on.
class UserInfoRulesTest : public UserInfoFixture {
  protected:
    // The plan type matters to the free-match test alone; the others leave it at 0.
    UserInfoMatchConfig config(const Items& items, int planType = 0) {
        return UserInfoMatchConfig::ofDetail(detailWith(1, items, planType));
    }
    void playCurrent(const Items& items) { ui().setCurMatchDetail(detailWith(1, items)); }
    // A plan of the page with its match detail.
    void addPlan(int page, int64_t plan, const Items& items) {
        // The detail has to be stored before the page is weighed. Without it the plan counts as
        // free to enter and the hub is asked for it.
        ui().setMatchDetail(plan, detailWith(plan, items));
        ui().addDataByPageId(page, node(plan));
    }
    // Reduces the choice to its plan id. Nullopt covers both a page without plans and a page where
    // no room admits the gold.
    std::optional<int64_t> quickPlan(int page) {
        auto choice = ui().quickStartPlanid(page);
        if (!choice) return std::nullopt;
        return choice->nodeData.info.plan_id();
    }
};

// ---- configuration items ----

TEST_F(UserInfoRulesTest, CurrencyItemNamesBeansOnlyForOne) {
    // The value is compared as a number, so "1.0" equals "1". Any other value here, unreadable or
    // missing, gives fund 10 and its higher default carry.
    struct Case {
        std::optional<std::string> value;
        int fund;
        double friendRoomCarry;
    } cases[] = {
        {"1", 9, 5000},     {"1.0", 9, 5000},     {"2", 10, 1000000},
        {"0", 10, 1000000}, {"abc", 10, 1000000}, {std::nullopt, 10, 1000000},
    };
    for (const Case& c : cases) {
        Items items;
        // For the missing case the item is left out altogether, not added with some default text.
        if (c.value) items.push_back({10008, *c.value});
        auto plan = config(items);
        EXPECT_EQ(plan.currencyFundId(), c.fund) << c.value.value_or("missing");
        EXPECT_EQ(plan.friendRoomHighestCarry(), c.friendRoomCarry) << c.value.value_or("missing");
    }
    // Item 34 replaces the default: 800 instead of the 5000 that currency 1 would give.
    EXPECT_EQ(config({{10008, "1"}, {34, "800"}}).friendRoomHighestCarry(), 800);
}

TEST_F(UserInfoRulesTest, ItemReadersOfThePlanConfiguration) {
    // Item 10001 is listed twice, first and last, to show which of the two is read.
    auto plan = config({{10010, "101"},
                        {10012, "1"},
                        {10017, "2"},
                        {10001, "1000"},
                        {10021, "200"},
                        {10024, "本局消耗100"},
                        {10025, "打三局"},
                        {10035, "1"},
                        {10038, "1"},
                        {10001, "5"}});
    EXPECT_EQ(plan.minimum(), 1000) << "the first of two equal ids counts";
    EXPECT_EQ(plan.matchKind(), 1);
    EXPECT_TRUE(plan.hasRedBagChest());
    EXPECT_TRUE(plan.isFriendRoom());
    EXPECT_TRUE(plan.writesGameRecords());
    // 801 agrees with 1000 - 200 + 1, from the values of items 10001 and 10021.
    EXPECT_EQ(plan.friendRoomLowestCarry(), 801);
    EXPECT_EQ(plan.fixedConsumptionText(), "本局消耗100");
    EXPECT_EQ(plan.redBagTip(), "打三局");
    EXPECT_TRUE(plan.showsPointsBadge());
    EXPECT_TRUE(plan.springStyle());

    // The opposite plan: items absent or 0, where flags must read false, the amount 0 and the text
    // nullopt.
    auto bare = config({{10010, "3"}, {10017, "0"}});
    EXPECT_FALSE(bare.hasRedBagChest());
    EXPECT_FALSE(bare.isFriendRoom() || bare.writesGameRecords() || bare.showsPointsBadge() ||
                 bare.springStyle());
    EXPECT_EQ(bare.frozenAmount(), 0);
    EXPECT_FALSE(bare.fixedConsumptionText());
    EXPECT_FALSE(config({}).hasRedBagChest());
    // Value 2 in item 10010 is enough for a chest by itself, while 3 together with a 0 in 10017
    // gives none.
    EXPECT_TRUE(config({{10010, "2"}}).hasRedBagChest());
}

// A maximum of 0 means no limit to the entry check but a real limit of 0 to quick start, and a
// missing one becomes 99999999 there. One reader could not serve both.
TEST_F(UserInfoRulesTest, MaximumMeansDifferentThingsToTheEntryCheckAndQuickStart) {
    EXPECT_EQ(config({}).entryMaximum(), std::nullopt);
    EXPECT_EQ(config({{10011, "0"}}).entryMaximum(), std::nullopt);
    EXPECT_EQ(config({{10011, "5000"}}).entryMaximum(), 5000);
    EXPECT_EQ(config({}).quickStartMaximum(), 99999999);
    EXPECT_EQ(config({{10011, "0"}}).quickStartMaximum(), 0);
}

// Needs plan type 10 and a minimum of at least 499. A missing minimum fails, and so does 5000
// under type 2.
TEST_F(UserInfoRulesTest, FreeMatchStartsByHandFrom499) {
    EXPECT_TRUE(config({{10001, "499"}}, 10).freeMatchStartsByHand());
    EXPECT_FALSE(config({{10001, "498"}}, 10).freeMatchStartsByHand());
    EXPECT_FALSE(config({}, 10).freeMatchStartsByHand());
    EXPECT_FALSE(config({{10001, "5000"}}, 2).freeMatchStartsByHand());
}

TEST_F(UserInfoRulesTest, ConfigurationOfTheCurrentMatch) {
    EXPECT_EQ(ui().getMatchConfigById(10001), std::nullopt) << "no current match";
    playCurrent({{10008, "1"}, {10001, "300"}});
    EXPECT_EQ(ui().getMatchConfigById(10001), "300");
    EXPECT_EQ(ui().getMatchConfigById(10011), std::nullopt);

    // Replaces a readable match, so nullopt must come from the failed read, and the earlier "300"
    // must not linger.
    bs::hallclient::GetMatchDetailRsp broken;
    broken.set_detail_titlematch("\xff\xff\xff");
    ui().setCurMatchDetail(broken);
    EXPECT_EQ(ui().getMatchConfigById(10001), std::nullopt) << "unreadable configuration";
}

// ---- entry check ----

TEST_F(UserInfoRulesTest, EntryCheckAtTheLimits) {
    // The minimum is exclusive and the maximum inclusive: with 1000 to 5000, a balance of 1000 is
    // refused, 1001 and 5000 enter, and 5001 is too much. The maximum counts only beside a minimum
    // above 0, so 9000 enters when the minimum is 0 or missing. A maximum of 0 or -1 sets no
    // limit.
    struct Case {
        Items items;
        int fund;
        std::optional<double> balance;
        // -1 for too little, 0 for may enter, 1 for too much.
        int verdict;
    } cases[] = {
        {{{10001, "1000"}, {10011, "5000"}}, 10, 1000, -1},
        {{{10001, "1000"}, {10011, "5000"}}, 10, 1001, 0},
        {{{10001, "1000"}, {10011, "5000"}}, 10, 5000, 0},
        {{{10001, "1000"}, {10011, "5000"}}, 10, 5001, 1},
        {{{10001, "1000"}, {10011, "5000"}}, 10, 0, -1},
        {{{10001, "0"}, {10011, "5000"}}, 10, 9000, 0},
        {{{10011, "5000"}}, 10, 9000, 0},
        {{{10001, "1000"}}, 10, 100000, 0},
        {{{10001, "1000"}, {10011, "0"}}, 10, 100000, 0},
        {{{10001, "1000"}}, 11, std::nullopt, 0},
        {{{10001, "-5"}}, 10, 1, 0},
        {{{10001, "1000"}, {10011, "-1"}}, 10, 100000, 0},
    };
    for (const Case& c : cases) {
        // Replaces the current match on each pass, so no limit carries over from the case before.
        playCurrent(c.items);
        EXPECT_EQ(ui().checkPlayerReady(c.fund, c.balance), c.verdict)
            << c.items.front().first << "=" << c.items.front().second << " balance "
            << c.balance.value_or(-999);
    }
}

TEST_F(UserInfoRulesTest, EntryCheckTakesTheBalanceOfTheFund) {
    playCurrent({{10001, "1000"}});
    // The two balances lie on either side of the limit of 1000, so taking the wrong one for fund 9
    // or 10 would flip the verdict.
    ui().redBag_diamond = 2000;
    ui().redBag_coin = 500;
    EXPECT_EQ(ui().checkPlayerReady(9), 0);
    EXPECT_EQ(ui().checkPlayerReady(10), -1);
    EXPECT_EQ(ui().checkPlayerReady(10, 3000), 0) << "a given balance wins";
    // The same 500 that was refused above now passes, since there is no configuration to compare
    // it with.
    ui().curmatchDetail.reset();
    EXPECT_EQ(ui().checkPlayerReady(10), 0) << "no current match, no limit";
}

// ---- entry range ----

TEST_F(UserInfoRulesTest, EntryRangeRoundsTheMinimumUpToTens) {
    // Rounds up to the next multiple of ten: 1001 gives 1010 and 1 gives 10, while 1000 stays. A
    // missing minimum counts as 0.
    struct Case {
        std::optional<std::string> minimum;
        double rounded;
    } cases[] = {{"1001", 1010}, {"1000", 1000}, {"1", 10}, {"0", 0}, {std::nullopt, 0}};
    for (const Case& c : cases) {
        // Currency and maximum are the same in each case, so the range differs in its minimum
        // alone.
        Items items{{10008, "1"}, {10011, "9000"}};
        if (c.minimum) items.push_back({10001, *c.minimum});
        ui().setMatchDetail(5, detailWith(5, items));
        // The node carries little more than the plan id; the limits come from the detail stored
        // under 5.
        auto range = ui().createPersonalData(node(5));
        EXPECT_EQ(range.canEnterValue, c.rounded) << c.minimum.value_or("missing");
        EXPECT_EQ(range.moneyType, 1);
        EXPECT_EQ(range.canEnterMaxValue, 9000);
    }
}

TEST_F(UserInfoRulesTest, EntryRangeOfAPlanWithoutDetailAsksTheHub) {
    std::vector<int64_t> asked;
    // Takes the place of the request to the hub and notes the plans asked for.
    ui().onSend_getMatchDetail = [&](int64_t plan) { asked.push_back(plan); };
    auto range = ui().createPersonalData(node(77));
    EXPECT_EQ(asked, std::vector<int64_t>{77});
    // The range comes back at once, without waiting for a reply: entry 0, with currency and
    // maximum left unset.
    EXPECT_EQ(range.canEnterValue, 0);
    EXPECT_FALSE(range.moneyType);
    EXPECT_FALSE(range.canEnterMaxValue);
}

// ---- quick start ----

TEST_F(UserInfoRulesTest, QuickStartPicksARoomByPageAndGold) {
    // On page 3 both 3999 and 4000 could enter plans 1 and 3, so the different picks show the
    // change of direction. On page 701, 20000 still fits the maximum and 20001 exceeds that of
    // both rooms.
    struct Case {
        int page;
        int64_t gold;
        std::optional<int64_t> plan;
    } cases[] = {
        {3, 3999, 1},  // beginners take the cheapest room first
        {3, 4000, 3},  // from 4,000 gold the dearest that admits them
        {3, 1500, 1},           {3, 0, std::nullopt},  // no room admits 0 gold
        {701, 3999, 13},                               // other pages always start at the dearest
        {701, 20000, 13},       {701, 20001, std::nullopt},
        {5, 100, std::nullopt},  // a page without plans
    };
    // The rooms differ in their minimum, so the chosen plan reveals from which end the search
    // began.
    addPlan(3, 1, {{10001, "1000"}, {10011, "20000"}});
    addPlan(3, 2, {{10001, "2000"}, {10011, "20000"}, {10008, "1"}});  // beans are not consulted
    addPlan(3, 3, {{10001, "3000"}});
    addPlan(701, 11, {{10001, "1000"}, {10011, "20000"}});
    addPlan(701, 13, {{10001, "3000"}, {10011, "20000"}});
    for (const Case& c : cases) {
        ui().redBag_coin = c.gold;
        EXPECT_EQ(quickPlan(c.page), c.plan) << "page " << c.page << " gold " << c.gold;
    }
}

TEST_F(UserInfoRulesTest, QuickStartLimitsAtTheirBoundaries) {
    // The minimum is rounded before it is compared, so 1005 fails against 1001 (rounded to 1010).
    // Unlike in the entry check, a balance equal to the minimum is enough.
    struct Case {
        Items items;
        int64_t gold;
        bool admitted;
    } cases[] = {
        {{{10001, "1001"}}, 1005, false},  // the rounded minimum is 1010
        {{{10001, "1001"}}, 1010, true},   // at the minimum is enough here
        {{{10001, "10"}, {10011, "500"}}, 500, true},
        {{{10001, "10"}, {10011, "500"}}, 501, false},
        {{{10011, "0"}}, 0, true},  // a maximum of 0 admits 0 gold only
        {{{10011, "0"}}, 1, false},
        {{}, 99999999, true},  // without 10011 the limit is 99,999,999
        {{}, 100000000, false},
    };
    for (const Case& c : cases) {
        // Comes before addPlan because it drops the page's plans, and plan 1 is used again in each
        // case.
        ui().reset();
        addPlan(701, 1, c.items);
        ui().redBag_coin = c.gold;
        auto choice = ui().quickStartPlanid(701);
        EXPECT_EQ(choice.has_value(), c.admitted) << "gold " << c.gold;
    }
}

// The minimum 995 appears rounded to 1000, and the missing maximum as the default that quick start
// compared with.
TEST_F(UserInfoRulesTest, QuickStartChoiceCarriesTheRangeItUsed) {
    addPlan(701, 1, {{10001, "995"}, {10008, "1"}});
    ui().redBag_coin = 5000;
    auto choice = ui().quickStartPlanid(701);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->canEnterValue, 1000);
    EXPECT_EQ(choice->moneyType, 1);
    EXPECT_EQ(choice->canEnterMaxValue, 99999999);
}

TEST_F(UserInfoRulesTest, QuickStartTakesAPlanWithoutDetailAsFreeToEnter) {
    std::vector<int64_t> asked;
    ui().onSend_getMatchDetail = [&](int64_t plan) { asked.push_back(plan); };
    // 500 gold cannot enter this room, so only the plan without a detail is left. As this one has
    // its detail, the hub is not asked for it.
    addPlan(701, 1, {{10001, "1000"}});
    ui().addDataByPageId(701, node(2));
    ui().redBag_coin = 500;
    EXPECT_EQ(quickPlan(701), 2);
    EXPECT_EQ(asked, std::vector<int64_t>{2});
}

// Quick start runs on every balance: each weighing sees every change to the
// page's plans and their details made since the one before.
TEST_F(UserInfoRulesTest, QuickStartWeighsAgainWhateverChangedSinceTheLastTime) {
    // Stays empty through all the steps, because each plan used in them has its detail.
    std::vector<int64_t> asked;
    ui().onSend_getMatchDetail = [&](int64_t plan) { asked.push_back(plan); };
    addPlan(701, 1, {{10001, "1000"}});
    addPlan(701, 2, {{10001, "3000"}});
    ui().redBag_coin = 5000;
    // The steps build on one another: each starts from the plans, details and gold left by those
    // before, so reordering them changes the expected plans.
    const struct {
        const char* step;
        std::function<void()> change;
        std::optional<int64_t> plan;
    } steps[] = {
        {"the dearest room the gold enters", {}, 2},
        {"asked again, nothing changed", {}, 2},
        {"its detail raises its entry above the gold",
         [&] {
             // 8000 is above the 5000 gold, so plan 2 drops out and plan 1 is next.
             ui().setMatchDetail(2, detailWith(2, {{10001, "8000"}}));
         },
         1},
        {"its detail rewritten in place, as a page's list does",
         [&] {
             // Writes into the stored message without going through setMatchDetail. The next
             // weighing must still notice it: an entry of 2000 brings plan 2 back.
             ui().resetMatchDetail(2).set_detail_titlematch(
                 detailWith(2, {{10001, "2000"}}).detail_titlematch());
         },
         2},
        {"a room as dear, listed after it",
         [&] {
             // Plans 2 and 4 now both cost 2000, and the one listed earlier wins the tie.
             addPlan(701, 4, {{10001, "2000"}});
         },
         2},
        {"the page's list replaced",
         [&] {
             // Plan 2 is no longer listed, so it cannot be chosen although its detail is still
             // stored. The dearest left is 4.
             ui().saveDataByPageId(701, {node(4), node(1)});
         },
         4},
        {"the gold falls", [&] { ui().redBag_coin = 1500; }, 1},
    };
    for (const auto& s : steps) {
        // The first two steps have an empty function, and calling one would throw.
        if (s.change) s.change();
        EXPECT_EQ(quickPlan(701), s.plan) << s.step;
    }
    EXPECT_TRUE(asked.empty());

    // A room whose detail has not come is asked for at every weighing.
    ui().addDataByPageId(701, node(5));
    // Two weighings, two requests: an unanswered request does not hold back the next one.
    quickPlan(701);
    quickPlan(701);
    EXPECT_EQ(asked, (std::vector<int64_t>{5, 5}));
    // A new login starts from nothing.
    ui().reset();
    addPlan(701, 9, {{10001, "1000"}});
    ui().redBag_coin = 5000;
    EXPECT_EQ(quickPlan(701), 9);
}

TEST_F(UserInfoRulesTest, QuickStartPageByGold) {
    // The limits belong to the higher page: 150000 already gives 701 and 1000000 gives 709.
    // Negative gold gives no page.
    struct Case {
        int64_t gold;
        std::optional<int> page;
    } cases[] = {{0, 3},        {149999, 3},    {150000, 701},
                 {999999, 701}, {1000000, 709}, {-1, std::nullopt}};
    for (const Case& c : cases) {
        ui().redBag_coin = c.gold;
        EXPECT_EQ(ui().getQuickStartPageId(), c.page) << c.gold;
    }
}

TEST_F(UserInfoRulesTest, HighestQuickEntrySortsTheListInPlace) {
    // A list never saved and a list saved empty both give nullptr, so a caller has one case to
    // test.
    EXPECT_EQ(ui().getQuickMatchMaxValue(519), nullptr);
    ui().saveQuickList(519, {});
    EXPECT_EQ(ui().getQuickMatchMaxValue("519"), nullptr);

    // The second argument is the quick_start value sorted on. 5, 9, 7 for plans 1, 2, 3 becomes 9,
    // 7, 5, hence the order 2, 3, 1.
    ui().saveQuickList(519, {node(1, 5), node(2, 9), node(3, 7)});
    const core::PlanNode* top = ui().getQuickMatchMaxValue("519");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->info.plan_id(), 2);
    std::vector<int64_t> order;
    for (const auto& n : *ui().getQuickList(519)) order.push_back(n.info.plan_id());
    EXPECT_EQ(order, (std::vector<int64_t>{2, 3, 1}));

    // Afterwards the list is absent, not merely empty.
    ui().rsetQuickList();
    EXPECT_EQ(ui().getQuickList(519), nullptr);
}

// ---- sign-up texts and game names ----

TEST_F(UserInfoRulesTest, JoinReplyTexts) {
    // False means a sign-up; true and a missing value both give the withdrawal texts. Text from
    // the server takes precedence over the result code. Code 15 gives no text at all, while the
    // unlisted 9 gives a general one.
    struct Case {
        std::optional<bool> cancel;
        int result;
        std::string info;
        std::string text;
    } cases[] = {
        {false, 3, "", "您的报名费用不够"},
        {true, 3, "", "您的退赛费用不够"},
        {std::nullopt, 3, "", "您的退赛费用不够"},
        {false, 0, "", "报名成功"},
        {true, 7, "", "您正在退赛中，请勿重复提交！"},
        {false, 13, "", "您的金币被锁，报名失败！"},
        {false, 1000, "", "其他原因导致报名失败"},
        {false, 15, "", ""},
        {false, 9, "", "异常"},
        {true, 9, "", "异常"},
        {false, 3, "服务器说明", "服务器说明"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::UserInfo::getreturn_code(c.cancel, c.result, c.info), c.text) << c.result;
    }
}

TEST_F(UserInfoRulesTest, GameNamesById) {
    // The key may be a number or text, as "519" shows. Two ids can share one name, and an id
    // without an entry gives nullopt.
    struct Case {
        core::UserInfoKey id;
        std::optional<std::string> name;
    } cases[] = {
        {518, "斗地主 经典"},     {502, "斗地主 癞子"}, {523, "斗地主 癞子"},
        {"519", "斗地主 二斗赛"}, {726, "Molvern"},     {1002, "二人麻将 经典"},
        {10108, "双扣 二斗赛"},   {520, std::nullopt},  {0, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::UserInfo::getGameNameByGameId(c.id), c.name) << c.id.text();
    }
}

// ---- stores ----

TEST_F(UserInfoRulesTest, SignUpListHoldsEachPlanOnce) {
    // The list stores ids as text, so the number 101 and the text "101" are one entry, and three
    // adds leave one.
    ui().addSignInfo(101);
    ui().addSignInfo(101);
    ui().addSignInfo("101");
    ui().addSignInfo(202);
    EXPECT_EQ(ui().sign_list, (std::vector<std::string>{"101", "202"}));
    EXPECT_TRUE(ui().HasSignUp(int64_t{101}));
    // One removal is enough because duplicates were never stored.
    ui().removeSignInfo("101");
    EXPECT_FALSE(ui().HasSignUp(101));
    EXPECT_EQ(ui().sign_list, std::vector<std::string>{"202"});
}

TEST_F(UserInfoRulesTest, PlanToMatchMapBothWays) {
    // -1 stands for not found in both directions.
    EXPECT_EQ(ui().getplanidbymatchid(555), -1);
    EXPECT_EQ(ui().getmatchidbyplanid(7), -1);
    ui().setMatchID(7, 555);
    ui().setMatchID("8", 556);
    EXPECT_EQ(ui().getplanidbymatchid("555"), 7);
    EXPECT_EQ(ui().getmatchidbyplanid("8"), 556);
    // A new match for plan 7 replaces 555, so the lookup from 555 must fail instead of returning a
    // plan that has moved on.
    ui().setMatchID(7, 600);
    EXPECT_EQ(ui().getplanidbymatchid(555), -1);
    // Stored under "8" and removed by the number 8, which have to be the same key.
    ui().removeMatchID(8);
    EXPECT_EQ(ui().getmatchidbyplanid(8), -1);
}

TEST_F(UserInfoRulesTest, PagePlanNodesSkipAPlanListedAlready) {
    EXPECT_EQ(ui().getDataByPageId(3), nullptr);
    ui().addDataByPageId(3, node(1));
    ui().addDataByPageId("3", node(2));
    // The same plan with another quick_start value. It is dropped and does not update the node
    // already there, so the front still reads 0.
    ui().addDataByPageId(3, node(1, 8));
    ASSERT_NE(ui().getDataByPageId(3), nullptr);
    EXPECT_EQ(ui().getDataByPageId(3)->size(), 2u);
    EXPECT_EQ(ui().getDataByPageId(3)->front().info.quick_start(), 0) << "the first stays";

    // Saving replaces the page's list instead of adding to it, so the earlier two plans are gone.
    ui().saveDataByPageId(3, {node(9)});
    EXPECT_EQ(ui().getDataByPageId("3")->size(), 1u);
}

TEST_F(UserInfoRulesTest, DetailAndStartPointStoresByPlanText) {
    EXPECT_EQ(ui().getMatchDetail(5), nullptr);
    ui().setMatchDetail("5", detailWith(5, {{10001, "1"}}));
    ASSERT_NE(ui().getMatchDetail(5), nullptr);
    EXPECT_EQ(ui().getMatchDetail(5)->plan_id(), 5);

    // Here the last save wins, unlike in the page lists, where the first node of a plan stays.
    bs::hallclient::startPointItem first, last;
    first.set_current_sign(1);
    last.set_current_sign(2);
    ui().saveStartPoint(5, first);
    ui().saveStartPoint("5", last);
    EXPECT_EQ(ui().getStartPoint(5)->current_sign(), 2);
    EXPECT_EQ(ui().getStartPoint(6), nullptr);

    // Stored under a number and read back by text, as with the other stores.
    ui().setGameWebConfigByPageId(719, {{"visible", true}});
    EXPECT_EQ((*ui().getGameWebConfigByPageId("719"))["visible"], true);
}

}  // namespace
