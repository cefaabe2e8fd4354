// Scene stack, transitions on the virtual clock, the order of enter and exit
// notifications, and the design-resolution policies.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "tests/engine/scene_fixture.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// A scene that writes every notification it gets into a shared log.
class RecordingScene : public Scene {
  public:
    // The log is shared, not owned: several scenes append to the same vector, which is what makes
    // the order between scenes visible.
    RecordingScene(std::string name, std::shared_ptr<Log> log)
        : name_(std::move(name)), log_(std::move(log)) {}
    // On the way in the base class acts first and the line is written after it; on the way out the
    // line is written before the base class acts. Keep this order in new overrides, as the
    // expected logs depend on where each line is written.
    void onEnter() override {
        Scene::onEnter();
        log_->push_back(name_ + ":enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        log_->push_back(name_ + ":enterDone");
    }
    void onExitTransitionDidStart() override {
        log_->push_back(name_ + ":exitStart");
        Scene::onExitTransitionDidStart();
    }
    void onExit() override {
        log_->push_back(name_ + ":exit");
        Scene::onExit();
    }
    void cleanup() override {
        log_->push_back(name_ + ":cleanup");
        Scene::cleanup();
    }

  private:
    std::string name_;
    std::shared_ptr<Log> log_;
};

// Drives the scene stack and compares the notifications that scenes write to one common log. A
// test asks the director for a change, calls mainLoop(0) to have it carried out without time
// passing, and checks what take() returns. The stack depth changes with the request itself, while
// the running scene and its enter and exit calls follow in the loop.
class DirectorTest : public scenetest::SceneTest {
  protected:
    std::shared_ptr<RecordingScene> scene(const std::string& name) {
        return std::make_shared<RecordingScene>(name, log);
    }
    // The log since the last call.
    Log take() {
        // Copies and empties the vector but keeps the object, since the scenes hold pointers to
        // it; a new vector here would leave them writing to the old one.
        Log out = *log;
        log->clear();
        return out;
    }
    // googletest builds a new fixture for each test, so each one starts with an empty log.
    std::shared_ptr<Log> log = std::make_shared<Log>();
};

TEST_F(DirectorTest, PushWithTransitionMakesTheNewSceneRunningAfterTheDuration) {
    auto a = scene("A");
    director().runWithScene(a);
    director().mainLoop(0);
    EXPECT_EQ(take(), (Log{"A:enter", "A:enterDone"}));

    auto b = scene("B");
    // Half a second of transition; the pushes and pops without this argument switch within one
    // loop.
    director().pushScene(b, {0.5, TransitionKind::PROGRESS_IN_OUT});
    // The depth already counts B, before any loop has run.
    EXPECT_EQ(director().getSceneStackDepth(), 2u);
    director().mainLoop(0);
    // B has entered, but A stays the running scene while the transition runs.
    EXPECT_EQ(take(), (Log{"A:exitStart", "B:enter"}));
    EXPECT_EQ(director().getRunningScene(), a);
    EXPECT_TRUE(director().isInTransition());

    director().mainLoop(0.25);
    EXPECT_EQ(director().getRunningScene(), a);
    // 0.25 s of 0.5 s. Both are exact in binary, so an exact comparison is fine.
    EXPECT_DOUBLE_EQ(director().getTransitionProgress(), 0.5);
    director().mainLoop(0.25);
    EXPECT_EQ(director().getRunningScene(), b);
    EXPECT_FALSE(director().isInTransition());
    // A exits without a cleanup, because it stays on the stack and will be entered again.
    EXPECT_EQ(take(), (Log{"A:exit", "B:enterDone"}));

    // Popping cleans the popped scene up and brings the one below back.
    director().popScene();
    EXPECT_EQ(director().getSceneStackDepth(), 1u);
    director().mainLoop(0);
    // B has left the stack and is cleaned up after its exit; A then enters a second time.
    EXPECT_EQ(take(), (Log{"B:exitStart", "B:exit", "B:cleanup", "A:enter", "A:enterDone"}));
    EXPECT_EQ(director().getRunningScene(), a);
}

TEST_F(DirectorTest, PopToLevelDropsBuriedScenesAndReplaceCleansUp) {
    auto a = scene("A"), b = scene("B"), c = scene("C");
    director().runWithScene(a);
    director().mainLoop(0);
    // A loop after each push lets B run before C covers it, so B has already had its exit when the
    // stack is cut down.
    director().pushScene(b);
    director().mainLoop(0);
    director().pushScene(c);
    director().mainLoop(0);
    // Throws away the set-up's notifications, so the next check sees only what the pop causes.
    take();

    // Level 1 keeps one scene, A. The buried B is dropped inside this call, while C, still
    // running, leaves in the next loop.
    director().popToSceneStackLevel(1);
    EXPECT_EQ(director().getSceneStackDepth(), 1u);
    // B was covered: it only gets cleaned up; C leaves as the running scene.
    EXPECT_EQ(take(), (Log{"B:cleanup"}));
    director().mainLoop(0);
    EXPECT_EQ(take(), (Log{"C:exitStart", "C:exit", "C:cleanup", "A:enter", "A:enterDone"}));

    auto d = scene("D");
    director().replaceScene(d);
    director().mainLoop(0);
    // Unlike a pushed-over scene, a replaced one is cleaned up, since it leaves the stack; the
    // depth stays 1.
    EXPECT_EQ(take(), (Log{"A:exitStart", "A:exit", "A:cleanup", "D:enter", "D:enterDone"}));
    EXPECT_EQ(director().getSceneStackDepth(), 1u);

    director().popScene();
    director().mainLoop(0);
    // Popping the last scene leaves no running scene at all; callers must expect null here.
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_EQ(take(), (Log{"D:exitStart", "D:exit", "D:cleanup"}));
}

TEST_F(DirectorTest, ChildAddedToRunningSceneEntersAtOnceAndLeavesInOrder) {
    auto a = scene("A");
    director().runWithScene(a);
    director().mainLoop(0);
    take();
    auto child = std::make_shared<RecordingScene>("child", log);  // any node type records
    a->addChild(child);
    // No loop runs between addChild and this check: a child joining a running parent is entered
    // within the call.
    EXPECT_EQ(take(), (Log{"child:enter", "child:enterDone"}));
    EXPECT_TRUE(child->isRunning());
    child->removeFromParent();
    // removeFromParent cleans up as well as exits. The local pointer keeps the child alive for the
    // check that follows.
    EXPECT_EQ(take(), (Log{"child:exitStart", "child:exit", "child:cleanup"}));
    EXPECT_FALSE(child->isRunning());
}

TEST_F(DirectorTest, NoTouchBeginsDuringATransition) {
    runScene();
    int began = 0;
    auto listener = EventListenerTouchOneByOne::create();
    // Counts the start and claims the touch: after the increment the result is above zero, hence
    // true.
    listener->onTouchBegan = [&](Touch*, Event*) { return ++began > 0; };
    // Fixed priority ties the listener to no node, so neither scene's entering or leaving can be
    // what silences it; only the transition can.
    director().getEventDispatcher().addEventListenerWithFixedPriority(listener, -1);
    director().pushScene(Scene::create(), {0.5, TransitionKind::FADE});
    // Carries out the push and starts the transition, so the tap below falls within it.
    director().mainLoop(0);
    director().injectTap({10, 10});
    EXPECT_EQ(began, 0);
    // Uses up the whole 0.5 s; the same tap is then heard.
    director().mainLoop(0.5);
    director().injectTap({10, 10});
    EXPECT_EQ(began, 1);
}

// One policy with its expected results for a design size of 1136 x 640. frame and viewport are in
// frame pixels, visible and origin in design units.
struct PolicyCase {
    const char* name;
    Size frame;
    ResolutionPolicy policy;
    Size visible;
    Vec2 origin;
    Rect viewport;
};

// Shows the case's name in googletest's failure messages.
void PrintTo(const PolicyCase& c, std::ostream* os) { *os << c.name; }

class ResolutionTest : public scenetest::SceneTest,
                       public ::testing::WithParamInterface<PolicyCase> {};

TEST_P(ResolutionTest, VisibleAreaFollowsThePolicy) {
    const auto& c = GetParam();
    director().setFrameSize(c.frame.width, c.frame.height);
    // showAll takes the smaller of the scales 2272 / 1136 = 2 and 1080 / 640 = 1.6875. The picture
    // is then 1136 * 1.6875 = 1917 pixels wide, with (2272 - 1917) / 2 = 177.5 left free on each
    // side.
    director().setDesignResolutionSize(1136, 640, c.policy);
    EXPECT_EQ(director().getVisibleSize(), c.visible);
    EXPECT_EQ(director().getVisibleOrigin(), c.origin);
    EXPECT_EQ(director().getViewport(), c.viewport);
    // The frame's top-left pixel of the viewport is the top-left of the design area.
    Rect v = director().getViewport();
    // Frame points count y downwards from the top, the viewport counts it upwards from the bottom,
    // hence the subtraction. In the noBorder case getMaxY() is -100 + 1280 = 1180, so the point is
    // at y = 1080 - 1180 = -100, above the frame, and still maps to the design area's corner.
    Vec2 world = director().frameToWorld({v.origin.x, c.frame.height - v.getMaxY()});
    EXPECT_NEAR(world.x, 0, 1e-3);
    // World y grows upwards, so the top edge is at the full design height.
    EXPECT_NEAR(world.y, director().getWinSize().height, 1e-3);
}

// fixedHeight: the scale is 1080 / 640 = 1.6875 and 2272 / 1.6875 = 1346.4 is taken up to 1347.
// That makes 1347 * 1.6875 = 2273.0625 pixels, 1.0625 too many, half of it off each side: x =
// -0.53125. noBorder: the larger scale, 2, gives 1280 pixels of height for a frame of 1080, so 100
// pixels, or 50 units, are cut at the bottom and at the top. That explains the origin of 50 and
// the visible height of 540. exactFit scales each axis by itself, 0.5 and 1.
INSTANTIATE_TEST_SUITE_P(Policies, ResolutionTest,
                         ::testing::Values(
                             // A phone of aspect 2.1: the height is kept and the width grows.
                             PolicyCase{"fixedHeight",
                                        {2272, 1080},
                                        ResolutionPolicy::FIXED_HEIGHT,
                                        {1347, 640},
                                        {0, 0},
                                        {-0.53125f, 0, 2273.0625f, 1080}},
                             PolicyCase{"showAll",
                                        {2272, 1080},
                                        ResolutionPolicy::SHOW_ALL,
                                        {1136, 640},
                                        {0, 0},
                                        {177.5f, 0, 1917, 1080}},
                             PolicyCase{"noBorder",
                                        {2272, 1080},
                                        ResolutionPolicy::NO_BORDER,
                                        {1136, 540},
                                        {0, 50},
                                        {0, -100, 2272, 1280}},
                             PolicyCase{"fixedWidth",
                                        {1136, 852},
                                        ResolutionPolicy::FIXED_WIDTH,
                                        {1136, 852},
                                        {0, 0},
                                        {0, 0, 1136, 852}},
                             PolicyCase{"exactFit",
                                        {568, 640},
                                        ResolutionPolicy::EXACT_FIT,
                                        {1136, 640},
                                        {0, 0},
                                        {0, 0, 568, 640}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
