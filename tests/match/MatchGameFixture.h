#pragma once
// The match-mode base's tests run a small test client derived from
// MatchGame that records every hook the base calls. The fixture boots to the
// hall, records the current match (its plan type and prizes) and lets the
// hub start the client as a downloaded game of kind 888, so that server
// messages reach it the way they reach any game: through reveDataFromC and
// the hub's routing by session.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "match/game/MatchGame.h"
#include "tests/match/MatchFixture.h"

namespace match {

// Records the hooks in the order the base calls them, as short lines.
class RecordingGame : public game::MatchGame {
  public:
    // Which of the subclass-only handlers and overrides this client has.
    struct Shape {
        bool ownRoundStart = false;
        bool duelHandler = false;
    };
    static Shape nextShape;

    RecordingGame() : shape_(nextShape) {}

    bool offersHandler(int subId) const override;
    void onRoundStartRsp(const std::string& bytes, std::int64_t session) override;
    void onDueActionIndRsp(const std::string& bytes, std::int64_t session) override;

    void onCreate() override { calls.push_back("onCreate"); }
    void onCleanUp() override { calls.push_back("onCleanUp"); }
    void onMatchData(int subId, const std::string&, std::int64_t session) override;
    void onDataRead(int dataId, const std::string& data) override;
    void onRoundStart(const bs::matchclient::RoundStart& m, const std::string&) override;
    void onRoundEnd(const bs::matchclient::RoundEnd& m, const std::string&) override;
    void onStageEvent(const bs::matchclient::StageEvent& m, const std::string&) override;
    void onOneTurnEvent(const bs::matchclient::OneTurnEvent& m) override;
    void onDieoutStageEnding(const bs::matchclient::DieoutStageEnding&,
                             const std::string&) override;
    void onRankInfo(const std::vector<game::RankEntry>& list,
                    const bs::matchclient::MatchRankData&) override;
    void onMatchPrize(const bs::matchclient::MatchPrize& m, const std::string&) override;
    void onTableStatus(const PlayerMap& players, const bs::matchclient::TableStatus& m) override;
    void onBaseScore(const bs::matchclient::BaseScoreEvent& m, const std::string&) override;
    void onPlayerActionSuccess(const bs::matchclient::PlayerActionRsp&,
                               const std::string&) override;
    void onTimeLimitedTaskInd(const bs::matchclient::TimeLimitedTaskInd& m) override;
    void onGetGameTaskList(const std::vector<bs::clientex::TaskSystemItem>& list) override;
    void onTaskChangeNotify(const nlohmann::json& item) override;
    void onDrawTaskSystemGift() override { calls.push_back("onDrawTaskSystemGift"); }
    void setBaseScore(std::int64_t score) override;
    void setUserRoomInfo(const PlayerMap& players, std::int64_t session) override;
    void setMatchName(const std::string& name) override;
    void clearTable() override { calls.push_back("clearTable"); }

    std::vector<std::string> calls;
    std::vector<game::RankEntry> ranks;

  private:
    Shape shape_;
};

class MatchGameFixture : public MatchFixture {
  protected:
    static constexpr int kGameKind = 888;
    static constexpr std::int64_t kSession = 4242;
    static constexpr std::int64_t kPlanId = 8880001;
    static constexpr std::int64_t kMatchId = 77;
    static constexpr int kMatchAppId = 31;

    void SetUp() override;
    void TearDown() override;

    // The current match: plan type, title, configuration items, prizes.
    void setCurrentMatch(int planType, const std::string& title = "周末大奖赛",
                         std::vector<std::pair<int, std::string>> config = {},
                         std::vector<bs::hallclient::PlanPrize> prizes = {});
    // The hub starts the game of kind 888 for the session; false when it
    // did not show up.
    bool startGame(RecordingGame::Shape shape = {});
    std::shared_ptr<RecordingGame> game() const { return game_.lock(); }
    // Hook lines recorded since the last call.
    std::vector<std::string> takeCalls();
    // A MatchClient message of the session, as the server sends it.
    void serve(int sub, const google::protobuf::Message& message) {
        deliver(14, sub, message, kSession);
    }
    size_t sceneDepth() const;

  private:
    std::weak_ptr<RecordingGame> game_;
};

}  // namespace match
