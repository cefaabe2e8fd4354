/*
 * Converts between epoch seconds and local calendar fields and picks the clock that callers share.
 */
#include "core/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "core/App.h"

namespace core {

double Clock::nowMs() const {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::milli>(now).count();
}

// Floor keeps times before the epoch in the right second: -1500 ms gives -2, where a bare cast
// would give -1.
long long Clock::nowSeconds() const { return static_cast<long long>(std::floor(nowMs() / 1000.0)); }

LocalTime Clock::toLocal(long long seconds) const {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                     tm.tm_min,         tm.tm_sec,     tm.tm_wday};
}

long long Clock::fromLocal(const LocalTime& local) const {
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    tm.tm_isdst = -1;
    return static_cast<long long>(std::mktime(&tm));
}

Clock& Clock::current() {
    // The lookup is by the type Clock itself, so a subclass must be added as a unique_ptr<Clock>,
    // and before the first use, since add() throws on a second one.
    if (App::exists()) return App::get().lazy<Clock>();
    static Clock system;
    return system;
}

}  // namespace core
