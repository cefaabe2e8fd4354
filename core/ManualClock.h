#pragma once
// A clock that stands still until it is moved, in a time zone of fixed offset
// from UTC. Tests install it in their App so that time gates, day changes and
// date conversions are exact, whatever zone the machine runs in:
//     app.add<core::Clock>(std::make_unique<core::ManualClock>(ms, 8 * 3600));
#include "core/Clock.h"

namespace core {

class ManualClock : public Clock {
  public:
    explicit ManualClock(double nowMs = 0, int utcOffsetSeconds = 0)
        : nowMs_(nowMs), offset_(utcOffsetSeconds) {}

    double nowMs() const override { return nowMs_; }
    LocalTime toLocal(long long seconds) const override;
    long long fromLocal(const LocalTime& local) const override;

    void setNowMs(double ms) { nowMs_ = ms; }
    // Sets now to a local date and time of this clock's zone.
    void setLocalNow(const LocalTime& local) {
        nowMs_ = static_cast<double>(fromLocal(local)) * 1000.0;
    }
    void advanceSeconds(double s) { nowMs_ += s * 1000.0; }
    int utcOffsetSeconds() const { return offset_; }

  private:
    double nowMs_;
    int offset_;
};

}  // namespace core
