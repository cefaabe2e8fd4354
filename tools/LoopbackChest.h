#pragma once
// The loopback world's red-envelope chest of a gold room that runs the timed
// red-envelope task: the chest stays grey while a player sits at the table
// and lights up once he has finished a round; his claim of a lit chest wins
// `kGold` gold (once per connection), a claim of a grey or opened chest is
// refused with the server's reason. Installed by the loopback world next to
// its other answers; the world tells it when a player sits down and when a
// round ends, and pays the gold it awards.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "tools/GameTestServer.h"

namespace bs::matchclient {
class TimeLimitedTaskInd;
}

namespace tools {

class LoopbackChest {
  public:
    static constexpr int kKindMatch = 14;
    static constexpr int kTaskInd = 58;
    static constexpr std::int64_t kGold = 300;
    static constexpr const char* kRefusal = "宝箱还不能领取";

    struct Hooks {
        // Sends a chest message (a TimeLimitedTaskInd) to the client.
        std::function<void(int client, const std::string& data)> send;
        // Adds the gold won to the player's balance and tells the client.
        std::function<void(int client, std::int64_t gold)> award;
    };

    explicit LoopbackChest(Hooks hooks) : hooks_(std::move(hooks)) {}

    // ---- all under the world's lock ----
    void satDown(int client);
    void roundEnded(int client);
    void clientLeft(int client);
    // The client's claim (kind kKindMatch, sub kTaskInd, ind_code 2).
    void onClaim(int client, const GameTestServer::Envelope& request);

  private:
    enum class State { Grey, Lit, Opened };
    void send(int client, const bs::matchclient::TimeLimitedTaskInd& ind);

    Hooks hooks_;
    std::map<int, State> chests_;
};

}  // namespace tools
