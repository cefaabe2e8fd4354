/*
 * Turns a score and a target into a bar percentage, sorting out non-finite and non-positive input
 * before it divides.
 */
#include "rewards/RewardsProgress.h"

#include <algorithm>
#include <cmath>

namespace rewards {

float RewardsProgress::percent(double score, double target) {
    if (!std::isfinite(score) || !std::isfinite(target)) return 0;
    if (target <= 0) return score >= target ? 100.f : 0.f;
    const double ratio = score / target * 100.0;
    return static_cast<float>(std::clamp(ratio, 0.0, 100.0));
}

}  // namespace rewards
