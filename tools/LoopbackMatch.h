#pragma once
// The loopback world's match: a full-table match plan (plan type 1) of the
// two-player game on the game's page. A sign-up (JoinReq) is answered as a
// full-count sign-up, so the client opens the game and waits there; the
// other seats then sign up one by one (FixedNumberPlanRsp, every kFillStep)
// and, the plan being full, the match starts (MatchStart); the
// entry (EnterMatchReq) opens a knock-out stage of two turns. Each turn is
// one round against the bot at a TwoDdzTable: the winner of the first turn
// plays the final, the loser is out. The end of a turn is told with
// OneTurnEvent; the end of the match with MatchPrize, whose prize (gold by
// the final rank) goes to the account's balance before the new balance is
// sent. Rounds of a match change the match score, not the balance.
//
// The world owns it and calls it on the server thread with its lock held;
// what it needs of the world (the players, balances, sends and timers)
// comes through Hooks.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "hallclient.pb.h"
#include "matchclient.pb.h"
#include "tools/TwoDdzTable.h"
#include "types.pb.h"

namespace tools {

class LoopbackMatch {
  public:
    static constexpr int kGameKind = 519;
    static constexpr int kPlanType = 1;
    static constexpr std::int64_t kPlanId = 5190020;
    static constexpr std::int64_t kMatchId = 880020;
    static constexpr std::int64_t kGroupId = 2;
    static constexpr int kMatchAppId = 32;
    static constexpr int kTableAppId = 42;
    static constexpr int kRankAppId = 52;
    static constexpr int kTurns = 2;
    static constexpr int kPlayers = 4;
    static constexpr const char* kPlanName = "冠军赛";
    static constexpr const char* kTitle = "二人斗地主 冠军赛";
    static constexpr const char* kPrizeName = "金币";
    static constexpr std::chrono::milliseconds kFillStep{700};
    static constexpr std::chrono::milliseconds kStartDelay{500};
    static constexpr std::chrono::milliseconds kTurnBreak{2500};

    // The gold prize of a final rank: 1000 for the winner, 500 for the
    // finalist, 100 for a player out in the first turn.
    static std::int64_t prizeFor(int rank);

    struct Player {
        std::int64_t userId = 0;
        bs::types::UserBaseInfo base;
    };
    struct Hooks {
        // The logged-in player of a connection; nothing before the login.
        std::function<const Player*(int client)> player;
        // Credits gold to the player's account and sends the new balance.
        std::function<void(int client, std::int64_t gold)> award;
        // A delayed task run later with the world's lock held; dropped
        // when the client leaves first.
        std::function<void(int client, std::chrono::milliseconds, std::function<void()>)> after;
        std::function<void(int client, int apptype, int appid, int kind, int sub,
                           const std::string& data, std::int64_t session)>
            reply;
    };
    // How a match ended for a player.
    struct Outcome {
        int rank = 0;
        std::int64_t prize = 0;
        int turnsPlayed = 0;
    };

    LoopbackMatch(Hooks hooks, TwoDdzTable::Timing timing, std::uint32_t seed,
                  std::int64_t baseScore);
    ~LoopbackMatch();
    LoopbackMatch(const LoopbackMatch&) = delete;
    LoopbackMatch& operator=(const LoopbackMatch&) = delete;

    // The plan on the game's page and its detail.
    void addToPage(bs::hallclient::GetAllPageToPlanRsp& plans) const;
    static bs::hallclient::PlanSimpleInfo planInfo();
    static bs::hallclient::TitleMatchItem planTitle();

    // Each answers the request when it is the match's, and says so.
    bool onMatchDetail(int client, const bs::hallclient::GetMatchDetailReq& request);
    bool onJoin(int client, const bs::matchclient::JoinReq& request);
    bool onEnter(int client, const bs::matchclient::EnterMatchReq& request);
    bool onGameData(int client, const bs::matchclient::GameData& data);
    void onClientLeft(int client);

    // The outcome of the last match a user finished.
    std::optional<Outcome> outcome(std::int64_t userId) const;

  private:
    struct Entry;

    void startTurn(int client, Entry& entry);
    void endTurn(int client, Entry& entry, const TwoDdzTable::Result& result);
    void finish(int client, Entry& entry, int rank);
    void sendTable(int client, const Entry& entry);
    void toClient(int client, int apptype, int appid, int sub, const google::protobuf::Message& m,
                  std::int64_t session);
    Entry* entryOf(int client);
    static std::int64_t tableIdOf(int client) { return 6000 + client; }
    static std::int64_t sessionOf(int client) { return 9000 + client; }

    Hooks hooks_;
    const TwoDdzTable::Timing timing_;
    const std::uint32_t seed_;
    const std::int64_t baseScore_;
    std::map<int, std::unique_ptr<Entry>> entries_;
    std::map<std::int64_t, Outcome> outcomes_;
};

}  // namespace tools
