// A steady frame of the engine (the main-thread queue, the scheduler, the
// actions of a screen at rest) must not touch the heap: it runs sixty times a
// second for as long as the client is open. This file counts the engine test
// program's allocations (tests/support/CountingAllocator.h).
#include <gtest/gtest.h>

#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/MainThreadQueue.h"
#include "engine/Scene.h"
#include "tests/support/CountingAllocator.h"

namespace {

TEST(SteadyFrame, TheQueueTheSchedulerAndRunningActionsAllocateNothing) {
    engine::Director::destroyInstance();
    auto& director = engine::Director::getInstance();
    auto scene = engine::Scene::create();
    int ticks = 0;
    for (int i = 0; i < 50; ++i) {
        auto node = engine::Node::create();
        scene->addChild(node);
        auto wobble = engine::Sequence::create(engine::MoveBy::create(0.5f, {4, 0}),
                                               engine::MoveBy::create(0.5f, {-4, 0}));
        node->runAction(engine::RepeatForever::create(wobble));
    }
    scene->schedule([&](float) { ++ticks; }, 0.25, "tick");
    director.runWithScene(scene);
    // Warm-up: the first frames size the buffers.
    for (int i = 0; i < 120; ++i) director.mainLoop(1.0 / 60);
    // Work handed to the main thread is drained and its buffer kept.
    engine::MainThreadQueue::instance().post([] {});
    director.mainLoop(1.0 / 60);

    const long before = testkit::allocationCount();
    for (int i = 0; i < 300; ++i) director.mainLoop(1.0 / 60);
    EXPECT_EQ(testkit::allocationCount() - before, 0) << "allocations in 300 steady frames";
    EXPECT_GT(ticks, 10);
    engine::Director::destroyInstance();
}

}  // namespace
