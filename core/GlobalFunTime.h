#pragma once
// Date and time conversions and the time gates kept in the key-value store.
// All conversions use the local time of Clock::current(); timestamps are
// whole seconds since the epoch.
#include <optional>
#include <string>
#include <string_view>

#include "core/Value.h"

namespace core {

// "YYYY-MM-DD hh:mm:ss" (any character at the separator positions) or, for a
// text of 1 to 10 characters, the date alone at 00:00:00. A text whose fields
// are not numbers is an error.
long long DateToTime(std::string_view dateTime);
// Days from the first stamp to the second (nil: now), rounded up / down, and
// seconds between them. A stamp that is not a number is the error
// "Timestamp should be 'number' type.".
long long TimetoDays(const Value& from, const Value& to = Value());
long long TimetoDaysEx(const Value& from, const Value& to = Value());
double TimetoSeconds(const Value& from, const Value& to = Value());
// A compact date-time "yyyyMMddHHmmss" (shorter values filled up with "0" on
// the right) as a local stamp; nothing, with a log line, for more than 14
// characters.
std::optional<long long> converDateTimeToStamp(const Value& compactDateTime);
// False while now lies strictly between the two compact date-times, else
// true (also when a bound is not a date-time).
bool isTimeOut(const Value& begin, const Value& end);
// Now in milliseconds since the epoch, with fractions.
double getCurrentTime();
// (b - a) * 1000.
double getDiffDataTime(double a, double b);

// Gate that opens at most once per period of `hours`: false while the store
// review is on; else true when the stamp under the key is unset (0) or older
// than the period, and then now is stored there.
bool checkCacheTimeOfKey(const std::string& key, double hours);
// Counter under the key that restarts at 1 once per period (its stamp under
// the key + "Time"); returns the counter.
int getValueInTheTime(const std::string& key, double hours);
// Counter under the key that restarts at 1 on each new local day (the day,
// YYYYMMDD, under the key + "Day"); returns the counter.
int refreshDataEveryDay(const std::string& key);

}  // namespace core
