// The match list's top bar and its screen work: settings, bag (after the
// bound-phone answer from a loopback web API), vouchers, the rule window
// shown once per installation, the back key, notched screens and music.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

#include "core/UserInfo.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "hall/PlazaNeighbours.h"
#include "hub/DataTransWeb.h"
#include "match/MatchRoomNewList.h"
#include "tests/match/MatchFixture.h"
#include "tests/support/HttpWait.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/Snapshot.h"

namespace match {
namespace {

// The plans UserInfo holds for a page, as the hall hands them to the list.
std::vector<core::PlanNode> heldPlans(std::int64_t page) {
    // Returns a copy, so the caller's plans do not depend on what UserInfo does later. A page
    // without data gives an empty vector.
    const auto* held = core::UserInfo::getInstance().getDataByPageId(core::UserInfoKey(page));
    return held ? *held : std::vector<core::PlanNode>{};
}

class MatchListBarTest : public MatchFixture {
  protected:
    // Prepares the scripted host and the web server but does not boot. Each test calls boot
    // itself, because the platform and firstInstall differ from test to test.
    void SetUp() override {
        MatchFixture::SetUp();
        script().settings["phone_api_sign_key"] = "test-sign-key";
        // Returns its input unchanged, so a text that passes through it stays readable.
        script().desStr = [](const std::string& text) -> std::optional<std::string> {
            return text;
        };
        server.setHandler("/do.aspx", [this](const testkit::RecordedRequest& request) {
            // The handler runs on the server's thread while the test reads the same list, so both
            // sides take the lock.
            std::lock_guard<std::mutex> lock(mutex_);
            actions_.push_back(request.param("action").value_or(""));
            // Every action gets the same answer; only the action's name is kept, for asked() to
            // count.
            return testkit::HttpReply(200, R"({"Result":10000,"IsPhoneBind":0})",
                                      "application/json");
        });
    }
    void boot(const std::string& os) {
        ASSERT_NO_FATAL_FAILURE(bootToHall(os));
        // A plain channel: neither a search portal's nor an app store's.
        engine::UserDefault::getInstance().setStringForKey("custom_channel", "164-2");
        // An installation that has seen the rule window, unless a test asks.
        engine::UserDefault::getInstance().setBoolForKey("show_rule_window", !firstInstall);
        // Points the web calls at the loopback server. This has to happen before a test presses a
        // button that asks the web.
        hub::DataTransWeb::getInstance().setRoots(
            {server.url("/do.aspx?"), server.url("/"), server.url("")});
    }
    // Builds a list for page 11 the way the hall does and runs 0.6 seconds so that it settles.
    // Each call adds another list; an earlier one stays in the scene unless the test removes it.
    std::shared_ptr<MatchRoomNewList> openList() {
        auto list = std::dynamic_pointer_cast<MatchRoomNewList>(
            hall::PlazaNeighbours::get().MatchRoomNewList(11, heldPlans(11)));
        scene()->addChild(list, 150);
        advance(0.6);
        return list;
    }
    engine::NodePtr top(const std::shared_ptr<MatchRoomNewList>& list, const std::string& path) {
        return childAt(list->topContainer, path);
    }
    size_t asked(const std::string& action) {
        std::lock_guard<std::mutex> lock(mutex_);
        return static_cast<size_t>(std::count(actions_.begin(), actions_.end(), action));
    }

    // Set this before boot, which stores its opposite as the flag for having seen the window:
    // false here writes true there.
    bool firstInstall = false;
    std::mutex mutex_;
    std::vector<std::string> actions_;
    // Last: its handler thread ends before what the handler writes.
    testkit::LoopbackHttpServer server;
};

TEST_F(MatchListBarTest, TheBagOpensOnceThePhoneAnswerCameAndOnlyOnce) {
    ASSERT_NO_FATAL_FAILURE(boot("windows"));
    auto list = openList();
    tapNode(top(list, "btnBag"));
    // No frame runs between the two taps, so the answer to the first cannot have been handled yet.
    // The second tap must not send another question.
    tapNode(top(list, "btnBag"));  // while the first question runs
    // The answer comes from another thread, so frames are stepped until the bag appears, not for a
    // fixed time.
    ASSERT_TRUE(testkit::runUntil([&] { return list->getChildByName("pocket") != nullptr; },
                                  "the bag after the bound-phone answer",
                                  [this] { advance(0.05); }));
    ASSERT_TRUE(testkit::awaitDelivered(server, 1));
    EXPECT_EQ(asked("issetprotectorpbind"), 1u);
    snap("match_list_bag");
    // Asked again (the open bag covers the button), the bag is not doubled.
    list->openBag();
    // The total of 2 shows that a later call does ask again; what prevents a second bag is the one
    // already open. The extra frame below gives a wrongly doubled bag the chance to appear.
    ASSERT_TRUE(testkit::awaitDelivered(server, 2, [this] { advance(0.05); }));
    advance(0.1);
    size_t bags = 0;
    // Counts all children of that name, since a lookup by name returns one node and would not
    // reveal a second.
    for (const auto& child : list->getChildren()) bags += child->getName() == "pocket";
    EXPECT_EQ(bags, 1u);
}

TEST_F(MatchListBarTest, SettingsAndTheDesktopVoucherPanelOpenOnTheList) {
    ASSERT_NO_FATAL_FAILURE(boot("windows"));
    auto list = openList();
    tapNode(top(list, "btnSet"));
    ASSERT_TRUE(list->getChildByName("set"));
    snap("match_list_settings");
    // Clears the settings window away so that it cannot cover the next button.
    list->getChildByName("set")->removeFromParent();
    tapNode(top(list, "btn_add_huafei"));
    EXPECT_TRUE(list->getChildByName("mjhall_activity_pc"));
    // On the desktop the panel belongs to the list and no mall opens on the scene; the phone test
    // below expects the reverse.
    EXPECT_FALSE(scene()->getChildByName("market"));
}

TEST_F(MatchListBarTest, OnAPhoneTheVoucherButtonOpensTheMall) {
    ASSERT_NO_FATAL_FAILURE(boot("android"));
    auto list = openList();
    EXPECT_TRUE(top(list, "btn_add_huafei")->isVisible());
    tapNode(top(list, "btn_add_huafei"));
    EXPECT_TRUE(scene()->getChildByName("market"));
    EXPECT_FALSE(list->getChildByName("mjhall_activity_pc"));
}

TEST_F(MatchListBarTest, TheRuleWindowShowsOnceWithAVisibleRankButton) {
    firstInstall = true;
    ASSERT_NO_FATAL_FAILURE(boot("android"));
    // Must be set before the list is opened, because the rank button's visibility decides whether
    // the window is shown.
    user().appConfig["match_score_rank"] = "1";
    auto list = openList();
    auto window = list->getChildByName(MatchRoomNewList::kRuleWindowName);
    ASSERT_TRUE(window);
    EXPECT_FALSE(childAt(window, "dikuang")->isVisible());
    EXPECT_TRUE(childAt(window, "dikuang_rule")->isVisible());
    // The flag is stored when the window appears, not when it is confirmed, so closing the program
    // with the window open still counts as seen.
    EXPECT_TRUE(engine::UserDefault::getInstance().getBoolForKey("show_rule_window", false));
    snap("match_list_rule_window");
    tapNode(childAt(window, "dikuang_rule/btn_sure"));
    // The press hides this panel at once, while the window itself is removed within the next half
    // second.
    EXPECT_FALSE(childAt(window, "Panel_5")->isVisible());
    advance(0.5);
    EXPECT_FALSE(list->getChildByName(MatchRoomNewList::kRuleWindowName));

    // A second list does not show it again.
    list->removeFromParent();
    auto again = openList();
    EXPECT_FALSE(again->getChildByName(MatchRoomNewList::kRuleWindowName));
}

TEST_F(MatchListBarTest, NoRuleWindowWhileTheRankButtonIsHidden) {
    firstInstall = true;
    ASSERT_NO_FATAL_FAILURE(boot("android"));
    user().appConfig["match_score_rank"] = "0";
    auto list = openList();
    EXPECT_FALSE(list->getChildByName(MatchRoomNewList::kRuleWindowName));
    // The flag stays unset, so the window is still due once the rank button becomes visible.
    EXPECT_FALSE(engine::UserDefault::getInstance().getBoolForKey("show_rule_window", false));
}

TEST_F(MatchListBarTest, EnteringPlaysTheMusicOnceAndMarksTheRoomsScreen) {
    ASSERT_NO_FATAL_FAILURE(boot("android"));
    auto* recorder = engine::AudioEngine::getInstance().recorder();
    ASSERT_TRUE(recorder);
    // Music left from the hall would count as already playing and keep the list from starting its
    // own. The log is cleared next so that it holds only what the lists start.
    recorder->stopMusic();
    recorder->played.clear();
    auto list = openList();
    ASSERT_TRUE(recorder->music);
    EXPECT_EQ(recorder->music->path, MatchRoomNewList::kMusic);
    EXPECT_TRUE(recorder->music->loop);
    EXPECT_EQ(globals().global_nPosWhenQuitFromGame, 2);
    // Music that plays already goes on: a second list starts nothing.
    auto second = openList();
    EXPECT_EQ(recorder->played.size(), 1u);
}

TEST_F(MatchListBarTest, TheBackKeyLeavesForTheHallLevel) {
    ASSERT_NO_FATAL_FAILURE(boot("android"));
    auto& director = engine::Director::getInstance();
    // The hall's level is the third; the list's scene goes above it.
    while (director.getSceneStackDepth() < 3) director.pushScene(engine::Scene::create());
    // This local scene hides the fixture's scene() on purpose: the list needs a level of its own
    // that the back key can pop.
    auto scene = engine::Scene::create();
    auto list = std::dynamic_pointer_cast<MatchRoomNewList>(
        hall::PlazaNeighbours::get().MatchRoomNewList(11, heldPlans(11)));
    scene->addChild(list);
    director.pushScene(scene);
    advance(0.6);
    ASSERT_EQ(director.getSceneStackDepth(), 4u);
    // Only the release is sent, without a press before it, so the list has to act on the release.
    engine::EventKeyboard released(engine::KeyCode::KEY_BACK, false);
    director.getEventDispatcher().dispatchEvent(released);
    advance(0.1);
    EXPECT_EQ(director.getSceneStackDepth(), 3u);
    EXPECT_NE(director.getRunningScene(), scene);
}

TEST_F(MatchListBarTest, ANotchedScreenMovesTheBarOutOfTheNotch) {
    ASSERT_NO_FATAL_FAILURE(boot("android"));
    // The same wide frame; only the phone's screen counts as notched.
    engine::Director::getInstance().setFrameSize(2340, 1080);
    // The first list gives the unshifted positions for this frame size, so the expectations hold
    // whatever the layout's own numbers are.
    globals().platform = "linux";
    auto plain = openList();
    const float back = top(plain, "btnBack")->getPositionX();
    const float help = top(plain, "btnHelp")->getPositionX();
    const float bar = plain->topContainer->getPositionX();
    globals().platform = "android";
    auto notched = openList();
    // Button positions are relative to the bar, which itself moves 40 to the left. Leaving any
    // scale aside, the back button ends 110 - 40 = 70 further right on the screen, and the help
    // button, at 40 - 40 = 0, stays where it was.
    EXPECT_FLOAT_EQ(top(notched, "btnBack")->getPositionX(), back + 110);
    EXPECT_FLOAT_EQ(top(notched, "btnHelp")->getPositionX(), help + 40);
    EXPECT_FLOAT_EQ(notched->topContainer->getPositionX(), bar - 40);
}

}  // namespace
}  // namespace match
