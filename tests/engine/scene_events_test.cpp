// Custom events (synchronous, only to listeners, node-bound listeners), the
// dispatch order and the keyboard back key.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "tests/engine/scene_fixture.h"

using namespace engine;

namespace {

// Registers listeners with the director's dispatcher, raises events and compares who heard them
// and in what order. Custom events are dispatched straight on the dispatcher; touches and keys are
// injected through the director. Callbacks write to variables local to the test, and exceptions
// thrown by them turn up in the fixture's errors. Dispatch is synchronous, so a check may follow
// it directly; only a change of scene needs a mainLoop(0) first.
class EventsTest : public scenetest::SceneTest {
  protected:
    EventDispatcher& events() { return director().getEventDispatcher(); }
};

TEST_F(EventsTest, CustomEventIsDeliveredBeforeDispatchReturnsWithItsData) {
    std::vector<std::string> got;
    events().addCustomEventListener("Fund_Change", [&](EventCustom& e) {
        // any_cast needs the exact type stored. That is why the event below is raised with a
        // std::string: a bare literal would be kept as a const char* and the cast would throw.
        got.push_back(e.getEventName() + "=" + std::any_cast<std::string>(e.getUserData()));
    });
    events().addCustomEventListener("Other", [&](EventCustom&) { got.push_back("other"); });
    events().dispatchCustomEvent("Fund_Change", std::string("100"));
    // No loop has run since the dispatch, so the callback was called inside it.
    EXPECT_EQ(got, (std::vector<std::string>{"Fund_Change=100"}));
    EXPECT_TRUE(events().hasCustomEventListener("Fund_Change"));
    EXPECT_FALSE(events().hasCustomEventListener("Nobody_Listens"));
    events().dispatchCustomEvent("Nobody_Listens");  // a no-op, not an error
    EXPECT_TRUE(errors.empty());
}

TEST_F(EventsTest, NodeListenersGoAwayWhenTheNodeIsCleanedUp) {
    auto scene = runScene();
    auto screen = Node::create();
    scene->addChild(screen);
    int owned = 0, graph = 0;
    // The last argument names the owning node. This listener and the scene-graph one below are
    // attached in different ways, and both must go when the node is cleaned up.
    events().addCustomEventListener(
        "Sign_State_Change", [&](EventCustom&) { ++owned; }, screen.get());
    auto l = EventListenerCustom::create("Sign_State_Change", [&](EventCustom&) { ++graph; });
    events().addEventListenerWithSceneGraphPriority(l, screen.get());
    events().dispatchCustomEvent("Sign_State_Change");
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(graph, 1);

    // removeFromParent includes the cleanup that drops the listeners. The test still holds the
    // node, so its pointer may be used for the count below.
    screen->removeFromParent();
    events().dispatchCustomEvent("Sign_State_Change");
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(graph, 1);
    EXPECT_EQ(events().listenerCountForTarget(screen.get()), 0u);
    EXPECT_FALSE(events().hasCustomEventListener("Sign_State_Change"));
}

TEST_F(EventsTest, RemoveListenersForTargetRemovesAllOfTheNodesListeners) {
    auto scene = runScene();
    auto screen = Node::create();
    scene->addChild(screen);
    int calls = 0;
    events().addCustomEventListener(
        "A", [&](EventCustom&) { ++calls; }, screen.get());
    events().addCustomEventListener(
        "B", [&](EventCustom&) { ++calls; }, screen.get());
    // Adds 100 so that a sum tells who was called: a surviving listener of the node would make it
    // 101 or 102.
    events().addCustomEventListener("A", [&](EventCustom&) { calls += 100; });  // not the node's
    events().removeEventListenersForTarget(screen.get());
    events().dispatchCustomEvent("A");
    events().dispatchCustomEvent("B");
    EXPECT_EQ(calls, 100);
}

// However a node's earlier listeners went (removed one by one, by type, or
// removed and added again), the ones it still has go with it.
TEST_F(EventsTest, ANodesLastListenersGoWithItHoweverTheEarlierOnesWent) {
    auto scene = runScene();
    auto screen = Node::create();
    scene->addChild(screen);
    int calls = 0;
    // Kept, so that this same listener can be removed and registered again below.
    auto first = events().addCustomEventListener(
        "A", [&](EventCustom&) { calls += 1; }, screen.get());
    events().addCustomEventListener(
        "A", [&](EventCustom&) { calls += 10; }, screen.get());
    events().addEventListenerWithSceneGraphPriority(EventListenerKeyboard::create(), screen.get());
    events().removeEventListener(first);
    // Removes by type: the keyboard listener goes, the custom ones of the same node stay.
    events().removeEventListenersForTarget(screen.get(), EventListener::Type::KEYBOARD);
    // Comes back with a fixed priority instead of the default, but names the same owner, so the
    // node's cleanup has to find it again.
    events().addEventListenerWithFixedPriority(first, 1, screen.get());
    auto bystander = Node::create();  // leaves without any listener of its own
    scene->addChild(bystander);
    // The cleanup of a node without listeners must leave those of other nodes alone.
    bystander->removeFromParent();
    events().dispatchCustomEvent("A");
    // 1 from the listener registered again plus 10 from the one never touched, each called once.
    EXPECT_EQ(calls, 11);

    // Nothing is removed by hand from here on; the node's own cleanup has to take both remaining
    // listeners.
    screen->removeFromParent();
    events().dispatchCustomEvent("A");
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(events().listenerCountForTarget(screen.get()), 0u);
    EXPECT_FALSE(events().hasCustomEventListener("A"));
}

TEST_F(EventsTest, SceneGraphListenerSleepsWhileItsSceneIsCovered) {
    auto scene = runScene();
    auto screen = Node::create();
    scene->addChild(screen);
    int calls = 0;
    events().addEventListenerWithSceneGraphPriority(
        EventListenerCustom::create("redBagHall_NewPoint", [&](EventCustom&) { ++calls; }),
        screen.get());
    // The scene is covered, not cleaned up, so its listener stays registered but does not hear.
    // The loop below is what actually switches scenes.
    director().pushScene(Scene::create());
    director().mainLoop(0);
    events().dispatchCustomEvent("redBagHall_NewPoint");
    EXPECT_EQ(calls, 0);
    director().popScene();
    director().mainLoop(0);
    events().dispatchCustomEvent("redBagHall_NewPoint");
    // Uncovering the scene wakes the listener without a new registration.
    EXPECT_EQ(calls, 1);
}

TEST_F(EventsTest, OrderIsNegativeFixedThenFrontMostNodeThenPositiveFixed) {
    auto scene = runScene();
    auto back = Node::create(), front = Node::create(), frontChild = Node::create();
    scene->addChild(front, 5);
    scene->addChild(back, 1);
    // Drawing goes back, frontChild, front: z 1 before z 5, and a child below zero before its
    // parent. Listeners hear in the reverse of that, so the parent comes before this child.
    front->addChild(frontChild, -1);  // drawn before its parent
    std::vector<std::string> order;
    // The returned callback outlives this call, so it copies the tag pointer, which refers to a
    // literal, and only order is taken by reference.
    auto on = [&](const char* tag) {
        return [&order, tag](EventCustom&) { order.push_back(tag); };
    };
    // Registered in an order unlike the expected one, so that a plain first-come order would fail.
    events().addEventListenerWithFixedPriority(EventListenerCustom::create("E", on("fixed+2")), 2);
    events().addEventListenerWithFixedPriority(EventListenerCustom::create("E", on("fixed-1")), -1);
    events().addEventListenerWithSceneGraphPriority(EventListenerCustom::create("E", on("back")),
                                                    back.get());
    events().addEventListenerWithSceneGraphPriority(
        EventListenerCustom::create("E", on("frontChild")), frontChild.get());
    events().addEventListenerWithSceneGraphPriority(EventListenerCustom::create("E", on("front")),
                                                    front.get());
    // Without a node or priority the listener is heard after the scene-graph ones and before
    // priority 2.
    events().addCustomEventListener("E", on("fixed+1"));
    events().dispatchCustomEvent("E");
    EXPECT_EQ(order, (std::vector<std::string>{"fixed-1", "front", "frontChild", "back", "fixed+1",
                                               "fixed+2"}));
}

// The rest of a touch goes to the listeners that claimed its start, in the
// order they heard it, a hidden one too; a swallowing one ends each move.
TEST_F(EventsTest, ATouchsMovesAndEndReachOnlyItsClaimersInOrder) {
    auto scene = runScene();
    auto back = Node::create(), middle = Node::create(), front = Node::create();
    scene->addChild(back, 1);
    scene->addChild(middle, 2);
    scene->addChild(front, 3);
    std::vector<std::string> heard;
    // Kept outside the helper so that swallowing can be switched on and off in the middle of the
    // touch.
    std::shared_ptr<EventListenerTouchOneByOne> swallower;
    // Builds a listener that logs each phase under its tag; claims is what it answers to the
    // start, and so whether it gets the rest of the touch.
    auto listen = [&](const char* tag, bool claims) {
        auto l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [&heard, tag, claims](Touch*, Event*) {
            heard.push_back(std::string("began ") + tag);
            return claims;
        };
        l->onTouchMoved = [&heard, tag](Touch*, Event*) {
            heard.push_back(std::string("moved ") + tag);
        };
        l->onTouchEnded = [&heard, tag](Touch*, Event*) {
            heard.push_back(std::string("ended ") + tag);
        };
        return l;
    };
    events().addEventListenerWithFixedPriority(listen("fixed", true), -1);
    events().addEventListenerWithSceneGraphPriority(listen("back", true), back.get());
    events().addEventListenerWithSceneGraphPriority(listen("middle", false), middle.get());
    swallower = listen("front", true);
    events().addEventListenerWithSceneGraphPriority(swallower, front.get());
    // No listener swallows yet, so all four hear the start, the claiming ones included. middle
    // answers false and is not heard from again.
    director().injectTouch(TouchPhase::BEGAN, {10, 10});
    // Hiding a node would keep it from hearing a new start, but back has already claimed this
    // touch and goes on receiving it.
    back->setVisible(false);
    director().injectTouch(TouchPhase::MOVED, {12, 10});
    // Takes effect for the next move: fixed and front hear it and back, which comes after front,
    // does not.
    swallower->setSwallowTouches(true);
    director().injectTouch(TouchPhase::MOVED, {14, 10});
    // back missed one move but keeps its claim, so it still gets the end.
    swallower->setSwallowTouches(false);
    director().injectTouch(TouchPhase::ENDED, {16, 10});
    // The touch is over and its claims with it, so this move adds nothing to the log.
    director().injectTouch(TouchPhase::MOVED, {18, 10});
    EXPECT_EQ(heard, (std::vector<std::string>{"began fixed", "began front", "began middle",
                                               "began back", "moved fixed", "moved front",
                                               "moved back", "moved fixed", "moved front",
                                               "ended fixed", "ended front", "ended back"}));
}

// Deeper trees: a child above zero is drawn after its parent and hears first;
// a later sibling hears before an earlier one at any depth; a node in no
// running scene hears nothing.
TEST_F(EventsTest, NestedNodesHearInReverseDrawingOrder) {
    auto scene = runScene();
    // Drawing order is shade, panel, row, cell, badge: shade lies below its parent, and badge
    // comes after cell because it was added later with the same z. loose is given no parent.
    auto panel = Node::create(), row = Node::create(), cell = Node::create(),
         badge = Node::create(), shade = Node::create(), loose = Node::create();
    scene->addChild(panel);
    panel->addChild(shade, -2);
    panel->addChild(row, 0);
    row->addChild(cell, 0);
    row->addChild(badge, 0);
    std::vector<std::string> order;
    auto listen = [&](const NodePtr& node, const char* tag) {
        events().addEventListenerWithSceneGraphPriority(
            EventListenerCustom::create("E", [&order, tag](EventCustom&) { order.push_back(tag); }),
            node.get());
    };
    // Listed out of tree order on purpose of the check: the result may depend only on the tree.
    // The first entry is spelled as a std::pair because the bare brace lists after it take their
    // type from it.
    for (auto [node, tag] : {std::pair{shade, "shade"},
                             {cell, "cell"},
                             {panel, "panel"},
                             {badge, "badge"},
                             {row, "row"},
                             {loose, "loose"}}) {
        listen(node, tag);
    }
    events().dispatchCustomEvent("E");
    // The drawing order backwards; loose is missing, being in no running scene.
    EXPECT_EQ(order, (std::vector<std::string>{"badge", "cell", "row", "panel", "shade"}));
}

// Between touches the trees change as screens do; each new touch reaches
// its listeners in the order of the tree as it is then, whatever the order
// of the touch before.
TEST_F(EventsTest, EachTouchStartFollowsTheTreeAsItIsThen) {
    auto scene = runScene();
    std::map<std::string, NodePtr> nodes;
    std::map<std::string, std::shared_ptr<EventListenerTouchOneByOne>> listeners;
    std::vector<std::string> heard;
    // Adds a node with one touch listener and files both under the tag, so that later steps can
    // get at either.
    auto node = [&](const std::string& tag, const NodePtr& parent, int z) {
        auto n = Node::create();
        parent->addChild(n, z);
        auto l = EventListenerTouchOneByOne::create();
        // Copies the tag, which the callback needs long after this call. Answering false claims
        // nothing, so each start passes on to the next listener and the whole order is logged.
        l->onTouchBegan = [&heard, tag](Touch*, Event*) {
            heard.push_back(tag);
            return false;
        };
        events().addEventListenerWithSceneGraphPriority(l, n.get());
        nodes[tag] = n;
        listeners[tag] = l;
    };
    // Parents come before their children here: nodes["front"] would yield a null pointer if asked
    // for before it was stored.
    node("back", scene, 1);
    node("middle", scene, 2);
    node("front", scene, 3);
    node("badge", nodes["front"], 0);
    node("row", nodes["middle"], 0);
    // A change to the tree or the listeners, with the order expected at the first touch after it.
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> order;
    };
    // The steps build on one another and cannot be moved around. For example, front is taken out
    // without cleanup, which silences its child badge too; putting it back at z 0 brings both
    // back, now last, without registering anything. Hiding middle likewise silences row below it.
    const std::vector<Step> steps = {
        {"as built", [] {}, {"badge", "front", "row", "middle", "back"}},
        {"a node added on top",
         [&] { node("top", scene, 4); },
         {"top", "badge", "front", "row", "middle", "back"}},
        {"a node removed with its listeners",
         [&] { nodes["top"]->removeFromParent(); },
         {"badge", "front", "row", "middle", "back"}},
        {"a node taken out, keeping its listener",
         [&] { nodes["front"]->removeFromParentAndCleanup(false); },
         {"row", "middle", "back"}},
        {"put back at the bottom",
         [&] { scene->addChild(nodes["front"], 0); },
         {"row", "middle", "back", "badge", "front"}},
        {"reordered to the top",
         [&] { nodes["back"]->setLocalZOrder(9); },
         {"back", "row", "middle", "badge", "front"}},
        {"its child below it",
         [&] { nodes["row"]->setLocalZOrder(-1); },
         {"back", "middle", "row", "badge", "front"}},
        {"a parent hidden",
         [&] { nodes["middle"]->setVisible(false); },
         {"back", "badge", "front"}},
        {"shown again",
         [&] { nodes["middle"]->setVisible(true); },
         {"back", "middle", "row", "badge", "front"}},
        {"a listener disabled",
         [&] { listeners["back"]->setEnabled(false); },
         {"middle", "row", "badge", "front"}},
        {"and enabled",
         [&] { listeners["back"]->setEnabled(true); },
         {"back", "middle", "row", "badge", "front"}},
        {"a listener removed",
         [&] { events().removeEventListener(listeners["row"]); },
         {"back", "middle", "badge", "front"}},
        {"a node added by the first to hear, the touch before",
         [&] {
             // Changes the tree in the middle of a dispatch. The order of that touch is already
             // settled, so late is silent in this step and heard first in the next.
             listeners["back"]->onTouchBegan = [&](Touch*, Event*) {
                 heard.push_back("back");
                 // The callback runs again in later touches; without this test each would add
                 // another node.
                 if (!nodes.count("late")) node("late", scene, 10);
                 return false;
             };
         },
         {"back", "middle", "badge", "front"}},
        {"hears the next", [] {}, {"late", "back", "middle", "badge", "front"}},
    };
    for (const auto& step : steps) {
        step.change();
        // Cleared after the change and before the touch, so that the log holds one start only.
        heard.clear();
        director().injectTouch(TouchPhase::BEGAN, {10, 10});
        // Ends the touch, so that the next step's BEGAN starts a new one.
        director().injectTouch(TouchPhase::ENDED, {10, 10});
        EXPECT_EQ(heard, step.order) << step.what;
    }
    // A new scene over the old: only its own listeners hear.
    auto next = Scene::create();
    // The old scene keeps its nodes and listeners but is no longer the running one once the loop
    // has switched, so none of them may show up beside cover.
    director().pushScene(next);
    director().mainLoop(0);
    node("cover", next, 0);
    heard.clear();
    director().injectTouch(TouchPhase::BEGAN, {10, 10});
    EXPECT_EQ(heard, (std::vector<std::string>{"cover"}));
}

TEST_F(EventsTest, ListenerMayRemoveItselfAndAThrowingOneDoesNotStopTheRest) {
    std::vector<std::string> order;
    // Declared before the callback that captures it by reference, and filled by the registration;
    // it is first read when the event comes.
    EventListenerPtr self;
    self = events().addCustomEventListener("E", [&](EventCustom&) {
        order.push_back("once");
        // Removing itself during the dispatch must not make the following listeners be skipped:
        // last is still heard in this same event.
        events().removeEventListener(self);
    });
    events().addCustomEventListener(
        "E", [&](EventCustom&) { throw std::runtime_error("listener failed"); });
    events().addCustomEventListener("E", [&](EventCustom&) { order.push_back("last"); });
    events().dispatchCustomEvent("E");
    events().dispatchCustomEvent("E");
    // The first event logs once and last, the second only last. The one in between throws in both,
    // hence two errors.
    EXPECT_EQ(order, (std::vector<std::string>{"once", "last", "last"}));
    EXPECT_EQ(errors, (std::vector<std::string>{"listener failed", "listener failed"}));
}

// An event name with one listener is heard without building an order; the
// listener and what its callback holds outlive a removal inside the call.
TEST_F(EventsTest, ALoneListenerMayDropEveryHoldOnItselfInsideAndSleepsWhileDisabled) {
    std::vector<std::string> heard;
    // Tells whether the callback's captures are still alive after the removal; the callback takes
    // its own copy of the pointer.
    auto state = std::make_shared<std::string>("kept by the callback");
    EventListenerPtr self;
    self = events().addCustomEventListener("Alone", [&heard, &self, this, state](EventCustom&) {
        events().removeEventListener(self);
        // With the dispatcher's hold and this one gone, only the running dispatch can keep the
        // listener alive, and the next line still reads a captured value.
        self.reset();
        heard.push_back(*state);
    });
    // Leaves the callback as the string's only owner, so the string goes when the callback does.
    state.reset();
    events().dispatchCustomEvent("Alone");
    // Finds no listener; the text is logged once.
    events().dispatchCustomEvent("Alone");
    EXPECT_EQ(heard, (std::vector<std::string>{"kept by the callback"}));
    EXPECT_FALSE(events().hasCustomEventListener("Alone"));

    int calls = 0;
    auto sleeper = events().addCustomEventListener("Sleeper", [&](EventCustom&) { ++calls; });
    // Disabling is not removal: the listener misses one event and hears the next without being
    // registered again. The missed event is not made up for.
    sleeper->setEnabled(false);
    events().dispatchCustomEvent("Sleeper");
    sleeper->setEnabled(true);
    events().dispatchCustomEvent("Sleeper");
    EXPECT_EQ(calls, 1);
}

// The ways to raise a custom event by name: dispatchCustomEventIfHeard looks
// the name up once (a kept CustomEventName not at all while the names with
// listeners stay the same) and delivers as dispatchCustomEvent does, also
// when a listener changes the listeners of its name while it is called.
enum class Raise { Always, IfHeard, KeptName };

// Runs each of its tests once for each way of raising, with the same expectations, so that the
// shorter ways cannot drift from dispatchCustomEvent.
class RaiseByNameTest : public EventsTest, public ::testing::WithParamInterface<Raise> {
  protected:
    void raise(const std::string& name) {
        switch (GetParam()) {
            case Raise::Always:
                events().dispatchCustomEvent(name);
                break;
            case Raise::IfHeard:
                events().dispatchCustomEventIfHeard(name);
                break;
            case Raise::KeptName:
                // try_emplace builds the CustomEventName at a name's first raise and returns that
                // same object afterwards, so whatever it remembers is put to the test by the later
                // raises.
                events().dispatchCustomEventIfHeard(kept_.try_emplace(name, name).first->second);
                break;
        }
    }

  private:
    std::map<std::string, CustomEventName> kept_;  // one per name, raised again and again
};

TEST_P(RaiseByNameTest, ALoneListenerThatReplacesItselfIsHeardOnceAndItsSuccessorNextTime) {
    std::vector<std::string> heard;
    EventListenerPtr first;
    // The listener leaves and registers a successor under the same name within its own call. The
    // name thus has one listener before and after, but not the same one, and a remembered lone
    // listener would be wrong.
    first = events().addCustomEventListener("Fund_Change", [&](EventCustom& e) {
        heard.push_back("first:" + e.getEventName());
        events().removeEventListener(first);
        first.reset();
        // The inner callback refers to the test's own vector, so it stays valid after the outer
        // callback is gone.
        events().addCustomEventListener("Fund_Change",
                                        [&](EventCustom&) { heard.push_back("second"); });
    });
    raise("Fund_Change");
    EXPECT_EQ(heard, (std::vector<std::string>{"first:Fund_Change"}));
    raise("Fund_Change");
    EXPECT_EQ(heard, (std::vector<std::string>{"first:Fund_Change", "second"}));
    EXPECT_TRUE(errors.empty());
}

TEST_P(RaiseByNameTest, ListenersAddedDuringTheEventHearTheNextAndRemovedOnesNothingMore) {
    std::vector<std::string> heard;
    EventListenerPtr later;
    events().addCustomEventListener("E", [&](EventCustom&) {
        heard.push_back("a");
        // later is empty while this callback is being registered and is set before the first
        // raise. It stands further back in the order, so it is removed before its turn and must be
        // passed over.
        if (later) events().removeEventListener(later);
        events().addCustomEventListener("E", [&](EventCustom&) { heard.push_back("added"); });
    });
    later = events().addCustomEventListener("E", [&](EventCustom&) { heard.push_back("b"); });
    raise("E");
    EXPECT_EQ(heard, (std::vector<std::string>{"a"}));
    raise("E");
    // The second event reaches a and the listener added in the first. The one that a adds this
    // time again has to wait.
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "a", "added"}));
}

TEST_P(RaiseByNameTest, AListenerThatRemovesEveryListenerOfItsNameEndsTheEvent) {
    std::vector<std::string> heard;
    for (const char* who : {"a", "b"}) {
        // who is copied, as the loop variable is gone by the time of the event.
        events().addCustomEventListener("E", [&, who](EventCustom&) {
            heard.push_back(who);
            // Removes the running listener along with the others, so b is dropped before its turn
            // and the second raise finds nobody.
            events().removeCustomEventListeners("E");
        });
    }
    raise("E");
    raise("E");
    EXPECT_EQ(heard, (std::vector<std::string>{"a"}));
    EXPECT_FALSE(events().hasCustomEventListener("E"));
}

TEST_P(RaiseByNameTest, NothingIsHeardWhileDisabledNorByTheListenersOfAGoneNode) {
    int calls = 0;
    {
        // Its owner goes without a clean-up: the listener stays listed, dead.
        auto gone = Node::create();
        // Owned by a node that dies at the end of this block, so the name has an entry but no
        // listener that may be called. Both the query and the raise below have to see that.
        events().addCustomEventListener(
            "E", [&](EventCustom&) { ++calls; }, gone.get());
    }
    EXPECT_FALSE(events().hasCustomEventListener("E"));
    raise("E");
    EXPECT_EQ(calls, 0);
    events().addCustomEventListener("E", [&](EventCustom&) { ++calls; });
    // Switches off the whole dispatcher, not one listener. An event raised meanwhile is lost, not
    // queued: the count is 1 at the end, from the raise after enabling.
    events().setEnabled(false);
    raise("E");
    EXPECT_EQ(calls, 0);
    events().setEnabled(true);
    raise("E");
    raise("Nobody_Listens");
    EXPECT_EQ(calls, 1);
}

// The generator's text becomes part of each test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Ways, RaiseByNameTest,
                         ::testing::Values(Raise::Always, Raise::IfHeard, Raise::KeptName),
                         [](const ::testing::TestParamInfo<Raise>& info) {
                             switch (info.param) {
                                 case Raise::Always:
                                     return "Always";
                                 case Raise::IfHeard:
                                     return "IfHeard";
                                 case Raise::KeptName:
                                     return "KeptName";
                             }
                             // Reached only by a value outside the enum; it gives the function a
                             // result on that path too.
                             return "Unknown";
                         });

// One kept name raised on two dispatchers in turn, and on one made anew
// after the first is gone, reaches each one's own listeners.
TEST_F(EventsTest, AKeptNameFollowsEachDispatcherItIsRaisedOn) {
    // static, so it outlives the dispatchers it is raised on, and anything it remembers of one
    // must not be used for another.
    static const CustomEventName kName("Fund_Change");
    std::vector<std::string> heard;
    // On the heap, so that it can be destroyed in the middle of the test.
    auto first = std::make_unique<EventDispatcher>();
    EventDispatcher second;
    first->addCustomEventListener("Fund_Change", [&](EventCustom&) { heard.push_back("first"); });
    first->dispatchCustomEventIfHeard(kName);
    // second has no listener yet: nothing is logged, and above all not first's listener once more.
    second.dispatchCustomEventIfHeard(kName);
    second.addCustomEventListener("Fund_Change", [&](EventCustom&) { heard.push_back("second"); });
    second.dispatchCustomEventIfHeard(kName);
    first->dispatchCustomEventIfHeard(kName);
    first.reset();
    // May be placed at the address that first had, so an address alone would not tell the two
    // apart.
    auto third = std::make_unique<EventDispatcher>();
    // Raised with no listener and again after one is added: having found nobody must not be
    // remembered past the registration.
    third->dispatchCustomEventIfHeard(kName);
    third->addCustomEventListener("Fund_Change", [&](EventCustom&) { heard.push_back("third"); });
    third->dispatchCustomEventIfHeard(kName);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "first", "third"}));
}

TEST_F(EventsTest, BackKeyReachesKeyboardListeners) {
    auto scene = runScene();
    std::vector<KeyCode> pressed;
    auto kl = EventListenerKeyboard::create();
    // Only releases are logged, despite the vector's name; the press injected first leaves no
    // entry.
    kl->onKeyReleased = [&](KeyCode k, Event*) { pressed.push_back(k); };
    events().addEventListenerWithSceneGraphPriority(kl, scene.get());
    director().injectKey(KeyCode::KEY_BACK, true);
    director().injectKey(KeyCode::KEY_BACK, false);
    director().injectKey(KeyCode::KEY_ESCAPE, false);
    // The escape key is delivered as KEY_BACK, so listeners need to handle that one code only.
    EXPECT_EQ(pressed, (std::vector<KeyCode>{KeyCode::KEY_BACK, KeyCode::KEY_BACK}));
}

}  // namespace
