#pragma once
// The whole loopback world in the test process (the game server with its
// world, the web stand-in) and the real client program against it, headless,
// with the world's test settings as its host settings, its folders in the
// test's own place and nothing of this machine's settings.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "tests/e2e/ClientProcess.h"
#include "tests/support/TempDir.h"
#include "tools/GameTestServer.h"
#include "tools/LoopbackWorld.h"
#include "tools/TestAccounts.h"
#include "tools/web/WebStandIn.h"

namespace testkit {

class WorldFixture : public ::testing::Test {
  protected:
    static constexpr const char* kKelError = "KEL ERROR";
    // What the client logs when a saved screen drew a picture the art lacks.
    static constexpr const char* kPlaceholder = "draws a placeholder for";
    static constexpr const char* kNetworkTip = "请检查您的网络状态是否可用";

    // The road reported no script error and every saved screen found all
    // its pictures in the art.
    static void expectACleanRoad(const ClientProcess::Result& result) {
        EXPECT_EQ(result.output.find(kKelError), std::string::npos) << result.output;
        EXPECT_EQ(result.output.find(kPlaceholder), std::string::npos) << result.output;
    }

    void SetUp() override;
    void TearDown() override;

    // Starts the world; options as the test wants them.
    void startWorld(tools::LoopbackWorld::Options options = {});
    // Only the web stand-in, for a test that runs a game server of its own
    // on gamePort().
    void startWeb();
    virtual int gamePort() const { return server_->port(); }

    // The client against the world. `withSettings`: with the world's test
    // settings (else with none, as a shipped build without a deployment's).
    ClientProcess::Result runClient(std::vector<std::string> args, bool withSettings = true,
                                    std::chrono::milliseconds timeout = std::chrono::seconds(60));
    // The client in a window on that X display (":N"), with the world's
    // test settings; `whileRunning` as for ClientProcess::run.
    ClientProcess::Result runWindowedClient(const std::string& display,
                                            std::vector<std::string> args,
                                            std::chrono::milliseconds timeout,
                                            const std::function<void()>& whileRunning);
    std::filesystem::path clientLog() const { return dir_.path() / "client.log"; }

    std::filesystem::path pictures() const { return dir_.path() / "pictures"; }
    // The committed pictures of docs/screens/<road>/ are the steps this run
    // saved: the same names in the same order, each of the same size. The
    // pixels are not held against each other (the deal and the clock differ
    // from run to run); scripts/make-screens.sh makes them again.
    void expectTheCommittedScreens(const std::string& road) const;
    // The run saved a picture of each of these moments, in this order.
    void expectMomentsInOrder(const std::vector<std::string>& moments) const;
    const tools::TestAccount& account() const { return account_; }
    // Web requests the stand-in did not answer with 200, as "METHOD path action".
    std::vector<std::string> unansweredWeb() const;
    // Lines one per line, for failure messages.
    static std::string joinedLines(const std::vector<std::string>& lines) {
        std::string out;
        for (const auto& line : lines) out += line + "\n";
        return out;
    }
    bool logged(const std::string& text) const;

    TempDir dir_;
    tools::TestAccount account_;
    std::unique_ptr<tools::GameTestServer> server_;
    std::unique_ptr<tools::LoopbackWorld> world_;
    std::unique_ptr<tools::WebStandIn> web_;

  private:
    std::vector<std::string> clientEnvironment(bool withSettings);

    engine::LogSink previousSink_;
    mutable std::mutex logMutex_;
    std::vector<std::string> log_;
};

}  // namespace testkit
