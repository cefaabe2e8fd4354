#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GlobalFunTime.h"
#include "core/HelpHooks.h"
#include "tests/core/globalfun_fixture.h"
#include "tests/support/CaseNames.h"

namespace {

using core::Value;

class TimeTest : public coretest::CoreFixture {};

TEST_F(TimeTest, DateTextsAreLocalTime) {
    // 2019-05-01 00:30:15 UTC is 08:30:15 in the clock's zone (UTC+8).
    EXPECT_EQ(core::DateToTime("2019-05-01 08:30:15"), 1556670615);
    EXPECT_EQ(core::DateToTime("2019/05/01T08:30:15"), 1556670615);
    EXPECT_EQ(core::DateToTime("2019-05-01"), 1556668800 - 8 * 3600);
    EXPECT_EQ(core::DateToTime("2019-12-31 23:59:59") + 1, core::DateToTime("2020-01-01"));
    try {
        core::DateToTime("2019");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "field 'month' missing in date table");
    }
    EXPECT_THROW(core::DateToTime("2019-05-01 xx:00:00"), std::runtime_error);
}

TEST_F(TimeTest, CompactDateTimesFillWithZerosOnTheRight) {
    EXPECT_EQ(core::converDateTimeToStamp(Value(20190426)), localStamp(2019, 4, 26));
    EXPECT_EQ(core::converDateTimeToStamp(Value("20190426153005")),
              localStamp(2019, 4, 26, 15, 30, 5));
    EXPECT_EQ(core::converDateTimeToStamp(Value("2019042615")), localStamp(2019, 4, 26, 15));

    coretest::LogCapture log;
    EXPECT_EQ(core::converDateTimeToStamp(Value("201904261530051")), std::nullopt);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("error 时间必须传yyyyMMddHHmmss格式"), std::string::npos);
}

struct TimeOutCase {
    int month, day, hour, minute, second;
    bool timedOut;
};

void PrintTo(const TimeOutCase& c, std::ostream* os) {
    *os << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":" << c.second;
}

class IsTimeOut : public coretest::CoreFixture,
                  public ::testing::WithParamInterface<TimeOutCase> {};

TEST_P(IsTimeOut, OpenOnlyStrictlyBetweenTheBounds) {
    const auto& c = GetParam();
    setLocalNow(2019, c.month, c.day, c.hour, c.minute, c.second);
    EXPECT_EQ(core::isTimeOut(Value(20190426), Value(20190514)), c.timedOut);
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, IsTimeOut,
    ::testing::Values(TimeOutCase{4, 25, 23, 59, 59, true}, TimeOutCase{4, 26, 0, 0, 0, true},
                      TimeOutCase{4, 26, 0, 0, 1, false}, TimeOutCase{5, 1, 12, 0, 0, false},
                      TimeOutCase{5, 13, 23, 59, 59, false}, TimeOutCase{5, 14, 0, 0, 0, true}),
    testkit::IndexedName());

TEST_F(TimeTest, BoundThatIsNoDateTimeCountsAsTimedOut) {
    coretest::LogCapture log;
    EXPECT_TRUE(core::isTimeOut(Value(20190426), Value("201905140000001")));
}

TEST_F(TimeTest, DayAndSecondDifferences) {
    long long t = localStamp(2019, 5, 1);
    EXPECT_EQ(core::TimetoDays(Value(t), Value(t + 86401)), 2);
    EXPECT_EQ(core::TimetoDaysEx(Value(t), Value(t + 86401)), 1);
    EXPECT_EQ(core::TimetoDays(Value(t), Value(t + 86400)), 1);
    EXPECT_EQ(core::TimetoSeconds(Value(t), Value(t + 90)), 90);
    // Without a second stamp: now (2019-05-01 12:00:00).
    EXPECT_EQ(core::TimetoSeconds(Value(t)), 12 * 3600);
    EXPECT_EQ(core::TimetoDays(Value(t)), 1);
    try {
        core::TimetoDays(Value(std::to_string(t)));
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Timestamp should be 'number' type.");
    }
    EXPECT_THROW(core::TimetoSeconds(Value(t), Value("1")), std::runtime_error);
}

TEST_F(TimeTest, WallClockInMilliseconds) {
    clock_->setNowMs(1556668800123.5);
    EXPECT_DOUBLE_EQ(core::getCurrentTime(), 1556668800123.5);
    EXPECT_DOUBLE_EQ(core::getDiffDataTime(10, 12.5), 2500);
}

class TimeGateTest : public coretest::CoreFixture {};

TEST_F(TimeGateTest, CacheGateOpensOncePerPeriod) {
    const std::string key = "42pop_layer_cache_time";
    EXPECT_TRUE(core::checkCacheTimeOfKey(key, 6));
    EXPECT_EQ(store().getStringForKey(key), std::to_string(clock_->nowSeconds()));
    EXPECT_FALSE(core::checkCacheTimeOfKey(key, 6));
    clock_->advanceSeconds(6 * 3600);
    EXPECT_FALSE(core::checkCacheTimeOfKey(key, 6));  // exactly the period is not more
    clock_->advanceSeconds(1);
    EXPECT_TRUE(core::checkCacheTimeOfKey(key, 6));
    EXPECT_FALSE(core::checkCacheTimeOfKey(key, 6));
}

TEST_F(TimeGateTest, CacheGateStaysClosedAndUntouchedInStoreReview) {
    core::HelpHooks::get().isPGInCheck = [] { return 1; };
    EXPECT_FALSE(core::checkCacheTimeOfKey("state_cache_wx_info", 1));
    EXPECT_EQ(store().getStringForKey("state_cache_wx_info", "unset"), "unset");
    core::HelpHooks::get().isPGInCheck = [] { return 0; };
    EXPECT_TRUE(core::checkCacheTimeOfKey("state_cache_wx_info", 1));
}

TEST_F(TimeGateTest, PeriodCounterRestartsAtOne) {
    EXPECT_EQ(core::getValueInTheTime("share", 24), 1);
    store().setIntegerForKey("share", 5);  // callers count up themselves
    clock_->advanceSeconds(24 * 3600);
    EXPECT_EQ(core::getValueInTheTime("share", 24), 5);
    clock_->advanceSeconds(1);
    EXPECT_EQ(core::getValueInTheTime("share", 24), 1);
}

TEST_F(TimeGateTest, DailyCounterRestartsAtLocalMidnight) {
    const std::string key = "42User_Logon_Count";
    // 07:59:59 and 08:00:00 local lie on both sides of UTC midnight but on
    // one local day.
    setLocalNow(2019, 5, 1, 7, 59, 59);
    EXPECT_EQ(core::refreshDataEveryDay(key), 1);
    EXPECT_EQ(store().getStringForKey(key + "Day"), "20190501");
    store().setIntegerForKey(key, 3);
    setLocalNow(2019, 5, 1, 8, 0, 0);
    EXPECT_EQ(core::refreshDataEveryDay(key), 3);
    setLocalNow(2019, 5, 1, 23, 59, 59);
    EXPECT_EQ(core::refreshDataEveryDay(key), 3);
    clock_->advanceSeconds(1);
    EXPECT_EQ(core::refreshDataEveryDay(key), 1);
    EXPECT_EQ(store().getStringForKey(key + "Day"), "20190502");
}

}  // namespace
