// Search path order, atomic writes and the folder helpers, on a real
// temporary folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/FileUtils.h"
#include "tests/support/EngineReset.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using engine::FileUtils;

namespace {

// Runs the FileUtils singleton against real files to pin down which folder wins a lookup, what a
// reader or a killed writer can leave visible, and what the folder helpers report. The fixture
// points the singleton at a resource root and a writable folder inside one temporary folder, and
// resets the engine on both sides of a test because search paths live in shared state. Tests lay
// out files with put() or the FileUtils writers, then compare paths, contents and the names left
// on disk. The table of relative paths at the end needs no fixture.
class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testkit::resetEngine();
        fs::create_directories(root());
        files().setDefaultResourceRootPath(root());
        // An empty list still leaves the resource root searched: the first test reads a shipped
        // file before it adds a path.
        files().setSearchPaths({});
        // Only the resource root is created above. The writable folder is left to FileUtils, and
        // the first test asserts that it exists.
        files().setWritablePath(writable());
    }
    void TearDown() override { testkit::resetEngine(); }

    FileUtils& files() { return FileUtils::getInstance(); }
    // Names are appended without a separator, so these folder strings have to end in a slash.
    std::string root() const { return tmp.str() + "res/"; }
    std::string writable() const { return tmp.str() + "writable/"; }
    static void put(const std::string& path, const std::string& content) {
        // An ofstream does not create folders, so without this a nested path would silently write
        // nothing.
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    // Names of the files in a folder, leftovers of interrupted writes included.
    static std::vector<std::string> namesIn(const std::string& folder) {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename());
        // directory_iterator gives no fixed order; sorting makes the result comparable.
        std::sort(out.begin(), out.end());
        return out;
    }

    testkit::TempDir tmp;
};

TEST_F(FilesTest, WritableFolderPutInFrontWinsOverShippedFile) {
    put(root() + "hall/a.json", "shipped");
    put(root() + "hall/only_shipped.json", "only");
    const std::string w = files().getWritablePath();
    ASSERT_TRUE(fs::is_directory(w));
    EXPECT_EQ(files().getStringFromFile("hall/a.json"), "shipped");

    put(w + "hall/a.json", "hot");
    files().addSearchPath(w, true);
    EXPECT_EQ(files().fullPathForFilename("hall/a.json"), w + "hall/a.json");
    EXPECT_EQ(files().getStringFromFile("hall/a.json"), "hot");
    EXPECT_EQ(files().getStringFromFile("hall/only_shipped.json"), "only");
    EXPECT_EQ(files().fullPathForFilename("hall/missing.json"), "");
    EXPECT_FALSE(files().isFileExist("hall/missing.json"));
    EXPECT_FALSE(files().isFileExist("hall"));  // a folder is not a file
    EXPECT_TRUE(files().isDirectoryExist("hall"));
    // 3 is the length of "hot"; the shipped copy would give 7, so the size follows the search
    // order too.
    EXPECT_EQ(files().getFileSize("hall/a.json"), 3);
    EXPECT_EQ(files().getFileSize("hall/missing.json"), -1);
    // Absolute names are taken as they are, found or not.
    EXPECT_EQ(files().fullPathForFilename("/no/such/file"), "/no/such/file");
}

TEST_F(FilesTest, FrontInsertionsSearchLastAddedFirst) {
    const std::string w = files().getWritablePath();
    files().addSearchPath("src", false);  // relative: under the resource root
    for (const char* sub : {"srckel", "srckel/res", "srckel/res/logon"}) {
        files().addSearchPath(w + sub, true);
    }
    files().addSearchPath(w, true);
    // Each front insertion goes ahead of the earlier ones, so the three sub folders come out
    // reversed with w before them. "src" was added at the back and stays behind the root.
    const std::vector<std::string> expected = {
        w, w + "srckel/res/logon/", w + "srckel/res/", w + "srckel/", root(), root() + "src/"};
    EXPECT_EQ(files().getSearchPaths(), expected);

    // Running the same setup again leaves the same order, not a longer list.
    files().addSearchPath("src", false);
    for (const char* sub : {"srckel", "srckel/res", "srckel/res/logon"}) {
        files().addSearchPath(w + sub, true);
    }
    files().addSearchPath(w, true);
    EXPECT_EQ(files().getSearchPaths(), expected);

    // Replaces the whole list, yet the resource root is expected to stay on as the last entry.
    files().setSearchPaths({w});
    EXPECT_EQ(files().getSearchPaths(), (std::vector<std::string>{w, root()}));
}

TEST_F(FilesTest, AtomicWriteReadersSeeOldOrNewNeverPart) {
    const std::string path = files().getWritablePath() + "state.txt";
    // The two contents differ in letter and length, so a mixed, cut or empty read equals neither.
    const std::string a(200000, 'a');
    const std::string b(300000, 'b');
    // The file must exist before the reader starts, or a read of a missing file would count as
    // torn.
    ASSERT_TRUE(files().writeStringToFile(a, path));
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        while (!done) {
            std::string seen = files().getStringFromFile(path);
            if (seen != a && seen != b) ++torn;
        }
    });
    // The file holds a at first and i = 0 writes b, so each of the 60 writes changes the content.
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(files().writeStringToFile(i % 2 ? a : b, path));
    done = true;
    reader.join();
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(namesIn(files().getWritablePath()), std::vector<std::string>{"state.txt"});
}

TEST_F(FilesTest, AtomicWriteSurvivesProcessKill) {
    const std::string path = files().getWritablePath() + "state.bin";
    const std::string a(400000, 'a');
    const std::string b(500000, 'b');
    ASSERT_TRUE(files().writeStringToFile(a, path));
    int pipefd[2];
    ASSERT_EQ(::pipe(pipefd), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipefd[0]);
        // The child stays in this loop until it is killed, so it never runs on into the rest of
        // the test program.
        for (int i = 0;; ++i) {
            FileUtils::getInstance().writeStringToFile(i % 2 ? a : b, path);
            if (::write(pipefd[1], "w", 1) != 1) ::_exit(1);
        }
    }
    ::close(pipefd[1]);
    char c;
    // One byte stands for one finished write, so the kill comes after at least five. With the
    // parent's write end closed, a child that dies early makes read() return 0 and fails the check
    // instead of hanging.
    for (int i = 0; i < 5; ++i) ASSERT_EQ(::read(pipefd[0], &c, 1), 1);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(pipefd[0]);
    std::string seen = files().getStringFromFile(path);
    EXPECT_TRUE(seen == a || seen == b) << "size " << seen.size();
}

TEST_F(FilesTest, FailedWriteLeavesNothingBehind) {
    const std::string missing = files().getWritablePath() + "no/such/folder/x.txt";
    EXPECT_FALSE(files().writeStringToFile("x", missing));
    EXPECT_FALSE(fs::exists(missing));
    // The target is the folder itself, so this write has to fail at a different point than the one
    // with missing parents.
    EXPECT_FALSE(files().writeStringToFile("x", files().getWritablePath()));
    EXPECT_TRUE(namesIn(files().getWritablePath()).empty());
}

TEST_F(FilesTest, FolderHelpers) {
    const std::string w = files().getWritablePath();
    ASSERT_TRUE(files().createDirectory(w + "a/b/c"));
    // Zero bytes at both ends would get lost if the data were handled as a C string.
    const std::vector<unsigned char> bytes = {0, 1, 0xff, 0};
    ASSERT_TRUE(files().writeDataToFile(bytes, w + "a/data.bin"));
    EXPECT_EQ(files().getDataFromFile(w + "a/data.bin"), bytes);
    ASSERT_TRUE(files().writeStringToFile("old", w + "a/z.txt"));
    // Folders are listed with a trailing slash, and the listing does not descend: b/c is absent.
    EXPECT_EQ(files().listFiles(w + "a"),
              (std::vector<std::string>{w + "a/b/", w + "a/data.bin", w + "a/z.txt"}));

    ASSERT_TRUE(files().writeStringToFile("new", w + "a/y.txt"));
    // z.txt already exists with "old"; renaming onto it has to replace it.
    EXPECT_TRUE(files().renameFile(w + "a/y.txt", w + "a/z.txt"));
    EXPECT_EQ(files().getStringFromFile(w + "a/z.txt"), "new");
    EXPECT_TRUE(files().removeFile(w + "a/z.txt"));
    EXPECT_FALSE(files().removeFile(w + "a/z.txt"));
    EXPECT_FALSE(files().removeFile(w + "a/b"));  // folders go through removeDirectory

    // The folder still holds data.bin and b/c, so the removal must be recursive.
    EXPECT_TRUE(files().removeDirectory(w + "a"));
    EXPECT_FALSE(files().isDirectoryExist(w + "a"));
    EXPECT_FALSE(files().removeDirectory(w + "a"));
    EXPECT_TRUE(files().listFiles(w + "a").empty());
}

TEST(FilesSafeRelativePath, Cases) {
    // Only a whole ".." component is refused, so "a..b/c" passes, while "a/.." fails although it
    // climbs no higher than its start. The last case gives its length, since a plain literal would
    // end at the zero byte and become "a".
    const std::pair<std::string, bool> cases[] = {
        {"a.txt", true},      {"game519/res/x.png", true},
        {"./a", true},        {"a..b/c", true},
        {"", false},          {"/etc/passwd", false},
        {"..", false},        {"../a", false},
        {"a/../../b", false}, {"a/..", false},
        {"a//b", false},      {"a/", false},
        {"a\\b", false},      {std::string("a\0b", 3), false},
    };
    for (const auto& [path, safe] : cases) {
        EXPECT_EQ(FileUtils::isSafeRelativePath(path), safe) << '"' << path << '"';
    }
}

}  // namespace
