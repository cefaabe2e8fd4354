#pragma once
// The hub's tests run the booted client on the fake host with the real hub,
// the least hall controller and logon screen, and fake game modules for the
// game kinds the tests play (519, 518, 725 and the two downloaded families),
// whose clients record what the hub asked of them.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/UserInfo.h"
#include "hub/DataTrans.h"
#include "hub/TipLog.h"
#include "matchclient.pb.h"
#include "tests/hub/FakeGameClient.h"
#include "tests/support/app/AppFixture.h"

namespace hub {

class HubFixture : public testkit::AppFixture {
  protected:
    // Address numbers of the servers in these tests.
    static constexpr int kMatchPhaseApp = 31;
    static constexpr int kTableApp = 41;
    static constexpr int kPlanApp = 30;

    void SetUp() override;

    // Boots the client; the logon scene is running.
    void bootToLogon();
    // Then the successful login reply opens the hall.
    void bootToHall();

    DataTrans& hub() { return DataTrans::getInstance(); }
    core::UserInfo& user() { return core::UserInfo::getInstance(); }
    TipLog& tips() { return dynamic_cast<TipLog&>(hub().tipPresenter()); }
    // The running game client, or nullptr.
    std::shared_ptr<FakeGameClient> game();
    // The name of the running scene's host view ("KelLogonView", ...).
    static std::string runningView();
    static size_t depth();

    // The plan's match detail as the hall would hold it.
    void holdPlan(int64_t plan, int planType = 1,
                  std::vector<std::pair<int, std::string>> config = {}, int gameKind = 519);

    // A match start of the session from the match-phase server.
    void deliverMatchStart(int64_t session, int gameKind, int64_t plan = 7, int64_t match = 900,
                           int64_t group = 3);
    // A successful enter reply of the session (table 0: a fresh table).
    void deliverEnterRsp(int64_t session, int64_t match = 900, int64_t table = 0,
                         int resultCode = 0, const std::string& info = "");
    // Match start, enter reply, the 0.5 s transition: the game runs.
    void startGame(int64_t session, int gameKind = 519, int64_t table = 0);

    // The game client's operations the next client offers.
    std::set<GameOp> offered = FakeGameClient::allOps();
    // The plain operations the next client lacks (see FakeGameClient).
    std::set<std::string> lacking;
    // Module names whose `new` was called, in order.
    std::vector<std::string> made;
    // How often a module was loaded from its factory.
    int modulesLoaded = 0;
};

}  // namespace hub
