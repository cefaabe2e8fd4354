// The operations of the game-client contract as the hub calls them, the
// free-match start, the marquee bars, prompts and balances, the friend-room
// values of the enter reply, and the rule and prize views.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client.pb.h"
#include "core/GameModuleRegistry.h"
#include "core/HelpHooks.h"
#include "core/TipLayer.h"
#include "engine/Director.h"
#include "game519/src/RuleView.h"
#include "game519/src/WaitStartView.h"
#include "hallclient.pb.h"
#include "tests/game519/gameclient_fixture.h"
#include "tests/support/CaseNames.h"
#include "tests/support/Touch.h"

namespace game519test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ContractTest : public GameClientFixture {
  protected:
    // Counts the records of kind 14 with sub id 1 over the whole test, from the boot on; mark()
    // has no effect on it. Each comparison adds 0 or 1.
    size_t readyActionsSent() const {
        size_t n = 0;
        for (const auto& r : sentRecords()) n += r.kind_id == 14 && r.sub_id == 1;
        return n;
    }
};

struct FreeMatchCase {
    const char* entry;
    // True when the player has to press start; false when the client readies by itself.
    bool startsByHand;
};

void PrintTo(const FreeMatchCase& c, std::ostream* os) { *os << "entry " << c.entry; }

// The hub shows the rule and start buttons of every free match after the
// enter reply; what differs is whether the client sits down by itself.

class FreeMatchStart : public ContractTest, public testing::WithParamInterface<FreeMatchCase> {};

TEST_P(FreeMatchStart, ExpensiveTablesStartByHandCheapOnesSitDownAfterOneSecond) {
    // An ASSERT inside a helper returns from that helper alone. Without this wrapper the test
    // would carry on with an app that had not booted.
    ASSERT_NO_FATAL_FAILURE(bootWithPlan(10, {{10001, GetParam().entry}}));
    startGame();
    EXPECT_TRUE(client()->gameView().operview.ruleAndStart);
    EXPECT_EQ(client()->waitAniMode(), GetParam().startsByHand ? "" : "Wait");
    // startGame() has already run 0.6 seconds, so the first count is taken at about 0.9 seconds
    // and the second at about 1.9. The automatic ready has to fall between the two.
    advance(0.3);
    const size_t early = readyActionsSent();
    advance(1.0);
    EXPECT_EQ(early, 0u);
    EXPECT_EQ(readyActionsSent(), GetParam().startsByHand ? 0u : 1u);
}

// 499 is the lowest entry that starts by hand and 498 lies just below it. An entry that is not a
// number is handled like a cheap one.
INSTANTIATE_TEST_SUITE_P(Entries, FreeMatchStart,
                         testing::Values(FreeMatchCase{"499", true}, FreeMatchCase{"498", false},
                                         FreeMatchCase{"abc", false}),
                         testkit::IndexedName());

TEST_F(ContractTest, WaitViewAndMatchState) {
    ASSERT_NO_FATAL_FAILURE(bootWithPlan(2));
    startGame();
    auto game = client();
    // The hub's accepted enter in a loop match: playing, the wait animation.
    EXPECT_EQ(game->getMatchState(), 2);
    EXPECT_EQ(game->waitAniMode(), "Wait");
    game->showWaitView(true);
    // State 1 stands for waiting and 2 for playing; the wait view is visible in the first and
    // hidden in the second.
    EXPECT_EQ(game->getMatchState(), 1);
    EXPECT_TRUE(game->waitStartView()->isVisible());
    game->showWaitView(false);
    EXPECT_EQ(game->getMatchState(), 2);
    EXPECT_FALSE(game->waitStartView()->isVisible());
}

TEST_F(ContractTest, FullCountMatchesShowNoWaitAnimation) {
    // The same steps with plan type 2 do give the wait animation, so the plan type makes the
    // difference here.
    ASSERT_NO_FATAL_FAILURE(bootWithPlan(1));
    startGame();
    EXPECT_EQ(client()->waitAniMode(), "");
}

TEST_F(ContractTest, ACostlyFreeMatchWaitsOnlyWhenTheSecondFlagSaysSo) {
    ASSERT_NO_FATAL_FAILURE(bootWithPlan(10, {{10001, "600"}}));
    startGame();
    // With the second argument true, hiding the wait view leaves the animation off. With false the
    // animation comes on, although a table at 600 does not show it by itself.
    client()->showWaitView(false, true);
    EXPECT_EQ(client()->waitAniMode(), "");
    client()->showWaitView(false, false);
    EXPECT_EQ(client()->waitAniMode(), "Wait");
}

TEST_F(ContractTest, RuleAndStartButtonsOnlyInAFreeMatch) {
    ASSERT_NO_FATAL_FAILURE(bootWithPlan(10, {{10001, "100"}}));
    startGame();
    auto& table = client()->gameView();
    // The ready buttons are raised first so that the check below can see them go: the rule and
    // start buttons take their place.
    table.ShowBtnReadyForFreeMatch(true);
    client()->showBtnRuleAndStart(true);
    EXPECT_TRUE(table.operview.ruleAndStart);
    EXPECT_FALSE(table.operview.readyButtons);

    // In any other plan the flag does not count.
    bs::hallclient::TitleMatchItem loop;
    // Swaps the current plan for one of type 2 while the client is running. The buttons must go
    // although the call passes true, so the plan is looked up at the time of the call.
    loop.set_plan_type(2);
    bs::hallclient::GetMatchDetailRsp detail;
    detail.set_detail_titlematch(loop.SerializeAsString());
    user().setCurMatchDetail(detail);
    client()->showBtnRuleAndStart(true);
    EXPECT_FALSE(table.operview.ruleAndStart);

    // Without a current plan it follows the flag.
    user().curmatchDetail.reset();
    client()->showBtnRuleAndStart(true);
    EXPECT_TRUE(table.operview.ruleAndStart);
}

TEST_F(ContractTest, ARoundStartTakesTheRuleAndStartButtonsAway) {
    // A free match below 499 readies by itself; the hub's entry still asks
    // for the buttons, and the round start must not leave them up.
    ASSERT_NO_FATAL_FAILURE(bootWithPlan(10, {{10001, "100"}}));
    startGame();
    client()->showBtnRuleAndStart(true);
    // The buttons must really be up before the round starts, or the last check would pass without
    // the round start having done anything.
    ASSERT_TRUE(client()->gameView().operview.ruleAndStart);
    bs::matchclient::RoundStart start;
    start.set_round_index(1);
    start.set_round_base(100);
    match(12, start);  // RoundStart
    EXPECT_FALSE(client()->gameView().operview.ruleAndStart);
}

TEST_F(ContractTest, MarqueeBars) {
    ASSERT_NO_FATAL_FAILURE(startSeated(1));
    auto game = client();
    game->AddRollMsg(1, "one");
    game->AddRollMsg(2, "two");
    game->AddRollMsg(3, "three");
    // There are bars for kinds 1 to 3. A message of kind 4 is dropped and must not turn up on
    // another bar.
    game->AddRollMsg(4, "none");
    EXPECT_THAT(game->rollMessages(1), ElementsAre("one"));
    EXPECT_THAT(game->rollMessages(3), ElementsAre("three"));
    for (int kind : {1, 2, 3}) EXPECT_TRUE(game->marqueeBar(kind)->isVisible());

    game->HideMarqueeText(2);
    EXPECT_TRUE(game->marqueeBar(1)->isVisible());
    EXPECT_FALSE(game->marqueeBar(2)->isVisible());
    // Kind 0 hides all three bars at once, while 2 above hid just its own.
    game->HideMarqueeText(0);
    for (int kind : {1, 2, 3}) EXPECT_FALSE(game->marqueeBar(kind)->isVisible());
}

TEST_F(ContractTest, InReviewNothingRollsAndTheChestStaysHidden) {
    ASSERT_NO_FATAL_FAILURE(bootWithPlan(1, {{10010, "101"}}));
    // The hook is set before startGame(), because the client is created there. The plan carries
    // item 10010 with 101, which otherwise shows the chest, so it is the hook that hides it.
    core::HelpHooks::get().isPGInCheck = [] { return 1; };
    startGame();
    client()->AddRollMsg(2, "two");
    EXPECT_THAT(client()->rollMessages(2), IsEmpty());
    EXPECT_FALSE(client()->redBag->isVisible());
}

TEST_F(ContractTest, TheChestInRedEnvelopeMatchesThePrizeButtonElsewhere) {
    ASSERT_NO_FATAL_FAILURE(bootWithPlan(1, {{10010, "101"}}));
    startGame();
    EXPECT_TRUE(client()->redBag->isVisible());
    EXPECT_FALSE(client()->getChildByName("btn_prize"));
}

TEST_F(ContractTest, MessagePromptsOfThisGameOrOfAllGamesRollOnBarTwo) {
    ASSERT_NO_FATAL_FAILURE(startSeated(1));
    // 519 is this game and 0 addresses all games. The prompt for 518 belongs to another game and
    // must leave no trace, and the other two keep their order of arrival.
    for (int kind : {518, 0, 519}) {
        bs::client::MessagePrompt prompt;
        prompt.set_game_kind(kind);
        prompt.set_tips("kind " + std::to_string(kind));
        deliver(13, 7, prompt, kSession);
    }
    EXPECT_THAT(client()->rollMessages(2), ElementsAre("kind 0", "kind 519"));
}

TEST_F(ContractTest, BalancesOfTheOwnUserReachTheOwnPanel) {
    ASSERT_NO_FATAL_FAILURE(startSeated(1));
    bs::client::QueryFundRsp funds;
    // The same balances are sent twice, first under the other user's id. That pass must leave the
    // own panel empty, which also shows that the later values come from the second message.
    funds.set_user_id(kOtherUser);
    auto* bonds = funds.add_fund_items();
    // Item 8 goes to the red-envelope value of the panel and item 9 to its score. Item 10 is there
    // as an entry that neither field may pick up.
    bonds->set_id(8);
    bonds->set_count(250);
    auto* beans = funds.add_fund_items();
    beans->set_id(9);
    beans->set_count(77);
    funds.add_fund_items()->set_id(10);
    deliver(13, 11, funds, kSession);
    EXPECT_FALSE(panel(1).redBagValue);
    EXPECT_FALSE(panel(1).score);

    funds.set_user_id(kOwnUser);
    deliver(13, 11, funds, kSession);
    EXPECT_EQ(panel(1).redBagValue, 250);
    EXPECT_EQ(panel(1).score, 77);
    EXPECT_FALSE(panel(2).score);
}

TEST_F(ContractTest, GoldUpdatesOnlyForChairsOfTheTable) {
    ASSERT_NO_FATAL_FAILURE(startSeated(1));
    // The table has chairs 1 and 2, so 3 and 0 lie just outside on either side and must change
    // neither panel.
    client()->OnUpdateUserGold(3, 5);
    client()->OnUpdateUserGold(0, 5);
    EXPECT_FALSE(panel(1).score);
    EXPECT_FALSE(panel(2).score);
    client()->OnUpdateUserGold(2, 5);
    EXPECT_EQ(panel(2).score, 5);
}

// One flag and what the client should read out of it. The room is the flag without its last two
// digits, so 45613 gives 456. Those two digits tell the owner from a guest: 13 is an owner, 03 and
// 20 are guests. Zero means no room at all, which is not the same as a room numbered 0.
struct RingCase {
    std::int64_t flag;
    bool owner;
    std::optional<std::int64_t> room;
};

void PrintTo(const RingCase& c, std::ostream* os) {
    *os << "flag" << c.flag << (c.owner ? " owner" : " guest");
}

class FriendRoom : public ContractTest, public testing::WithParamInterface<RingCase> {};

TEST_P(FriendRoom, TheRingFlagPacksTheRoomAndTheOwner) {
    // Item 10012 with the value 1 makes the match a friend room.
    ASSERT_NO_FATAL_FAILURE(bootWithPlan(1, {{10012, "1"}}));
    startGame();
    ASSERT_TRUE(client()->isPersonal);
    // The hub's enter reply named no room: the lobby stays to create or join one.
    EXPECT_TRUE(client()->getChildByName("PrivateRoom2DDZ"));
    EXPECT_FALSE(client()->gameView().xiaohaoFee);
    // A second enter reply, handed straight to the client. The one from startGame() sets no ring
    // flag, so the lobby is still open at this point.
    bs::matchclient::EnterMatchRsp reply;
    reply.set_my_health(300);
    reply.set_my_saved_health(45);
    reply.set_ring_flag(GetParam().flag);
    reply.set_service_fee(20);
    client()->dealWithEnterMatchRsp(reply);
    // The health in play and the saved health are added up: 300 + 45.
    EXPECT_EQ(client()->totalHealth, 345);
    EXPECT_EQ(client()->isOwner, GetParam().owner);
    EXPECT_EQ(client()->privateRoomNo, GetParam().room);
    EXPECT_EQ(client()->gameView().privateRoomNo, GetParam().room);
    // A player already in a room skips the lobby.
    EXPECT_EQ(!client()->getChildByName("PrivateRoom2DDZ"), GetParam().flag > 0);
}

INSTANTIATE_TEST_SUITE_P(Flags, FriendRoom,
                         testing::Values(RingCase{45613, true, 456}, RingCase{45603, false, 456},
                                         RingCase{1234520, false, 12345},
                                         RingCase{0, false, std::nullopt}),
                         testkit::IndexedName());

TEST_F(ContractTest, OutsideAFriendRoomTheEnterReplyChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(startSeated(1));
    bs::matchclient::EnterMatchRsp reply;
    // This flag would give room 456 and an owner in a friend room. The plan here has no item
    // 10012, so neither the room nor the health may be taken over.
    reply.set_ring_flag(45613);
    reply.set_my_health(3);
    client()->dealWithEnterMatchRsp(reply);
    EXPECT_EQ(client()->totalHealth, 0);
    EXPECT_FALSE(client()->privateRoomNo);
}

struct RuleCase {
    std::vector<std::pair<int, std::string>> config;
    int mode;
};

void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << "mode" << c.mode << " of";
    for (const auto& [k, v] : c.config) *os << " " << k << "=" << v;
}

// Boots with the match configuration of the case, as the mode of the rule view is derived from it.
class RuleMode : public ContractTest, public testing::WithParamInterface<RuleCase> {};

TEST_P(RuleMode, TheRuleViewOpensOnceInTheModeOfTheMatch) {
    ASSERT_NO_FATAL_FAILURE(bootWithPlan(1, GetParam().config));
    startGame();
    // The second press must find the open view and add no other.
    client()->onRuleButton();
    client()->onRuleButton();
    auto view = client()->getChildByName<game519::RuleView>("RuleView");
    ASSERT_TRUE(view);
    EXPECT_EQ(view->kind(), GetParam().mode);
    int views = 0;
    // Counted by name over all children, because a lookup by name gives one node and would not
    // reveal a second view.
    for (const auto& child : client()->getChildren()) views += child->getName() == "RuleView";
    EXPECT_EQ(views, 1);
    // Its close button removes only the page.
    closeNetworkTip();
    ASSERT_TRUE(testkit::tap("RuleView/btn_close"));
    EXPECT_FALSE(client()->getChildByName("RuleView"));
    // The client must still hang in the scene: the close button is for the page and must not end
    // the game.
    EXPECT_TRUE(client()->getParent());
}

// A friend room opens mode 2 even with a 10010 item beside it. Otherwise 102 gives mode 0 and 103
// gives mode 1, which is also the mode without any configuration.
INSTANTIATE_TEST_SUITE_P(Matches, RuleMode,
                         testing::Values(RuleCase{{{10012, "1"}, {10010, "101"}}, 2},
                                         RuleCase{{{10010, "102"}}, 0},
                                         RuleCase{{{10010, "103"}}, 1}, RuleCase{{}, 1}),
                         testkit::IndexedName());

TEST_F(ContractTest, AClientWithoutATagSaysSoAndGivesMinusOne) {
    // The booted app supplies the scene on which the tip is shown.
    ASSERT_TRUE(boot());
    auto& module = core::GameModuleRegistry::get().require("game519.src.GameClient");
    // The client comes straight from the module and not through the hub, so nobody has given it a
    // tag. The node owns it, and the plain pointer below holds for as long as the node does.
    auto node = module.newClient();
    auto* game = dynamic_cast<hub::GameClient*>(node.get());
    EXPECT_EQ(game->getMyTag(), -1);
    auto scene = hub::DataTrans::currentScene();
    ASSERT_TRUE(scene);
    auto tip = scene->getChildByName<core::TipDlg>("tipDlg");
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->Text_Info->getString(), game519::GameClient::kTagUnreadable);
}

}  // namespace
}  // namespace game519test
