// The desktop client end to end: the real client program, headless on the
// desktop host, logs in against the loopback game server over TCP and must
// reach the hall; the server must have seen the login the player asked for.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "client.pb.h"
#include "engine/Log.h"
#include "tests/e2e/ClientProcess.h"
#include "tests/support/TempDir.h"
#include "tools/GameTestServer.h"
#include "tools/TestAccounts.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kKindClient = 13;
constexpr int kSubLoginReq = 1;

class ClientLogin : public ::testing::Test {
  protected:
    void SetUp() override {
        previousSink_ = engine::setLogSink({});
        engine::setLogToStderr(false);
        const auto accounts = tools::TestAccounts::load(tools::TestAccounts::defaultPath());
        ASSERT_FALSE(accounts.all().empty());
        account_ = accounts.all().front();
        server_ = std::make_unique<tools::GameTestServer>(accounts);
        ASSERT_TRUE(server_->start(0));
    }
    void TearDown() override {
        server_.reset();
        engine::setLogToStderr(true);
        engine::setLogSink(previousSink_);
    }

    // The client against the server, headless, with its folders in the
    // test's own place and nothing of this machine's settings.
    testkit::ClientProcess::Result runClient(std::vector<std::string> args,
                                             std::vector<std::string> env = {}) {
        args.insert(args.begin(),
                    {"--headless", "--server", "127.0.0.1:" + std::to_string(server_->port())});
        env.push_back("XDG_CONFIG_HOME=" + configHome().string());
        env.push_back("XDG_DATA_HOME=" + (dir_.path() / "data").string());
        const auto environment = testkit::ClientProcess::environment(
            {"HALL_TEST_PASSWORD", "HALL_SETTING_*", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "DISPLAY",
             "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
            env);
        auto result = testkit::ClientProcess::run(HALL_CLIENT_PATH, args, environment,
                                                  (dir_.path() / "client.log").string(), 30s);
        EXPECT_TRUE(result.started);
        EXPECT_TRUE(result.exited) << "killed or crashed:\n" << result.output;
        return result;
    }

    std::vector<bs::client::LoginReq> loginsSeen() const {
        std::vector<bs::client::LoginReq> logins;
        for (const auto& envelope : server_->received()) {
            if (envelope.data_cmd_kind() != kKindClient ||
                envelope.data_cmd_subid() != kSubLoginReq)
                continue;
            bs::client::LoginReq login;
            EXPECT_TRUE(login.ParseFromString(envelope.data()));
            logins.push_back(login);
        }
        return logins;
    }

    fs::path configHome() const { return dir_.path() / "config"; }
    fs::path pictures() const { return dir_.path() / "pictures"; }

    testkit::TempDir dir_;
    tools::TestAccount account_;
    std::unique_ptr<tools::GameTestServer> server_;
    engine::LogSink previousSink_;
};

struct PasswordSource {
    const char* name;
    bool fromEnvironment;  // else from the test accounts file
};

void PrintTo(const PasswordSource& source, std::ostream* out) { *out << source.name; }

class ClientLoginFrom : public ClientLogin, public ::testing::WithParamInterface<PasswordSource> {};

TEST_P(ClientLoginFrom, ReachesTheHall) {
    std::vector<std::string> args{"--login", account_.account, "--png-dir", pictures().string()};
    std::vector<std::string> env;
    if (GetParam().fromEnvironment) {
        env.push_back("HALL_TEST_PASSWORD=" + account_.password);
    } else {
        args.insert(args.end(), {"--accounts", tools::TestAccounts::defaultPath()});
    }
    const auto result = runClient(args, env);
    EXPECT_EQ(result.code, 0) << result.output;

    const auto logins = loginsSeen();
    ASSERT_EQ(logins.size(), 1u) << result.output;
    EXPECT_EQ(logins[0].account(), account_.account);
    EXPECT_EQ(logins[0].password(), account_.password);
    EXPECT_EQ(logins[0].login_mode(), 1);
    // The password goes to the server and nowhere else.
    EXPECT_EQ(result.output.find(account_.password), std::string::npos) << result.output;

    // What the newcomer gets to look at: the logon screen, then the hall.
    EXPECT_TRUE(fs::exists(pictures() / "01-KelLogonView.png")) << result.output;
    EXPECT_TRUE(fs::exists(pictures() / "02-KelHallView.png")) << result.output;

    // The device key was made for this install, outside the writable folder.
    struct stat key {};
    ASSERT_EQ(::stat((configHome() / "gamehall" / "store.key").c_str(), &key), 0);
    EXPECT_EQ(key.st_mode & 0777, 0600u);
}

INSTANTIATE_TEST_SUITE_P(Sources, ClientLoginFrom,
                         ::testing::Values(PasswordSource{"Environment", true},
                                           PasswordSource{"AccountsFile", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClientLogin, RefusedLoginDoesNotCountAsTheHall) {
    const auto result =
        runClient({"--login", account_.account}, {"HALL_TEST_PASSWORD=not-the-password"});
    EXPECT_EQ(result.code, 1) << result.output;
    EXPECT_EQ(loginsSeen().size(), 1u) << result.output;
}

TEST_F(ClientLogin, NoPasswordMeansNoLogin) {
    const auto result = runClient({"--login", account_.account});
    EXPECT_EQ(result.code, 2) << result.output;
    EXPECT_EQ(server_->receivedCount(), 0u);
}

}  // namespace
