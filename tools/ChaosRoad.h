#pragma once
// The unkind road of the loopback world: a game server and its world that
// misbehave on purpose while a client plays, the way a failing network and
// a hostile or restarted server do. Counted in frames the server sends to
// its clients, from a seed (the same seed and road make the same faults):
//
//  - every few hundred frames one hostile message goes to the client that
//    was just served, in its table's own envelope where it has one: counts
//    at their extremes (a snapshot and a deal with counts of billions, a
//    turn with a negative hand count), unknown ids (an unknown command kind,
//    an unknown game data id) and inner messages cut short;
//  - now and then a connection is cut right after a frame, losing what was
//    queued behind it; the world keeps a seat in a running round for a while
//    and gives it back on a login again, as it does for any dropped player;
//  - once, the whole server stops and a fresh one (its world new, no tables,
//    no balances) starts on the same port.
//
// Nothing is delayed or reordered: the world's own messages go out as they
// would. The world lives while the road runs; it changes at the restart, so
// tests ask the road, not the world, for what they count.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tools/GameTestServer.h"
#include "tools/LoopbackWorld.h"

namespace tools {

class ChaosRoad {
  public:
    struct Options {
        std::uint32_t seed = 519;
        // The frames between two hostile messages, and between two cuts, are
        // drawn from these ranges.
        int hostileMin = 150;
        int hostileMax = 300;
        int cutMin = 250;
        int cutMax = 600;
        // The restart comes after a number of frames drawn from this range
        // (0 and 0: no restart).
        int restartMin = 400;
        int restartMax = 900;
    };

    // The kinds of hostile message, in the order the road takes them.
    // Each kind of fault comes early once: a count, an id, a message cut
    // short.
    enum class Hostile {
        SnapshotCountMax,
        UnknownKind,
        TruncatedGameData,
        DealCountHuge,
        UnknownGameDataId,
        TurnCountNegative,
        TruncatedInnerMessage,
    };
    static constexpr int kHostileKinds = 7;
    static const char* nameOf(Hostile kind);
    // The envelope of one hostile message. `table` is the table's envelope
    // last sent to the client (its session and app), empty outside a table.
    static GameTestServer::Envelope hostile(Hostile kind, const GameTestServer::Envelope& table);

    ChaosRoad(TestAccounts accounts, LoopbackWorld::Options world, Options chaos);
    ~ChaosRoad();
    ChaosRoad(const ChaosRoad&) = delete;
    ChaosRoad& operator=(const ChaosRoad&) = delete;

    // Listens on 127.0.0.1:port (0: a free port); false when it cannot.
    bool start(int port = 0);
    void stop();
    int port() const { return port_; }

    // ---- any thread ----
    int framesSent() const { return frames_.load(); }
    int hostileSent() const { return hostileSent_.load(); }
    int cuts() const { return cuts_.load(); }
    int restarts() const { return restarts_.load(); }
    // Rounds ended over both servers.
    int roundsEnded() const;
    // The user's balance on the server of the moment.
    std::optional<std::int64_t> gold(std::int64_t userId) const;
    // One line of what the road did, for logs.
    std::string summary() const;

  private:
    void build();
    void onSent(int client, const GameTestServer::Envelope& message);
    int draw(int low, int high);
    void restarter();
    std::string summaryLocked() const;

    const TestAccounts accounts_;
    const LoopbackWorld::Options worldOptions_;
    const Options options_;
    int port_ = 0;

    // The server and world of the moment; replaced once, by the restarter.
    mutable std::mutex mutex_;
    std::unique_ptr<GameTestServer> server_;
    std::unique_ptr<LoopbackWorld> world_;
    int roundsBefore_ = 0;  // ended on the servers before the restart

    // Server thread only (one server runs at a time).
    std::mt19937 random_;
    int nextHostile_ = 0;
    int nextCut_ = 0;
    int restartAt_ = 0;
    int hostileKind_ = 0;
    bool sendingHostile_ = false;
    std::map<int, GameTestServer::Envelope> tableEnvelope_;

    std::atomic<int> frames_{0};
    std::atomic<int> hostileSent_{0};
    std::atomic<int> cuts_{0};
    std::atomic<int> restarts_{0};

    std::mutex restartMutex_;
    std::condition_variable restartWanted_;
    bool restartDue_ = false;
    bool stopping_ = false;
    std::thread restarter_;
};

}  // namespace tools
