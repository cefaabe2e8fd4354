/*
 * Runs a loopback game server and its world while disturbing the client with malformed messages,
 * cut connections and one optional restart. The moments are frame counts drawn from a seeded
 * generator. onSent() counts frames on the server's thread and injects the messages and cuts
 * itself, but leaves the restart to the restarter() thread. mutex_ covers the replacement of
 * server_ and world_, restartMutex_ the two flags the restarter waits on; no thread holds both at
 * once.
 */
#include "tools/ChaosRoad.h"

#include <climits>

#include "engine/Log.h"
#include "matchclient.pb.h"
#include "tools/TwoDdzTable.h"
#include "twoddz.pb.h"

namespace tools {
namespace {

constexpr int kKindMatch = 14;
constexpr int kSubGameData = 6;
constexpr int kAppTableLogic = 14;
constexpr int kTableAppId = 40;
constexpr int kUnknownKind = 77;
constexpr int kUnknownSub = 99;
constexpr int kUnknownDataId = 250;
constexpr int kHugeDeal = 200000000;

bs::twoddz::game_data_reply snapshotWithCount(int count) {
    bs::twoddz::game_data_reply reply;
    reply.set_u8state(TwoDdzTable::kFollow);
    reply.set_u8current_player(1);
    reply.set_u8bankerseat(1);
    for (int seat = 0; seat < 2; ++seat) reply.add_plrdata()->set_card_count(count);
    return reply;
}

}  // namespace

// The switch has no default; a value outside the enumerators ends at the "?".
const char* ChaosRoad::nameOf(Hostile kind) {
    switch (kind) {
        case Hostile::SnapshotCountMax:
            return "a snapshot with a count of 2^31-1";
        case Hostile::DealCountHuge:
            return "a deal of 200,000,000 cards";
        case Hostile::TurnCountNegative:
            return "a turn with a count of -2^31";
        case Hostile::UnknownGameDataId:
            return "an unknown game data id";
        case Hostile::UnknownKind:
            return "an unknown command kind";
        case Hostile::TruncatedGameData:
            return "game data cut short";
        case Hostile::TruncatedInnerMessage:
            return "a snapshot cut short";
    }
    return "?";
}

// Builds on the client's latest table envelope, so sender, session and the other GameData fields
// match the table it is playing at. Each case then spoils one thing; the two that return early set
// the outer bytes themselves.
GameTestServer::Envelope ChaosRoad::hostile(Hostile kind, const GameTestServer::Envelope& table) {
    GameTestServer::Envelope out;
    // An empty envelope, used when no table message is on record, has zeros here and gets the
    // default sender.
    out.set_att_apptype(table.att_apptype() ? table.att_apptype() : kAppTableLogic);
    out.set_att_appid(table.att_appid() ? table.att_appid() : kTableAppId);
    out.set_att_sessionid(table.att_sessionid());
    out.set_data_cmd_kind(kKindMatch);
    out.set_data_cmd_subid(kSubGameData);
    bs::matchclient::GameData data;
    // A failed parse can leave some fields filled, so the message is emptied before use.
    if (!data.ParseFromString(table.data())) data.Clear();
    data.set_game_kind(LoopbackWorld::kGameKind);
    switch (kind) {
        case Hostile::SnapshotCountMax:
            data.set_data_id(TwoDdzTable::kGameDataReply);
            data.set_data(snapshotWithCount(INT_MAX).SerializeAsString());
            break;
        case Hostile::DealCountHuge: {
            bs::twoddz::deal_cards deal;
            deal.set_u8seatid(1);
            deal.set_udealcardscnt(kHugeDeal);
            data.set_data_id(TwoDdzTable::kDealCards);
            data.set_data(deal.SerializeAsString());
            break;
        }
        case Hostile::TurnCountNegative: {
            bs::twoddz::turn_to_player turn;
            turn.set_u8seatid(1);
            turn.set_u8state(TwoDdzTable::kFollow);
            turn.set_current_cardcnt(INT_MIN);
            data.set_data_id(TwoDdzTable::kTurn);
            data.set_data(turn.SerializeAsString());
            break;
        }
        case Hostile::UnknownGameDataId:
            data.set_data_id(kUnknownDataId);
            data.set_data(snapshotWithCount(17).SerializeAsString());
            break;
        case Hostile::UnknownKind:
            out.set_data_cmd_kind(kUnknownKind);
            out.set_data_cmd_subid(kUnknownSub);
            // Every 0xFF byte says that another byte of the number follows, so these bytes do not
            // parse as a protobuf message.
            out.set_data(std::string(64, '\xff'));
            return out;
        case Hostile::TruncatedGameData: {
            data.set_data_id(TwoDdzTable::kGameDataReply);
            data.set_data(snapshotWithCount(17).SerializeAsString());
            const std::string whole = data.SerializeAsString();
            // The cut hits the outer GameData: its last three bytes are lost, while the snapshot
            // put into it was whole.
            out.set_data(whole.substr(0, whole.size() - 3));
            return out;
        }
        case Hostile::TruncatedInnerMessage: {
            const std::string whole = snapshotWithCount(17).SerializeAsString();
            data.set_data_id(TwoDdzTable::kGameDataReply);
            // Here the damage is one level deeper: GameData carries the shortened snapshot with a
            // matching length, so the outer message still parses. A snapshot of 14 bytes would
            // keep 8.
            data.set_data(whole.substr(0, whole.size() / 2 + 1));
            break;
        }
    }
    out.set_data(data.SerializeAsString());
    return out;
}

ChaosRoad::ChaosRoad(TestAccounts accounts, LoopbackWorld::Options world, Options chaos)
    : accounts_(std::move(accounts)), worldOptions_(world), options_(chaos), random_(chaos.seed) {
    // The order of these draws is part of what a seed means; swapping them changes the run.
    nextHostile_ = draw(options_.hostileMin, options_.hostileMax);
    nextCut_ = draw(options_.cutMin, options_.cutMax);
    restartAt_ = options_.restartMax > 0 ? draw(options_.restartMin, options_.restartMax) : 0;
}

ChaosRoad::~ChaosRoad() { stop(); }

// Both ends are included: draw(5, 9) adds 0 to 4 to 5. When high is not above low, the result is
// low and no random number is used up.
int ChaosRoad::draw(int low, int high) {
    if (high <= low) return low;
    return low + static_cast<int>(random_() % static_cast<unsigned>(high - low + 1));
}

// The world keeps working on *server_, so the server is made first, and everywhere the world is
// released before it.
void ChaosRoad::build() {
    server_ = std::make_unique<GameTestServer>(accounts_);
    world_ = std::make_unique<LoopbackWorld>(*server_, worldOptions_);
    server_->onSent(
        [this](int client, const GameTestServer::Envelope& message) { onSent(client, message); });
}

bool ChaosRoad::start(int port) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (server_) return true;
        build();
        if (!server_->start(port)) {
            // Both are dropped so that a later start() does not take the failed server for a
            // running one.
            world_.reset();
            server_.reset();
            return false;
        }
        // The port the server reports is kept, not the one asked for, so that restarter() can ask
        // for the same one again.
        port_ = server_->port();
    }
    engine::logLine("chaos road: seed %u, on port %d", options_.seed, port_);
    restarter_ = std::thread([this] { restarter(); });
    return true;
}

void ChaosRoad::stop() {
    {
        std::lock_guard<std::mutex> lock(restartMutex_);
        stopping_ = true;
    }
    restartWanted_.notify_all();
    // Joined before mutex_ is taken, because a restart under way needs that mutex to finish. The
    // server stopped below is then the latest one.
    if (restarter_.joinable()) restarter_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    if (server_) {
        server_->stop();
        engine::logLine("chaos road: %s", summaryLocked().c_str());
    }
    world_.reset();
    server_.reset();
}

// Server thread: one frame has been queued for the client.
void ChaosRoad::onSent(int client, const GameTestServer::Envelope& message) {
    // This method must not wait for mutex_: stop() and restarter() hold it while they stop the
    // server, whose thread runs this code.
    const int frame = ++frames_;
    if (message.data_cmd_kind() == kKindMatch && message.data_cmd_subid() == kSubGameData)
        tableEnvelope_[client] = message;
    if (frame >= nextHostile_) {
        // The next threshold is set before the send, so a send that comes straight back into
        // onSent() meets the new value.
        nextHostile_ = frame + draw(options_.hostileMin, options_.hostileMax);
        // The kinds take turns in order instead of being drawn at random.
        const auto kind = static_cast<Hostile>(hostileKind_++ % kHostileKinds);
        auto it = tableEnvelope_.find(client);
        engine::logLine("chaos road: frame %d, %s", frame, nameOf(kind));
        server_->send(client, hostile(kind, it == tableEnvelope_.end() ? GameTestServer::Envelope()
                                                                       : it->second));
        ++hostileSent_;
    }
    if (frame >= nextCut_) {
        nextCut_ = frame + draw(options_.cutMin, options_.cutMax);
        engine::logLine("chaos road: frame %d, the connection is cut", frame);
        // The envelope belonged to the connection being cut; until a new table message arrives,
        // hostile() falls back to its defaults.
        tableEnvelope_.erase(client);
        server_->disconnect(client);
        ++cuts_;
    }
    if (restartAt_ && frame >= restartAt_) {
        // Zero means no restart is planned, so the request is made once.
        restartAt_ = 0;
        std::lock_guard<std::mutex> lock(restartMutex_);
        restartDue_ = true;
        restartWanted_.notify_all();
    }
}

// Restarts the server once, from a thread of its own (the server's thread
// cannot stop itself).
void ChaosRoad::restarter() {
    std::unique_lock<std::mutex> wait(restartMutex_);
    // The flags are tested before sleeping, so a request made before this thread was running is
    // not missed.
    restartWanted_.wait(wait, [this] { return restartDue_ || stopping_; });
    if (stopping_) return;
    wait.unlock();
    std::lock_guard<std::mutex> lock(mutex_);
    engine::logLine("chaos road: the server restarts");
    server_->stop();
    // Added up before the world goes: 3 rounds here and 2 in the next world give 5 in
    // roundsEnded().
    roundsBefore_ += world_->roundsEnded();
    world_.reset();
    tableEnvelope_.clear();
    build();
    if (!server_->start(port_)) engine::logLine("chaos road: the port could not be had again");
    ++restarts_;
}

int ChaosRoad::roundsEnded() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return roundsBefore_ + (world_ ? world_->roundsEnded() : 0);
}

std::optional<std::int64_t> ChaosRoad::gold(std::int64_t userId) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return world_ ? world_->gold(userId) : std::nullopt;
}

std::string ChaosRoad::summary() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return summaryLocked();
}

// The caller must hold mutex_. stop() already does, and std::mutex cannot be locked twice by one
// thread, hence the split from summary().
std::string ChaosRoad::summaryLocked() const {
    return std::to_string(frames_.load()) + " frames, " + std::to_string(hostileSent_.load()) +
           " hostile messages, " + std::to_string(cuts_.load()) + " cuts, " +
           std::to_string(restarts_.load()) + " restart(s), " +
           std::to_string(roundsBefore_ + (world_ ? world_->roundsEnded() : 0)) + " rounds ended";
}

}  // namespace tools
