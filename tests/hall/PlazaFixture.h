#pragma once
// The hall controller's tests run the booted client on the fake host with
// the real hub and a hall controller whose screen records its calls. After
// enterHall() the hall scene runs; deliver() feeds server messages through
// the host as in production.
//
// One log gathers, in order, the screen's calls, the calls of fake targets
// and the events raised ("event:Fund_Change"), so that tests check what
// happened in which order.
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/ManualClock.h"
#include "core/UserInfo.h"
#include "hall/PlazaView.h"
#include "host/MobileBase.h"
#include "hub/DataTrans.h"
#include "hub/TipLog.h"
#include "tests/hall/FakeTarget.h"
#include "tests/hall/RecordingScreen.h"
#include "tests/support/app/AppFixture.h"

namespace hall {

class PlazaFixture : public testkit::AppFixture {
  protected:
    static constexpr int64_t kUserId = 8001;
    // The fixed wall clock of the tests: 2023-11-14 22:13:20 UTC.
    static constexpr double kNowMs = 1700000000000.0;

    void SetUp() override;
    void TearDown() override;

    // Boots to the logon scene and keeps the tips in a TipLog (unless the
    // test keeps the tip dialog).
    void bootClient();
    // Opens the hall scene with the recording screen and lets it enter.
    void enterHall();
    // bootClient() then enterHall().
    void bootToHall();

    hub::DataTrans& hub() { return hub::DataTrans::getInstance(); }
    core::UserInfo& user() { return core::UserInfo::getInstance(); }
    std::shared_ptr<PlazaView> plaza();
    RecordingScreen& screen() { return *screen_; }
    hub::TipLog& tips() { return dynamic_cast<hub::TipLog&>(hub().tipPresenter()); }
    std::vector<std::string> tipTexts();

    // Events of these names are written into the log; their user data is kept.
    void listen(const std::vector<std::string>& names);
    // The user data of the last event of that name.
    std::any eventData(const std::string& name) const;

    // The sends of one command kind and sub id, in order.
    std::vector<host::MobileBase> sentOf(int kind, int sub) const;
    template <class T>
    std::vector<T> sentMessages(int kind, int sub) const {
        std::vector<T> messages;
        for (const auto& record : sentOf(kind, sub)) {
            T message;
            EXPECT_TRUE(message.ParseFromString(record.buff));
            messages.push_back(message);
        }
        return messages;
    }
    void clearSends();

    // A node standing for a dialog or screen of a later subsystem.
    std::shared_ptr<FakeTarget> target(const std::string& name) {
        return FakeTarget::make(name, log);
    }
    // The running scene (the hall scene after enterHall).
    engine::ScenePtr scene();
    // A game covering the hall: the scene's view "KelGameView" with a node
    // tagged with the session; global position 3.
    engine::NodePtr fakeGame(int64_t session = 77);
    // The plan's match detail as the hall would hold it.
    void holdPlan(int64_t plan, int appId = 30, int planType = 1,
                  std::vector<std::pair<int, std::string>> config = {});

    std::shared_ptr<RecordingScreen::Log> log = std::make_shared<RecordingScreen::Log>();
    bool offerRedBag = false;
    bool keepTipDialog = false;

    core::ManualClock& clock() { return *clock_; }

  private:
    core::ManualClock* clock_ = nullptr;
    std::shared_ptr<RecordingScreen> screen_;
    std::map<std::string, std::any> events_;
};

}  // namespace hall
