#pragma once
// The fill of a progress bar from two server numbers. Servers send a goal
// or a next-level sum of 0 (or one that is missing and reads as 0) as well
// as real ones; a plain division would fill the bar with NaN or infinity.
//
//     bar->setPercent(RewardsProgress::percent(task.task_score(), task.task_goal()));
namespace rewards {

class RewardsProgress {
  public:
    // score / target * 100, clamped to 0..100. A target of 0 or less is
    // already reached: full when the score is not below it. A value that is
    // not finite gives 0.
    static float percent(double score, double target);
};

}  // namespace rewards
