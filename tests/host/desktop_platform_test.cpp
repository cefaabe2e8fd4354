// The desktop host's own services: crash reports appended to a log file,
// path conversion to the configured code page, the notice queue, QR codes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "engine/FileUtils.h"
#include "host/DesktopHost.h"
#include "tests/host/desktop_fixture.h"
#include "tests/support/TempDir.h"

namespace {

using host::DesktopHost;

// A file that is missing gives an empty string, which the find checks of the callers then report
// as a failure.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(DesktopPlatform, CrashReportsAreAppendedToTheLogFile) {
    testkit::TempDir dir;
    host::DesktopHostConfig config;
    config.crashLog = (dir.path() / "crash.log").string();
    DesktopHost desktop(config);
    desktop.buglyReportKelException("first error", "at onEnter\nat guarded");
    desktop.buglyReportKelException("second error", "at timer");

    const std::string log = readFile(dir.path() / "crash.log");
    // A report is the message, a newline, the trace and a final newline. The trace's own line
    // breaks are kept.
    const auto first = log.find("first error\nat onEnter\nat guarded\n");
    const auto second = log.find("second error\nat timer\n");
    ASSERT_NE(first, std::string::npos) << log;
    ASSERT_NE(second, std::string::npos) << log;
    // The later report stands after the earlier one, so the file is appended to and not rewritten.
    EXPECT_LT(first, second);
}

TEST(DesktopPlatform, RelativeCrashLogGoesToTheWritableFolder) {
    testkit::TempDir dir;
    auto& files = engine::FileUtils::getInstance();
    // FileUtils is shared by the whole process, so the old folder is put back before the check,
    // for the tests that follow.
    const std::string previous = files.getWritablePath();
    files.setWritablePath(dir.str());
    host::DesktopHostConfig config;
    config.crashLog = "reports.log";
    DesktopHost(config).buglyReportKelException("boom", "trace");
    files.setWritablePath(previous);
    EXPECT_NE(readFile(dir.path() / "reports.log").find("boom\ntrace"), std::string::npos);
}

TEST(DesktopPlatform, PathsAreWrittenInTheConfiguredCodePage) {
    struct Case {
        const char* codePage;
        std::string path;
        std::string expected;
    };
    // In GBK each of the two Chinese characters takes two bytes, D6 D0 and CE C4, against three in
    // UTF-8. ASCII is the same in both. The last path holds a four-byte emoji that GBK has no code
    // for.
    const Case cases[] = {
        {"UTF-8", "res/中文/a.png", "res/中文/a.png"},
        {"GBK", "res/中文/a.png", "res/\xD6\xD0\xCE\xC4/a.png"},
        {"GBK", "plain/ascii.png", "plain/ascii.png"},
        // A character GBK cannot write leaves the path as it was.
        {"GBK", "res/\xF0\x9F\x98\x80.png", "res/\xF0\x9F\x98\x80.png"},
    };
    testkit::LogCapture logs;
    for (const auto& c : cases) {
        host::DesktopHostConfig config;
        config.pathCodePage = c.codePage;
        EXPECT_EQ(DesktopHost(config).TGBK(c.path), c.expected) << c.codePage << " " << c.path;
    }
}

TEST(DesktopPlatform, NoticesComeBackFirstInFirstOut) {
    DesktopHost desktop{host::DesktopHostConfig{}};
    // Notices may be queued from another thread. Joining it before reading makes sure both are in
    // the queue, in a known order.
    std::thread other([&] {
        desktop.queueNotice(R"({"type":"EnterBackground"})");
        desktop.queueNotice(R"({"type":"EnterForeground"})");
    });
    other.join();
    EXPECT_EQ(desktop.getReceiveMsg(), R"({"type":"EnterBackground"})");
    EXPECT_EQ(desktop.getReceiveMsg(), R"({"type":"EnterForeground"})");
    // An empty string says that no notice is left.
    EXPECT_EQ(desktop.getReceiveMsg(), "");
}

TEST(DesktopPlatform, QrCodeOfAUrl) {
    DesktopHost desktop{host::DesktopHostConfig{}};
    const auto code = desktop.getQRCode("https://example.invalid/share?uid=1");
    ASSERT_FALSE(code.empty());
    // 21 modules a side is the smallest standard QR code; longer text needs a larger one.
    EXPECT_GE(code.width(), 21);
    // Empty text gives an empty code.
    EXPECT_TRUE(desktop.getQRCode("").empty());
}

}  // namespace
