#pragma once
// The sign-up detail dialog of a timed plan, the hall screen's child
// "MatchSignDetailView": the hall controller keeps its sign-up count and
// start time current while it is open, and closes it when the match starts.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace hall {

// What the dialog shows when the hall opens it for a timed plan.
struct MatchSignDetailInfo {
    // 1 sign status, 2 sign status with the cancel-sign button.
    int type = 1;
    int64_t planId = 0;
    std::optional<double> signedCount;
    std::optional<int64_t> startTime;
    std::string title;
    std::string fee;
    std::string prize;
    // Run by the sign and the cancel-sign button on release.
    std::function<void()> action;
};

class MatchSignDetailTarget {
  public:
    static constexpr const char* kName = "MatchSignDetailView";

    virtual ~MatchSignDetailTarget() = default;
    // The plan the dialog shows.
    virtual int64_t getPlanId() const = 0;
    virtual void setSignedCnt(int64_t signedCount, int64_t fixedCount) = 0;
    // The start time of the plan's start point; nothing without one.
    virtual void setMatchStartTime(std::optional<int64_t> startTime) = 0;
};

}  // namespace hall
