// A steady frame of the engine (the main-thread queue, the scheduler, the
// actions of a screen at rest) must not touch the heap: it runs sixty times a
// second for as long as the client is open. This file replaces the global
// allocation functions of the engine test program with counting ones built
// on malloc and free; the nothrow forms come from the same malloc, so that a
// block is always freed by the allocator that made it.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/MainThreadQueue.h"
#include "engine/Scene.h"

namespace {

std::atomic<long> gAllocations{0};

void* countedAlloc(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return countedAlloc(size); }
void* operator new[](std::size_t size) { return countedAlloc(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++gAllocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    ++gAllocations;
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

TEST(SteadyFrame, TheQueueTheSchedulerAndRunningActionsAllocateNothing) {
    engine::Director::resetForTests();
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

    const long before = gAllocations.load();
    for (int i = 0; i < 300; ++i) director.mainLoop(1.0 / 60);
    EXPECT_EQ(gAllocations.load() - before, 0) << "allocations in 300 steady frames";
    EXPECT_GT(ticks, 10);
    engine::Director::resetForTests();
}

}  // namespace
