#include "tests/hub/FakeGameClient.h"

namespace hub {
namespace {

std::string flag(bool b) { return b ? "true" : "false"; }

}  // namespace

void FakeGameClient::setMatchState(int state) {
    matchState = state;
    calls.push_back("setMatchState(" + std::to_string(state) + ")");
}

void FakeGameClient::showWaitView(bool waiting) {
    calls.push_back("showWaitView(" + flag(waiting) + ")");
}

void FakeGameClient::initTaskNotifyBtn() { calls.push_back("initTaskNotifyBtn()"); }

void FakeGameClient::dealWithEnterMatchRsp(const bs::matchclient::EnterMatchRsp& reply) {
    calls.push_back("dealWithEnterMatchRsp(" + std::to_string(reply.match_id()) + ")");
}

void FakeGameClient::showBtnRuleAndStart(bool show) {
    calls.push_back("showBtnRuleAndStart(" + flag(show) + ")");
}

void FakeGameClient::requestGameData(int appid, int64_t session) {
    calls.push_back("requestGameData(" + std::to_string(appid) + "," + std::to_string(session) +
                    ")");
}

void FakeGameClient::onMessagePrompt(const std::string& data) {
    calls.push_back("onMessagePrompt(" + std::to_string(data.size()) + ")");
}

void FakeGameClient::onMyUserInfoUpdate(const std::string& data) {
    calls.push_back("onMyUserInfoUpdate(" + std::to_string(data.size()) + ")");
}

void FakeGameClient::OnUpdateUserGold(int seat, int64_t gold) {
    calls.push_back("OnUpdateUserGold(" + std::to_string(seat) + "," + std::to_string(gold) + ")");
}

void FakeGameClient::appEnterBackOrForeGround(bool background) {
    calls.push_back("appEnterBackOrForeGround(" + flag(background) + ")");
}

void FakeGameClient::HideMarqueeText() { calls.push_back("HideMarqueeText()"); }

void FakeGameClient::killTimer() { calls.push_back("killTimer()"); }

void FakeGameClient::AddRollMsg(int kind, const std::string& text) {
    calls.push_back("AddRollMsg(" + std::to_string(kind) + "," + text + ")");
}

std::set<GameOp> FakeGameClient::allOps() {
    return {GameOp::getMyTag,
            GameOp::getMatchState,
            GameOp::setMatchState,
            GameOp::showWaitView,
            GameOp::initTaskNotifyBtn,
            GameOp::dealWithEnterMatchRsp,
            GameOp::showBtnRuleAndStart,
            GameOp::requestGameData,
            GameOp::onMessagePrompt,
            GameOp::onMyUserInfoUpdate,
            GameOp::OnUpdateUserGold,
            GameOp::appEnterBackOrForeGround,
            GameOp::HideMarqueeText,
            GameOp::killTimer,
            GameOp::AddRollMsg};
}

}  // namespace hub
