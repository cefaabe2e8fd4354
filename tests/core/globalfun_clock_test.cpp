/*
 * Checks time conversion in fixed zones and on the system clock, then random draws that repeat for
 * an equal seed. The manual clock takes its start in milliseconds and its zone offset in seconds,
 * so the tests on it do not depend on the machine's zone. A substitute clock or random source is
 * added to an App under its base type and read back through current().
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/App.h"
#include "core/ManualClock.h"
#include "core/Random.h"

namespace {

using core::LocalTime;

TEST(ManualClockTest, ConvertsInItsFixedZone) {
    core::ManualClock utc8(0, 8 * 3600);
    LocalTime t = utc8.toLocal(1556668800);  // 2019-05-01 00:00:00 UTC
    EXPECT_EQ(t.year, 2019);
    EXPECT_EQ(t.month, 5);
    EXPECT_EQ(t.day, 1);
    EXPECT_EQ(t.hour, 8);
    EXPECT_EQ(t.weekday, 3);  // a Wednesday
    EXPECT_EQ(utc8.fromLocal(t), 1556668800);

    core::ManualClock west(0, -5 * 3600);
    // Local time here is -18000 seconds, so the conversion must round down to the previous day: 31
    // December 19:00, not a negative hour on 1 January.
    LocalTime before = west.toLocal(0);
    EXPECT_EQ(before.year, 1969);
    EXPECT_EQ(before.month, 12);
    EXPECT_EQ(before.day, 31);
    EXPECT_EQ(before.hour, 19);
    EXPECT_EQ(west.fromLocal(before), 0);

    LocalTime leap = utc8.toLocal(utc8.fromLocal(LocalTime{2024, 2, 29, 23, 59, 59}) + 1);
    EXPECT_EQ(leap.month, 3);
    EXPECT_EQ(leap.day, 1);
}

TEST(ManualClockTest, OutOfRangeFieldsCarryLikeMktime) {
    core::ManualClock clock(0, 0);
    EXPECT_EQ(clock.fromLocal(LocalTime{2019, 0, 1}), clock.fromLocal(LocalTime{2018, 12, 1}));
    EXPECT_EQ(clock.fromLocal(LocalTime{2019, 13, 1}), clock.fromLocal(LocalTime{2020, 1, 1}));
    // Day 0 is the day before the 1st, so the result depends on the length of the previous month,
    // 28 days in February 2019.
    EXPECT_EQ(clock.fromLocal(LocalTime{2019, 3, 0}), clock.fromLocal(LocalTime{2019, 2, 28}));
    EXPECT_EQ(clock.fromLocal(LocalTime{2019, 1, 1, 25, 0, 0}),
              clock.fromLocal(LocalTime{2019, 1, 2, 1}));
}

TEST(ClockTest, SystemClockRoundTripsAndAppClockIsCurrent) {
    core::Clock system;
    long long now = system.nowSeconds();
    EXPECT_EQ(system.fromLocal(system.toLocal(now)), now);
    EXPECT_GT(now, 1500000000);

    core::App app;
    app.add<core::Clock>(std::make_unique<core::ManualClock>(42000.5, 0));
    EXPECT_DOUBLE_EQ(core::Clock::current().nowMs(), 42000.5);
    EXPECT_EQ(core::Clock::current().nowSeconds(), 42);
}

TEST(RandomTest, SeededSourcesRepeatAndStayInRange) {
    core::Random a(7), b(7);
    for (int i = 0; i < 100; ++i) {
        // Both sources must be asked in the same order, call for call. An extra draw from one
        // alone would shift its sequence and break the later comparisons.
        long long x = a.between(1, 6);
        EXPECT_EQ(x, b.between(1, 6));
        EXPECT_GE(x, 1);
        EXPECT_LE(x, 6);
        double u = a.unit();
        EXPECT_EQ(u, b.unit());
        EXPECT_GE(u, 0.0);
        EXPECT_LT(u, 1.0);
    }
    EXPECT_EQ(a.between(5, 5), 5);
    EXPECT_THROW(a.between(2, 1), std::invalid_argument);
}

TEST(RandomTest, AppSourceCanBeReplaced) {
    struct Scripted : core::Random {
        long long between(long long lo, long long) override { return lo; }
    };
    core::App app;
    app.add<core::Random>(std::make_unique<Scripted>());
    EXPECT_EQ(core::Random::current().between(3, 9), 3);
}

}  // namespace
