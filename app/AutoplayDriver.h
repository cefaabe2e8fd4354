#pragma once
// Plays the main road of the desktop client the way a player does, once the
// login has reached the hall: the two-player game's tile in the hall, the
// gold room among its plans, one round at the card table through the
// table's own buttons (call, no rob, no concession, hint then play, or the
// pass when nothing beats the table), the free-match exit after the result,
// the rooms screen's back button, and the hall again. Every tap goes through
// the engine's touch dispatch at the centre of a node found by name, so the
// code a finger reaches is the code that runs.
//
// A small state machine: each frame it looks for the named nodes of its
// step and taps what it finds. A step that waits longer than its time limit
// fails with an error naming the node it waited for. At the end it reads the
// gold balance the hall shows and holds it against the server's last word
// (the balance of the last fund reply, UserInfo); only then is the road
// done. The names of the nodes it looks for are in one table (Names).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {
class Director;
}

namespace app {

class AutoplayDriver {
  public:
    // Where the screens put the nodes the road needs; one table, so the
    // names can follow the screens.
    struct Names {
        const char* hallView = "KelHallView";
        const char* gameList = "GameScrollView";
        const char* gameTile = "Image_bg";
        const char* gameKindKey = "gamekind";
        int gameKind = 519;
        const char* roomsView = "roomsLayer";
        const char* roomsList = "hall_rooms_pageview";
        const char* planTile = "Image_bg";
        const char* planTypeKey = "plan_type";
        int planType = 10;
        const char* gameView = "KelGameView";
        const char* call = "btn_call";
        const char* noRob = "btn_noqiang";
        const char* noConcede = "btn_norang";
        const char* hint = "btn_tishi";
        const char* play = "btn_out";
        const char* pass = "btn_pass";
        const char* nothingBeats = "btn_nocan";
        const char* resultWin = "Panel_Bg_Win";
        const char* resultLose = "Panel_Bg_Lose";
        const char* resultDraw = "Panel_Bg_liuju";
        const char* leaveTable = "exit";
        const char* roomsBack = "btnBack";
        const char* hallBalance = "label_coin";
        // The daily sign-in dialog the hall may greet with: its claim button
        // (with the mark shown while today can be claimed) and its close.
        const char* signInDialog = "loginGift";
        const char* signInClaim = "btn_lingqu";
        const char* signInClaimable = "keling";
        const char* signInClose = "btn_close";
        // The red-envelope chest of a table that has one: a round lights
        // it, and it is claimed (its button, while the claimable mark
        // shows) before the table is left.
        const char* chest = "redBag";
        const char* chestButton = "btn_redBag";
        const char* chestClaimable = "text_can_get";
        // Buttons pressed in order inside the game before the table's
        // round (a friend room's lobby, form and carry); none for a gold room.
        std::vector<std::string> lobby;
        // The OK of a question the game asks when leaving.
        const char* confirm = "btn_sure";
        // The match road: rounds follow one another until one of the
        // match's end panels shows; its leave button ends the table.
        bool playMatch = false;
        const char* matchWin = "MatchWin";
        const char* matchLose = "MatchLose";
        // Views of the match road's moments: the sign-up wait, and the
        // view between the match's stages.
        const char* signUpWait = "WaitStartView";
        const char* stageView = "WaitForNextStageView";
        // What the match road reports while the plan fills and the table
        // forms: the sign-up view with its two counts, and the pictures of
        // the wait animation as they show.
        const char* waitView = "WaitStartView";
        const char* waitSigned = "AL_SignUpCurrent";
        const char* waitNeeded = "AL_SignUpAll";
        const char* waitAni = "redBag_waitAni";
    };
    // The names of the match road: the full-table match (plan type 1) and
    // the end panel's leave button.
    static Names matchRoad();

    // The names of the friend room's road: "create", or the six digits of
    // the room to join.
    static Names friendRoomNames(const std::string& road);

    enum class Step { Hall, Rooms, Lobby, Table, LeaveTable, LeaveRooms, Balance, Done, Failed };

    static constexpr int kTapCooldownFrames = 12;
    // A new screen runs this long before the first tap, so that it has
    // settled (and its picture is taken) as a person would see it.
    static constexpr int kScreenSettleFrames = 100;
    // A button stays shown until the server's answer hides its row; it is
    // pressed again when it showed again after being hidden (a new
    // decision), or when it is still there after this long.
    static constexpr std::chrono::milliseconds kRetap{3000};

    explicit AutoplayDriver(std::chrono::milliseconds stepPatience);
    AutoplayDriver(std::chrono::milliseconds stepPatience, Names names);

    // The moments of the road a reader pages through, each named once when
    // it is on the screen: "table-dealt" (the hand dealt, the first
    // decision offered), "table-own-turn" (the play row with its buttons),
    // "table-play" (a play on the table), "table-result", "hall-after";
    // on the match road "match-signup-wait", "match-stage" and "match-end".
    // The driver waits while a moment settles (kMomentSettleFrames), so the
    // sink is called before anything on the screen is pressed.
    using MomentSink = std::function<void(const std::string& moment)>;
    void onMoment(MomentSink sink) { moments_ = std::move(sink); }
    static constexpr int kMomentSettleFrames = 45;

    // Where a press lands, in the window's pixels (origin at the top left).
    // With a pointer sink the driver presses nothing itself: it hands each
    // press to the sink (which logs it for a pointer outside the process)
    // and then waits, as for its own taps, for the screen to answer.
    using PointerSink = std::function<void(int x, int y, const char* what)>;
    void pressWith(PointerSink sink) { pointer_ = std::move(sink); }

    // The road is played this many times in a row (1 by default): after
    // each the driver logs the road's number and the process's resident
    // memory, and starts again from the hall.
    void playRoads(int roads) { roads_ = std::max(1, roads); }
    int roadsDone() const { return roadsDone_; }
    // Tables that went before their round ended (the server lost them).
    int tablesLost() const { return tablesLost_; }
    // The resident memory of this process in kB; nothing where unknown.
    static std::optional<long> residentKilobytes();

    // After each frame of the main loop, once the login reached the hall.
    void afterFrame(const engine::Director& director);

    Step step() const { return step_; }
    bool finished() const { return step_ == Step::Done || step_ == Step::Failed; }
    bool succeeded() const { return step_ == Step::Done; }
    bool roundEnded() const { return roundEnded_; }
    int roundsEnded() const { return roundsEnded_; }
    const std::string& failure() const { return failure_; }
    int tapsOnTable() const { return tableTaps_; }
    static const char* stepName(Step step);

  private:
    void hall(const engine::Node& scene);
    // Claims and closes a sign-in dialog over the hall; true while one is there.
    bool signIn(const engine::Node& scene);
    void rooms(const engine::Node& scene);
    void lobby(const engine::Node& scene);
    void table(const engine::Node& scene);
    bool matchEnded(const engine::Node& game);
    // Logs the sign-up counts and the wait animation's pictures as they change.
    void observeMatchWait(const engine::Node& game);
    bool tableButton(const engine::Node& game);
    // Claims a shown chest once it lights; true while that keeps the table.
    bool chest(const engine::Node& game);
    void leaveTable(const engine::Node& scene);
    void leaveRooms(const engine::Node& scene);
    void balance(const engine::Node& scene);
    // One road is done: the next starts, or the driver is done.
    void roadDone();

    void enter(Step next, const char* awaited);
    // Names a moment once, at once or after `settle` frames.
    void remember(const char* moment, int settle = 0);
    // True while a moment settles (and is then handed to the sink).
    bool settlingMoment();
    void tap(const engine::NodePtr& node, const char* what);
    // A shown button that was not just pressed (or was pressed long ago).
    engine::NodePtr fresh(const engine::Node& root, const char* name) const;
    void fail(const std::string& why);

    Names names_;
    std::string lastSignUp_;
    std::vector<std::string> waitPicturesShown_;
    std::chrono::milliseconds patience_;
    std::chrono::steady_clock::time_point stepDeadline_;
    Step step_ = Step::Hall;
    const char* awaited_ = nullptr;
    int cooldown_ = 0;
    std::weak_ptr<engine::Node> lastTapped_;
    std::chrono::steady_clock::time_point lastTapTime_;
    bool lastTapGone_ = false;  // the last pressed node was hidden since the press
    bool hinted_ = false;
    bool roundEnded_ = false;
    int roundsEnded_ = 0;
    bool resultShown_ = false;  // a round's result panel is up
    bool started_ = false;
    int tableTaps_ = 0;
    int roads_ = 1;
    int roadsDone_ = 0;
    int tablesLost_ = 0;
    bool tableSeen_ = false;  // the table of this road has shown
    bool chestClaimed_ = false;
    size_t lobbyTaps_ = 0;
    std::string lastShown_;  // the hall's balance text last seen
    MomentSink moments_;
    std::set<std::string> remembered_;
    std::string settling_;  // a moment waiting for its frames
    int settleFrames_ = 0;
    PointerSink pointer_;
    std::string failure_;
};

}  // namespace app
