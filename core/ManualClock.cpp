/*
 * Converts between UTC seconds and calendar fields by integer arithmetic alone, without the
 * machine's time zone. toLocal adds the fixed offset, splits off whole days and turns them into a
 * date; fromLocal goes the opposite way and subtracts the offset. Both count years from March, so
 * that the leap day falls at the end.
 */
#include "core/ManualClock.h"

namespace core {
namespace {

// Rounds towards minus infinity, so times before 1970 work: second -1 is day -1 with 86399 seconds
// left, not day 0.
long long floorDiv(long long a, long long b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12).
long long daysFromCivil(long long y, long long m, long long d) {
    y -= m <= 2;
    long long era = floorDiv(y, 400);
    long long yoe = y - era * 400;
    long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    long long era = floorDiv(z, 146097);
    long long doe = z - era * 146097;
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

}  // namespace

LocalTime ManualClock::toLocal(long long seconds) const {
    long long local = seconds + offset_;
    long long days = floorDiv(local, 86400);
    long long rest = local - days * 86400;
    LocalTime t;
    civilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    // Day 0 was a Thursday, hence the 4: the result runs from 0 for Sunday to 6 for Saturday.
    t.weekday = static_cast<int>(floorDiv(days + 4, 7) * -7 + days + 4);
    return t;
}

long long ManualClock::fromLocal(const LocalTime& local) const {
    // Months outside 1..12 carry into the year; days, hours, minutes and
    // seconds outside their range carry linearly, as mktime does.
    long long monthIndex = static_cast<long long>(local.month) - 1;
    long long year = local.year + floorDiv(monthIndex, 12);
    // Month 14 of 2023 has index 13 and becomes month 2 of 2024; month 0 becomes December of the
    // year before.
    long long month = monthIndex - floorDiv(monthIndex, 12) * 12 + 1;
    long long days = daysFromCivil(year, month, 1) + local.day - 1;
    return days * 86400 + static_cast<long long>(local.hour) * 3600 +
           static_cast<long long>(local.minute) * 60 + local.second - offset_;
}

}  // namespace core
