#pragma once
// The hall's reported share and its daily reward: whether the next reported
// share counts (drawn once a day from the app configuration's
// "brimogameshare" percent), the share result a second after the host
// reports it (a second report meanwhile is the same share), the claim of the
// share task's award (once until its answer or the loading time), and the
// share panel closing with its award.
namespace hall {

class mjhall_landScape;

class HallShareReward {
  public:
    explicit HallShareReward(mjhall_landScape& hall) : hall_(hall) {}

    // Whether the next reported share counts (false: it is reported failed).
    static bool shareCounts();
    void setSharePercent();
    // The host reported a completed share.
    void onWxShareSuccess();
    void claimShareAward();
    // The answer of a claim came.
    void claimAnswered() { shareClaimPending_ = false; }
    // A claimed share award arrived: the share panel closes with its award.
    void afterShareAward();

  private:
    mjhall_landScape& hall_;
    // A share result waiting for its 1 s delay; a second report meanwhile
    // is the same share.
    bool shareResultPending_ = false;
    // The share task's award was asked for and its answer has not come.
    bool shareClaimPending_ = false;
};

}  // namespace hall
