#pragma once
// A game client for the hub's tests: it offers the probed operations it is
// told to offer and records every call the hub makes on it, in order, as
// "name(arguments)". An operation named in `lacking` acts as a client
// without it does: it does nothing and is not recorded.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "hub/GameClientContract.h"

namespace hub {

class FakeGameClient : public engine::Layer, public GameClient {
  public:
    struct Read {
        int subid = 0;
        std::string data;
        int64_t session = 0;
    };

    FakeGameClient(std::string module, std::set<GameOp> offered)
        : module(std::move(module)), offered(std::move(offered)) {}

    bool offers(GameOp op) const override { return offered.count(op) != 0; }
    int64_t getMyTag() override { return getTag(); }
    int getMatchState() override { return matchState; }
    void onMatchRead(int subid, const std::string& data, int64_t session) override {
        reads.push_back({subid, data, session});
        if (onRead) onRead(subid, data);
    }

    void setMatchState(int state) override;
    void showWaitView(bool waiting) override;
    void initTaskNotifyBtn() override;
    void dealWithEnterMatchRsp(const bs::matchclient::EnterMatchRsp& reply) override;
    void showBtnRuleAndStart(bool show) override;
    void requestGameData(int appid, int64_t session) override;
    void onMessagePrompt(const std::string& data) override;
    void onMyUserInfoUpdate(const std::string& data) override;
    void OnUpdateUserGold(int seat, int64_t gold) override;
    void appEnterBackOrForeGround(bool background) override;
    void HideMarqueeText() override;
    void killTimer() override;
    void AddRollMsg(int kind, const std::string& text) override;

    // Every probed operation.
    static std::set<GameOp> allOps();
    // Every plain operation, by name.
    static std::set<std::string> plainOps();

    std::string module;
    std::set<GameOp> offered;
    std::set<std::string> lacking;
    int matchState = 0;
    std::vector<std::string> calls;
    std::vector<Read> reads;
    // Runs after a read is recorded, with the data as the hub handed it.
    std::function<void(int subid, const std::string& data)> onRead;

  private:
    void record(const char* op, std::string call);
};

}  // namespace hub
