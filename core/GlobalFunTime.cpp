/*
 * Converts date texts to stamps, measures the time between stamps, and runs gates and counters
 * whose state lives in UserDefault. The current time is taken from Clock::current() throughout.
 * Both text conversions cut their parts with field and let the clock turn the local time into a
 * stamp. Calling a gate or counter can itself write to the store, so a call is not a mere query.
 */
#include "core/GlobalFunTime.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "core/Clock.h"
#include "core/HelpHooks.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"

namespace core {
namespace {

// One numeric field cut out of a date text at a fixed position. A missing or
// non-numeric field is an error.
int field(std::string_view text, size_t from, size_t length, const char* name) {
    // substr throws when the start lies past the end, so such a field is turned into an empty
    // piece first.
    std::string_view piece = from < text.size() ? text.substr(from, length) : std::string_view();
    auto n = parseNumeral(piece);
    // The limit of 1e9 keeps the cast to int within range.
    if (!n || *n != std::floor(*n) || std::fabs(*n) > 1e9)
        throw std::runtime_error(std::string("field '") + name + "' missing in date table");
    return static_cast<int>(*n);
}

double stamp(const Value& v) {
    if (!v.isNumber()) throw std::runtime_error("Timestamp should be 'number' type.");
    return v.number();
}

double secondsBetween(const Value& from, const Value& to) {
    double a = stamp(from);
    // Only nil stands for now; any other value that is not a number is an error.
    double b = to.isNil() ? static_cast<double>(Clock::current().nowSeconds()) : stamp(to);
    return b - a;
}

long long nowSeconds() { return Clock::current().nowSeconds(); }

engine::UserDefault& store() { return engine::UserDefault::getInstance(); }

}  // namespace

long long DateToTime(std::string_view text) {
    LocalTime t;
    t.year = field(text, 0, 4, "year");
    t.month = field(text, 5, 2, "month");
    t.day = field(text, 8, 2, "day");
    // Once a text goes beyond the date, all three time fields are read at their fixed positions.
    if (text.size() > 10) {
        t.hour = field(text, 11, 2, "hour");
        t.minute = field(text, 14, 2, "min");
        t.second = field(text, 17, 2, "sec");
    }
    return Clock::current().fromLocal(t);
}

long long TimetoDays(const Value& from, const Value& to) {
    // 90000 seconds are a little over one day: this gives 2 and TimetoDaysEx gives 1. For -3600
    // seconds the results are 0 and -1.
    return static_cast<long long>(std::ceil(secondsBetween(from, to) / 86400.0));
}

long long TimetoDaysEx(const Value& from, const Value& to) {
    return static_cast<long long>(std::floor(secondsBetween(from, to) / 86400.0));
}

double TimetoSeconds(const Value& from, const Value& to) { return secondsBetween(from, to); }

std::optional<long long> converDateTimeToStamp(const Value& compactDateTime) {
    std::string text = compactDateTime.toText();
    // The length must be tested before the padding below, where 14 - text.size() is unsigned and
    // would wrap around for a longer text.
    if (text.size() > 14) {
        engine::logText("error 时间必须传yyyyMMddHHmmss格式");
        return std::nullopt;
    }
    text.append(14 - text.size(), '0');
    LocalTime t;
    t.year = field(text, 0, 4, "year");
    t.month = field(text, 4, 2, "month");
    t.day = field(text, 6, 2, "day");
    t.hour = field(text, 8, 2, "hour");
    t.minute = field(text, 10, 2, "min");
    t.second = field(text, 12, 2, "sec");
    return Clock::current().fromLocal(t);
}

bool isTimeOut(const Value& begin, const Value& end) {
    auto from = converDateTimeToStamp(begin);
    auto to = converDateTimeToStamp(end);
    // A bound of more than 14 characters yields no stamp and counts as timed out.
    if (!from || !to) return true;
    long long now = nowSeconds();
    return !(*from < now && now < *to);
}

double getCurrentTime() { return Clock::current().nowMs(); }

double getDiffDataTime(double a, double b) { return (b - a) * 1000.0; }

bool checkCacheTimeOfKey(const std::string& key, double hours) {
    if (HelpHooks::get().storeReviewState() == 1) return false;
    auto stored = parseNumeral(store().getStringForKey(key, ""));
    double last = stored.value_or(0);
    long long now = nowSeconds();
    // The comparison is strict: with 24 hours, a stamp 86400 seconds old keeps the gate closed and
    // one of 86401 opens it. A negative stamp never opens it.
    bool due = last == 0 || (last > 0 && static_cast<double>(now) - last > hours * 3600.0);
    // Opening the gate restarts the period, so the caller must act on this one true; an immediate
    // second call gets false.
    if (due) store().setStringForKey(key, std::to_string(now));
    return due;
}

int getValueInTheTime(const std::string& key, double hours) {
    long long last = store().getInt64ForKey(key + "Time", 0);
    long long now = nowSeconds();
    // The period runs from the call that started it, not from a fixed hour. Within it the counter
    // is only read here, never raised.
    if (last == 0 || static_cast<double>(now - last) > hours * 3600.0) {
        store().setInt64ForKey(key + "Time", now);
        store().setIntegerForKey(key, 1);
    }
    return store().getIntegerForKey(key, 0);
}

int refreshDataEveryDay(const std::string& key) {
    LocalTime today = Clock::current().toLocal(nowSeconds());
    char day[16];
    std::snprintf(day, sizeof day, "%04d%02d%02d", today.year, today.month, today.day);
    // Any different day restarts the counter, including an earlier one after the clock is set
    // back.
    if (store().getStringForKey(key + "Day", "") != day) {
        store().setStringForKey(key + "Day", day);
        store().setIntegerForKey(key, 1);
    }
    return store().getIntegerForKey(key, 0);
}

}  // namespace core
