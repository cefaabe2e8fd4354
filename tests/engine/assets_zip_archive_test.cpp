// Unpacking real zip files: what lands on disk, and what is refused before
// anything is written.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ZipArchive.h"
#include "tests/engine/assets_zip_writer.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using assetstest::readFile;
using assetstest::writeZip;
using assetstest::ZipItem;
using engine::ZipArchive;
using Status = engine::ZipArchive::Status;

namespace {

// Builds real zip files in a temporary folder, runs them through ZipArchive and checks the
// returned status and, where it matters, the disk. unpack() does the whole path in one call: write
// the zip, open it, extract it to out(). Cases that damage the zip or pass a cancel flag do these
// steps themselves.
class ZipArchiveTest : public ::testing::Test {
  protected:
    void SetUp() override { fs::create_directories(out()); }
    fs::path zipPath() const { return dir_.path() / "p.zip"; }
    fs::path out() const { return dir_.path() / "out"; }
    // Everything under the temporary folder except the package itself.
    std::vector<std::string> writtenFiles() const {
        // The walk starts one level above out(), so a file that climbed out through ".." is seen
        // too. Folders are listed as well, so a run that wrote nothing yields "out".
        std::vector<std::string> files;
        for (const auto& e : fs::recursive_directory_iterator(dir_.path())) {
            if (e.path() != zipPath())
                files.push_back(fs::relative(e.path(), dir_.path()).string());
        }
        return files;
    }
    Status unpack(const std::vector<ZipItem>& items, ZipArchive::Limits limits = {}) {
        writeZip(zipPath(), items);
        // A failed ASSERT inside writeZip() only leaves writeZip(), so the failure has to be asked
        // for here before the zip is opened.
        if (HasFatalFailure()) return Status::OpenFailed;
        ZipArchive archive;
        if (!archive.open(zipPath())) return Status::OpenFailed;
        return archive.extractAll(out().string(), limits);
    }

    testkit::TempDir dir_;
};

TEST_F(ZipArchiveTest, UnpacksFilesAndFoldersWithTheirContent) {
    ASSERT_EQ(unpack({{"src/", ""},
                      {"src/game/Main.json", "{\"a\":1}"},
                      {"res/big.bin", std::string(300000, 'x')},
                      {"res/empty.txt", ""}}),
              Status::Ok);
    EXPECT_EQ(readFile(out() / "src/game/Main.json"), "{\"a\":1}");
    EXPECT_EQ(readFile(out() / "res/big.bin"), std::string(300000, 'x'));
    // readFile() also gives an empty string for a missing file, so the empty file is checked by
    // its type.
    EXPECT_TRUE(fs::is_regular_file(out() / "res/empty.txt"));
    EXPECT_TRUE(fs::is_directory(out() / "src"));
}

TEST_F(ZipArchiveTest, RefusesUnsafeEntriesBeforeWritingAnything) {
    struct Case {
        const char* label;
        ZipItem bad;
    };
    // The path res/../../escaped.txt enters res, returns to out and ends up beside it. The double
    // slash would stay inside out, yet is refused too.
    const std::vector<Case> cases = {
        {"parent", {"../escaped.txt", "x"}},     {"parent inside", {"res/../../escaped.txt", "x"}},
        {"absolute", {"/tmp/escaped.txt", "x"}}, {"backslash", {"res\\..\\..\\escaped.txt", "x"}},
        {"empty segment", {"res//a.txt", "x"}},  {"link", {"res/link", "/etc/passwd", true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(out());
        fs::create_directories(out());
        // The good entry comes first: it must not be written either.
        EXPECT_EQ(unpack({{"res/good.txt", "g"}, c.bad}), Status::UnsafeEntry);
        EXPECT_EQ(writtenFiles(), std::vector<std::string>{"out"});
    }
}

TEST_F(ZipArchiveTest, HoldsEntriesToTheCaps) {
    ZipArchive::Limits entryCap;
    entryCap.maxEntryBytes = 10;
    ZipArchive::Limits totalCap;
    totalCap.maxTotalBytes = 15;
    ZipArchive::Limits countCap;
    countCap.maxEntries = 1;
    const std::vector<ZipItem> items = {{"a", std::string(10, 'a')}, {"b", std::string(10, 'b')}};
    // The entry cap is inclusive: two entries of 10 bytes pass a cap of 10, one of 11 does not.
    // Against the total cap, 10 + 10 = 20 exceeds 15.
    EXPECT_EQ(unpack(items, entryCap), Status::Ok);
    EXPECT_EQ(unpack({{"a", std::string(11, 'a')}}, entryCap), Status::TooLarge);
    EXPECT_EQ(unpack(items, totalCap), Status::TooLarge);
    EXPECT_EQ(unpack(items, countCap), Status::TooLarge);
}

TEST_F(ZipArchiveTest, TruncatedOrForeignFilesDoNotOpen) {
    ASSERT_NO_FATAL_FAILURE(
        writeZip(zipPath(), {{"a.txt", std::string(5000, 'a')}, {"b.txt", "b"}}));
    const auto size = fs::file_size(zipPath());
    // A zip's central directory sits at its end, so the first half has lost it.
    fs::resize_file(zipPath(), size / 2);
    ZipArchive archive;
    EXPECT_FALSE(archive.open(zipPath()));
    EXPECT_FALSE(archive.error().empty());
    EXPECT_EQ(archive.extractAll(out().string(), {}), Status::OpenFailed);

    assetstest::writeFile(zipPath(), "<html>not found</html>");
    EXPECT_FALSE(archive.open(zipPath()));
}

TEST_F(ZipArchiveTest, ADamagedEntryFailsItsChecksum) {
    std::string content;
    for (int i = 0; i < 4000; ++i) content += static_cast<char>('a' + (i * 7919) % 26);
    ASSERT_NO_FATAL_FAILURE(writeZip(zipPath(), {{"a.txt", content}}));
    // Flip a byte in the stored data, which follows the 30-byte local header,
    // the name and the extra field; the central directory stays intact, so
    // the archive opens.
    std::string bytes = readFile(zipPath());
    // Zip fields are little-endian. The casts through unsigned char keep a byte of 0x80 or more
    // from sign-extending into the high bits.
    auto u16 = [&](size_t at) {
        return static_cast<size_t>(static_cast<unsigned char>(bytes[at])) |
               static_cast<size_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
    };
    // Offsets 26 and 28 hold the name and extra lengths: for a.txt without an extra field the byte
    // is 30 + 5 + 0 + 10 = 45.
    bytes[30 + u16(26) + u16(28) + 10] ^= 0x55;
    assetstest::writeFile(zipPath(), bytes);
    ZipArchive archive;
    ASSERT_TRUE(archive.open(zipPath()));
    EXPECT_EQ(archive.extractAll(out().string(), {}), Status::ReadFailed);
}

TEST_F(ZipArchiveTest, StopsWhenCancelled) {
    ASSERT_NO_FATAL_FAILURE(writeZip(zipPath(), {{"a.txt", "a"}}));
    ZipArchive archive;
    ASSERT_TRUE(archive.open(zipPath()));
    // Set before extraction starts, so the outcome does not depend on timing.
    std::atomic<bool> cancel{true};
    EXPECT_EQ(archive.extractAll(out().string(), {}, &cancel), Status::Cancelled);
    EXPECT_FALSE(fs::exists(out() / "a.txt"));
}

}  // namespace
