// The main road played in a real window, with a real pointer: a virtual X
// server (Xvfb) on a display of its own, the client windowed on it against
// the loopback world, and every press made from outside the process with
// xdotool (the X test extension) where the client's log says a person would
// click. The round must end through the window's clicks and the hall must
// show the server's balance. Skipped, with the reason, only where no X
// server can start (Xvfb or xdotool not installed: scripts/install-deps.sh
// installs both).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "tests/e2e/WorldFixture.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The program of that name on the PATH (or the usual places), "" when none.
std::string findProgram(const std::string& name) {
    std::vector<std::string> dirs{"/usr/bin", "/usr/local/bin"};
    if (const char* path = std::getenv("PATH")) {
        const std::string all = path;
        for (size_t start = 0; start <= all.size();) {
            const size_t end = std::min(all.find(':', start), all.size());
            dirs.push_back(all.substr(start, end - start));
            start = end + 1;
        }
    }
    for (const std::string& dir : dirs) {
        const fs::path candidate = fs::path(dir) / name;
        if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return "";
}

// An Xvfb server on a free display, which it picks itself and names on a
// pipe (-displayfd); it ends with this object.
class VirtualDisplay {
  public:
    VirtualDisplay() = default;
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

    // False, with the reason, when no server could start.
    bool start(const std::string& xvfb, const fs::path& log, std::string& why) {
        int fds[2];
        if (pipe(fds) != 0) return failed(why, "no pipe");
        std::vector<std::string> args{xvfb,        "-displayfd", std::to_string(fds[1]),
                                      "-screen",   "0",          "1136x640x24",
                                      "-nolisten", "tcp",        "-noreset"};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        const int spawned =
            posix_spawn(&pid_, xvfb.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            pid_ = -1;
            close(fds[0]);
            return failed(why, "Xvfb could not be run");
        }
        std::string number;
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (number.find('\n') == std::string::npos &&
               std::chrono::steady_clock::now() < deadline) {
            pollfd in{fds[0], POLLIN, 0};
            if (poll(&in, 1, 100) <= 0) continue;
            char buffer[32];
            const ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n <= 0) break;  // the server ended without a display
            number.append(buffer, static_cast<size_t>(n));
        }
        close(fds[0]);
        if (number.find('\n') == std::string::npos) {
            std::ifstream in(log);
            return failed(why, "Xvfb named no display: " +
                                   std::string(std::istreambuf_iterator<char>(in), {}));
        }
        name_ = ":" + number.substr(0, number.find('\n'));
        return true;
    }

    const std::string& name() const { return name_; }

  private:
    static bool failed(std::string& why, const std::string& text) {
        why = text;
        return false;
    }

    pid_t pid_ = -1;
    std::string name_;
};

class WindowRoad : public testkit::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        const std::string xvfb = findProgram("Xvfb");
        xdotool_ = findProgram("xdotool");
        if (xvfb.empty() || xdotool_.empty())
            GTEST_SKIP() << "no X server can start here: Xvfb and xdotool are not installed "
                            "(scripts/install-deps.sh installs them)";
        std::string why;
        if (!display_.start(xvfb, dir_.path() / "xvfb.log", why))
            GTEST_SKIP() << "no X server can start here: " << why;
        tools::LoopbackWorld::Options options;
        options.timing.bot = 100ms;
        ASSERT_NO_FATAL_FAILURE(startWorld(options));
    }

    // xdotool on the virtual display, to its end.
    testkit::ClientProcess::Result xdotool(const std::vector<std::string>& args) {
        const auto env =
            testkit::ClientProcess::environment({"DISPLAY"}, {"DISPLAY=" + display_.name()});
        return testkit::ClientProcess::run(xdotool_, args, env,
                                           (dir_.path() / "xdotool.log").string(), 10s);
    }

    // The client's window, found by its title once it is mapped.
    std::string window() {
        if (window_.empty()) {
            const auto found =
                xdotool({"search", "--sync", "--onlyvisible", "--name", "Game Hall"});
            window_ = found.output.substr(0, found.output.find('\n'));
        }
        return window_;
    }

    // Each press the client's log asks for, as a pointer move and a left
    // click on its window.
    void answerTheLog() {
        std::ifstream in(clientLog(), std::ios::binary);
        in.seekg(static_cast<std::streamoff>(read_));
        std::string line;
        static const std::regex kClick("autoplay: click (-?[0-9]+) (-?[0-9]+)");
        while (std::getline(in, line)) {
            if (in.eof()) break;  // a line still being written
            read_ += line.size() + 1;
            std::smatch at;
            if (!std::regex_search(line, at, kClick)) continue;
            const auto moved =
                xdotool({"mousemove", "--window", window(), at[1], at[2], "click", "1"});
            if (moved.code == 0)
                ++clicks_;
            else
                ADD_FAILURE() << "xdotool failed: " << moved.output;
        }
    }

    VirtualDisplay display_;
    std::string xdotool_;
    std::string window_;
    size_t read_ = 0;
    int clicks_ = 0;
};

TEST_F(WindowRoad, RealClicksOpenTheRoomsSeatThePlayerAndPlayARoundBackToTheHall) {
    const auto result = runWindowedClient(display_.name(), {"--autoplay", "--pointer-presses"},
                                          150s, [this] { answerTheLog(); });
    ASSERT_EQ(result.code, 0) << result.output;
    EXPECT_NE(result.output.find("the window is drawn by"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("running headless"), std::string::npos) << result.output;
    expectACleanRoad(result);
    // The hall's tile, the gold room, the table's decisions, the exit and
    // the rooms' back button: every press a click from outside.
    EXPECT_GE(clicks_, 5);
    EXPECT_NE(result.output.find("autoplay: the round ended"), std::string::npos);
    EXPECT_GE(world_->roundsEnded(), 1);
    for (const auto& play : world_->humanPlays()) EXPECT_EQ(play.errcode, 0) << "a refused play";
    std::smatch balance;
    const std::regex shown("the server's balance (-?[0-9]+)");
    ASSERT_TRUE(std::regex_search(result.output, balance, shown)) << result.output;
    EXPECT_EQ(std::stoll(balance[1]), world_->gold(account().userId).value_or(-1));
}

}  // namespace

namespace {

// Presses from outside need the road and a window: any other line is a
// usage error, before anything is shown or sent.
struct PointerLine {
    const char* name;
    std::vector<std::string> args;
    const char* says;
};

class PointerPressesOption : public testing::TestWithParam<PointerLine> {};

TEST_P(PointerPressesOption, IsRefused) {
    testkit::TempDir dir;
    const auto result = testkit::ClientProcess::run(
        HALL_CLIENT_PATH, GetParam().args,
        testkit::ClientProcess::environment({"HALL_TEST_PASSWORD", "HALL_SETTING_*", "DISPLAY",
                                             "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
                                            {"HALL_TEST_PASSWORD=unused"}),
        (dir.path() / "client.log").string(), 30s);
    ASSERT_TRUE(result.exited) << result.output;
    EXPECT_EQ(result.code, 2) << result.output;
    EXPECT_NE(result.output.find(GetParam().says), std::string::npos) << result.output;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PointerPressesOption,
    testing::Values(
        PointerLine{"WithoutAutoplay", {"--login", "nobody", "--pointer-presses"}, "usage"},
        PointerLine{"Headless",
                    {"--headless", "--login", "nobody", "--autoplay", "--pointer-presses"},
                    "usage"},
        PointerLine{"WithoutAWindow",
                    {"--login", "nobody", "--autoplay", "--pointer-presses"},
                    "--pointer-presses needs a window"}),
    [](const testing::TestParamInfo<PointerLine>& info) { return std::string(info.param.name); });

}  // namespace
