/*
 * Turns the calls made on the fake client into lines of text, so that a test can compare a whole
 * sequence at once. Plain operations go through record(), which leaves out those named in lacking.
 * The two probed operations here, initTaskNotifyBtn and requestGameData, append to calls directly,
 * because offers() is what tells the hub whether they exist.
 */
#include "tests/hub/FakeGameClient.h"

namespace hub {
namespace {

std::string flag(bool b) { return b ? "true" : "false"; }

}  // namespace

void FakeGameClient::setMatchState(int state) {
    // A client lacking this operation keeps its old state too, so getMatchState() goes on
    // returning the earlier value.
    if (!lacking.count("setMatchState")) matchState = state;
    record("setMatchState", "setMatchState(" + std::to_string(state) + ")");
}

void FakeGameClient::showWaitView(bool waiting) {
    record("showWaitView", "showWaitView(" + flag(waiting) + ")");
}

void FakeGameClient::initTaskNotifyBtn() { calls.push_back("initTaskNotifyBtn()"); }

void FakeGameClient::dealWithEnterMatchRsp(const bs::matchclient::EnterMatchRsp& reply) {
    // Only the match id is kept; a test that cares about the result code or other fields can't see
    // them in calls.
    record("dealWithEnterMatchRsp",
           "dealWithEnterMatchRsp(" + std::to_string(reply.match_id()) + ")");
}

void FakeGameClient::showBtnRuleAndStart(bool show) {
    record("showBtnRuleAndStart", "showBtnRuleAndStart(" + flag(show) + ")");
}

void FakeGameClient::requestGameData(int appid, int64_t session) {
    calls.push_back("requestGameData(" + std::to_string(appid) + "," + std::to_string(session) +
                    ")");
}

void FakeGameClient::onMessagePrompt(const std::string& data) {
    // The size in bytes stands in for the data, which may be binary: three bytes give
    // "onMessagePrompt(3)".
    record("onMessagePrompt", "onMessagePrompt(" + std::to_string(data.size()) + ")");
}

void FakeGameClient::onMyUserInfoUpdate(const std::string& data) {
    record("onMyUserInfoUpdate", "onMyUserInfoUpdate(" + std::to_string(data.size()) + ")");
}

void FakeGameClient::OnUpdateUserGold(int seat, int64_t gold) {
    record("OnUpdateUserGold",
           "OnUpdateUserGold(" + std::to_string(seat) + "," + std::to_string(gold) + ")");
}

void FakeGameClient::appEnterBackOrForeGround(bool background) {
    record("appEnterBackOrForeGround", "appEnterBackOrForeGround(" + flag(background) + ")");
}

void FakeGameClient::HideMarqueeText() { record("HideMarqueeText", "HideMarqueeText()"); }

void FakeGameClient::killTimer() { record("killTimer", "killTimer()"); }

void FakeGameClient::AddRollMsg(int kind, const std::string& text) {
    // The text goes in unquoted, so kind 1 with "hi" gives "AddRollMsg(1,hi)".
    record("AddRollMsg", "AddRollMsg(" + std::to_string(kind) + "," + text + ")");
}

// The caller has already built the text; op is used only for the lookup and must be spelled as in
// plainOps().
void FakeGameClient::record(const char* op, std::string call) {
    if (!lacking.count(op)) calls.push_back(std::move(call));
}

std::set<GameOp> FakeGameClient::allOps() {
    // getMyTag and getMatchState can be probed but leave no line in calls, as they only return a
    // value.
    return {GameOp::getMyTag, GameOp::getMatchState, GameOp::initTaskNotifyBtn,
            GameOp::requestGameData};
}

std::set<std::string> FakeGameClient::plainOps() {
    // These must match the names passed to record(). A name spelled differently here would have no
    // effect when put in lacking.
    return {"setMatchState",       "showWaitView",    "dealWithEnterMatchRsp",
            "showBtnRuleAndStart", "onMessagePrompt", "onMyUserInfoUpdate",
            "OnUpdateUserGold",    "HideMarqueeText", "appEnterBackOrForeGround",
            "killTimer",           "AddRollMsg"};
}

}  // namespace hub
