#pragma once
// The loopback world's friend room: a plan of the game page (match item
// 10012 = 1) at which a player creates a private room with chosen options or
// joins one by its six-digit number, chooses the amount he carries to the
// table, declares himself ready and plays rounds against the bot, which is
// the other player of every room here. A room the bot owns is always open
// (kBotRoomNo) so that the join road has a room to go to.
//
// The room checks what a player asks: options the plan offers, a known room
// with a free seat, a carry within the plan's bounds and the player's gold,
// a ready only from a member who has carried. A refusal is the friend-room
// notice with act_ok false and the reason, as a real server sends it.
//
// It knows no sockets and no tables: the world hands it the messages of the
// friend plan and gives it a reply path, the player's gold and the start of
// a round (Hooks). It runs on the world's thread, under the world's lock.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/GameTestServer.h"

namespace google::protobuf {
class Message;
}
namespace bs::hallclient {
class GetAllPageToPlanRsp;
class GetMatchDetailRsp;
}  // namespace bs::hallclient
namespace bs::matchclient {
class EnterMatchRsp;
}

namespace tools {

class FriendRoom {
  public:
    static constexpr std::int64_t kPlanId = 5190030;
    static constexpr int kPlanType = 12;
    static constexpr const char* kPlanName = "好友房";
    static constexpr std::int64_t kSitDown = 100;
    static constexpr std::int64_t kMaxCarry = 50000;
    static constexpr std::int64_t kBotRoomNo = 258369;
    // What the create form offers: rows of title = options.
    static constexpr const char* kOptions = "底分=100|200#局数=1局|3局";

    // Act kinds of the friend-room notice.
    static constexpr int kCreate = 1;
    static constexpr int kGiveUp = 2;
    static constexpr int kOwnerReady = 3;
    static constexpr int kGuestReady = 11;
    static constexpr int kJoin = 13;

    struct Hooks {
        // A MatchClient message of sub id `sub` to the client, in its session.
        std::function<void(int client, int sub, const google::protobuf::Message& message)> reply;
        // The gold of the client's player; nothing before the login.
        std::function<std::optional<std::int64_t>(int client)> gold;
        // Seats the bot at the client's table and starts a round.
        std::function<void(int client)> startRound;
    };

    explicit FriendRoom(Hooks hooks);

    // The plan on the game page, and its detail.
    void addPlan(bs::hallclient::GetAllPageToPlanRsp& plans) const;
    bs::hallclient::GetMatchDetailRsp detail() const;
    static bool owns(std::int64_t planId) { return planId == kPlanId; }

    // The entry of a player at the plan: his gold as the saved amount, the
    // room he already sits in as the ring flag.
    void fillEnter(int client, bs::matchclient::EnterMatchRsp& answer) const;
    void onDuelAction(int client, const GameTestServer::Envelope& request);
    void onSetHealthTake(int client, const GameTestServer::Envelope& request);
    // The client left: a room it owned goes, a seat it took is free again.
    void left(int client);

    // ---- for tests ----
    struct Room {
        std::int64_t number = 0;
        int owner = 0;  // 0: the bot owns it
        int guest = 0;  // 0: the bot is the guest
        std::string options;
    };
    std::optional<Room> roomOf(int client) const;
    std::optional<std::int64_t> carried(int client) const;

  private:
    struct Member {
        std::int64_t room = 0;
        bool owner = false;
        std::optional<std::int64_t> carry;
    };

    void create(int client, const std::string& options);
    void join(int client, std::optional<std::int64_t> number);
    void ready(int client, int kind);
    void giveUp(int client);
    void refuse(int client, int kind, const std::string& why);
    void confirm(int client, int kind, std::int64_t room);
    bool offered(const std::string& options) const;

    Hooks hooks_;
    std::map<std::int64_t, Room> rooms_;
    std::map<int, Member> members_;
};

}  // namespace tools
