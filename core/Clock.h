#pragma once
// The wall clock and the local time zone of the client. Everything that asks
// "what time is it" or "which day is it" goes through Clock::current(), so
// that tests of time gates and date conversions install a ManualClock and are
// exact. The default clock reads the system clock and the system's zone.
#include <cstdint>

namespace core {

// A broken-down local time. Fields outside their usual range are allowed when
// converting back (month 0 is December of the year before, day 0 the last day
// of the month before, and so on), as the C library's mktime allows.
struct LocalTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 4;  // 0 Sunday .. 6 Saturday; filled by toLocal, ignored by fromLocal
};

class Clock {
  public:
    virtual ~Clock() = default;

    // Milliseconds since the epoch, with fractions.
    virtual double nowMs() const;
    // Whole seconds since the epoch.
    long long nowSeconds() const;

    virtual LocalTime toLocal(long long seconds) const;
    virtual long long fromLocal(const LocalTime& local) const;

    // The running App's clock (the system clock unless a test installed
    // another), or the system clock when no App runs.
    static Clock& current();
};

}  // namespace core
