// The scheduler on the virtual clock: exact firing times, the error boundary
// around callbacks, and node timers that pause off the running scene.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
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
        TimerCase{"fasterThanFrames", 0.1, 4, 0, {0.25, 0.25, 0.5, 0.5, 0.5}},
        // Below the clock's grain an interval is none: once a frame, not a
        // catch-up that never ends.
        TimerCase{"belowTheClocksGrain",
                  1e-10,
                  Scheduler::REPEAT_FOREVER,
                  0,
                  {0.25, 0.5, 0.75, 1, 1.25, 1.5, 1.75, 2, 2.25, 2.5, 2.75, 3}}),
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
    const auto second =
        s.scheduleForTarget([&](float) { fired.push_back("new"); }, &target, "clock", 1.0,
                            Scheduler::REPEAT_FOREVER, 0, false, owner);
    EXPECT_NE(first, second);
    EXPECT_FALSE(s.isScheduled(first));
    EXPECT_TRUE(s.isScheduled(second));
    EXPECT_EQ(s.timerCount(), 2u);
    s.update(0.5);
    EXPECT_EQ(fired, (std::vector<std::string>{"other"}))
        << "the replacement starts its interval anew";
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

// Started again under its key, a timer keeps its callback and fires as a
// replacement would: a new id, its interval anew, behind the others. With
// no timer to start (none, its owner gone, or a tick running) nothing
// changes and the caller schedules one.
TEST_F(SchedulerTest, ARestartedKeyedTimerFiresAsItsReplacementWould) {
    Scheduler s;
    std::vector<std::string> fired;
    const int target = 0;
    auto owner = std::make_shared<int>(0);
    EXPECT_FALSE(s.restartForTarget(&target, "clock", 1.0, Scheduler::REPEAT_FOREVER, 0, false));
    const auto first =
        s.scheduleForTarget([&](float) { fired.push_back("clock"); }, &target, "clock", 1.0,
                            Scheduler::REPEAT_FOREVER, 0, false, owner);
    s.schedule([&](float) { fired.push_back("other"); }, 1.0);
    s.update(0.5);
    const auto again =
        s.restartForTarget(&target, "clock", 1.0, Scheduler::REPEAT_FOREVER, 0, false);
    ASSERT_TRUE(again);
    EXPECT_NE(*again, first);
    EXPECT_FALSE(s.isScheduled(first));
    EXPECT_TRUE(s.isScheduled(*again));
    EXPECT_EQ(s.timerCount(), 2u);
    s.update(0.5);
    EXPECT_EQ(fired, (std::vector<std::string>{"other"})) << "the restart starts its interval anew";
    s.update(0.5);
    s.update(1.0);
    EXPECT_EQ(fired, (std::vector<std::string>{"other", "clock", "other", "clock"}));

    // Inside a tick the list is walked: no restart there.
    std::optional<Scheduler::TimerId> inTick{Scheduler::TimerId{0}};
    s.schedule(
        [&](float) {
            inTick = s.restartForTarget(&target, "clock", 1.0, Scheduler::REPEAT_FOREVER, 0, false);
        },
        1.0, 0);
    s.update(1.0);
    EXPECT_FALSE(inTick);

    // Its owner gone, the timer is not started again.
    owner.reset();
    EXPECT_FALSE(s.restartForTarget(&target, "clock", 1.0, Scheduler::REPEAT_FOREVER, 0, false));
    EXPECT_FALSE(s.isScheduled("clock", &target));
}

// Keyed timers are found again through an index by (target, key); these
// cases change the list under the index: removals inside a tick, owners
// that end, keys replaced inside a tick and again outside it.
struct KeyedRemoval {
    const char* name;
    // Run by a timer scheduled before the keyed one, inside the tick.
    void (*remove)(Scheduler& s, const void* target, Scheduler::TimerId id);
};

void PrintTo(const KeyedRemoval& c, std::ostream* os) { *os << c.name; }

class KeyedRemovedInTick : public SchedulerTest,
                           public ::testing::WithParamInterface<KeyedRemoval> {};

TEST_P(KeyedRemovedInTick, LeavesTheKeyFreeForOneNewTimer) {
    Scheduler s;
    const int target = 0;
    const auto owner = std::make_shared<int>(0);
    int old = 0, renewed = 0;
    Scheduler::TimerId id = 0;
    s.schedule([&](float) { GetParam().remove(s, &target, id); }, 1.0, 0);
    id = s.scheduleForTarget([&](float) { ++old; }, &target, "clock", 1.0,
                             Scheduler::REPEAT_FOREVER, 0, false, owner);
    s.update(1.0);
    EXPECT_EQ(old, 0) << "removed before its turn in the same tick";
    EXPECT_FALSE(s.isScheduled("clock", &target));
    EXPECT_EQ(s.timerCount(), 0u);

    const auto next = s.scheduleForTarget([&](float) { ++renewed; }, &target, "clock", 1.0,
                                          Scheduler::REPEAT_FOREVER, 0, false, owner);
    EXPECT_TRUE(s.isScheduled("clock", &target));
    EXPECT_TRUE(s.isScheduled(next));
    EXPECT_FALSE(s.isScheduled(id));
    for (int i = 0; i < 3; ++i) s.update(1.0);
    EXPECT_EQ(renewed, 3);
    EXPECT_EQ(old, 0);
    EXPECT_EQ(s.timerCount(), 1u);
    s.unschedule("clock", &target);
    EXPECT_EQ(s.timerCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Keyed, KeyedRemovedInTick,
    ::testing::Values(KeyedRemoval{"byKey", [](Scheduler& s, const void* t,
                                               Scheduler::TimerId) { s.unschedule("clock", t); }},
                      KeyedRemoval{"byId", [](Scheduler& s, const void*,
                                              Scheduler::TimerId id) { s.unschedule(id); }},
                      KeyedRemoval{"allOfTarget",
                                   [](Scheduler& s, const void* t, Scheduler::TimerId) {
                                       s.unscheduleAllForTarget(t);
                                   }},
                      KeyedRemoval{"all", [](Scheduler& s, const void*,
                                             Scheduler::TimerId) { s.unscheduleAll(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A timer's life ends with its owner; a new owner at the same address (the
// target is only an address) schedules the key afresh.
TEST_F(SchedulerTest, AnOwnersEndEndsItsKeyedTimerAndFreesTheKey) {
    Scheduler s;
    const int target = 0;
    auto owner = std::make_shared<int>(0);
    int first = 0, second = 0;
    s.scheduleForTarget([&](float) { ++first; }, &target, "clock", 1.0, Scheduler::REPEAT_FOREVER,
                        0, false, owner);
    s.update(1.0);
    owner.reset();
    EXPECT_FALSE(s.isScheduled("clock", &target));
    s.update(1.0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(s.timerCount(), 0u);

    // Replaced before a tick has purged the ended one, and after.
    auto next = std::make_shared<int>(0);
    s.scheduleForTarget([&](float) { ++first; }, &target, "clock", 1.0, Scheduler::REPEAT_FOREVER,
                        0, false, next);
    next.reset();
    s.scheduleForTarget([&](float) { ++second; }, &target, "clock", 1.0, Scheduler::REPEAT_FOREVER,
                        0, false, owner = std::make_shared<int>(0));
    EXPECT_EQ(s.timerCount(), 1u);
    s.update(1.0);
    s.update(1.0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

// Replaced twice inside one tick, then outside it: one timer under the key,
// the newest, and the dead entries' purge leaves it found by its key.
TEST_F(SchedulerTest, AKeyReplacedInsideATickAndAfterKeepsOneTimer) {
    Scheduler s;
    const int target = 0;
    const auto owner = std::make_shared<int>(0);
    std::vector<std::string> fired;
    auto keyed = [&](const char* name) {
        return s.scheduleForTarget([&fired, name](float) { fired.push_back(name); }, &target,
                                   "clock", 1.0, Scheduler::REPEAT_FOREVER, 0, false, owner);
    };
    keyed("first");
    s.schedule(
        [&](float) {
            keyed("second");
            keyed("third");
        },
        1.0, 0);
    s.update(1.0);
    EXPECT_EQ(fired, (std::vector<std::string>{"first"}));
    EXPECT_EQ(s.timerCount(), 1u);
    EXPECT_TRUE(s.isScheduled("clock", &target));
    s.update(1.0);
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "third"}));

    const auto last = keyed("fourth");
    s.update(1.0);
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "third", "fourth"}));
    EXPECT_EQ(s.timerCount(), 1u);
    s.unschedule("clock", &target);
    EXPECT_FALSE(s.isScheduled(last));
    EXPECT_EQ(s.timerCount(), 0u);
}

// Many replacements between ticks, over several targets and keys with a
// global timer among them: the timers fire in the order they were last
// scheduled, each once, and only the last ids are scheduled.
TEST_F(SchedulerTest, ManyReplacementsFireInTheOrderOfTheirLastScheduling) {
    Scheduler s;
    const int targets[2] = {0, 0};
    const auto owner = std::make_shared<int>(0);
    const std::string keys[3] = {"a", "b", "c"};
    std::vector<std::string> fired, expected;
    std::vector<Scheduler::TimerId> ids, replaced;
    std::vector<std::string> names;
    auto keyed = [&](int t, int k) {
        const std::string name = std::to_string(t) + keys[k];
        const auto id =
            s.scheduleForTarget([&fired, name](float) { fired.push_back(name); }, &targets[t],
                                keys[k], 1.0, Scheduler::REPEAT_FOREVER, 0, false, owner);
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i] != name) continue;
            replaced.push_back(ids[i]);
            names.erase(names.begin() + static_cast<long>(i));
            ids.erase(ids.begin() + static_cast<long>(i));
            break;
        }
        names.push_back(name);
        ids.push_back(id);
    };
    for (int t = 0; t < 2; ++t)
        for (int k = 0; k < 3; ++k) keyed(t, k);
    s.schedule([&](float) { fired.push_back("global"); }, 1.0);
    names.push_back("global");
    ids.push_back(0);
    // A fixed walk that replaces the first, the last and the middle ones.
    for (int step = 0; step < 40; ++step) keyed((step * 7) % 2, (step * 5) % 3);
    s.update(1.0);
    EXPECT_EQ(fired, names);
    EXPECT_EQ(s.timerCount(), 7u);
    for (auto id : replaced) {
        EXPECT_FALSE(s.isScheduled(id)) << "replaced id " << id;
    }
    for (auto id : ids) {
        if (id) {
            EXPECT_TRUE(s.isScheduled(id)) << "current id " << id;
        }
    }
}

// A replaced or removed callback's captures may reach back into the
// scheduler as they are destroyed: they go once the scheduler is whole.
TEST_F(SchedulerTest, CapturesThatReachTheSchedulerAsTheyGoFindItWhole) {
    Scheduler s;
    const int target = 0;
    const auto owner = std::make_shared<int>(0);
    int late = 0;
    struct Farewell {
        std::function<void()> onEnd;
        ~Farewell() {
            if (onEnd) onEnd();
        }
    };
    auto leaving = [&](const char* lateKey) {
        auto farewell = std::make_shared<Farewell>();
        farewell->onEnd = [&s, &target, &owner, &late, lateKey] {
            // The replacing timer, or after the removal the timer the
            // replacement left: one, and found whole.
            EXPECT_EQ(s.timerCount(), 1u);
            s.scheduleForTarget([&late](float) { ++late; }, &target, lateKey, 1.0, 0, 0, false,
                                owner);
        };
        return [farewell](float) {};
    };
    s.scheduleForTarget(leaving("afterReplace"), &target, "clock", 1.0, Scheduler::REPEAT_FOREVER,
                        0, false, owner);
    s.scheduleForTarget(leaving("afterRemove"), &target, "clock", 1.0, Scheduler::REPEAT_FOREVER, 0,
                        false, owner);
    EXPECT_TRUE(s.isScheduled("afterReplace", &target));
    s.unschedule("clock", &target);
    EXPECT_TRUE(s.isScheduled("afterRemove", &target));
    s.update(1.0);
    EXPECT_EQ(late, 2);
    EXPECT_EQ(s.timerCount(), 0u);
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
