// The hall-resource update road on the loopback world: the web stand-in
// publishes newer hall resources, the client downloads them before its login
// buttons, starts its scripts again over them, and then logs in and reaches
// the hall; the second start finds the resources current.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/WorldFixture.h"
#include "tests/engine/assets_zip_writer.h"

namespace {

namespace fs = std::filesystem;

using HallUpdateRoad = testkit::WorldFixture;

constexpr const char* kProbe = "hall_update_probe.txt";
constexpr const char* kRestarted = "the scripts start again";

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST_F(HallUpdateRoad, TheClientDownloadsRestartsAndReachesTheHall) {
    ASSERT_NO_FATAL_FAILURE(startWorld());
    const std::string zip = assetstest::zipBytes(dir_.path() / "hall.zip",
                                                 {{std::string("srckel/res/") + kProbe, "2"}});
    ASSERT_FALSE(zip.empty());
    web_->offerHallUpdate(2, zip);

    const auto result = runClient({});
    EXPECT_EQ(result.code, 0) << result.output;
    expectACleanRoad(result);
    EXPECT_EQ(count(result.output, kRestarted), 1u) << result.output;
    EXPECT_EQ(count(result.output, "load init"), 2u) << result.output;
    // The road ends in the hall, on the second start.
    std::vector<std::string> shown;
    for (const auto& entry : fs::directory_iterator(pictures()))
        shown.push_back(entry.path().filename().string());
    std::sort(shown.begin(), shown.end());
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.back().find("KelHallView"), std::string::npos) << joinedLines(shown);
    EXPECT_LT(result.output.find(kRestarted), result.output.find("login reached the hall"))
        << result.output;

    // The package landed in the client's writable folder.
    bool landed = false;
    for (const auto& entry : fs::recursive_directory_iterator(dir_.path() / "data"))
        landed = landed || entry.path().filename() == kProbe;
    EXPECT_TRUE(landed);

    // Downloaded once; its version file asked by both starts, the second
    // finding it current; nothing refused.
    size_t versionChecks = 0, packages = 0;
    for (const auto& seen : web_->seen()) {
        if (seen.path.find("hallRes_new_version_pc.php") != std::string::npos) ++versionChecks;
        if (seen.path.size() > 4 && seen.path.substr(seen.path.size() - 4) == ".zip") ++packages;
    }
    EXPECT_GE(versionChecks, 3u);  // the first start's check and the manager's, the second's
    EXPECT_EQ(packages, 1u);
    EXPECT_TRUE(unansweredWeb().empty()) << joinedLines(unansweredWeb());
}

}  // namespace
