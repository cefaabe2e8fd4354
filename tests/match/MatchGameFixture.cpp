/*
 * Starts a match the way the server would and records which hooks the game receives, each as one
 * short line of text. The hub and not the test creates the game, so its shape is handed over
 * through a static and the created game comes back through a weak pointer in the fixture.
 * startGame() sets both up before it delivers the messages that make the hub load the module.
 * After that a test delivers match messages and reads the recorded lines with takeCalls(), which
 * also empties the list.
 */
#include "tests/match/MatchGameFixture.h"

#include "core/GameCmdDefine.h"
#include "core/GameModule.h"
#include "core/GameModuleRegistry.h"
#include "engine/Director.h"
#include "hub/DataTrans.h"

namespace match {
namespace {

namespace MC = core::cmd::CMDID_MatchClient;

// An empty detail adds no trailing space: "onRoundStart" with "3" gives "onRoundStart 3", and a
// hook without detail gives its bare name.
std::string line(const std::string& hook, const std::string& detail = "") {
    return detail.empty() ? hook : hook + " " + detail;
}

// Registered in place of the real game module. It writes to the fixture's own pointer through a
// reference, so the fixture must outlive it.
class TestModule : public core::GameModule {
  public:
    explicit TestModule(std::weak_ptr<RecordingGame>& made) : made_(made) {}
    engine::NodePtr newClient() override {
        auto game = game::MatchGame::create<RecordingGame>();
        // The fixture's pointer is weak, so it does not keep the game alive and turns null once
        // the last owner lets go.
        made_ = game;
        return game;
    }

  private:
    std::weak_ptr<RecordingGame>& made_;
};

}  // namespace

// Shared by the whole class, so it must be set before the hub creates the game; changing it later
// is meant for the next one.
RecordingGame::Shape RecordingGame::nextShape;

bool RecordingGame::offersHandler(int subId) const {
    // For this one message the shape gives the answer in both directions, so false is returned
    // even if MatchGame would offer a handler.
    if (subId == MC::IDDuelActionInd) return shape_.duelHandler;
    return MatchGame::offersHandler(subId);
}

void RecordingGame::onRoundStartRsp(const std::string& bytes, std::int64_t session) {
    // Without the shape's flag MatchGame handles the bytes. With it MatchGame is bypassed, and the
    // word "own" in the line tells the two routes apart.
    if (!shape_.ownRoundStart) return MatchGame::onRoundStartRsp(bytes, session);
    calls.push_back("own onRoundStartRsp");
}

void RecordingGame::onDueActionIndRsp(const std::string& bytes, std::int64_t session) {
    if (!shape_.duelHandler) return MatchGame::onDueActionIndRsp(bytes, session);
    // The session is part of the line: a session of 5 gives "own onDueActionIndRsp 5".
    calls.push_back(line("own onDueActionIndRsp", std::to_string(session)));
}

void RecordingGame::onMatchData(int subId, const std::string&, std::int64_t session) {
    // The sub id comes first and the session second. The bytes are left out, so a test cannot
    // check them from this line.
    calls.push_back(line("onMatchData", std::to_string(subId) + " " + std::to_string(session)));
}

void RecordingGame::onDataRead(int dataId, const std::string& data) {
    calls.push_back(line("onDataRead", std::to_string(dataId) + " " + data));
}

void RecordingGame::onRoundStart(const bs::matchclient::RoundStart& m, const std::string&) {
    calls.push_back(line("onRoundStart", std::to_string(m.round_index())));
}

void RecordingGame::onRoundEnd(const bs::matchclient::RoundEnd& m, const std::string&) {
    calls.push_back(line("onRoundEnd", std::to_string(m.turn_index())));
}

void RecordingGame::onStageEvent(const bs::matchclient::StageEvent& m, const std::string&) {
    calls.push_back(line("onStageEvent", std::to_string(m.turns_set())));
}

void RecordingGame::onOneTurnEvent(const bs::matchclient::OneTurnEvent& m) {
    calls.push_back(line("onOneTurnEvent", m.is_start() ? "start" : "end"));
}

void RecordingGame::onDieoutStageEnding(const bs::matchclient::DieoutStageEnding&,
                                        const std::string&) {
    calls.push_back("onDieoutStageEnding");
}

void RecordingGame::onRankInfo(const std::vector<game::RankEntry>& list,
                               const bs::matchclient::MatchRankData&) {
    // Each call replaces the entries, so only the latest list can be examined, while the line
    // keeps just its size.
    ranks = list;
    calls.push_back(line("onRankInfo", std::to_string(list.size())));
}

void RecordingGame::onMatchPrize(const bs::matchclient::MatchPrize& m, const std::string&) {
    calls.push_back(line("onMatchPrize", std::to_string(m.rank_no())));
}

void RecordingGame::onTableStatus(const PlayerMap& players, const bs::matchclient::TableStatus& m) {
    // The line ends with the table state and then the number of players: state 2 with 4 players
    // gives "onTableStatus 2 4".
    calls.push_back(line("onTableStatus",
                         std::to_string(m.table_stat()) + " " + std::to_string(players.size())));
}

void RecordingGame::onBaseScore(const bs::matchclient::BaseScoreEvent& m, const std::string&) {
    calls.push_back(line("onBaseScore", std::to_string(m.base_score())));
}

void RecordingGame::onPlayerActionSuccess(const bs::matchclient::PlayerActionRsp&,
                                          const std::string&) {
    calls.push_back("onPlayerActionSuccess");
}

void RecordingGame::onTimeLimitedTaskInd(const bs::matchclient::TimeLimitedTaskInd& m) {
    calls.push_back(line("onTimeLimitedTaskInd", std::to_string(m.ind_code())));
}

void RecordingGame::onGetGameTaskList(const std::vector<bs::clientex::TaskSystemItem>& list) {
    std::string ids;
    // The ids keep the order of the list: tasks 3 and 7 give "onGetGameTaskList 3,7". An empty
    // list gives the bare hook name.
    for (const auto& task : list) ids += (ids.empty() ? "" : ",") + std::to_string(task.task_id());
    calls.push_back(line("onGetGameTaskList", ids));
}

void RecordingGame::onTaskChangeNotify(const nlohmann::json& item) {
    // nlohmann::json keeps object keys sorted, so the dumped text does not depend on the order in
    // which the fields were set.
    calls.push_back(line("onTaskChangeNotify", item.dump()));
}

void RecordingGame::setBaseScore(std::int64_t score) {
    calls.push_back(line("setBaseScore", std::to_string(score)));
}

void RecordingGame::setUserRoomInfo(const PlayerMap& players, std::int64_t session) {
    calls.push_back(
        line("setUserRoomInfo", std::to_string(players.size()) + " " + std::to_string(session)));
}

void RecordingGame::setMatchName(const std::string& name) {
    calls.push_back(line("setMatchName", name));
}

// ---- fixture ----

void MatchGameFixture::SetUp() {
    MatchFixture::SetUp();
    // A shape left by an earlier test would otherwise reach a game that this test creates without
    // startGame().
    RecordingGame::nextShape = {};
}

void MatchGameFixture::TearDown() {
    // This drops the fixture's weak reference and does not destroy the game, which goes when its
    // owners release it.
    game_.reset();
    MatchFixture::TearDown();
}

void MatchGameFixture::setCurrentMatch(int planType, const std::string& title,
                                       std::vector<std::pair<int, std::string>> config,
                                       std::vector<bs::hallclient::PlanPrize> prizes) {
    bs::hallclient::TitleMatchItem item;
    item.set_plan_id(kPlanId);
    item.set_app_id(31);
    item.set_game_kind(kGameKind);
    item.set_plan_type(planType);
    item.set_show_title(title);
    for (const auto& [id, value] : config) {
        auto* entry = item.add_match_config();
        entry->set_item_id(id);
        entry->set_item_value(value);
    }
    // Each prize is copied into a new entry of the message, so the caller's list stays as it was.
    for (const auto& prize : prizes) *item.add_plan_prizes() = prize;
    bs::hallclient::PlanSimpleInfo info;
    info.set_plan_id(kPlanId);
    info.set_game_kind(kGameKind);
    info.set_plan_type(planType);
    info.set_show_title(title);
    info.set_show_prize("冠军奖励500金币");
    info.set_show_start("满4人开赛");
    bs::hallclient::GetMatchDetailRsp detail;
    detail.set_plan_id(kPlanId);
    detail.set_app_id(31);
    // The plan is stored twice, in full and as the short info, both as serialized bytes. Title,
    // kind and type are set alike in the two, so it makes no difference which one is read.
    detail.set_detail_titlematch(item.SerializeAsString());
    detail.set_buff_simple_info(info.SerializeAsString());
    user().setMatchDetail(core::UserInfoKey(kPlanId), detail);
    // The detail is kept under the plan id and also as the current match, for code that asks
    // without an id.
    user().setCurMatchDetail(detail);
}

bool MatchGameFixture::startGame(RecordingGame::Shape shape) {
    // This has to come before the deliveries below, since the game is created while they are
    // handled or in the frames that follow.
    RecordingGame::nextShape = shape;
    // The factory captures this fixture and runs later, when the hub asks for the module by this
    // name.
    core::GameModuleRegistry::get().add("game888.src.GameClient",
                                        [this] { return std::make_unique<TestModule>(game_); });
    user().setUserID(kUserId);
    // The server admits the player as it would: the match starts, the hub
    // asks to enter, the entry is granted and the hub loads the game.
    bs::matchclient::MatchStart start;
    start.set_plan_id(kPlanId);
    start.set_match_id(kMatchId);
    start.set_group_id(1);
    start.set_game_kind(kGameKind);
    start.set_plan_name("周末大奖赛");
    deliver(14, MC::IDMatchStart, start, kSession, {15, kMatchAppId});
    bs::matchclient::EnterMatchRsp entered;
    entered.set_match_id(kMatchId);
    entered.set_tablelogic_appid(41);
    deliver(14, MC::IDEnterMatchRsp, entered, kSession, {15, kMatchAppId});
    // The game is looked for after a second of frames, which gives the hub time to load it and put
    // it on the scene.
    advance(1.0);
    auto made = game();
    if (!made) {
        // ASSERT macros need a function that returns nothing, so the failure is added by hand and
        // false tells the caller to stop. The two messages separate a game that was not created
        // from one that is not on the scene.
        ADD_FAILURE() << "the hub started no game of kind " << kGameKind;
        return false;
    }
    if (!made->isRunning()) {
        ADD_FAILURE() << "the game is not on the running scene";
        return false;
    }
    // Sends made on the way into the match are dropped. The game's recorded calls are not, so a
    // test that wants just its own should call takeCalls() first.
    clearSends();
    return true;
}

std::vector<std::string> MatchGameFixture::takeCalls() {
    auto made = game();
    // No game gives an empty list, the same result as a game that received no calls.
    if (!made) return {};
    auto calls = std::move(made->calls);
    // A moved-from vector may hold anything, so it is cleared to make the next reading start
    // empty.
    made->calls.clear();
    return calls;
}

size_t MatchGameFixture::sceneDepth() const {
    return engine::Director::getInstance().getSceneStackDepth();
}

}  // namespace match
