#include "tests/e2e/WorldFixture.h"

#include <algorithm>

#include "tests/support/Snapshot.h"
#include "tools/LoopbackSettings.h"

namespace testkit {

void WorldFixture::SetUp() {
    // The sink captures this fixture, so TearDown() has to put the previous one back before the
    // object goes. The mutex is shared with logged(), which lets a line arrive from another thread
    // while a test searches.
    previousSink_ = engine::setLogSink([this](const std::string& line) {
        std::lock_guard<std::mutex> lock(logMutex_);
        log_.push_back(line);
    });
    engine::setLogToStderr(false);
    const auto accounts = tools::TestAccounts::load(tools::TestAccounts::defaultPath());
    // A fatal check, since front() on an empty list is undefined.
    ASSERT_FALSE(accounts.all().empty());
    account_ = accounts.all().front();
}

void WorldFixture::TearDown() {
    // The server first: its handlers use the world.
    if (server_) server_->stop();
    // The world was built on a reference to *server_, so it goes before the server object does.
    world_.reset();
    server_.reset();
    if (web_) web_->stop();
    web_.reset();
    engine::setLogToStderr(true);
    // Restored last, so lines logged while the servers stop still land in log_.
    engine::setLogSink(previousSink_);
}

void WorldFixture::startWorld(tools::LoopbackWorld::Options options) {
    // A fatal failure inside startWeb() returns only from startWeb(); this wrapper makes
    // startWorld() stop as well.
    ASSERT_NO_FATAL_FAILURE(startWeb());
    server_ = std::make_unique<tools::GameTestServer>(
        tools::TestAccounts::load(tools::TestAccounts::defaultPath()));
    // The world is attached before the server starts, so no client can connect to a server without
    // one.
    world_ = std::make_unique<tools::LoopbackWorld>(*server_, options);
    ASSERT_TRUE(server_->start(0));
}

void WorldFixture::startWeb() {
    web_ = std::make_unique<tools::WebStandIn>();
    ASSERT_TRUE(web_->start(0));
    // The phone web API checks the sign of what it receives, as it arrived.
    const auto keys =
        tools::LoopbackSettings::phoneApiKeys(tools::LoopbackSettings::templatePath());
    ASSERT_TRUE(keys);
    web_->checkPhoneApiSigns(*keys);
}

ClientProcess::Result WorldFixture::runClient(std::vector<std::string> args, bool withSettings,
                                              std::chrono::milliseconds timeout) {
    // The fixed arguments go in front and the test's own follow. gamePort() is virtual, so a
    // fixture that runs another game server redirects the client by overriding it.
    args.insert(args.begin(), {"--headless", "--server", "127.0.0.1:" + std::to_string(gamePort()),
                               "--login", account_.account, "--png-dir", pictures().string()});
    auto result = ClientProcess::run(HALL_CLIENT_PATH, args, clientEnvironment(withSettings),
                                     clientLog().string(), timeout);
    EXPECT_TRUE(result.started);
    // Non-fatal because ASSERT macros cannot be used in a function that returns a value. The exit
    // code is left for the caller to judge.
    EXPECT_TRUE(result.exited) << "killed or crashed:\n" << result.output;
    return result;
}

ClientProcess::Result WorldFixture::runWindowedClient(const std::string& display,
                                                      std::vector<std::string> args,
                                                      std::chrono::milliseconds timeout,
                                                      const std::function<void()>& whileRunning) {
    args.insert(args.begin(), {"--server", "127.0.0.1:" + std::to_string(gamePort()), "--login",
                               account_.account});
    std::vector<std::string> env = clientEnvironment(true);
    // The software renderer: no GL driver is loaded on a virtual display;
    // no sound device either.
    env.insert(env.end(),
               {"DISPLAY=" + display, "SDL_RENDER_DRIVER=software", "SDL_AUDIODRIVER=dummy"});
    // The window system's own libraries keep memory at exit (the leak
    // checker's suppressions name them), added to what the caller set.
    std::string leakOptions = "LSAN_OPTIONS=suppressions=" HALL_WINDOW_LSAN_SUPPRESSIONS;
    for (auto it = env.begin(); it != env.end(); ++it) {
        // rfind with position 0 matches only at the start, so this skips entries that do not begin
        // with the variable's name.
        if (it->rfind("LSAN_OPTIONS=", 0) != 0) continue;
        leakOptions = *it + ":suppressions=" HALL_WINDOW_LSAN_SUPPRESSIONS;
        // erase() invalidates the iterator, so the loop must end right after it.
        env.erase(it);
        break;
    }
    env.push_back(leakOptions);
    auto result = ClientProcess::run(HALL_CLIENT_PATH, args, env, clientLog().string(), timeout,
                                     whileRunning);
    EXPECT_TRUE(result.started);
    EXPECT_TRUE(result.exited) << "killed or crashed:\n" << result.output;
    return result;
}

std::vector<std::string> WorldFixture::clientEnvironment(bool withSettings) {
    std::vector<std::string> env{"HALL_TEST_PASSWORD=" + account_.password,
                                 "XDG_CONFIG_HOME=" + (dir_.path() / "config").string(),
                                 "XDG_DATA_HOME=" + (dir_.path() / "data").string()};
    if (withSettings) {
        const std::string file = (dir_.path() / "settings.json").string();
        // Dereferences web_, so withSettings requires startWeb() or startWorld() first.
        EXPECT_TRUE(
            tools::LoopbackSettings::write(tools::LoopbackSettings::templatePath(), *web_, file));
        const auto values = tools::LoopbackSettings::load(file);
        EXPECT_TRUE(values);
        if (values) {
            const auto settings = tools::LoopbackSettings::environment(*values);
            env.insert(env.end(), settings.begin(), settings.end());
        }
    }
    return ClientProcess::environment(
        {"HALL_TEST_PASSWORD", "HALL_SETTING_*", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "DISPLAY",
         "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_RENDER_DRIVER", "SDL_AUDIODRIVER"},
        env);
}

std::vector<std::string> WorldFixture::unansweredWeb() const {
    std::vector<std::string> out;
    for (const auto& seen : web_->seen()) {
        if (seen.status != 200) out.push_back(seen.method + " " + seen.path + " " + seen.action);
    }
    return out;
}

namespace {

std::vector<std::string> pngNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".png") names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified; sorting puts the numbered names in the order of their steps.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

void WorldFixture::expectTheCommittedScreens(const std::string& road) const {
    const std::filesystem::path committed = std::filesystem::path(HALL_SCREENS_DIR) / road;
    const std::string refresh = "docs/screens/" + road +
                                "/ is not what the current road saves; make it again with "
                                "scripts/make-screens.sh and commit it";
    const std::vector<std::string> fresh = pngNames(pictures());
    // Fatal, so the loop below can load each name from both folders.
    ASSERT_EQ(pngNames(committed), fresh) << refresh;
    for (const std::string& name : fresh) {
        const auto mine = SnapshotImage::load((pictures() / name).string());
        const auto theirs = SnapshotImage::load((committed / name).string());
        ASSERT_TRUE(mine.valid() && theirs.valid()) << name;
        EXPECT_EQ(theirs.width(), mine.width()) << name << ": " << refresh;
        EXPECT_EQ(theirs.height(), mine.height()) << name << ": " << refresh;
    }
}

void WorldFixture::expectMomentsInOrder(const std::vector<std::string>& moments) const {
    const std::vector<std::string> saved = pngNames(pictures());
    auto from = saved.begin();
    for (const std::string& moment : moments) {
        // "NN-<moment>.png"
        from = std::find_if(from, saved.end(), [&](const std::string& name) {
            // "07-table-play.png" without its first three characters is "table-play.png", which
            // matches the moment "table-play". Other pictures may lie between two moments, and the
            // next search resumes at the picture just found.
            return name.size() > 3 && name.substr(3) == moment + ".png";
        });
        ASSERT_NE(from, saved.end()) << "no picture of " << moment << " after the ones before it:\n"
                                     << joinedLines(saved);
    }
}

bool WorldFixture::logged(const std::string& text) const {
    std::lock_guard<std::mutex> lock(logMutex_);
    return std::any_of(log_.begin(), log_.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

}  // namespace testkit
