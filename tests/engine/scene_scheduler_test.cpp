// The scheduler on the virtual clock: exact firing times, the error boundary
// around callbacks, and node timers that pause off the running scene.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "tests/engine/scene_fixture.h"

using namespace engine;

namespace {

class SchedulerTest : public scenetest::SceneTest {};

struct TimerCase {
    const char* name;
    double interval;
    unsigned repeat;
    double delay;
    std::vector<double> fires;  // virtual times, stepping by 0.25 s up to 3 s
};

void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }

class TimerTimes : public SchedulerTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerTimes, FireAtExactTimes) {
    const auto& c = GetParam();
    Scheduler s;
    std::vector<double> fired;
    s.schedule([&](float) { fired.push_back(s.now()); }, c.interval, c.repeat, c.delay);
    for (int i = 0; i < 12; ++i) s.update(0.25);
    EXPECT_EQ(fired, c.fires);
}

INSTANTIATE_TEST_SUITE_P(
    Timers, TimerTimes,
    ::testing::Values(
        TimerCase{"everyHalfSecond", 0.5, Scheduler::REPEAT_FOREVER, 0, {0.5, 1, 1.5, 2, 2.5, 3}},
        TimerCase{"delayThenThreeTimes", 0.5, 2, 1, {1, 1.5, 2}},
        TimerCase{"once", 0, 0, 0.75, {0.75}},
        // A frame longer than the interval catches up on every occurrence.
        TimerCase{"fasterThanFrames", 0.1, 4, 0, {0.25, 0.25, 0.5, 0.5, 0.5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchedulerTest, ThrowingCallbackReachesErrorHandlerAndOthersGoOn) {
    Scheduler s;
    int failing = 0, next = 0;
    s.schedule(
        [&](float) {
            ++failing;
            throw std::runtime_error("boom in timer");
        },
        0.5);
    s.schedule([&](float) { ++next; }, 0.5);
    s.update(0.5);
    s.update(0.5);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "boom in timer");
    // The failing timer keeps its schedule, and the one after it still ran.
    EXPECT_EQ(failing, 2);
    EXPECT_EQ(next, 2);
}

TEST_F(SchedulerTest, UnscheduleInsideOwnCallbackStopsIt) {
    Scheduler s;
    int n = 0;
    Scheduler::TimerId id = 0;
    id = s.schedule(
        [&](float) {
            if (++n == 2) s.unschedule(id);
        },
        0.1);
    for (int i = 0; i < 10; ++i) s.update(0.1);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(s.timerCount(), 0u);
}

TEST_F(SchedulerTest, NodeTimersWaitForTheRunningSceneAndDieWithTheNode) {
    auto scene = runScene();
    auto node = Node::create();
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 1.0, "tick");
    director().mainLoop(2.0);
    EXPECT_EQ(ticks, 0) << "a node off the running scene is paused";

    scene->addChild(node);
    director().mainLoop(1.0);
    EXPECT_EQ(ticks, 1);

    // Re-scheduling a key replaces the timer.
    node->schedule([&](float) { ticks += 10; }, 1.0, "tick");
    director().mainLoop(1.0);
    EXPECT_EQ(ticks, 11);

    std::weak_ptr<Node> weak = node;
    node->removeFromParent();
    node.reset();
    EXPECT_TRUE(weak.expired());
    director().mainLoop(5.0);
    EXPECT_EQ(ticks, 11);
    EXPECT_EQ(director().getScheduler().timerCount(), 0u);
}

// A timer replaced by its key fires where a new timer would: after the
// timers scheduled before the replacement, on its own new interval, and
// under a new id. The same holds when a callback replaces it inside a tick.
TEST_F(SchedulerTest, ReplacedTimerGoesBehindTheOthersWithANewId) {
    Scheduler s;
    std::vector<std::string> fired;
    const int target = 0;
    const auto owner = std::make_shared<int>(0);
    const auto first = s.scheduleForTarget([&](float) { fired.push_back("old"); }, &target, "clock",
                                           1.0, Scheduler::REPEAT_FOREVER, 0, false, owner);
    s.schedule([&](float) { fired.push_back("other"); }, 1.0);
    s.update(0.5);
    const auto second = s.scheduleForTarget([&](float) { fired.push_back("new"); }, &target,
                                            "clock", 1.0, Scheduler::REPEAT_FOREVER, 0, false, owner);
    EXPECT_NE(first, second);
    EXPECT_FALSE(s.isScheduled(first));
    EXPECT_TRUE(s.isScheduled(second));
    EXPECT_EQ(s.timerCount(), 2u);
    s.update(0.5);
    EXPECT_EQ(fired, (std::vector<std::string>{"other"})) << "the replacement starts its interval anew";
    s.update(0.5);
    EXPECT_EQ(fired, (std::vector<std::string>{"other", "new"}));
    s.update(1.0);
    EXPECT_EQ(fired, (std::vector<std::string>{"other", "new", "other", "new"}));

    // Replaced from inside a tick by the callback of a timer before it: the
    // replaced one no longer fires in that tick, its replacement on the next.
    Scheduler inTick;
    std::vector<std::string> ticked;
    inTick.schedule(
        [&](float) {
            inTick.scheduleForTarget([&](float) { ticked.push_back("inner"); }, &target, "clock",
                                     1.0, Scheduler::REPEAT_FOREVER, 0, false, owner);
        },
        1.0, 0);
    inTick.scheduleForTarget([&](float) { ticked.push_back("outer"); }, &target, "clock", 1.0,
                             Scheduler::REPEAT_FOREVER, 0, false, owner);
    inTick.update(1.0);
    EXPECT_TRUE(ticked.empty());
    inTick.update(1.0);
    EXPECT_EQ(ticked, (std::vector<std::string>{"inner"}));
    EXPECT_EQ(inTick.timerCount(), 1u);
}

}  // namespace

namespace scenetest {
namespace {

// A one-shot timer with no delay runs on the next frame, once.
TEST_F(SchedulerTest, OneShotWithoutDelayFiresOnTheNextFrameOnce) {
    auto scene = runScene();
    auto node = Node::create();
    scene->addChild(node);
    int fired = 0;
    node->scheduleOnce([&](float) { ++fired; }, 0, "now");
    director().mainLoop(1.0 / 60);
    EXPECT_EQ(fired, 1);
    director().mainLoop(1.0);
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace scenetest
