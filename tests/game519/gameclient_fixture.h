#pragma once
// The card game's client tests run the booted client on the fake host as
// the desktop app assembles it: the real hub loads the game module through
// the registry when a match start and an enter reply arrive, and the test
// then feeds the table's messages (TableStatus, GameData carrying bs.twoddz
// messages) as the table-logic server would, and reads back what the client
// sent to it, decoded.
#include <google/protobuf/message.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/ManualClock.h"
#include "core/TipLayer.h"
#include "core/UserInfo.h"
#include "engine/Director.h"
#include "game519/src/GameClient.h"
#include "game519/src/GameView.h"
#include "game519/src/Player.h"
#include "game519/src/RoundFlow.h"
#include "hub/DataTrans.h"
#include "matchclient.pb.h"
#include "tests/support/app/AppFixture.h"
#include "twoddz.pb.h"

namespace game519test {

// The fixture has no phone web API: the logon's web call fails and its
// network tip lands on the game scene, over the table. Touch tests close it
// first (only that tip), as a player would.
inline void closeNetworkTip() {
    auto scene = engine::Director::getInstance().getRunningScene();
    if (!scene) return;
    auto tip = scene->getChildByName<core::TipDlg>("tipDlg");
    if (tip && tip->Text_Info && tip->Text_Info->getString() == "网络异常，请您稍后再试")
        scene->removeChild(tip);
}

using game519::CardBytes;

class GameClientFixture : public testkit::AppFixture {
  protected:
    static constexpr std::int64_t kSession = 8001;
    static constexpr std::int64_t kOwnUser = 5001;
    static constexpr std::int64_t kOtherUser = 5002;
    static constexpr std::int64_t kPlan = 7;
    static constexpr std::int64_t kMatch = 900;
    static constexpr std::int64_t kTable = 77;
    static constexpr int kMatchPhaseApp = 31;
    static constexpr int kTableApp = 41;

    void SetUp() override;
    void TearDown() override;

    // Boots to the logon scene and holds a plan of that type for the match.
    void bootWithPlan(int planType = 1, std::vector<std::pair<int, std::string>> config = {});
    // Match start and enter reply of the session; the game scene is pushed.
    void startGame();
    // Both of the above, then a formed table with the own user in that seat.
    void startSeated(int ownSeat = 1, int planType = 1,
                     std::vector<std::pair<int, std::string>> config = {});

    hub::DataTrans& hub() { return hub::DataTrans::getInstance(); }
    core::UserInfo& user() { return core::UserInfo::getInstance(); }
    std::shared_ptr<game519::GameClient> client();
    game519::RoundFlow& round() { return client()->round(); }
    game519::GameView& table() { return client()->gameView(); }
    game519::Player& panel(int chair) { return client()->playerAt(chair); }

    // A table status of the session: the own user in `ownSeat`, the other
    // user in the other seat (or only the own user).
    void tableStatus(int ownSeat, int stat = 1, bool withOther = true);
    // A MatchClient message of the session from the table-logic server.
    void match(int subid, const google::protobuf::Message& message);
    // One game message inside GameData.
    void game(int subid, const google::protobuf::Message& message);
    void gameBytes(int subid, const std::string& bytes);
    // The envelope gameBytes hands over, as bytes.
    static std::string gameEnvelope(int subid, const std::string& bytes);

    // Every game message the client sent since the last mark.
    struct GameSend {
        int subid = 0;
        std::string data;
    };
    std::vector<GameSend> gameSends() const;
    template <class T>
    std::vector<T> gameSendsOf(int subid) const {
        std::vector<T> out;
        for (const GameSend& s : gameSends()) {
            if (s.subid != subid) continue;
            T message;
            EXPECT_TRUE(message.ParseFromString(s.data)) << "game send " << subid;
            out.push_back(message);
        }
        return out;
    }
    void mark() { mark_ = sentRecords().size(); }

    // ---- messages of a round ----

    static bs::twoddz::turn_to_player turn(int seat, int state, int serverCount,
                                           int allowDefeated = 0);
    // Deals `hand` to the own seat (seat `ownSeat`) and lets the deal
    // animation run to its end.
    void deal(int ownSeat, const CardBytes& hand, int firstBanker = 1, int labelCard = 0);
    void bidEnd(int bankerSeat, const CardBytes& bottom);
    void played(int seat, const CardBytes& cards, const bs::twoddz::turn_to_player& next,
                int errcode = 0);

    core::ManualClock* clock_ = nullptr;

  private:
    size_t mark_ = 0;
};

}  // namespace game519test
