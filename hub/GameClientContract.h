#pragma once
// The contract every game client meets, as the hub and the other screens use
// it. A game module's `new` gives an engine node that also implements this
// interface; the hub tags the node with the session id and shows it inside a
// KelGameView.
//
// Only the operations whose absence changes what the hub does are probed
// with offers(): a client without initTaskNotifyBtn gets the hub's own task
// button, one without requestGameData has its table asked for by the hub,
// and getMyTag and getMatchState are asked for only when offered. Every
// other operation is a plain call whose default does nothing, which is what
// a client without it gets.
#include <cstdint>
#include <string>

#include "matchclient.pb.h"

namespace hub {

enum class GameOp {
    getMyTag,           // probed only when a new MatchStart arrives
    getMatchState,      // probed only on an account change
    initTaskNotifyBtn,  // else the hub places its own task button
    requestGameData,    // else the hub asks for the table data itself
};

class GameClient {
  public:
    virtual ~GameClient() = default;

    // Whether the client has a probed operation.
    virtual bool offers(GameOp op) const = 0;

    // --- every client ---
    // The node's tag: the session id the client was started for.
    virtual int64_t getMyTag() = 0;
    // 0 nothing, 1 signed up and waiting, 2 playing.
    virtual int getMatchState() = 0;
    // Every MatchClient message of the client's session other than the
    // match-entry messages the hub handles itself.
    virtual void onMatchRead(int subid, const std::string& data, int64_t session) = 0;

    // --- probed ---
    // The client places its own task button.
    virtual void initTaskNotifyBtn() {}
    // Asks for the table data after coming back to a running table.
    virtual void requestGameData(int /*appid*/, int64_t /*session*/) {}

    // --- plain: nothing unless the client has its own ---
    virtual void setMatchState(int /*state*/) {}
    virtual void showWaitView(bool /*waiting*/) {}
    virtual void dealWithEnterMatchRsp(const bs::matchclient::EnterMatchRsp& /*reply*/) {}
    virtual void showBtnRuleAndStart(bool /*show*/) {}
    virtual void onMessagePrompt(const std::string& /*data*/) {}
    virtual void onMyUserInfoUpdate(const std::string& /*data*/) {}
    virtual void OnUpdateUserGold(int /*seat*/, int64_t /*gold*/) {}
    virtual void appEnterBackOrForeGround(bool /*background*/) {}
    virtual void HideMarqueeText() {}
    virtual void killTimer() {}
    virtual void AddRollMsg(int /*kind*/, const std::string& /*text*/) {}
};

}  // namespace hub
