/*
 * Keeps one chest state per connection and moves it one way, Grey to Lit to Opened. Sitting down
 * creates the state, a finished round lights it and a granted claim opens it. What the client
 * hears of this is a serialized indication whose code carries the outcome. clientLeft drops the
 * state, after which the same number starts over at Grey.
 */
#include "tools/LoopbackChest.h"

#include "engine/Log.h"
#include "matchclient.pb.h"

namespace tools {
namespace {

constexpr int kGrey = 0;
constexpr int kLit = 1;
constexpr int kClaim = 2;
constexpr int kWon = 3;
constexpr int kRefused = 4;
// The task's time left, and the time from which the client shows its
// countdown: more than the shown part, so no countdown runs here.
constexpr int kTaskSeconds = 300;
constexpr int kCountdownFrom = 60;

bs::matchclient::TimeLimitedTaskInd indication(int code) {
    bs::matchclient::TimeLimitedTaskInd ind;
    ind.set_ind_code(code);
    ind.set_task_left_seconds(kTaskSeconds);
    ind.set_from_second(kCountdownFrom);
    return ind;
}

}  // namespace

void LoopbackChest::send(int client, const bs::matchclient::TimeLimitedTaskInd& ind) {
    hooks_.send(client, ind.SerializeAsString());
}

void LoopbackChest::satDown(int client) {
    // A chest once opened stays open for the connection.
    const State state = chests_.try_emplace(client, State::Grey).first->second;
    // An opened chest is shown grey as well, so sitting down again after a win offers no second
    // claim.
    send(client, indication(state == State::Lit ? kLit : kGrey));
}

void LoopbackChest::roundEnded(int client) {
    auto it = chests_.find(client);
    // Without an earlier satDown there is no entry to light; a lit or opened chest keeps its state
    // and nothing is sent.
    if (it == chests_.end() || it->second != State::Grey) return;
    it->second = State::Lit;
    send(client, indication(kLit));
}

void LoopbackChest::clientLeft(int client) { chests_.erase(client); }

void LoopbackChest::onClaim(int client, const GameTestServer::Envelope& request) {
    bs::matchclient::TimeLimitedTaskInd claim;
    if (!claim.ParseFromString(request.data()) || claim.ind_code() != kClaim) {
        engine::logLine("test world: a chest message that is no claim, ignored");
        return;
    }
    auto it = chests_.find(client);
    if (it == chests_.end() || it->second != State::Lit) {
        engine::logLine("test world: chest claim refused");
        auto refusal = indication(kRefused);
        refusal.set_result_info(kRefusal);
        send(client, refusal);
        return;
    }
    // Changed before the hooks run, so a repeated claim finds Opened and is refused.
    it->second = State::Opened;
    engine::logLine("test world: chest claim granted");
    auto won = indication(kWon);
    won.set_get_gold_count(kGold);
    send(client, won);
    hooks_.award(client, kGold);
}

}  // namespace tools
