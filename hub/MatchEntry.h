#pragma once
// The way into a match, as the hub runs it: the match start (with its
// question when another match is being played), the enter reply that opens
// the game scene or brings back a table, the return to a table after a login
// again, and the answer to that return. It keeps the rejoin flag and the one
// leave in flight.
//
// Owned by DataTrans, whose receive path hands it these messages and whose
// senders it uses.
#include <cstdint>
#include <memory>
#include <string>

#include "hallclient.pb.h"
#include "matchclient.pb.h"

namespace core {
class App;
}

namespace hub {

class DataTrans;
class SceneStack;

class MatchEntry {
  public:
    MatchEntry(DataTrans& hub, const SceneStack& scenes, core::App& app);

    void onMatchStart(const std::string& data, int appid, int64_t session);
    void onEnterMatchRsp(const std::string& data, int64_t session);
    // A refused return leaves the game for the scene below it, with a tip.
    void onBackGameRsp(const std::string& data, int64_t session);
    // A login reply that succeeds while a game sits at a table is a login
    // again after a lost connection: the client asks for its table back.
    void backToTableAfterLogin(const std::string& data);

    // An enter reply named a table to come back to; the next RoundStart
    // resynchronises.
    bool rejoinPending() const { return rejoin_; }
    // Clears the rejoin flag; true when it was set.
    bool takeRejoin();
    // Asks the running game for its data, or the table when it cannot.
    void resynchronise(int appid, int64_t session);

    // A leave of the session is about to be sent: false while one of it is
    // still waiting for its answer (until the loading time-out), so that a
    // second leave sends nothing.
    bool beginLeave(int64_t session);

  private:
    bool askToJoinOtherMatch(const bs::matchclient::MatchStart& start, int appid, int64_t session);
    void leaveGameForMatch();
    void declineMatch(const bs::matchclient::MatchStart& start, int appid);
    void recordSession(const bs::matchclient::MatchStart& start, int appid, int64_t session);
    bool handOverToHostGame(const bs::matchclient::MatchStart& start, int appid, int64_t session);
    void enterFailed(const bs::matchclient::EnterMatchRsp& reply, int64_t plan,
                     const bs::hallclient::GetMatchDetailRsp* detail);
    void rejoinTable(const bs::matchclient::EnterMatchRsp& reply, int64_t session);
    // Sends the return to the running table of `session` and sets the rejoin flag.
    void sendBackGame(int64_t session, int64_t tableLogicAppId, int64_t tableId);
    void scheduleReady();
    void sendBytes(int app_type, int64_t app_id, int kind_id, int sub_id, const std::string& bytes);

    DataTrans& hub_;
    const SceneStack& scenes_;
    core::App& app_;
    bool rejoin_ = false;
    // The session whose leave was sent, until its answer comes or the
    // loading time-out passes (scheduler time).
    int64_t leavingSession_ = 0;
    double leavingUntil_ = 0;
    // Timers and questions of the entry end with it.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace hub
