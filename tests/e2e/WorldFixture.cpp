#include "tests/e2e/WorldFixture.h"

#include <algorithm>

#include "tools/LoopbackSettings.h"

namespace testkit {

void WorldFixture::SetUp() {
    previousSink_ = engine::setLogSink([this](const std::string& line) {
        std::lock_guard<std::mutex> lock(logMutex_);
        log_.push_back(line);
    });
    engine::setLogToStderr(false);
    const auto accounts = TestAccounts::load(TestAccounts::defaultPath());
    ASSERT_FALSE(accounts.all().empty());
    account_ = accounts.all().front();
}

void WorldFixture::TearDown() {
    // The server first: its handlers use the world.
    if (server_) server_->stop();
    world_.reset();
    server_.reset();
    if (web_) web_->stop();
    web_.reset();
    engine::setLogToStderr(true);
    engine::setLogSink(previousSink_);
}

void WorldFixture::startWorld(LoopbackWorld::Options options) {
    web_ = std::make_unique<WebStandIn>();
    ASSERT_TRUE(web_->start(0));
    // The phone web API checks the sign of what it receives, as it arrived.
    const auto keys = LoopbackSettings::phoneApiKeys(LoopbackSettings::templatePath());
    ASSERT_TRUE(keys);
    web_->checkPhoneApiSigns(*keys);
    server_ = std::make_unique<GameTestServer>(TestAccounts::load(TestAccounts::defaultPath()));
    world_ = std::make_unique<LoopbackWorld>(*server_, options);
    ASSERT_TRUE(server_->start(0));
}

ClientProcess::Result WorldFixture::runClient(std::vector<std::string> args, bool withSettings,
                                              std::chrono::milliseconds timeout) {
    args.insert(args.begin(),
                {"--headless", "--server", "127.0.0.1:" + std::to_string(server_->port()),
                 "--login", account_.account, "--png-dir", pictures().string()});
    std::vector<std::string> env{"HALL_TEST_PASSWORD=" + account_.password,
                                 "XDG_CONFIG_HOME=" + (dir_.path() / "config").string(),
                                 "XDG_DATA_HOME=" + (dir_.path() / "data").string()};
    if (withSettings) {
        const std::string file = (dir_.path() / "settings.json").string();
        EXPECT_TRUE(LoopbackSettings::write(LoopbackSettings::templatePath(), *web_, file));
        const auto values = LoopbackSettings::load(file);
        EXPECT_TRUE(values);
        if (values) {
            const auto settings = LoopbackSettings::environment(*values);
            env.insert(env.end(), settings.begin(), settings.end());
        }
    }
    const auto environment = ClientProcess::environment(
        {"HALL_TEST_PASSWORD", "HALL_SETTING_*", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "DISPLAY",
         "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
        env);
    auto result = ClientProcess::run(HALL_CLIENT_PATH, args, environment,
                                     (dir_.path() / "client.log").string(), timeout);
    EXPECT_TRUE(result.started);
    EXPECT_TRUE(result.exited) << "killed or crashed:\n" << result.output;
    return result;
}

std::vector<std::string> WorldFixture::unansweredWeb() const {
    std::vector<std::string> out;
    for (const auto& seen : web_->seen()) {
        if (seen.status != 200) out.push_back(seen.method + " " + seen.path + " " + seen.action);
    }
    return out;
}

bool WorldFixture::logged(const std::string& text) const {
    std::lock_guard<std::mutex> lock(logMutex_);
    return std::any_of(log_.begin(), log_.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

}  // namespace testkit
