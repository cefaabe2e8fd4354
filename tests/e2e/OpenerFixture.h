#pragma once
// The client as app/ assembles it (every subsystem, the one slot table), on
// the fake host, logged in against the loopback world: the game server over
// real TCP (every send carried to it, every server message handed back
// through reveDataFromC) and the web stand-in over HTTPS for every web host.
// A test picks a platform profile, logs in and stands in the hall; then it
// presses what a player presses and looks at the running scene.
//
//     class MyTest : public testkit::OpenerFixture {};
//     TEST_F(MyTest, ...) {
//         ASSERT_NO_FATAL_FAILURE(enterHall(Profile::android));
//         ASSERT_TRUE(tapNode(hallButton("btn_renwu")));
//         settle(1.0);
//         EXPECT_TRUE(isShown(hallScreen()->getChildByName("redBag_renwu")));
//     }
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/Node.h"
#include "tests/e2e/WireClient.h"
#include "tests/support/app/AppFixture.h"
#include "tools/GameTestServer.h"
#include "tools/LoopbackWorld.h"
#include "tools/TestAccounts.h"
#include "tools/web/WebStandIn.h"

namespace hall {
class mjhall_landScape;
}

namespace testkit {

// The platform profiles the hall tells apart: the desktop ("windows"
// paths), an Android phone, and an iOS build on an App-Store channel.
enum class Profile { windows, android, appStore };
const char* profileName(Profile profile);

class OpenerFixture : public AppFixture {
  protected:
    void SetUp() override;
    void TearDown() override;
    // The loopback world's answers, as a test wants them (read in SetUp).
    virtual tools::LoopbackWorld::Options worldOptions() const { return {}; }

  public:
    // Public: the rows of a table of openers drive the fixture.

    // Boots on the profile, logs in with the first test account and waits
    // until the hall screen stands (slid in, its entry requests answered).
    void enterHall(Profile profile);
    // Whether enterHall waits for the entry pop-up chain to have run.
    bool waitForEntryChain = true;
    Profile profile() const { return profile_; }

    // Carries sends and server messages a frame at a time until `done` or
    // the (real) time limit.
    bool pumpUntil(const std::function<bool()>& done,
                   std::chrono::milliseconds limit = std::chrono::seconds(20));
    // Carries sends and server messages for that much real time, so that
    // answers already on their way (the web's, the server's) land.
    void pumpFor(std::chrono::milliseconds span);
    // Runs `seconds` of virtual time in frames, carrying messages meanwhile.
    void settle(double seconds);

    std::shared_ptr<hall::mjhall_landScape> hallScreen() const;
    // A button of the hall screen, found by name anywhere below it.
    engine::NodePtr hallButton(const std::string& name) const;

    // A press and release at the node's world centre through the Director's
    // touch dispatch; false (and a failure) without a node.
    bool tapNode(const engine::NodePtr& node);
    // A touch where nothing is, as a player closes a pop-up menu.
    void tapEmptySpot();

    // The node is on the running scene, it and every ancestor visible.
    static bool isShown(const engine::NodePtr& node);
    // The product of the node's scales and its ancestors' (the smaller axis).
    static float worldScale(const engine::Node& node);

    // The web stand-in's requests so far whose action (or, without one,
    // path) is `what`.
    size_t webRequests(const std::string& what) const;
    // The stand-in's requests and the log, for failure messages.
    std::string webSummary() const;
    // The client's sends of one kind and sub id so far.
    size_t sends(int kind, int sub) const;
    // A server message the loopback world does not send, handed to the client.
    using AppFixture::deliver;

    tools::TestAccount account_;
    std::unique_ptr<tools::GameTestServer> server_;
    std::unique_ptr<tools::LoopbackWorld> world_;
    std::unique_ptr<tools::WebStandIn> web_;
    WireClient wire_;

  private:
    void applyProfile(Profile profile);
    void useLoopbackWeb();
    void forward();

    Profile profile_ = Profile::android;
    std::size_t forwarded_ = 0;
};

// The fixture for tests that play whole rounds: the bot seat answers each
// turn after 100 ms.
class PlayingRoadFixture : public OpenerFixture {
  protected:
    tools::LoopbackWorld::Options worldOptions() const override {
        tools::LoopbackWorld::Options options;
        options.timing.bot = std::chrono::milliseconds(100);
        return options;
    }
};

}  // namespace testkit
