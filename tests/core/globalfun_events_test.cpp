/*
 * Checks how event listeners are registered, heard and removed, both those tied to a node and
 * global ones. Each test starts with a new Director running one empty scene; nodes are added to
 * that scene, and events are dispatched by name. Listeners write into heard_ or a local counter,
 * which can be checked right after the dispatch because delivery is synchronous.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GlobalFunEvents.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "tests/core/globalfun_fixture.h"

namespace {

class EventsTest : public coretest::CoreFixture {
  protected:
    // The base set-up comes first because it resets the engine and installs the host and App. The
    // zero-length frame after runWithScene lets the scene change take effect before a test adds
    // nodes.
    void SetUp() override {
        CoreFixture::SetUp();
        engine::Director::destroyInstance();
        scene_ = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene_);
        engine::Director::getInstance().mainLoop(0);
    }
    // Undoes SetUp in reverse: the fixture's hold on the scene goes first, then the Director, and
    // the App and host last.
    void TearDown() override {
        scene_.reset();
        engine::Director::destroyInstance();
        CoreFixture::TearDown();
    }
    engine::NodePtr addNode(const std::string& name) {
        auto node = engine::Node::create();
        node->setName(name);
        scene_->addChild(node);
        return node;
    }
    engine::EventDispatcher& dispatcher() {
        return engine::Director::getInstance().getEventDispatcher();
    }

    engine::ScenePtr scene_;
    std::vector<std::string> heard_;
};

TEST_F(EventsTest, NodeListenerHearsWithItsNodeAndGoesWithIt) {
    auto node = addNode("hall");
    core::registerCustomEventListener(node, "Fund_Change",
                                      [&](engine::Node& n, engine::EventCustom& e) {
                                          heard_.push_back(n.getName() + ":" + e.getEventName());
                                      });
    core::dispatchEventByName("Fund_Change");
    core::dispatchEventByName("Other");
    EXPECT_EQ(heard_, (std::vector<std::string>{"hall:Fund_Change"}));
    // Both owners must let go, the scene through removeFromParent and the test through reset.
    // While either still held the node, it would live on and the last check could not show that
    // the listener went with it.
    node->removeFromParent();
    node.reset();
    core::dispatchEventByName("Fund_Change");
    EXPECT_EQ(heard_.size(), 1u);
    EXPECT_FALSE(dispatcher().hasCustomEventListener("Fund_Change"));
}

TEST_F(EventsTest, RegisterOnEnterRemoveOnExitKeepsExactlyOneListener) {
    auto node = addNode("screen");
    int calls = 0;
    for (int round = 0; round < 3; ++round) {
        core::registerCustomEventListener(node, "Sign_State_Change",
                                          [&](engine::Node&, engine::EventCustom&) { ++calls; });
        core::registerListenerWithSceneGraph(
            node, [&](engine::Node&, engine::EventCustom&) { ++calls; }, "Task_Show");
        // Only one name is passed, yet the count after the loop is 0, so the removal also takes
        // the node's Task_Show listener. That is why the later Task_Show dispatch adds nothing and
        // calls ends at 1.
        core::removeCustomEventListener(node, "Sign_State_Change");
    }
    EXPECT_EQ(dispatcher().listenerCountForTarget(node.get()), 0u);
    core::registerCustomEventListener(node, "Sign_State_Change",
                                      [&](engine::Node&, engine::EventCustom&) { ++calls; });
    core::dispatchEventByName("Sign_State_Change");
    core::dispatchEventByName("Task_Show");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(dispatcher().listenerCountForTarget(node.get()), 1u);
}

TEST_F(EventsTest, RemovingWithoutANodeLogsAndDoesNothing) {
    coretest::LogCapture log;
    core::removeCustomEventListener(nullptr, "X");
    core::registerCustomEventListener(nullptr, "X", [](engine::Node&, engine::EventCustom&) {});
    // The two calls with a null node give one log line between them, and neither leaves a listener
    // behind for X.
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_FALSE(dispatcher().hasCustomEventListener("X"));
}

TEST_F(EventsTest, SceneGraphListenerSleepsOffTheRunningSceneAndDefaultsToTheNodeName) {
    auto node = addNode("redBagHall_NewPoint");
    // No event name is given, so the node's own name serves as the event name. The name is the
    // last parameter, after the callback, which lets it be left out.
    core::registerListenerWithSceneGraph(
        node, [&](engine::Node& n, engine::EventCustom&) { heard_.push_back(n.getName()); });
    core::dispatchEventByName("redBagHall_NewPoint");
    EXPECT_EQ(heard_.size(), 1u);

    // The node stays in the first scene, which is no longer the running one after this push and
    // frame. Its listener is kept but silent, so the count stays at 1 until popScene and another
    // frame bring the scene back.
    engine::Director::getInstance().pushScene(engine::Scene::create());
    engine::Director::getInstance().mainLoop(0);
    core::dispatchEventByName("redBagHall_NewPoint");
    EXPECT_EQ(heard_.size(), 1u);

    engine::Director::getInstance().popScene();
    engine::Director::getInstance().mainLoop(0);
    core::dispatchEventByName("redBagHall_NewPoint");
    EXPECT_EQ(heard_.size(), 2u);
}

TEST_F(EventsTest, GlobalListenersStayUntilTheirNameIsRemovedAndRunBeforeDispatchReturns) {
    core::registerCustomListener(
        "Hide_Loading_View", [&](engine::EventCustom& e) { heard_.push_back(e.getEventName()); });
    engine::EventCustom event("Hide_Loading_View", std::string("payload"));
    core::dispatchEventAndCheck(event);
    EXPECT_EQ(heard_.size(), 1u);
    engine::EventCustom unheard("Nobody");
    core::dispatchEventAndCheck(unheard);
    // No node owns this listener, so it does not end with one; removing the name at the dispatcher
    // is what stops it.
    dispatcher().removeCustomEventListeners("Hide_Loading_View");
    core::dispatchEventByName("Hide_Loading_View");
    EXPECT_EQ(heard_.size(), 1u);
}

}  // namespace
