#pragma once
// The hall main screen's entry work: the requests each entry sends (the
// player's info, gifts, first-pay level, match package, guide steps, noble
// rewards, balance, tasks, lucky bag, bag list), the background music, the
// two timers of the stay (the online-task clock and the lucky bag's
// countdown) and the task centre that a screen over the hall asked to open
// at the next entry. The timers are the screen's own: they end when it
// leaves the stage and cannot outlive it.
namespace hall {

class mjhall_landScape;

class HallStartUp {
  public:
    explicit HallStartUp(mjhall_landScape& hall) : hall_(hall) {}

    void sendStartUpRequests();
    void startTimers();
    void closeClockScheduler();
    // The hall leaves: its music stops, to start again at the next entry.
    void stopMusic();
    // "Task_Show": the next entry opens the task centre.
    void showTaskCentreAtEntry() { taskShowPending = true; }

    bool onlineTaskClockRuns() const { return onlineClockRuns_; }
    bool fuDaiCountdownRuns() const { return fuDaiCountdownRuns_; }

  private:
    mjhall_landScape& hall_;
    bool onlineClockRuns_ = false;
    bool fuDaiCountdownRuns_ = false;
    bool musicStarted_ = false;
    bool taskShowPending = false;
};

}  // namespace hall
