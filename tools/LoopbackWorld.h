#pragma once
// The loopback world's game side: the answers of a game server to the
// client's main road, installed on a GameTestServer. After the login: the
// hall's page data with the two-player game's tile (kind 519), the funds,
// the game page's plans with one gold room (plan type 10), the plan's
// detail; in the room: the sign-up (JoinReq -> JoinRsp, then MatchStart),
// the entry (EnterMatchReq -> EnterMatchRsp, then the table status with the
// player and a bot), and on each ready a round start and a round of the
// card game at a TwoDdzTable. After each round the new balances follow and
// the table breaks up, as a gold room's does; the next ready forms it again.
//
// One state per connected client; it goes when the client leaves, but for
// a player whose round is under way: his seat is kept for a while (the
// rejoin window), the round goes on (the bot plays its turns and waits for
// his), and a login of the same user within the window takes the seat back
// on the client's BackGameReq (sent by the client after its login again):
// the table status and the round start again, after which the client asks
// for the whole table. A BackGameReq for a table that is not running (the
// round ended meanwhile, or the server restarted) is refused. All of it runs on the server's
// thread; the accessors for tests lock.
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tools/FriendRoom.h"
#include "tools/GameTestServer.h"
#include "tools/LoopbackChest.h"
#include "tools/LoopbackMatch.h"
#include "tools/LoopbackRewards.h"
#include "tools/LoopbackTasks.h"
#include "tools/TwoDdzTable.h"

namespace tools {

class LoopbackWorld {
  public:
    static constexpr int kGameKind = 519;
    static constexpr int kPageId = 94;
    static constexpr std::int64_t kPlanId = 5190010;
    static constexpr std::int64_t kMatchId = 880001;
    static constexpr std::int64_t kGroupId = 1;
    static constexpr int kMatchAppId = 30;
    static constexpr int kTableAppId = 40;
    static constexpr std::int64_t kBotUserId = 900001;
    static constexpr std::int64_t kEntryMinimum = 100;
    static constexpr const char* kRoomName = "金币场";

    struct Options {
        TwoDdzTable::Timing timing;
        std::uint32_t seed = 519;
        int humanSeat = 1;
        std::int64_t baseScore = 100;
        std::int64_t startGold = 100000;
        std::int64_t startBeans = 5000;
        // The daily rewards' answers (LoopbackRewards).
        LoopbackRewards::Options rewards;
        // The gold room runs the timed red-envelope task: its table has the
        // chest (LoopbackChest), lit after each player's first round.
        bool redEnvelopeChest = false;
        // How long the seat of a player who dropped out of a running round
        // waits for him to log in again.
        std::chrono::milliseconds rejoinWindow{60000};
    };

    // Installs its answers on the server (before the server starts). The
    // server must be stopped before the world goes.
    LoopbackWorld(GameTestServer& server, Options options);
    ~LoopbackWorld();
    LoopbackWorld(const LoopbackWorld&) = delete;
    LoopbackWorld& operator=(const LoopbackWorld&) = delete;

    // ---- for tests, any thread ----

    // The gold balance of a user as the server keeps it (nothing before the
    // user logged in).
    std::optional<std::int64_t> gold(std::int64_t userId) const;
    // Plays of the human seats, refusals included, in order.
    std::vector<TwoDdzTable::Play> humanPlays() const;
    int roundsEnded() const;
    // The next round's first own play turn carries a wrong hand count.
    void lieOnceAboutOwnCount();
    // Once, right after the table accepted the `plays`-th play (or pass),
    // or the `bids`-th bid (a call or a rob, yes or no), of a human seat
    // from now on, the server cuts that player's connection off, losing
    // what was queued for him, as a failing network would.
    void dropConnectionAfterPlays(int plays);
    void dropConnectionAfterBids(int bids);
    // Connections cut off that way, and seats taken back by a new login.
    int connectionsDropped() const;
    int rejoins() const;
    // The friend room the user sits in, and what he carried to it.
    std::optional<FriendRoom::Room> friendRoomOf(std::int64_t userId) const;
    std::optional<std::int64_t> friendCarryOf(std::int64_t userId) const;
    // How the user's last match of the match plan ended.
    std::optional<LoopbackMatch::Outcome> matchOutcome(std::int64_t userId) const;

  private:
    struct Seat;

    void installChest();

    void install();
    void onLogin(int client, const GameTestServer::Envelope& request);
    void onPageData(int client, const GameTestServer::Envelope& request);
    void onFunds(int client, const GameTestServer::Envelope& request);
    void onPagePlans(int client, const GameTestServer::Envelope& request);
    void onMatchDetail(int client, const GameTestServer::Envelope& request);
    void onJoin(int client, const GameTestServer::Envelope& request);
    void onEnter(int client, const GameTestServer::Envelope& request);
    void onPlayerAction(int client, const GameTestServer::Envelope& request);
    void onGameData(int client, const GameTestServer::Envelope& request);
    void onBackGame(int client, const GameTestServer::Envelope& request);

    // A seat left with a round under way waits for its player; true when kept.
    bool keepSeat(int client);
    // The kept seat of a user goes to his new connection; false without one.
    bool takeBackSeat(int client, std::int64_t userId);
    // Counts an accepted decision of the kind the drop waits for.
    void dropAfter(int client, int sub);

    void startRound(int client, Seat& seat);
    void sendFunds(int client, const Seat& seat);
    // A prize of the match or the chest: into the balance, and told.
    void award(int client, std::int64_t gold);
    void sendTableStatus(int client, Seat& seat, bool formed);
    void sendRoundStart(int client, const Seat& seat);
    void reply(int client, int apptype, int appid, int kind, int sub, const std::string& data,
               std::int64_t session = 0);
    Seat* seatOf(int client);
    void installFriendRoom();
    int clientOf(std::int64_t userId) const;

    GameTestServer& server_;
    // The task centre's answers.
    std::unique_ptr<LoopbackTasks> tasks_;
    const Options options_;
    mutable std::mutex mutex_;
    std::map<int, std::unique_ptr<Seat>> seats_;
    // Seats of players who dropped out of a running round, by user id.
    std::map<std::int64_t, std::unique_ptr<Seat>> keptSeats_;
    int keptSerial_ = 0;    // a kept seat's window ends only for that keeping
    int dropAfterSub_ = 0;  // the game sub id of the decisions counted
    int dropAfterCount_ = 0;
    int connectionsDropped_ = 0;
    int rejoins_ = 0;
    // Balances outlive a connection, as an account's would.
    std::map<std::int64_t, std::int64_t> gold_;
    std::vector<TwoDdzTable::Play> humanPlays_;
    int roundsEnded_ = 0;
    bool lieOnce_ = false;
    std::unique_ptr<FriendRoom> friendRoom_;
    std::map<int, LoopbackMatch::Player> matchPlayers_;
    // The match plan (its own files); after the state its hooks reach.
    std::unique_ptr<LoopbackMatch> match_;
    // The gold room's chest, when it has one.
    std::unique_ptr<LoopbackChest> chest_;
};

}  // namespace tools
