// The asset-update manager against packages served over loopback HTTP:
// version check, digest check, unpack, swap, and what stays on disk when a
// package is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/AssetsManager.h"
#include "engine/Crypto.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/UserDefault.h"
#include "tests/engine/assets_zip_writer.h"
#include "tests/support/EngineReset.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using assetstest::readFile;
using assetstest::writeFile;
using assetstest::ZipItem;
using engine::AssetsManager;
using ErrorCode = engine::AssetsManager::ErrorCode;

namespace {

// Turns a code into text so that errors and "success" can share the one list reports_, and a
// failed comparison prints a readable word. The switch has no default, which lets a compiler warn
// when an enumerator is not handled; "?" is what such a value would give.
const char* name(ErrorCode code) {
    switch (code) {
        case ErrorCode::CREATE_FILE:
            return "CREATE_FILE";
        case ErrorCode::NETWORK:
            return "NETWORK";
        case ErrorCode::NO_NEW_VERSION:
            return "NO_NEW_VERSION";
        case ErrorCode::UNCOMPRESS:
            return "UNCOMPRESS";
    }
    return "?";
}

// Gives each test its own temporary folder, loopback server and manager for the package game7. A
// test publishes replies on the server, runs an update and then looks at the report, the files on
// disk and the requests the server received.
class AssetsManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        // The engine is reset onto the temporary folder before the manager is made, so the manager
        // starts from the state of this test and not of the one before.
        testkit::resetEngine(dir_.str());
        manager_ = makeManager("game7");
    }
    void TearDown() override {
        // The manager goes first, while the engine it was made under and the lists its callbacks
        // write to are still there.
        manager_.reset();
        testkit::resetEngine();
        engine::setLogToStderr(true);
    }

    // Managers made here share storage() and the lists reports_ and progress_; only the package
    // name in the addresses differs. That lets one test run two packages side by side in the same
    // folder.
    std::unique_ptr<AssetsManager> makeManager(const std::string& package) {
        auto m = std::make_unique<AssetsManager>(server_.url("/p/" + package + ".zip"),
                                                 server_.url("/v/" + package + ".php"),
                                                 storage().string());
        m->setErrorCallback([this](ErrorCode c) { reports_.push_back(name(c)); });
        m->setSuccessCallback([this] { reports_.push_back("success"); });
        m->setProgressCallback([this](int p) { progress_.push_back(p); });
        return m;
    }

    fs::path storage() const { return dir_.path() / "store"; }
    // Lies next to storage(), so an entry named "../outside/evil.txt" would land here if it were
    // resolved against the storage folder.
    fs::path outside() const { return dir_.path() / "outside"; }

    // Publishes a version with its package and the package's digest.
    void publish(const std::string& package, const std::string& version, const std::string& zip,
                 std::optional<std::string> digest = std::nullopt) {
        // The version is served with a line break at its end, yet the tests expect getVersion() to
        // give "3" without it, so the manager has to trim the reply.
        server_.setReply("/v/" + package + ".php", {200, version + "\n"});
        server_.serveBytes("/p/" + package + ".zip", zip);
        // Without an explicit digest the real one of the served bytes is published; a test passes
        // its own to make the two disagree.
        const std::string published = digest.value_or(engine::crypto::sha256Hex(zip));
        // The manager is never given this address: it has to be the package's address with
        // ".sha256" added. The body is the digest, two spaces and the file name, the layout
        // sha256sum prints.
        server_.setReply("/p/" + package + ".zip.sha256",
                         {200, published + "  " + package + ".zip\n"});
    }
    std::string zip(const std::vector<ZipItem>& items) {
        return assetstest::zipBytes(dir_.path() / "scratch.zip", items);
    }

    // Runs one update of the manager to its report.
    std::string runUpdate(AssetsManager& m) {
        // The list keeps the reports of earlier runs, so the end of this run is seen as growth
        // past this count and not as a list that is no longer empty.
        const size_t before = reports_.size();
        EXPECT_TRUE(m.update());
        // The reports arrive through the main thread queue, so the test has to drain it itself.
        // After 20 seconds without a report the result is "none", which matches no expected word
        // and fails the caller's comparison.
        const bool done = engine::MainThreadQueue::instance().drainUntil(
            [&] { return reports_.size() > before; }, std::chrono::seconds(20));
        EXPECT_TRUE(done);
        EXPECT_FALSE(m.isUpdating());
        return done ? reports_.back() : "none";
    }
    std::string runUpdate() { return runUpdate(*manager_); }

    // Counts exact matches of the path, each comparison adding 0 or 1. Tests use it to prove that
    // something was not fetched, or not fetched twice.
    size_t requestsFor(const std::string& path) const {
        size_t n = 0;
        for (const auto& r : server_.requests()) n += r.path == path;
        return n;
    }

    // Members are destroyed in reverse order, so the folder and the server declared here outlive
    // the manager that uses them.
    testkit::TempDir dir_;
    testkit::LoopbackHttpServer server_;
    std::unique_ptr<AssetsManager> manager_;
    std::vector<std::string> reports_;
    std::vector<int> progress_;
};

TEST_F(AssetsManagerTest, DownloadsUnpacksRecordsAndThenFindsNothingNew) {
    publish("game7", "3", zip({{"src/Main.json", "main"}, {"res/a.png", std::string(70000, 'p')}}));
    EXPECT_EQ(runUpdate(), "success");
    EXPECT_EQ(readFile(storage() / "src/Main.json"), "main");
    EXPECT_EQ(readFile(storage() / "res/a.png"), std::string(70000, 'p'));
    EXPECT_EQ(manager_->getVersion(), "3");
    EXPECT_FALSE(fs::exists(storage() / ".assets_update"));
    ASSERT_FALSE(progress_.empty());
    EXPECT_EQ(progress_.back(), 100);

    // The same version is still published, so the second run stops after the version check: the
    // count of package requests stays at 1.
    EXPECT_EQ(runUpdate(), "NO_NEW_VERSION");
    EXPECT_EQ(requestsFor("/p/game7.zip"), 1u);
}

// Installs version 1, then offers a faulty version 2 in several forms. Each must be refused as a
// whole, leaving the files and the recorded version as they were.
TEST_F(AssetsManagerTest, ARefusedPackageLeavesThePreviousVersionWorking) {
    publish("game7", "1", zip({{"res/a.txt", "old"}, {"res/keep.txt", "keep"}}));
    ASSERT_EQ(runUpdate(), "success");

    struct Case {
        const char* label;
        std::vector<ZipItem> items;
        bool truncate = false;
        std::optional<std::string> digest = std::nullopt;
    };
    // Has the length and letters of a SHA-256 digest but belongs to other bytes, so the comparison
    // fails and not the parsing.
    const std::string otherDigest(64, 'a');
    const std::vector<Case> cases = {
        {"digest differs", {{"res/a.txt", "new"}}, false, otherDigest},
        {"digest is no digest", {{"res/a.txt", "new"}}, false, std::string("not-a-digest")},
        {"truncated archive", {{"res/a.txt", std::string(9000, 'n')}, {"res/b.txt", "b"}}, true},
        {"climbs out", {{"res/a.txt", "new"}, {"../outside/evil.txt", "evil"}}},
        {"climbs out inside", {{"res/a.txt", "new"}, {"res/../../outside/evil.txt", "evil"}}},
        {"absolute name", {{"res/a.txt", "new"}, {(outside() / "evil.txt").string(), "evil"}}},
        {"link", {{"res/a.txt", "new"}, {"res/link", outside().string(), true}}},
        {"into the work folder", {{"res/a.txt", "new"}, {".assets_update/ready", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string bytes = zip(c.items);
        // A zip keeps its directory at the end, so cutting the last third removes it: 900 bytes
        // would become 600.
        if (c.truncate) bytes.resize(bytes.size() * 2 / 3);
        // The digest is published for the bytes served, so only the archive is at fault.
        publish("game7", "2", bytes, c.digest);
        EXPECT_EQ(runUpdate(), "UNCOMPRESS");
        // Every case puts a valid res/a.txt with new content first, so finding "old" here shows
        // that nothing was moved in before the fault was met.
        EXPECT_EQ(readFile(storage() / "res/a.txt"), "old");
        EXPECT_EQ(readFile(storage() / "res/keep.txt"), "keep");
        EXPECT_FALSE(fs::exists(storage() / "res/b.txt"));
        EXPECT_FALSE(fs::exists(storage() / "res/link"));
        EXPECT_FALSE(fs::exists(outside() / "evil.txt"));
        EXPECT_FALSE(fs::exists(storage() / ".assets_update"));
        // The next case relies on this too: with "1" still recorded, version 2 counts as new again
        // and the package is tried afresh.
        EXPECT_EQ(manager_->getVersion(), "1");
    }
}

TEST_F(AssetsManagerTest, WithoutAPublishedDigestThePackageIsNotFetched) {
    publish("game7", "1", zip({{"a.txt", "a"}}));
    // Must follow publish(), which sets a good digest reply at the same address.
    server_.setReply("/p/game7.zip.sha256", {404, "missing"});
    EXPECT_EQ(runUpdate(), "UNCOMPRESS");
    // Zero requests show that the digest is asked for before the package, so a missing one costs
    // no download.
    EXPECT_EQ(requestsFor("/p/game7.zip"), 0u);
    EXPECT_FALSE(fs::exists(storage() / "a.txt"));
}

TEST_F(AssetsManagerTest, NetworkFailuresReportNetwork) {
    struct Case {
        const char* label;
        std::function<void()> arrange;
    };
    const std::vector<Case> cases = {
        {"version file missing",
         [&] {
             server_.setReply("/v/game7.php", {404, "no"});
         }},
        {"version file empty",
         [&] {
             server_.setReply("/v/game7.php", {200, " \n"});
         }},
        {"package missing",
         [&] {
             server_.setReply("/p/game7.zip", {500, "oops"});
         }},
        {"no server",
         [&] {
             manager_->setVersionFileUrl(
                 "http://127.0.0.1:" + std::to_string(testkit::refusedPort()) + "/v/game7.php");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each pass restores the good replies and the version address before arrange() breaks one
        // of them; otherwise the fault of one case would carry over into the next.
        publish("game7", "1", zip({{"a.txt", "a"}}));
        manager_->setVersionFileUrl(server_.url("/v/game7.php"));
        c.arrange();
        EXPECT_EQ(runUpdate(), "NETWORK");
        EXPECT_FALSE(fs::exists(storage() / "a.txt"));
        EXPECT_EQ(manager_->getVersion(), "");
    }
}

TEST_F(AssetsManagerTest, APackageOverTheCapIsRefused) {
    AssetsManager::Limits limits;
    limits.maxPackageBytes = 1000;
    manager_->setLimits(limits);
    std::string noise;
    // Varied bytes keep the archive above the cap of 1000 even if it is compressed, which one
    // repeated letter would not. The product wraps at 32 bits and its top byte is kept: i = 1
    // gives 158, i = 2 gives 60.
    for (int i = 0; i < 20000; ++i) noise += static_cast<char>(i * 2654435761u >> 24);
    publish("game7", "1", zip({{"a.bin", noise}}));
    EXPECT_EQ(runUpdate(), "UNCOMPRESS");
    EXPECT_FALSE(fs::exists(storage() / "a.bin"));
}

// Both packages use version 5 and one storage folder, so a record shared between them would make
// the second update report NO_NEW_VERSION.
TEST_F(AssetsManagerTest, VersionsAreKeptPerPackageAndCanBeForgotten) {
    publish("game7", "5", zip({{"g7.txt", "7"}}));
    publish("game8", "5", zip({{"g8.txt", "8"}}));
    auto other = makeManager("game8");
    EXPECT_EQ(runUpdate(), "success");
    EXPECT_EQ(runUpdate(*other), "success");
    EXPECT_EQ(readFile(storage() / "g8.txt"), "8");

    // Forgetting the version makes the same number count as new: game7 is downloaded a second
    // time, while the record of game8 stays.
    manager_->deleteVersion();
    EXPECT_EQ(manager_->getVersion(), "");
    EXPECT_EQ(runUpdate(), "success");
    EXPECT_EQ(requestsFor("/p/game7.zip"), 2u);
    EXPECT_EQ(other->getVersion(), "5");
}

TEST_F(AssetsManagerTest, MissingFolderOrAddressesAreReported) {
    // A plain file takes the place of the folder, so the folder cannot be created and the update
    // ends there.
    writeFile(storage(), "a file where the folder should be");
    publish("game7", "1", zip({{"a.txt", "a"}}));
    EXPECT_EQ(runUpdate(), "CREATE_FILE");

    AssetsManager unset("", "", (dir_.path() / "other").string());
    // Only the error callback is set, so a success would leave no report and runUpdate() would
    // return "none".
    unset.setErrorCallback([this](ErrorCode c) { reports_.push_back(name(c)); });
    EXPECT_EQ(runUpdate(unset), "NETWORK");
}

TEST_F(AssetsManagerTest, ALinkInTheStorageFolderIsNotFollowed) {
    fs::create_directories(storage());
    fs::create_directories(outside());
    // The entry res/a.txt has a harmless name, but this link would carry it out of the storage
    // folder when it is written.
    fs::create_directory_symlink(outside(), storage() / "res");
    publish("game7", "1", zip({{"top.txt", "t"}, {"res/a.txt", "a"}}));
    EXPECT_EQ(runUpdate(), "UNCOMPRESS");
    EXPECT_TRUE(fs::is_empty(outside()));
    // Nothing of the package was moved in, not even the entries before.
    EXPECT_FALSE(fs::exists(storage() / "top.txt"));
}

TEST_F(AssetsManagerTest, AnInterruptedSwapIsFinishedAndAnUnfinishedOneDropped) {
    const fs::path work = storage() / ".assets_update";
    writeFile(storage() / "res/a.txt", "old");
    writeFile(storage() / "res/b.txt", "old b");
    // Killed while moving: a.txt already moved, b.txt still staged.
    writeFile(work / "staging/res/b.txt", "new b");
    // This mark separates the two halves of the test: with it the staged files are complete and
    // the next update moves them in; without it they are thrown away.
    writeFile(work / "ready", "1");
    publish("game7", "1", zip({{"c.txt", "c"}}));
    ASSERT_EQ(runUpdate(), "success");
    EXPECT_EQ(readFile(storage() / "res/b.txt"), "new b");
    // Still "old" because only b.txt was staged: finishing the swap moves what is there and leaves
    // other files alone.
    EXPECT_EQ(readFile(storage() / "res/a.txt"), "old");

    // Killed while unpacking: no ready mark, so nothing of it is used.
    writeFile(work / "staging/res/a.txt", "half");
    writeFile(work / "package.zip", "partial");
    // The leftovers are cleared even though version 1 is already recorded and there is nothing to
    // download.
    EXPECT_EQ(runUpdate(), "NO_NEW_VERSION");
    EXPECT_EQ(readFile(storage() / "res/a.txt"), "old");
    EXPECT_FALSE(fs::exists(work));
}

TEST_F(AssetsManagerTest, ASecondUpdateWhileOneRunsIsIgnored) {
    publish("game7", "1", zip({{"a.txt", "a"}}));
    ASSERT_TRUE(manager_->update());
    // The queue is not drained between the two calls, so the first update has not reported yet.
    // The refused call must leave no trace: one report and one version request in all.
    EXPECT_FALSE(manager_->update());
    ASSERT_TRUE(engine::MainThreadQueue::instance().drainUntil([&] { return !reports_.empty(); },
                                                               std::chrono::seconds(20)));
    EXPECT_EQ(reports_, std::vector<std::string>{"success"});
    EXPECT_EQ(requestsFor("/v/game7.php"), 1u);
}

// parseDigest is called without a manager, so no fixture is needed. It skips leading blanks,
// ignores what follows the first word and returns lower case; a word that is not 64 hex digits,
// such as 63 of them or 63 and a "g", gives an empty string.
TEST(AssetsManagerDigest, ReadsTheFirstWordAsSha256) {
    const std::string hex(64, 'A');
    EXPECT_EQ(AssetsManager::parseDigest(hex), std::string(64, 'a'));
    EXPECT_EQ(AssetsManager::parseDigest(" " + hex + "  game.zip\n"), std::string(64, 'a'));
    EXPECT_EQ(AssetsManager::parseDigest(hex.substr(1)), "");
    EXPECT_EQ(AssetsManager::parseDigest(std::string(63, 'a') + "g"), "");
    EXPECT_EQ(AssetsManager::parseDigest(""), "");
}

}  // namespace
