// The marquee, the in-game tasks, the red-envelope chest and the leave
// flows of the match-mode base, driven by server messages through the hub
// and the hall controller, with the scene stack and the sends read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "client.pb.h"
#include "clientex.pb.h"
#include "common/chest/redBag_node.h"
#include "core/GameCmdDefine.h"
#include "core/GlobalFunEvents.h"
#include "core/GlobalFunView.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "engine/ui/Text.h"
#include "hall/MarqueeText1.h"
#include "hall/MarqueeText2.h"
#include "hall/MarqueeText3.h"
#include "hub/DataTrans.h"
#include "match/game/WaitStartView.h"
#include "tests/match/MatchGameFixture.h"

namespace match {
namespace {

namespace MC = core::cmd::CMDID_MatchClient;
namespace CL = core::cmd::CMDID_Client;
namespace CX = core::cmd::CMDID_ClientEx;
using Calls = std::vector<std::string>;

// The three main command numbers pair with the namespaces above: kClient with CL, kClientEx with
// CX, kMatch with MC. Keep the pairs together, because a lookup of sends under a mismatched pair
// finds nothing, and a test that expects no send would then pass for the wrong reason.
constexpr int kClient = 13;
constexpr int kClientEx = 33;
constexpr int kMatch = 14;

class MatchGameLeaveTest : public MatchGameFixture {
  protected:
    // Stops at the hall with no game started. A fatal assertion inside bootToHall only returns
    // from that helper, so the wrapper is what ends SetUp as well. Tests then call setCurrentMatch
    // before startGame, apart from the one that wants no match.
    void SetUp() override {
        MatchGameFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(bootToHall());
    }

    // Gives null while the game has no bar, so callers assert on the pointer before they read it.
    // It points at the bar's live queue, not at a copy, and must not be kept once the bar or the
    // game is gone.
    const std::deque<std::string>* barQueue() {
        return game()->_marqueetxt ? &game()->_marqueetxt->rollMsgs() : nullptr;
    }
    // The default area 2 is one that a running game shows, so most callers choose only the kinds.
    // Kind 0 addresses every game.
    void rollPrompt(const std::string& text, std::vector<int> kinds, int showArea = 2) {
        bs::client::RichTextPrompt prompt;
        prompt.set_rich_tips(text);
        for (int kind : kinds) prompt.add_game_kind(kind);
        prompt.set_type(1);
        prompt.set_show_area(showArea);
        deliver(kClient, CL::IDRichTextPrompt, prompt);
    }
    // Each item is serialized on its own and added to the reply as bytes, so the receiver has to
    // parse it a second time. An empty vector still delivers a reply, which is how a test empties
    // the list.
    void taskList(std::vector<std::pair<std::int64_t, int>> idsAndTags) {
        bs::clientex::TaskSystemListRsp reply;
        for (auto [id, tag] : idsAndTags) {
            bs::clientex::TaskSystemItem item;
            item.set_task_id(id);
            item.set_task_tag(tag);
            reply.add_tasksys_items(item.SerializeAsString());
        }
        deliver(kClientEx, CX::IDTaskSystemListRsp, reply);
    }
    // Result 0 means the award was granted; the tests use 1 for a refusal. Each fund is a pair of
    // id and count, in that order.
    void awardReply(std::int64_t taskId, int result,
                    std::vector<std::pair<int, std::int64_t>> funds) {
        bs::clientex::DrawTaskSystemGiftRsp reply;
        reply.set_task_id(taskId);
        reply.set_result(result);
        for (auto [id, count] : funds) {
            auto* item = reply.add_fund_items();
            item->set_id(id);
            item->set_count(count);
        }
        deliver(kClientEx, CX::IDDrawTaskSystemGiftRsp, reply);
    }
    size_t taskRequests() const { return sentOf(kClientEx, CX::IDTaskSystemListReq).size(); }
    bool chestShown() const { return game()->_redBag != nullptr; }
    // A part of the chest's layout, by its path.
    engine::NodePtr chestPart(const std::string& path) const {
        // Needs a chest: _redBag is dereferenced without a test, so assert chestShown() first
        // where the chest may be missing.
        auto part = core::childAtPath(game()->_redBag->getResourceNode(), path);
        // ASSERT macros cannot be used in a function that returns a value, so a wrong path is
        // recorded as a plain failure. The empty node returned below lets the caller go on without
        // dereferencing null.
        if (!part) ADD_FAILURE() << "the chest has no " << path;
        return part ? part : engine::Node::create();
    }
    // A part that exists but is not a Text gives an empty string and no failure, so compare the
    // result with a text that is not empty.
    std::string chestText(const std::string& path) const {
        auto text = std::dynamic_pointer_cast<engine::ui::Text>(chestPart(path));
        return text ? text->getString() : std::string();
    }
};

// ---- marquee ----

struct BarCase {
    const char* name;
    // Held as a Value and not an int, so that a case can pass text where a number is wanted.
    core::Value kind;
    int made;  // 0 none, else the bar kind
};
// GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter of a
// failed case, in place of a dump of its bytes.
void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name << " kind " << c.kind.toText(); }

class MarqueeKindTest : public MatchGameLeaveTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(MarqueeKindTest, OnlyKindsOneToThreeMakeABar) {
    const BarCase& c = GetParam();
    setCurrentMatch(1);
    ASSERT_TRUE(startGame());
    game()->createMarqueeText(c.kind, 420.0f);
    // A reference to the game's member, so the later expectations see any bar created after this
    // line.
    const auto& bar = game()->_marqueetxt;
    if (c.made == 0) {
        EXPECT_EQ(bar, nullptr);
        // With no bar made, neither a delivered prompt nor a direct message may crash or create
        // one on demand.
        rollPrompt("欢迎", {0});
        game()->AddRollMsg("你好");
        EXPECT_EQ(bar, nullptr);
        return;
    }
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getLocalZOrder(), game::KViewLayer::EMarqueeText);
    // Only the class belonging to the expected kind is tried, so kind 2 with a MarqueeText1 bar
    // leaves this false.
    const bool rightKind = (c.made == 1 && std::dynamic_pointer_cast<hall::MarqueeText1>(bar)) ||
                           (c.made == 2 && std::dynamic_pointer_cast<hall::MarqueeText2>(bar)) ||
                           (c.made == 3 && std::dynamic_pointer_cast<hall::MarqueeText3>(bar));
    EXPECT_TRUE(rightKind);
    game()->AddRollMsg("你好");
    // Read after a message was added, so the height given to createMarqueeText has to survive the
    // bar starting to show text.
    EXPECT_EQ(bar->getPositionY(), 420.0f);
}

// AText passes the text "2" and expects no bar, while the number 2 makes one: the type of the
// value counts as well as its content.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MarqueeKindTest,
    ::testing::Values(BarCase{"Zero", core::Value(0), 0}, BarCase{"Four", core::Value(4), 0},
                      BarCase{"AText", core::Value("2"), 0}, BarCase{"One", core::Value(1), 1},
                      BarCase{"Two", core::Value(2), 2}, BarCase{"Three", core::Value(3), 3}),
    [](const auto& info) { return std::string(info.param.name); });

struct RollCase {
    const char* name;
    std::vector<int> kinds;
    int showArea;
    size_t shown;
};
void PrintTo(const RollCase& c, std::ostream* os) { *os << c.name << " area " << c.showArea; }

// Every case uses the same bar and text and varies only the kinds and the area, so the queue
// length shows what the filter decided.
class RollMessageTest : public MatchGameLeaveTest,
                        public ::testing::WithParamInterface<RollCase> {};

TEST_P(RollMessageTest, ShowsThePromptsMeantForThisGame) {
    const RollCase& c = GetParam();
    setCurrentMatch(1);
    ASSERT_TRUE(startGame());
    game()->createMarqueeText(core::Value(1));
    rollPrompt("恭喜玩家夺冠", c.kinds, c.showArea);
    ASSERT_NE(barQueue(), nullptr);
    EXPECT_EQ(barQueue()->size(), c.shown);
}

// HallOnly has kind 0, which suits every game, so its area 1 alone must keep it out.
// OtherGamesOnly has a good area but neither 0 nor 888, the kind of this game. The last case
// matches by both 888 and 0 and must still be queued once, not once per match.
INSTANTIATE_TEST_SUITE_P(Prompts, RollMessageTest,
                         ::testing::Values(RollCase{"HallOnly", {0}, 1, 0},
                                           RollCase{"OtherGamesOnly", {519, 102}, 2, 0},
                                           RollCase{"EveryGame", {0}, 2, 1},
                                           RollCase{"ThisGame", {519, 888}, 0, 1},
                                           RollCase{"ThisGameAndEveryGameOnce", {888, 0}, 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchGameLeaveTest, NoticesOfThisGameOrEveryGameReachTheMarquee) {
    setCurrentMatch(1);
    ASSERT_TRUE(startGame());
    game()->createMarqueeText(core::Value(2));
    // One notice for every game, one for another game and one for this game, in that order.
    for (int kind : {0, 519, 888}) {
        bs::client::MessagePrompt prompt;
        prompt.set_game_kind(kind);
        prompt.set_tips("通知" + std::to_string(kind));
        deliver(kClient, CL::IDMessagePrompt, prompt);
    }
    ASSERT_NE(barQueue(), nullptr);
    // Comparing the whole queue covers both rules: the notice for 519 is dropped, and the other
    // two keep their order of arrival.
    EXPECT_EQ(*barQueue(), (std::deque<std::string>{"通知0", "通知888"}));
}

// The bar itself is still created in this state, so the queue can be read. The same prompt with
// kind 0 and area 2 is queued in the EveryGame case above, which leaves the stored flag as the
// reason for the empty queue.
TEST_F(MatchGameLeaveTest, InAChannelReviewNothingReachesTheMarquee) {
    setCurrentMatch(1);
    ASSERT_TRUE(startGame());
    engine::UserDefault::getInstance().setStringForKey("u8_check_state", "1");
    game()->createMarqueeText(core::Value(1));
    rollPrompt("恭喜", {0});
    ASSERT_NE(barQueue(), nullptr);
    EXPECT_TRUE(barQueue()->empty());
}

TEST_F(MatchGameLeaveTest, LeavingRemovesOnlyTheGamesOwnRollListener) {
    setCurrentMatch(1);
    // Another screen's listener of the same event, bound to a hall node.
    auto other = engine::Node::create();
    // Done before startGame so that the node belongs to the hall and outlives the game.
    scene()->addChild(other);
    int heard = 0;
    core::registerCustomEventListener(other, game::MatchGame::kRollEvent,
                                      [&heard](engine::Node&, engine::EventCustom&) { ++heard; });
    ASSERT_TRUE(startGame());
    game()->createMarqueeText(core::Value(1));
    rollPrompt("比赛中", {0});
    EXPECT_EQ(heard, 1);
    hub::DataTrans::getInstance().BackToPlaze();
    // Gives the scene change time to finish; the assertion below confirms that the game is gone
    // before the next prompt is sent.
    advance(1);
    ASSERT_EQ(game(), nullptr);
    rollPrompt("回到大厅", {0});
    // The count goes from 1 to 2 only if the hall's listener is still registered. Removing
    // listeners by event name on leaving, and not by owner, would leave it at 1.
    EXPECT_EQ(heard, 2);
}

// ---- in-game tasks ----

TEST_F(MatchGameLeaveTest, TheTaskListHoldsTheInGameTasksByAscendingId) {
    setCurrentMatch(1);
    ASSERT_TRUE(startGame());
    // The hook is fed by this registration, so it has to come before the list is delivered.
    game()->registerTaskEvent();
    // Drains the hook calls made while the game started, so that the calls read later belong to
    // the list.
    takeCalls();
    // Stored under their ids' texts, "10" comes before "9".
    // (The hall raises "task" more than once for one list; each raise
    // hands the hook the whole list again.)
    taskList({{10, 4}, {9, 4}, {3, 1}});
    // Only the last call is compared, since the number of raises is not fixed. From 10, 9 and 3,
    // the task with tag 1 is dropped and the rest are sorted as numbers, giving 9,10.
    auto calls = takeCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "onGetGameTaskList 9,10");
    ASSERT_TRUE(game()->_gameTaskList);
    EXPECT_EQ(game()->_gameTaskList->front().task_id(), 9);
    // An empty reply must replace the old list. The hook runs with no ids, and the list stays set
    // but empty, which differs from never having had one.
    taskList({});
    calls = takeCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "onGetGameTaskList");
    EXPECT_TRUE(game()->_gameTaskList->empty());
}

// Tag 4 is the same tag that the list test keeps, so the request and the filter agree. The game
// kind and the plan come from the match set here.
TEST_F(MatchGameLeaveTest, TheTaskRequestAsksForTheMatchsInGameTasks) {
    setCurrentMatch(1);
    ASSERT_TRUE(startGame());
    game()->sendGetGameTaskReq();
    const auto asked =
        sentMessages<bs::clientex::TaskSystemListReq>(kClientEx, CX::IDTaskSystemListReq);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].task_tag(), 4);
    EXPECT_EQ(asked[0].client_os(), 4);
    EXPECT_EQ(asked[0].game_kind(), kGameKind);
    EXPECT_EQ(asked[0].plan_id(), kPlanId);
}

// The game starts even without setCurrentMatch, but there is no plan to ask for, so the request is
// dropped without a send.
TEST_F(MatchGameLeaveTest, WithoutAMatchNoTaskRequestIsSent) {
    ASSERT_TRUE(startGame());
    game()->sendGetGameTaskReq();
    EXPECT_EQ(taskRequests(), 0u);
}

TEST_F(MatchGameLeaveTest, AnAwardForAnotherTaskChangesNothing) {
    setCurrentMatch(1);
    ASSERT_TRUE(startGame());
    game()->registerTaskEvent();
    taskList({{9, 4}, {10, 4}});
    takeCalls();
    clearSends();
    // The list is 9,10 and the answer names 10, which is not the first task. It must neither run a
    // hook nor ask for the list again.
    awardReply(10, 0, {{10, 500}});
    EXPECT_TRUE(takeCalls().empty());
    EXPECT_EQ(taskRequests(), 0u);
}

struct AwardCase {
    const char* name;
    int result;
    std::int64_t bankGold;
    std::int64_t coins;
    // Whether the toast about the award going to the bank is expected.
    bool toast;
};
void PrintTo(const AwardCase& c, std::ostream* os) { *os << c.name << " result " << c.result; }

class TaskAwardTest : public MatchGameLeaveTest, public ::testing::WithParamInterface<AwardCase> {};

TEST_P(TaskAwardTest, ShowsTheAwardAndAsksForTheListAgain) {
    const AwardCase& c = GetParam();
    setCurrentMatch(1);
    ASSERT_TRUE(startGame());
    game()->registerTaskEvent();
    taskList({{9, 4}});
    takeCalls();
    clearSends();
    // Both amounts have to be in place before the reply is delivered, as they decide whether the
    // toast appears.
    user().bankGold = c.bankGold;
    user().redBag_coin = c.coins;
    // The count is taken first because the last toast could be an older one with the same text;
    // only a longer list together with the right last text proves a new toast.
    const size_t toastsBefore = tips().toasts().size();
    awardReply(9, c.result, {{10, 500}});
    if (c.result == 0) {
        EXPECT_EQ(takeCalls(), (Calls{"onDrawTaskSystemGift"}));
    } else {
        EXPECT_TRUE(takeCalls().empty());
    }
    const bool toasted = tips().toasts().size() > toastsBefore &&
                         tips().toasts().back() == game::MatchGame::kTaskAwardToBank;
    EXPECT_EQ(toasted, c.toast);
    // A refused award also asks for the list again, so this holds for every case.
    EXPECT_EQ(taskRequests(), 1u);
}

// The two amounts are added: 60000 + 40000 = 100000 is still within the limit, and 60000 + 40001 =
// 100001 is above it. The 500 in the reply does not push the first case over. With result 1 the
// same 100001 shows nothing.
INSTANTIATE_TEST_SUITE_P(Awards, TaskAwardTest,
                         ::testing::Values(AwardCase{"ExactlyTheLimit", 0, 60000, 40000, false},
                                           AwardCase{"AboveTheLimit", 0, 60000, 40001, true},
                                           AwardCase{"Refused", 1, 60000, 40001, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchGameLeaveTest, TaskProgressReachesTheHook) {
    setCurrentMatch(1);
    ASSERT_TRUE(startGame());
    game()->registerTaskEvent();
    takeCalls();
    // The nested braces build {"taskItem":{"task_id":9}}. The hook must receive only the inner
    // object as text, without the taskItem wrapper. The event is raised directly, with no server
    // message behind it.
    engine::EventCustom event("TaskChangeNotify", nlohmann::json{{"taskItem", {{"task_id", 9}}}});
    core::dispatchEventAndCheck(event);
    EXPECT_EQ(takeCalls(), (Calls{"onTaskChangeNotify {\"task_id\":9}"}));
}

// ---- red-envelope chest ----

class ChestSettingTest : public MatchGameLeaveTest,
                         public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(ChestSettingTest, TheMatchsSettingDecides) {
    const auto [value, chest] = GetParam();
    std::vector<std::pair<int, std::string>> config;
    // A null value leaves the configuration empty, so the match has no item 10010 at all, which is
    // not the same as an item with an unwanted value.
    if (value) config.emplace_back(10010, value);
    setCurrentMatch(1, "红包赛", config);
    ASSERT_TRUE(startGame());
    game()->addRedBagNode();
    EXPECT_EQ(chestShown(), chest);
    if (chest) {
        EXPECT_EQ(game()->_redBag->getLocalZOrder(), game::KViewLayer::ERedBagNode);
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, ChestSettingTest,
                         ::testing::Values(std::pair<const char*, bool>{"101", true},
                                           std::pair<const char*, bool>{"2", true},
                                           std::pair<const char*, bool>{"3", false},
                                           std::pair<const char*, bool>{nullptr, false}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique, so the null case needs a name of its own.
                             return info.param.first ? "Value" + std::string(info.param.first)
                                                     : std::string("NoItem");
                         });

class ChestTest : public MatchGameLeaveTest {
  protected:
    void SetUp() override {
        MatchGameLeaveTest::SetUp();
        setCurrentMatch(1, "红包赛", {{10010, "101"}});
        ASSERT_TRUE(startGame());
        game()->addRedBagNode();
        ASSERT_TRUE(chestShown());
        // Drops the hook calls of the start, so that a test can compare the complete list of calls
        // and not just the last one.
        takeCalls();
    }
    // Delivers one server indication. In these tests code 0 only counts down, 1 makes the chest
    // claimable, 3 reports a finished claim and 4 a refused one. The time, the rounds and the
    // failure text are filled in for each code, so a test can tell which of them the game uses.
    // The amount is in hundredths: 1000 stands for 10.00.
    void indicate(int code, std::int64_t hundredths = 0, std::int64_t gold = 0,
                  std::int64_t beans = 0, std::vector<std::pair<int, std::int64_t>> items = {}) {
        bs::matchclient::TimeLimitedTaskInd ind;
        ind.set_ind_code(code);
        ind.set_result_info("领取失败");
        ind.set_task_left_seconds(90);
        ind.set_from_second(120);
        ind.set_current_round_count(2);
        ind.set_need_round_count(5);
        ind.set_get_count(hundredths);
        ind.set_get_gold_count(gold);
        ind.set_diamond_count(beans);
        for (auto [id, count] : items) {
            auto* prize = ind.add_prizes();
            prize->set_fund_id(id);
            prize->set_fund_count(count);
        }
        serve(MC::IDTimeLimitedTaskInd, ind);
    }
};

TEST_F(ChestTest, ClaimableAndRefused) {
    indicate(1);
    EXPECT_TRUE(game()->_redBag->bCanGet);
    // Built from the current round count 2 and the needed count 5 set in indicate.
    EXPECT_EQ(chestText("round_bg/text_round"), "对局2/5");
    EXPECT_TRUE(chestPart("time_bg")->isVisible());
    indicate(4);
    // A refusal takes back the claimable state that code 1 had set, so a further press has nothing
    // to claim.
    EXPECT_FALSE(game()->_redBag->bCanGet);
    ASSERT_FALSE(tips().requests().empty());
    EXPECT_EQ(tips().requests().back().text, "领取失败");
    EXPECT_EQ(takeCalls(), (Calls{"onTimeLimitedTaskInd 1", "onTimeLimitedTaskInd 4"}));
}

TEST_F(ChestTest, TheCountdownShowsTheLastSecondsAndHidesAtZero) {
    indicate(0);
    EXPECT_TRUE(chestPart("time_bg")->isVisible());
    // 90 seconds left give 1:30; the 120 of from_second is not what is shown.
    EXPECT_EQ(chestText("time_bg/text_time"), "1:30");
    // After 30 whole seconds 60 are left, hence 1:00. The extra half second keeps the reading away
    // from the moment of a tick. The next 60 bring the total to 90.5, just past the end.
    advance(30.5);
    EXPECT_EQ(chestText("time_bg/text_time"), "1:00");
    advance(60);
    EXPECT_FALSE(chestPart("time_bg")->isVisible());
    EXPECT_EQ(game()->_redBag->clockTime, 0);
}

TEST_F(ChestTest, APressWhileClaimableSendsOneClaim) {
    indicate(1);
    clearSends();
    game()->_redBag->onTap();
    // The second press comes before any answer from the server, so the first one must already have
    // used up the claim.
    game()->_redBag->onTap();
    const auto claims =
        sentMessages<bs::matchclient::TimeLimitedTaskInd>(kMatch, MC::IDTimeLimitedTaskInd);
    ASSERT_EQ(claims.size(), 1u);
    // The claim travels in the same message type as the server's indications, with code 2 marking
    // the client's request.
    EXPECT_EQ(claims[0].ind_code(), 2);
}

// 1000 hundredths is the smallest amount that counts as big; the next test uses 999 for the other
// side of the limit. The window outlasts five seconds and goes at the round start, while the chest
// itself stays.
TEST_F(ChestTest, ABigRedEnvelopeStaysUntilTheNextRound) {
    indicate(3, 1000);
    ASSERT_NE(game()->getChildByName("getRedBagAni"), nullptr);
    advance(5);
    EXPECT_NE(game()->getChildByName("getRedBagAni"), nullptr);
    serve(MC::IDRoundStart, bs::matchclient::RoundStart());
    EXPECT_EQ(game()->getChildByName("getRedBagAni"), nullptr);
    EXPECT_TRUE(chestShown());
}

TEST_F(ChestTest, ASmallRedEnvelopeGoesByItself) {
    indicate(3, 999);
    ASSERT_NE(game()->getChildByName("getRedBagAni"), nullptr);
    advance(5);
    EXPECT_EQ(game()->getChildByName("getRedBagAni"), nullptr);
}

TEST_F(ChestTest, AClaimWithNothingWonEndsTheActivity) {
    // All amounts are zero and there are no prizes. This removes the chest, shows the toast and
    // skips the hook that other indications reach.
    indicate(3);
    EXPECT_FALSE(chestShown());
    ASSERT_FALSE(tips().toasts().empty());
    EXPECT_EQ(tips().toasts().back(), game::MatchGame::kActivityOver);
    EXPECT_TRUE(takeCalls().empty());
    // Without a chest later indications are dropped.
    indicate(1);
    EXPECT_TRUE(takeCalls().empty());
}

TEST_F(ChestTest, AClaimWithItemsOnlyKeepsTheChest) {
    // The three amounts are zero, but one prize entry, 2 of fund 801, is enough to count as a win,
    // so the chest stays and the hook runs.
    indicate(3, 0, 0, 0, {{801, 2}});
    EXPECT_TRUE(chestShown());
    EXPECT_EQ(takeCalls(), (Calls{"onTimeLimitedTaskInd 3"}));
}

// ---- leaving ----

struct LeaveCase {
    const char* name;
    // 0 is no match, 1 waiting for the start, 2 playing.
    int state;
    bool noConfirmation;
    bool chest;
    const char* question;  // nullptr: no question
    int leaveSend;         // 0 none, 3 sign-up cancel, 10 leave the match
    bool leavesScene;
};
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name << " state " << c.state; }

class LeaveTest : public MatchGameLeaveTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveTest, AsksByStateThenLeavesTheWayTheStateSays) {
    const LeaveCase& c = GetParam();
    setCurrentMatch(1, "红包赛",
                    c.chest ? std::vector<std::pair<int, std::string>>{{10010, "1"}}
                            : std::vector<std::pair<int, std::string>>{});
    ASSERT_TRUE(startGame());
    if (c.chest) game()->addRedBagNode();
    // Set directly, without the server messages that would lead to the state, so each case tests
    // the leave decision alone.
    game()->_bMatchState = c.state;
    int exitFuncRuns = 0;
    game()->resigterExitFunc([&exitFuncRuns] { ++exitFuncRuns; });
    const size_t depth = sceneDepth();
    const size_t tipsBefore = tips().requests().size();
    game()->exitMatch(c.noConfirmation);
    if (c.question) {
        ASSERT_EQ(tips().requests().size(), tipsBefore + 1);
        const auto& asked = tips().requests().back();
        EXPECT_EQ(asked.text, c.question);
        EXPECT_EQ(asked.mode, 2);
        // Until the player confirms, the scene must stay and nothing may be sent. Leaving starts
        // only with onOk, which is called here in place of a button press.
        EXPECT_EQ(sceneDepth(), depth);
        EXPECT_TRUE(sentRecords().empty());
        ASSERT_TRUE(asked.onOk);
        asked.onOk();
    } else {
        EXPECT_EQ(tips().requests().size(), tipsBefore);
    }
    advance(1);
    // The registered exit function runs once when a match is left and not at all in state 0, where
    // only the scene goes.
    EXPECT_EQ(exitFuncRuns, c.state == 0 ? 0 : 1);
    EXPECT_EQ(sceneDepth(), c.leavesScene ? depth - 1 : depth);
    // A waiting player cancels the sign-up for the plan, while a playing one leaves the match by
    // its id with enter type 2. In state 0 neither message may go out.
    if (c.leaveSend == 3) {
        const auto joins = sentMessages<bs::matchclient::JoinReq>(kMatch, MC::IDJoinReq);
        ASSERT_EQ(joins.size(), 1u);
        EXPECT_TRUE(joins[0].is_cancel());
        EXPECT_EQ(joins[0].plan_id(), kPlanId);
    } else if (c.leaveSend == 10) {
        const auto leaves =
            sentMessages<bs::matchclient::EnterMatchReq>(kMatch, MC::IDEnterMatchReq);
        ASSERT_EQ(leaves.size(), 1u);
        EXPECT_EQ(leaves[0].enter_type(), 2);
        EXPECT_EQ(leaves[0].match_id(), kMatchId);
    } else {
        EXPECT_TRUE(sentOf(kMatch, MC::IDJoinReq).empty());
        EXPECT_TRUE(sentOf(kMatch, MC::IDEnterMatchReq).empty());
    }
}

// A chest changes the question but not the way out: state 1 still cancels the sign-up. Skipping
// the confirmation likewise changes only the question, and state 2 still sends the leave request.
INSTANTIATE_TEST_SUITE_P(
    States, LeaveTest,
    ::testing::Values(
        LeaveCase{"NotInAMatch", 0, false, false, nullptr, 0, true},
        LeaveCase{"WaitingAsks", 1, false, false, game::MatchGame::kQuitWaiting, 3, true},
        LeaveCase{"PlayingAsks", 2, false, false, game::MatchGame::kQuitPlaying, 10, true},
        LeaveCase{"WaitingWithAChestWarnsOfTasks", 1, false, true, game::MatchGame::kQuitLosesTasks,
                  3, true},
        LeaveCase{"PlayingWithoutAsking", 2, true, false, nullptr, 10, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchGameLeaveTest, TheBackKeyAsksToLeave) {
    setCurrentMatch(1);
    ASSERT_TRUE(startGame());
    game()->onResigterKeyBoardEvent();
    const size_t before = tips().requests().size();
    engine::Director::getInstance().injectKey(engine::KeyCode::KEY_ESCAPE, true);
    engine::Director::getInstance().injectKey(engine::KeyCode::KEY_ESCAPE, false);
    advance(0.1);
    ASSERT_EQ(tips().requests().size(), before + 1);
    // The test sets no state itself, so the question for a playing match shows the state that
    // startGame leaves behind.
    EXPECT_EQ(tips().requests().back().text, game::MatchGame::kQuitPlaying);
}

TEST_F(MatchGameLeaveTest, AScenePushedOverTheGameLeavesItsListenersWorking) {
    setCurrentMatch(1);
    ASSERT_TRUE(startGame());
    game()->registerTaskEvent();
    game()->onResigterKeyBoardEvent();
    game()->createMarqueeText(core::Value(1));
    takeCalls();
    auto taskHooks = [this] {
        // Empties the recorded calls as it counts, so each use covers only what happened since the
        // last one.
        const auto calls = takeCalls();
        return std::count(calls.begin(), calls.end(), "onGetGameTaskList 9");
    };
    taskList({{9, 4}});
    // Kept as a baseline and not compared with 1, because one list can raise the hook several
    // times.
    const auto hooksBefore = taskHooks();
    ASSERT_GT(hooksBefore, 0);
    auto& director = engine::Director::getInstance();
    // Twice, so that listeners added again on each return are not doubled.
    for (int round = 0; round < 2; ++round) {
        director.pushScene(engine::Scene::create());
        advance(0.1);
        ASSERT_NE(director.getRunningScene().get(), game()->getScene());
        director.popScene();
        advance(0.1);
        ASSERT_EQ(director.getRunningScene().get(), game()->getScene());
    }
    // Drops whatever was recorded while the scenes changed, so that the count below starts from
    // nothing.
    takeCalls();

    const size_t before = tips().requests().size();
    director.injectKey(engine::KeyCode::KEY_ESCAPE, true);
    director.injectKey(engine::KeyCode::KEY_ESCAPE, false);
    advance(0.1);
    // Exactly one more question: none would mean the key listener was lost, two that it was added
    // again on a return.
    ASSERT_EQ(tips().requests().size(), before + 1);
    // There is no chest here, but task 9 is in the list, and held tasks are enough to bring the
    // warning about losing them.
    EXPECT_EQ(tips().requests().back().text, game::MatchGame::kQuitLosesTasks);

    taskList({{9, 4}});
    EXPECT_EQ(taskHooks(), hooksBefore);
    rollPrompt("比赛中", {0});
    ASSERT_NE(barQueue(), nullptr);
    EXPECT_EQ(barQueue()->size(), 1u);
}

// The second way out of a waiting match. Unlike exitMatch in state 1, it asks nothing and does not
// run the exit function, yet it sends the same sign-up cancel and closes the scene.
TEST_F(MatchGameLeaveTest, TheWaitViewsCancelLeavesAtOnceWithoutTheExitFunction) {
    setCurrentMatch(1);
    ASSERT_TRUE(startGame());
    game()->showWaitView(true);
    bs::matchclient::FixedNumberPlanRsp progress;
    // One of four players has signed up, so the match is still waiting and the wait view stays
    // open with its cancel button.
    progress.set_signup_count(1);
    progress.set_need_count(4);
    serve(MC::IDFixedNumberPlanRsp, progress);
    int exitFuncRuns = 0;
    game()->resigterExitFunc([&exitFuncRuns] { ++exitFuncRuns; });
    const size_t depth = sceneDepth();
    // The hall the player comes back to asks the web for its start-up data,
    // which this fixture does not serve: its network tips are not the game's.
    auto gameTips = [this] {
        size_t n = 0;
        // Each comparison adds 0 or 1, so this counts the tips whose text differs from the network
        // message.
        for (const auto& tip : tips().requests()) n += tip.text != "网络异常，请您稍后再试";
        return n;
    };
    const size_t tipsBefore = gameTips();
    advance(0.5);
    ASSERT_NO_FATAL_FAILURE(tapNode(game()->_waitstartview->B_Cancel));
    advance(1);
    EXPECT_EQ(gameTips(), tipsBefore);
    EXPECT_EQ(exitFuncRuns, 0);
    EXPECT_EQ(sceneDepth(), depth - 1);
    const auto joins = sentMessages<bs::matchclient::JoinReq>(kMatch, MC::IDJoinReq);
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_TRUE(joins[0].is_cancel());
}

}  // namespace
}  // namespace match
