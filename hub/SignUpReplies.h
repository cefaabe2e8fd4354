#pragma once
// The sign-up replies of the hub: a JoinRsp updates the held sign-ups and
// match ids, shows a refusal, and may start a game at once (a full-match
// plan) or withdraw a sign-up that came while a game is on top.
//
// Owned by DataTrans, which hands it every JoinRsp through onJoinRsp.
#include <cstdint>
#include <string>

#include "matchclient.pb.h"

namespace hub {

class DataTrans;
class SceneStack;

class SignUpReplies {
  public:
    SignUpReplies(DataTrans& hub, const SceneStack& scenes) : hub_(hub), scenes_(scenes) {}

    void onJoinRsp(const bs::matchclient::JoinRsp& reply, int64_t session);

  private:
    void onJoinRspWithoutGame(const bs::matchclient::JoinRsp& reply, int64_t session);
    void onJoinRspDuringGame(const bs::matchclient::JoinRsp& reply, const std::string& text);
    void withdrawHeldSignUp(int64_t plan);

    DataTrans& hub_;
    const SceneStack& scenes_;
};

}  // namespace hub
