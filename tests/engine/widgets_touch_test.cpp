// Touch dispatch to widgets: press and release on and off a button, layers
// that swallow or watch, hidden and disabled widgets, scrolling lists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "tests/engine/scene_fixture.h"

using namespace engine;
using ui::Widget;

namespace {

using Type = Widget::TouchEventType;

// Fixture with a running scene and one button in it. Touches go in through the director, as from a
// screen, and the results are read from two records: `events` from the touch listener and `clicks`
// from the click listener. A press can fill the first and leave the second at 0, which is how the
// tests tell a cancelled press from a click.
class TouchTest : public scenetest::SceneTest {
  protected:
    void SetUp() override {
        // The base fixture is set up before runScene(), and the button joins a scene that is
        // already running, so touches can reach it at once.
        SceneTest::SetUp();
        scene = runScene();
        button = ui::Button::create();
        button->setContentSize({100, 50});
        button->setPosition(200, 200);  // covers 150..250 x 175..225
        button->addTouchEventListener([this](Widget*, Type t) { events.push_back(t); });
        button->addClickEventListener([this](Widget*) { ++clicks; });
        scene->addChild(button);
    }
    // Sends a single phase, so a test can look at the button between press and release; injectTap
    // is used where the steps in between do not matter.
    void touch(TouchPhase p, Vec2 at) { director().injectTouch(p, at); }

    ScenePtr scene;
    // Held by the fixture too, so the button outlives its removal from the scene and can be added
    // again.
    std::shared_ptr<ui::Button> button;
    std::vector<Type> events;
    int clicks = 0;
};

TEST_F(TouchTest, PressReleasedOnTheButtonIsAClick) {
    touch(TouchPhase::BEGAN, {200, 200});
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_EQ(button->getState(), ui::Button::State::PRESSED);
    // A move of 5 each way stays within the button's 150..250 x 175..225, so the press goes on and
    // the release counts as a click.
    touch(TouchPhase::MOVED, {205, 205});
    touch(TouchPhase::ENDED, {205, 205});
    EXPECT_EQ(events, (std::vector<Type>{Type::BEGAN, Type::MOVED, Type::ENDED}));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isHighlighted());
}

TEST_F(TouchTest, PressReleasedOffTheButtonIsCancelled) {
    touch(TouchPhase::BEGAN, {200, 200});
    // (400, 400) is outside the button. The highlight goes at once, while the finger is still
    // down, but the button keeps receiving the touch.
    touch(TouchPhase::MOVED, {400, 400});
    EXPECT_FALSE(button->isHighlighted());
    touch(TouchPhase::ENDED, {400, 400});
    // The release comes as CANCELED in place of ENDED, and the click listener is not called.
    EXPECT_EQ(events, (std::vector<Type>{Type::BEGAN, Type::MOVED, Type::CANCELED}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(TouchTest, SwallowingLayerAboveStopsTheTouch) {
    auto blocker = Layer::create();
    // Order 10 puts the layer above the button, which was added without an order, so its listener
    // is asked first.
    scene->addChild(blocker, 10);
    auto l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(true);
    // Returning true claims the touch; together with setSwallowTouches(true) this keeps it from
    // everything below.
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    // The listener is tied to the layer node, which gives it its place in the touch order and also
    // silences it when the node is hidden.
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, blocker.get());
    director().injectTap({200, 200});
    EXPECT_TRUE(events.empty());

    // Once hidden, the layer takes nothing.
    blocker->setVisible(false);
    director().injectTap({200, 200});
    // One click in all: the tap sent while the layer was visible is lost, not held back and
    // delivered later.
    EXPECT_EQ(clicks, 1);
}

TEST_F(TouchTest, WatchingLayerAboveSeesTheTouchAndTheButtonStillGetsIt) {
    auto watcher = Layer::create();
    scene->addChild(watcher, 10);
    std::vector<Vec2> seen;
    // Swallowing is not switched on here, so claiming the touch in onTouchBegan brings the layer
    // the later moves without taking them from the button.
    auto l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        seen.push_back(t->getLocation());
        return true;
    };
    l->onTouchMoved = [&](Touch* t, Event*) { seen.push_back(t->getLocation()); };
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, watcher.get());
    touch(TouchPhase::BEGAN, {200, 200});
    // The button's right edge is at 250, so x = 261 is outside it and the release cancels the
    // press.
    touch(TouchPhase::MOVED, {261, 200});
    touch(TouchPhase::ENDED, {261, 200});
    EXPECT_EQ(seen, (std::vector<Vec2>{{200, 200}, {261, 200}}));
    EXPECT_EQ(events, (std::vector<Type>{Type::BEGAN, Type::MOVED, Type::CANCELED}));
}

TEST_F(TouchTest, HiddenDisabledAndOffSceneWidgetsGetNoTouch) {
    // Each of the three obstacles is set up, tapped against and removed before the next, so a tap
    // is stopped by one cause at a time. `events` is checked once for all three.
    button->setVisible(false);
    director().injectTap({200, 200});
    button->setVisible(true);
    button->setEnabled(false);
    EXPECT_EQ(button->getState(), ui::Button::State::DISABLED);
    director().injectTap({200, 200});
    button->setEnabled(true);
    director().pushScene(Scene::create());
    // A scene change takes effect in the next frame; a frame of length 0 carries it out without
    // moving the clock.
    director().mainLoop(0);
    director().injectTap({200, 200});
    EXPECT_TRUE(events.empty());
    director().popScene();
    director().mainLoop(0);
    director().injectTap({200, 200});
    // After the pop the same button works again, so being covered by another scene has not cost it
    // its listeners.
    EXPECT_EQ(clicks, 1);
}

TEST_F(TouchTest, ButtonRemovedWithCleanupAndAddedAgainTakesTouchesAgain) {
    button->removeFromParent();
    // Neither listener is added again, so both must have survived the removal.
    scene->addChild(button);
    director().injectTap({200, 200});
    EXPECT_EQ(clicks, 1);
}

TEST_F(TouchTest, DragStartingOnAListItemScrollsTheListAndCancelsTheItem) {
    // The fixture's button would overlap the list's top right corner, so it is taken out.
    button->removeFromParent();
    auto list = ui::ListView::create();
    list->setContentSize({200, 100});
    list->setPosition(0, 0);
    scene->addChild(list);
    std::vector<std::shared_ptr<ui::Button>> items;
    std::vector<Type> itemEvents;
    for (int i = 0; i < 4; ++i) {
        auto b = ui::Button::create();
        b->setContentSize({200, 50});
        b->addTouchEventListener([&](Widget*, Type t) { itemEvents.push_back(t); });
        list->pushBackCustomItem(b);
        items.push_back(b);
    }
    // Four items of 50 make 200 of content in a view of 100, so the top is shown when the
    // container lies at 100 - 200 = -100. The first item then covers y 50..100.
    ASSERT_FLOAT_EQ(list->getInnerContainerPosition().y, -100);  // top of the content shown

    touch(TouchPhase::BEGAN, {100, 75});  // on the first item
    touch(TouchPhase::MOVED, {100, 85});
    touch(TouchPhase::MOVED, {100, 115});
    touch(TouchPhase::ENDED, {100, 115});
    // The finger went from 75 to 115, which is 40 up: -100 + 40 = -60. The first item moved along
    // to y 90..140, so the release at 115 is still over it; the cancel comes from the scrolling,
    // not from leaving the item.
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -60);
    EXPECT_EQ(itemEvents,
              (std::vector<Type>{Type::BEGAN, Type::MOVED, Type::MOVED, Type::CANCELED}));

    // The last item lies below the clipped view: a tap there reaches nothing.
    itemEvents.clear();
    // The last item fills y 0..50 of the container, so its centre is now at -60 + 25 = -35, below
    // the list's lower edge at 0. The item is still there in the tree, and the tap would reach it
    // if the clipping were not respected.
    Vec2 lastCentre = items[3]->convertToWorldSpace({100, 25});
    ASSERT_LT(lastCentre.y, 0);
    director().injectTap({100, lastCentre.y});
    EXPECT_TRUE(itemEvents.empty());
}

}  // namespace
