// The scene stack: logon, hall and game scenes at their levels, game modules
// by game kind, sign-up replies that start a game, and every leave flow.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/GameModuleRegistry.h"
#include "core/GlobalFunEvents.h"
#include "engine/Director.h"
#include "hub/GameModuleName.h"
#include "hub/HallScreen.h"
#include "hub/LeastPlazaView.h"
#include "tests/hub/HubFixture.h"

namespace hub {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr int64_t kSession = 8001;

class ScenesTest : public HubFixture {
  protected:
    // A running game in its sign-up or playing stage, over the hall.
    void playInHall(int matchState) {
        // In the tests below, state 1 is the sign-up stage and state 2 a match being played; the
        // leave flows choose by it what to send.
        ASSERT_NO_FATAL_FAILURE(bootToHall());
        holdPlan(7);
        // Ties plan 7 to match 900, the id that a leave request must carry later.
        user().setMatchID(7, 900);
        startGame(kSession);
        // Only possible after startGame(), as the client does not exist before.
        game()->matchState = matchState;
        before = sentRecords().size();
    }
    // The number of records sent before the step under test, and so also the index of the first
    // record that step sends.
    size_t before = 0;
};

TEST_F(ScenesTest, LogonAndHallScenesHoldTheirHostViews) {
    ASSERT_NO_FATAL_FAILURE(bootToLogon());
    ASSERT_EQ(depth(), 1u);
    auto logonView =
        engine::Director::getInstance().getRunningScene()->getChildByName("KelLogonView");
    ASSERT_NE(logonView, nullptr);
    EXPECT_STREQ(logonView->getDescription(), "KelLogonView");
    EXPECT_EQ(logonView->getChildByName("LogonLayer"), hub().logonLayerNode());

    // No login result is set: the field then reads as 0, which is an accepted login.
    bs::client::LoginRsp login;

    login.mutable_base_info()->set_user_id(10001);
    deliver(13, 2, login);
    advance(1.0 / 60);
    ASSERT_EQ(depth(), 2u);
    auto hallView =
        engine::Director::getInstance().getRunningScene()->getChildByName("KelHallView");
    ASSERT_NE(hallView, nullptr);
    // Name and description differ for the hall: it is found as "KelHallView" but describes itself
    // as "KelGameView". Code that has to tell the scenes apart must go by the name.
    EXPECT_STREQ(hallView->getDescription(), "KelGameView");
    EXPECT_EQ(hallView->getChildByName("PlazaView"), hub().hallControllerNode());
    EXPECT_EQ(globals().global_nPosWhenQuitFromGame, 1);
}

// Needs no fixture, as the name is worked out from the kind alone. Some kinds live in a folder
// shared by their family, the others get a module of their own; even -1 gives a name, and it is
// left to the loader to find nothing there.
TEST(GameModuleNameTest, EachKindFamilyHasItsModule) {
    EXPECT_EQ(GameModuleName::forKind(519), "game519.src.GameClient");
    EXPECT_EQ(GameModuleName::forKind(518), "game518.src.GameClient");
    EXPECT_EQ(GameModuleName::forKind(516), "gameDDS.src.src516.GameClient");
    EXPECT_EQ(GameModuleName::forKind(726), "gameDDS.src.src726.GameClient");
    EXPECT_EQ(GameModuleName::forKind(112), "gameSK.src.src112.GameClient");
    EXPECT_EQ(GameModuleName::forKind(108), "gameSK.src.src108.GameClient");
    EXPECT_EQ(GameModuleName::forKind(-1), "game-1.src.GameClient");
    for (const char* name : {"game519.src.GameClient", "gameDDS.src.src726.GameClient",
                             "gameSK.src.src108.GameClient", "game725.src.GameClient"}) {
        EXPECT_TRUE(
            core::GameModuleRegistry::nameMatchesAny(name, GameModuleName::subGamePrefixes()))
            << name;
    }
    // The prefixes must not match too widely: a number that is not listed stays outside, although
    // its name has the same shape.
    EXPECT_FALSE(core::GameModuleRegistry::nameMatchesAny("game520.src.GameClient",
                                                          GameModuleName::subGamePrefixes()));
}

// Kind 555 shows that kind and module number can differ: it is played by the module of 519. The
// other three load the module that carries their own number.
TEST_F(ScenesTest, AGameKindLoadsTheModuleOfTheKindThatPlaysIt) {
    const std::pair<int, const char*> cases[] = {
        {555, "game519.src.GameClient"},
        {726, "gameDDS.src.src726.GameClient"},
        {108, "gameSK.src.src108.GameClient"},
        {518, "game518.src.GameClient"},
    };
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    for (const auto& [kind, module] : cases) {
        SCOPED_TRACE(kind);
        hub().enterGame(kind, false);
        ASSERT_NE(game(), nullptr);
        EXPECT_EQ(game()->module, module);
        // Takes the game down by hand so that the next kind starts from the hall again; 0.6
        // seconds is longer than the half-second wipe.
        hub().removeByName("KelGameView");
        engine::Director::getInstance().popScene();
        advance(0.6);
    }
    EXPECT_EQ(made.size(), 4u);
}

TEST_F(ScenesTest, TheGameSceneComesInWithAHalfSecondWipeAndIsRoutedToAtOnce) {
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    // The match start alone is not what is checked: the game must exist once the enter reply has
    // followed it.
    deliverMatchStart(kSession, 519);
    deliverEnterRsp(kSession);
    ASSERT_NE(game(), nullptr);
    // The tag of the client node is the session it plays.
    EXPECT_EQ(game()->getTag(), kSession);
    advance(1.0 / 60);
    engine::Director& director = engine::Director::getInstance();
    EXPECT_TRUE(director.isInTransition());
    EXPECT_EQ(director.getTransitionKind(), engine::TransitionKind::PROGRESS_IN_OUT);
    // The wipe is still running, yet the message must reach the game: routing does not wait for
    // the scene to be fully shown.
    deliverBytes(14, 14, "", kSession);
    EXPECT_EQ(game()->reads.size(), 1u);
    // One frame and 0.4 seconds make about 0.417, still inside the half second; the next 0.1
    // brings it to about 0.517, just past the end.
    advance(0.4);
    EXPECT_TRUE(director.isInTransition());
    advance(0.1);
    EXPECT_FALSE(director.isInTransition());
    EXPECT_EQ(runningView(), "KelGameView");
    // Logon, hall and game, one level each.
    EXPECT_EQ(depth(), 3u);
}

TEST_F(ScenesTest, AKindWithoutAModuleReachesTheErrorHandlerAndPushesNothing) {
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    deliverMatchStart(kSession, 999);
    deliverEnterRsp(kSession);
    // Exactly one error, with the name built from the kind. The failed load must leave no
    // half-made game behind, hence the checks on the running game and on the depth.
    EXPECT_THAT(errorMessages(), ElementsAre("module 'game999.src.GameClient' not found"));
    EXPECT_EQ(hub().runningGame(), nullptr);
    EXPECT_EQ(depth(), 2u);
}

TEST_F(ScenesTest, EachGameLoadStartsFromAFreshModule) {
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    // Loaded by hand to have a module in the registry that the game below does not use. It
    // accounts for the first of the two loads counted after startGame().
    core::GameModuleRegistry::get().require("game518.src.GameClient");
    startGame(kSession);
    EXPECT_EQ(modulesLoaded, 2);
    hub().QuitMatch(kSession);
    advance(0.1);
    startGame(kSession + 1);
    // Every sub-game module was dropped before the load, so the factory ran
    // again, and the unrelated 518 module went too.
    EXPECT_EQ(modulesLoaded, 3);
    EXPECT_FALSE(core::GameModuleRegistry::get().isLoaded("game518.src.GameClient"));
    // Two clients from three loads: the module loaded by hand never made one.
    EXPECT_EQ(made.size(), 2u);
}

TEST_F(ScenesTest, AFullMatchSignUpStartsTheGameWaitingAndTheEnterReplyReusesIt) {
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    holdPlan(7);
    bs::matchclient::JoinRsp join;
    join.set_plan_id(7);
    join.set_match_id(900);
    // A full match is what makes the sign-up reply itself start the game, before any enter reply
    // has come; until then the client shows its waiting view.
    join.set_is_fullmatch(true);
    join.set_game_kind(519);
    hub().onJoinRsp(join, kSession);
    ASSERT_NE(game(), nullptr);
    EXPECT_THAT(game()->calls, Contains("showWaitView(true)"));
    EXPECT_EQ(user().cur_att_sessionid, kSession);
    EXPECT_EQ(user().getCurMatchDetail()->plan_id(), 7);
    EXPECT_TRUE(user().HasSignUp(7));

    deliverEnterRsp(kSession);
    // Still one client: the enter reply finds the game that already runs for this session and ends
    // its waiting instead of loading a second one.
    EXPECT_EQ(made.size(), 1u);
    EXPECT_EQ(game()->calls.back(), "showBtnRuleAndStart(true)");
    EXPECT_THAT(game()->calls, Contains("showWaitView(false)"));
}

TEST_F(ScenesTest, ASignUpThatSucceedsWhileAGameIsOnTopIsWithdrawnAtOnce) {
    ASSERT_NO_FATAL_FAILURE(playInHall(2));
    // Plan 8 is not the plan of the running game, which is 7. The reply sets no result, so it
    // reads as 0, a success.
    holdPlan(8);
    bs::matchclient::JoinRsp join;
    join.set_plan_id(8);
    join.set_match_id(901);
    hub().onJoinRsp(join, kSession);
    ASSERT_EQ(sentRecords().size(), before + 1);
    const auto withdraw = sent<bs::matchclient::JoinReq>(before);
    EXPECT_EQ(withdraw.plan_id(), 8);
    // The player cannot join a second match while playing, so the hub answers the success with a
    // cancelling request for the same plan.
    EXPECT_TRUE(withdraw.is_cancel());
    EXPECT_EQ(made.size(), 1u);
}

TEST_F(ScenesTest, ResultFifteenOnlyForgetsThePlanDuringAGameAndShowsItsEmptyTextWithout) {
    ASSERT_NO_FATAL_FAILURE(playInHall(2));
    // Both the sign-up and the match id are recorded first, so that the checks below show each of
    // them being removed; -1 is the answer for a plan without a match.
    user().addSignInfo(8);
    user().setMatchID(8, 901);
    bs::matchclient::JoinRsp join;
    join.set_plan_id(8);
    join.set_result(15);
    hub().onJoinRsp(join, kSession);
    EXPECT_FALSE(user().HasSignUp(8));
    EXPECT_EQ(user().getmatchidbyplanid(8), -1);
    EXPECT_THAT(tips().requests(), IsEmpty());
    // Unlike a success during a game, this result needs no withdrawal, so nothing is sent.
    EXPECT_EQ(sentRecords().size(), before);

    // With the game gone, the same reply takes the other path and raises a tip, even though its
    // text is empty.
    hub().QuitMatch(kSession);
    advance(0.1);
    hub().onJoinRsp(join, kSession);
    ASSERT_EQ(tips().requests().size(), 1u);
    EXPECT_EQ(tips().requests()[0].text, "");
    EXPECT_EQ(tips().requests()[0].mode, 1);
}

TEST_F(ScenesTest, LeavingInTheSignUpStageWithdrawsThroughTheHall) {
    ASSERT_NO_FATAL_FAILURE(playInHall(1));
    hub().onLogin_change();
    // The game may already be gone at this point, so a null game counts as one without calls. The
    // client must not be asked to do anything in this flow.
    EXPECT_THAT(game() ? game()->calls : std::vector<std::string>{}, IsEmpty());
    advance(1.0 / 60);
    EXPECT_EQ(runningView(), "KelHallView");
    EXPECT_EQ(depth(), 2u);
    ASSERT_EQ(sentRecords().size(), before + 1);
    const auto withdraw = sent<bs::matchclient::JoinReq>(before);
    // In the sign-up stage a leave is a cancelled sign-up for the plan; the request to leave a
    // match belongs to the playing stage.
    EXPECT_EQ(withdraw.plan_id(), 7);
    EXPECT_TRUE(withdraw.is_cancel());
}

TEST_F(ScenesTest, QuitMatchLeavesThePlayingGameAndTellsTheMatchPhaseServer) {
    ASSERT_NO_FATAL_FAILURE(playInHall(2));
    // Held here because game() no longer returns the client after the quit, while its recorded
    // calls are still to be read.
    auto client = game();
    hub().QuitMatch(kSession);
    EXPECT_THAT(client->calls, Contains("HideMarqueeText()"));
    // Cleared at once, before a frame has run, so the session is given up before the scene is.
    EXPECT_EQ(user().cur_att_sessionid, 0);
    ASSERT_EQ(sentRecords().size(), before + 1);
    EXPECT_EQ(sentRecords()[before].app_type, 15);
    EXPECT_EQ(sentRecords()[before].app_id, kMatchPhaseApp);
    const auto leave = sent<bs::matchclient::EnterMatchReq>(before);
    // Enter type 2 marks the request as a leave, so the same message type serves for entering and
    // leaving.
    EXPECT_EQ(leave.enter_type(), 2);
    EXPECT_EQ(leave.match_id(), 900);
    EXPECT_EQ(leave.match_group(), 3);
    advance(1.0 / 60);
    EXPECT_EQ(runningView(), "KelHallView");
}

TEST_F(ScenesTest, ASecondQuitBeforeTheAnswerSendsNoSecondLeave) {
    ASSERT_NO_FATAL_FAILURE(playInHall(2));
    hub().QuitMatch(kSession);
    hub().QuitMatch(kSession);
    // The hall is back after this frame, but the leave is still unanswered: the block hangs on the
    // answer, not on the scene. Three quits give one request.
    advance(1.0 / 60);
    hub().QuitMatch(kSession);
    EXPECT_EQ(sentRecords().size(), before + 1);
    // The answer to the leave ends the wait; so does the loading time-out.
    bs::matchclient::EnterMatchRsp answer;
    // Only an answer of the leave type is delivered here, sent on the session that was left.
    answer.set_enter_type(2);
    deliver(14, 11, answer, kSession);
    hub().QuitMatch(kSession);
    EXPECT_EQ(sentRecords().size(), before + 2);
    hub().QuitMatch(kSession);
    EXPECT_EQ(sentRecords().size(), before + 2);
    // The leave sent after the answer gets no answer itself, so only the time-out can free the
    // next one; 10.1 seconds is enough for it to run out.
    advance(10.1);
    hub().QuitMatch(kSession);
    EXPECT_EQ(sentRecords().size(), before + 3);
}

TEST_F(ScenesTest, QuitMatchWithoutASessionOnlyShowsTheNetworkTip) {
    ASSERT_NO_FATAL_FAILURE(playInHall(2));
    for (std::optional<int64_t> session :
         {std::optional<int64_t>{}, std::optional<int64_t>{0}, std::optional<int64_t>{-1}}) {
        // An empty session, 0 and -1 all count as none: each shows the tip, and none of them sends
        // a request or leaves the game.
        hub().QuitMatch(session);
    }
    ASSERT_EQ(tips().requests().size(), 3u);
    EXPECT_EQ(tips().requests()[2].text, "当前网络连接异常，退出失败，请稍后再试");
    EXPECT_EQ(tips().requests()[2].mode, 1);
    EXPECT_EQ(sentRecords().size(), before);
    EXPECT_NE(game(), nullptr);
    EXPECT_EQ(depth(), 3u);
}

TEST_F(ScenesTest, SignToNextLeavesTheGameAndSignsUpForTheSamePlanAgain) {
    ASSERT_NO_FATAL_FAILURE(playInHall(2));
    auto client = game();
    // The game ends its own timer and marquee, and the only thing sent is the new sign-up: no
    // separate leave request goes to the match phase server in this flow.
    hub().SignToNext();
    EXPECT_THAT(client->calls, Contains("HideMarqueeText()"));
    EXPECT_THAT(client->calls, Contains("killTimer()"));
    ASSERT_EQ(sentRecords().size(), before + 1);
    const auto again = sent<bs::matchclient::JoinReq>(before);
    EXPECT_EQ(again.plan_id(), 7);
    // Sign-up and withdrawal share one message type; the cancel flag alone tells them apart.
    EXPECT_FALSE(again.is_cancel());
    advance(1.0 / 60);
    EXPECT_EQ(runningView(), "KelHallView");
}

TEST_F(ScenesTest, AnAccountChangeLeavesAPlayingGameFirstAndThenTheHall) {
    ASSERT_NO_FATAL_FAILURE(playInHall(2));
    int cleared = 0;
    // Counts how often the host is told to drop its update delegate. That must happen on the way
    // to the logon screen, not when a game returns to the hall.
    hub().platform().clearUpdateDelegate = [&] { ++cleared; };
    hub().onLogin_change();
    advance(1.0 / 60);
    EXPECT_EQ(runningView(), "KelHallView");
    EXPECT_EQ(cleared, 0);
    // The same call a second time, now with the hall on top: each account change goes down one
    // level, so it takes two to get from a game to the logon screen.
    hub().onLogin_change();
    advance(1.0 / 60);
    EXPECT_EQ(runningView(), "KelLogonView");
    EXPECT_EQ(depth(), 1u);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(hub().hallController(), nullptr);
}

TEST_F(ScenesTest, QuitToLogonPopsOneLevel) {
    // State 0 is neither signing up nor playing, and the test looks only at the scenes and
    // controllers.
    ASSERT_NO_FATAL_FAILURE(playInHall(0));
    int cleared = 0;
    hub().platform().clearUpdateDelegate = [&] { ++cleared; };
    hub().Quit_To_Logon();
    advance(1.0 / 60);
    EXPECT_EQ(runningView(), "KelHallView");
    // The hub must have let go of the game together with its scene, otherwise the next call would
    // take the hall for a running game.
    EXPECT_EQ(hub().runningGame(), nullptr);
    EXPECT_EQ(cleared, 0);
    ASSERT_EQ(globals().global_nPosWhenQuitFromGame, 1);
    // From the hall the same call ends at the logon screen, and only now is the delegate cleared
    // and the hall controller dropped.
    hub().Quit_To_Logon();
    advance(1.0 / 60);
    EXPECT_EQ(runningView(), "KelLogonView");
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(hub().hallController(), nullptr);
}

TEST_F(ScenesTest, BackToLogonViewReturnsFromAnyDepth) {
    ASSERT_NO_FATAL_FAILURE(playInHall(2));
    hub().BackToLogonView();
    // Game and hall controller are gone before a frame runs; only the scenes wait for the next
    // one. The depth then falls from 3 to 1 in a single step.
    EXPECT_EQ(hub().runningGame(), nullptr);
    EXPECT_EQ(hub().hallController(), nullptr);
    advance(1.0 / 60);
    EXPECT_EQ(depth(), 1u);
    EXPECT_EQ(runningView(), "KelLogonView");
    // The next login opens a new hall.
    bs::client::LoginRsp login;
    login.mutable_base_info()->set_user_id(10001);
    deliver(13, 2, login);
    advance(1.0 / 60);
    EXPECT_EQ(runningView(), "KelHallView");
}

TEST_F(ScenesTest, AQuitThatComesAfterTheGameIsGoneKeepsTheHall) {
    ASSERT_NO_FATAL_FAILURE(playInHall(2));
    // The game leaves by itself (match state 0 pops its own scene).
    engine::Director::getInstance().popScene();
    advance(1.0 / 60);
    EXPECT_EQ(hub().runningGame(), nullptr);
    // Both late calls find no game to leave. If either popped a scene anyway, the hall would go
    // and the depth would be 1, not 2.
    hub().mustDoWhenQuitGame();
    hub().QuitMatch(kSession);
    advance(1.0 / 60);
    EXPECT_EQ(runningView(), "KelHallView");
    EXPECT_EQ(depth(), 2u);
}

TEST_F(ScenesTest, TheHubPlacesItsOwnTaskButtonOnlyForClientsWithoutOne) {
    // Without this the client would place its own button and the hub would stay out of it. It must
    // come before the game starts.
    offered.erase(GameOp::initTaskNotifyBtn);
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    startGame(kSession, 519);
    auto button = game()->getChildByName("task_push");
    ASSERT_NE(button, nullptr);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    // The button sits 45 from the right edge and 160 below the middle: a window of 1280 by 720
    // would put it at 1235, 200.
    EXPECT_FLOAT_EQ(button->getPositionX(), win.width - 45);
    EXPECT_FLOAT_EQ(button->getPositionY(), win.height / 2 - 160);
    hub().QuitMatch(kSession);
    advance(0.1);

    // This client lacks the operation as well, but for kind 726 the hub adds no button of its own.
    startGame(kSession + 1, 726);
    EXPECT_EQ(game()->getChildByName("task_push"), nullptr);
    hub().QuitMatch(kSession + 1);
    advance(0.1);
    // With no game running there is nothing to attach a button to, and the call reports that with
    // false.
    EXPECT_FALSE(hub().initTaskNotifyBtn());
}

TEST_F(ScenesTest, InReviewNoTaskButtonIsAdded) {
    offered.erase(GameOp::initTaskNotifyBtn);
    // Kind and client are those that get a button in the test above, so this channel value alone
    // makes the difference. It is set before the boot.
    script().channelDefs["shenHe"] = "1";
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    startGame(kSession, 519);
    EXPECT_EQ(game()->getChildByName("task_push"), nullptr);
}

// Hall controller and hall screen in one object, so that a test can steer the answers of the
// screen and count its calls through the node the hub holds.
class LuckyBagHall : public LeastPlazaView, public HallScreen {
  public:
    bool check() override { return allowed; }
    void onFuDaiRequest() override { ++luckyBagRequests; }
    // A plain pointer to this same object: the shared pointer made by the factory owns it, and the
    // caller must not delete it.
    HallScreen* newPlazaView() override { return this; }
    bool allowed = false;
    int luckyBagRequests = 0;
};

class HallScreenTest : public ScenesTest {
  protected:
    LuckyBagHall& hall() { return dynamic_cast<LuckyBagHall&>(*hub().hallControllerNode()); }
    void open(const char* os) {
        // The system name is part of the boot configuration, so it has to be set before booting.
        bootConfig.os = os;
        ASSERT_NO_FATAL_FAILURE(bootToLogon());
        // The place between boot and login matters: the hall controller is made when the login
        // reply is handled, so a factory set later would come too late for this hall.
        hub().setHallControllerFactory([] { return std::make_shared<LuckyBagHall>(); });
        bs::client::LoginRsp login;
        login.mutable_base_info()->set_user_id(10001);
        deliver(13, 2, login);
        advance(1.0 / 60);
    }
};

TEST_F(HallScreenTest, GoingToTheBackgroundTellsTheGameAndAsksForTheLuckyBagOffWindows) {
    ASSERT_NO_FATAL_FAILURE(open("android"));
    // The fake refuses by default, so the two checks show that verifyID() passes on what the
    // screen's check() says at the moment of the call.
    EXPECT_FALSE(hub().verifyID());
    hall().allowed = true;
    EXPECT_TRUE(hub().verifyID());
    startGame(kSession);
    hub().appEnterBackOrForeGround(true);
    EXPECT_THAT(game()->calls, Contains("appEnterBackOrForeGround(true)"));
    // One change of state gives one request. The game is told as well, so a running game does not
    // keep the hall from asking.
    EXPECT_EQ(hall().luckyBagRequests, 1);
    hub().refreshFirstPay(2);  // not its own: does nothing
}

TEST_F(HallScreenTest, OnWindowsTheForegroundDoesNotAskForTheLuckyBag) {
    ASSERT_NO_FATAL_FAILURE(open("windows"));
    hub().appEnterBackOrForeGround(false);
    EXPECT_EQ(hall().luckyBagRequests, 0);
}

TEST_F(ScenesTest, VerifyIdIsTrueWithoutAHallScreen) {
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    // With no screen to ask, the answer is yes; only a screen whose check() refuses can turn it
    // into no.
    EXPECT_TRUE(hub().verifyID());
}

TEST_F(ScenesTest, HideLoadingViewRaisesItsEvent) {
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    int heard = 0;
    core::registerCustomListener("Hide_Loading_View", [&](engine::EventCustom&) { ++heard; });
    hub().hideLoadingView();
    // No frame runs in between, so the event must be raised within the call itself, and only once.
    EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace hub
