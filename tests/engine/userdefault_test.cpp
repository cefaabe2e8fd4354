// The key-value store on a real SQLite file in a temporary writable folder.
#include "engine/UserDefault.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "engine/FileUtils.h"
#include "tests/support/EngineReset.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using engine::FileUtils;
using engine::UserDefault;

namespace {

// Both keys are 32 bytes, a length setSealingKey takes; the tests below see it refuse 5 and 16
// bytes. The two differ at every position, so a value sealed under one is a real test of reading
// under the other.
const std::string kKey(32, '\x5a');
const std::string kOtherKey(32, '\x33');

// Fixture around the one store of the process. Tests reach it through store(), and
// destroyInstance() closes it, so that the next store() call reads from the file again. The
// helpers that go behind the store's back rest on this order: close the store, work on the file,
// set the sealing key, and let the test reopen by its next call.
class UserDefaultTest : public ::testing::Test {
  protected:
    // gtest builds a new fixture for each test, so tmp is already a fresh folder when SetUp hands
    // its path to the engine.
    void SetUp() override { testkit::resetEngine(tmp.str()); }
    // Runs before the fixture's members are destroyed, so the engine is reset while tmp still
    // exists.
    void TearDown() override { testkit::resetEngine(); }
    UserDefault& store() { return UserDefault::getInstance(); }
    // The file name is appended without a separator, so tmp.str() has to end in one. The raw
    // helpers open this same path, so it must match the file the store itself uses.
    std::string dbPath() const { return tmp.str() + "UserDefault.sqlite"; }
    // Closes the store and opens it again from the file.
    void reopen(const std::string& key = kKey) {
        // Nothing is opened here: the next store() call does that. The key is set before it, so
        // the first read after a reopen already runs under the given key.
        UserDefault::destroyInstance();
        UserDefault::setSealingKey(key);
    }
    // Runs one statement on the database file directly, behind the store's back.
    void rawExec(const std::string& sql) {
        // The store's connection is closed first, so the statement works on a file no other
        // connection of this process holds. A failed ASSERT leaves just this helper, not the test,
        // which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        UserDefault::destroyInstance();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
        // The key is kKey afterwards, whatever was set before; a test that works with another key
        // must set it again.
        UserDefault::setSealingKey(kKey);
    }
    // Rewrites the stored bytes of a key, behind the store's back.
    void rawChangeBlob(const std::string& key, const std::function<void(std::string&)>& change) {
        // Reads the blob, lets `change` edit a copy in memory and writes the result back under the
        // same key. The store is closed meanwhile, so its next read has to come from the altered
        // file.
        UserDefault::destroyInstance();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = ?1", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        // The key must have been stored before: with no row there is no blob to change, and the
        // helper stops here.
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        // The bytes are copied out before the statement is finalized, since SQLite's column
        // pointer is no longer valid after that. The length comes from sqlite3_column_bytes
        // because the blob may hold zero bytes.
        std::string blob(static_cast<const char*>(sqlite3_column_blob(st, 0)),
                         static_cast<size_t>(sqlite3_column_bytes(st, 0)));
        sqlite3_finalize(st);
        change(blob);
        sqlite3_prepare_v2(db, "UPDATE entries SET value = ?1 WHERE key = ?2", -1, &st, nullptr);
        // For a string emptied by `change`, data() is still not null, so SQLite binds a blob of
        // length zero and not NULL. The "empty" case below depends on this.
        sqlite3_bind_blob(st, 1, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, key.c_str(), -1, SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
        sqlite3_close(db);
        UserDefault::setSealingKey(kKey);
    }
    // Every byte of the database and its log files.
    std::string storeFileBytes() const {
        std::string all;
        for (const auto& e : fs::directory_iterator(tmp.path())) {
            // rfind with position 0 can match just at the start, so this is a prefix test. It also
            // takes in the "-wal" and "-shm" files beside the database: a value that is still in
            // the write-ahead log would otherwise be missed by the search.
            if (e.path().filename().string().rfind("UserDefault.sqlite", 0) != 0) continue;
            std::ifstream in(e.path(), std::ios::binary);
            all.append(std::istreambuf_iterator<char>(in), {});
        }
        return all;
    }

    testkit::TempDir tmp;
};

TEST_F(UserDefaultTest, TypedValuesAndDefaults) {
    // Nothing has been stored yet, so each getter must return the default it is given.
    EXPECT_TRUE(store().getBoolForKey("Volume_Off", true));
    EXPECT_EQ(store().getIntegerForKey("MusicVolume_Value", 100), 100);
    EXPECT_EQ(store().getInt64ForKey("stamp", -1), -1);
    EXPECT_EQ(store().getDoubleForKey("ratio", 0.5), 0.5);
    EXPECT_EQ(store().getStringForKey("cache_downloaded_519", "0"), "0");

    ASSERT_TRUE(store().setBoolForKey("Volume_Off", false));
    ASSERT_TRUE(store().setIntegerForKey("MusicVolume_Value", 0));
    ASSERT_TRUE(store().setInt64ForKey("stamp", 1700000000123LL));
    ASSERT_TRUE(store().setDoubleForKey("ratio", 0.25));
    ASSERT_TRUE(store().setStringForKey("cache_downloaded_519", ""));
    // A stored zero, false or empty text is a value, not an absent key.
    EXPECT_FALSE(store().getBoolForKey("Volume_Off", true));
    EXPECT_EQ(store().getIntegerForKey("MusicVolume_Value", 100), 0);
    EXPECT_EQ(store().getInt64ForKey("stamp"), 1700000000123LL);
    EXPECT_EQ(store().getDoubleForKey("ratio"), 0.25);
    EXPECT_EQ(store().getStringForKey("cache_downloaded_519", "0"), "");

    ASSERT_TRUE(store().setStringForKey("cache_downloaded_519", "12"));
    // Values convert between types on reading: the text "12" reads as the number 12, and the
    // stored 64-bit number reads as its decimal text.
    EXPECT_EQ(store().getIntegerForKey("cache_downloaded_519"), 12);
    EXPECT_EQ(store().getStringForKey("stamp"), "1700000000123");
    // Values that do not convert, or do not fit, give the default.
    ASSERT_TRUE(store().setStringForKey("text", "12abc"));
    // The whole text has to be a number; the leading 12 of "12abc" is not taken.
    EXPECT_EQ(store().getIntegerForKey("text", 7), 7);
    // 1700000000123 is above 2147483647, the largest 32-bit int, so the int getter gives the
    // default 7 and not a cut-off number.
    EXPECT_EQ(store().getIntegerForKey("stamp", 7), 7);
    EXPECT_TRUE(store().getBoolForKey("text", true));

    ASSERT_TRUE(store().deleteValueForKey("stamp"));
    EXPECT_EQ(store().getInt64ForKey("stamp", -1), -1);
}

TEST_F(UserDefaultTest, KeysAndValuesAreDataNotSql) {
    const std::string key = "k'); DROP TABLE entries; --";
    // The length 23 is given because the text holds a zero byte at index 13: 13 bytes before it,
    // the zero, then 9 more. Built from the bare literal, the string would end at 13 bytes and the
    // test would not show that zero bytes survive.
    const std::string value = std::string("it's \"quoted\"\0 and more", 23);
    ASSERT_TRUE(store().setStringForKey(key, value));
    EXPECT_EQ(store().getStringForKey(key), value);
    // A key that stopped at the quote would have been stored as "k"; that key must be absent,
    // which without a default reads as empty text.
    EXPECT_EQ(store().getStringForKey("k"), "");
}

TEST_F(UserDefaultTest, ValuesPersistAcrossReopen) {
    // There is no flush before reopen(), so closing the store must be enough to keep the writes.
    // The key "gone" shows that a deletion lasts as well and the old value does not come back.
    store().setStringForKey("Account", "player1");
    store().setIntegerForKey("SoundVolume_Value", 40);
    store().setStringForKey("gone", "x");
    store().deleteValueForKey("gone");
    reopen();
    EXPECT_EQ(store().getStringForKey("Account"), "player1");
    EXPECT_EQ(store().getIntegerForKey("SoundVolume_Value", 100), 40);
    EXPECT_EQ(store().getStringForKey("gone", "absent"), "absent");
    EXPECT_TRUE(fs::exists(dbPath()));
}

// A child process writes in a loop and is killed at an arbitrary point. Every
// write it reported must be there, each value whole, and the file sound.
TEST_F(UserDefaultTest, SurvivesKillBetweenWrites) {
    UserDefault::destroyInstance();  // the child opens its own connection
    int pipefd[2];
    ASSERT_EQ(::pipe(pipefd), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipefd[0]);
        UserDefault& ud = UserDefault::getInstance();
        // The loop has no end; the child leaves it by SIGKILL or by a failed write. In each round
        // the counter is written before the text, and the checks on the final values rely on that
        // order.
        for (int i = 0;; ++i) {
            ud.setIntegerForKey("counter", i);
            ud.setStringForKey("text", "value-" + std::to_string(i));
            if (i == 20) {
                ud.setStringForKey("flushed", "yes");
                ud.flush();
            }
            // Reports start in round 20, after the flush, so the first byte the parent reads
            // already stands for the "flushed" entry. _exit leaves without running the test
            // program's exit handlers, which belong to the parent.
            if (i >= 20 && ::write(pipefd[1], "w", 1) != 1) ::_exit(1);
        }
    }
    ::close(pipefd[1]);
    // The parent has closed its own write end, so if the child dies early read returns 0 and the
    // ASSERT fails instead of waiting for ever.
    constexpr int kReported = 200;
    char c;
    for (int i = 0; i < kReported; ++i) ASSERT_EQ(::read(pipefd[0], &c, 1), 1);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(pipefd[0]);

    // The file is examined over a plain connection before store() opens it, so the check sees what
    // the kill left and not what the store may have put right on opening.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
    std::string check;
    // A sound database gives the single row "ok". Problems come as rows of other text, which the
    // callback appends, so `check` then differs from "ok".
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** v, char**) {
            *static_cast<std::string*>(out) += v[0];
            return 0;
        },
        &check, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(check, "ok");

    EXPECT_EQ(store().getStringForKey("flushed"), "yes");
    const int counter = store().getIntegerForKey("counter", -1);
    // Reports begin at i = 20, so the 200th byte is sent in round 219, and the counter must be at
    // least 20 + 200 - 1 = 219. It may be higher, since the child ran on until the kill.
    EXPECT_GE(counter, 20 + kReported - 1);
    const std::string text = store().getStringForKey("text");
    // The kill can fall between the two writes of a round. With a counter of 230 the text is then
    // "value-230" if the round was finished and "value-229" if not; anything else means a lost or
    // torn write.
    EXPECT_TRUE(text == "value-" + std::to_string(counter) ||
                text == "value-" + std::to_string(counter - 1))
        << counter << " " << text;
}

TEST_F(UserDefaultTest, SealedValueNeverInTheFile) {
    const std::string secret = "token-7f3a9c1e-do-not-store-plain";
    ASSERT_TRUE(UserDefault::setSealingKey(kKey));
    ASSERT_TRUE(store().setStringForKey("plain_marker", "plain-marker-text"));
    ASSERT_TRUE(store().setSealedStringForKey("User_Access_Token", secret));
    ASSERT_TRUE(store().flush());
    EXPECT_EQ(store().getSealedStringForKey("User_Access_Token"), secret);
    // The plain reader does not hand out the cipher text.
    EXPECT_EQ(store().getStringForKey("User_Access_Token", "none"), "none");

    const std::string bytes = storeFileBytes();
    EXPECT_NE(bytes.find("plain-marker-text"), std::string::npos);  // the search works
    EXPECT_EQ(bytes.find(secret), std::string::npos);
    // A piece from the middle of the secret is searched for too, in case the value were stored in
    // parts and the full text did not appear in one run.
    EXPECT_EQ(bytes.find("7f3a9c1e"), std::string::npos);

    reopen();
    EXPECT_EQ(store().getSealedStringForKey("User_Access_Token"), secret);
    // Under the wrong key the reader must give the default, not bytes that failed to open.
    reopen(kOtherKey);
    EXPECT_EQ(store().getSealedStringForKey("User_Access_Token", "default"), "default");
}

TEST_F(UserDefaultTest, TamperedSealedValueReadsAsDefault) {
    ASSERT_TRUE(UserDefault::setSealingKey(kKey));
    // One way to alter a stored blob; `change` gets the raw bytes as they lie in the database, not
    // the text that was sealed.
    struct Case {
        const char* name;
        std::function<void(std::string&)> change;
    };
    // The first three cases flip one bit by XOR with 1, which always yields a different byte and
    // leaves the length as it was; they hit index 0, index 12 and the last byte. The others alter
    // the length alone. Any of them must make the whole value unreadable.
    const Case cases[] = {
        {"nonce byte", [](std::string& b) { b[0] = static_cast<char>(b[0] ^ 1); }},
        {"tag byte", [](std::string& b) { b[12] = static_cast<char>(b[12] ^ 1); }},
        {"cipher byte", [](std::string& b) { b.back() = static_cast<char>(b.back() ^ 1); }},
        {"truncated", [](std::string& b) { b.resize(20); }},
        {"one byte short", [](std::string& b) { b.pop_back(); }},
        {"one byte more", [](std::string& b) { b.push_back('x'); }},
        {"empty", [](std::string& b) { b.clear(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The value is sealed afresh in each round, so the changes do not add up and each case
        // starts from a good blob.
        ASSERT_TRUE(store().setSealedStringForKey("Password", "secret"));
        ASSERT_NO_FATAL_FAILURE(rawChangeBlob("Password", c.change));
        // rawChangeBlob has set kKey again, so the default returned here comes from the altered
        // bytes and not from a missing key.
        EXPECT_EQ(store().getSealedStringForKey("Password", "default"), "default");
    }
    // Plain values under the key, and a sealed value copied onto another key.
    ASSERT_NO_FATAL_FAILURE(rawExec("UPDATE entries SET value = 'secret' WHERE key = 'Password'"));
    EXPECT_EQ(store().getSealedStringForKey("Password", "default"), "default");
    ASSERT_TRUE(store().setSealedStringForKey("Password", "secret"));
    // The sealed bytes are copied unchanged to another key name. They still open under "Password"
    // but must not under "Account", so a sealed value has to be bound to the name it was stored
    // under.
    ASSERT_NO_FATAL_FAILURE(
        rawExec("INSERT INTO entries(key, value) SELECT 'Account', value FROM entries "
                "WHERE key = 'Password'"));
    EXPECT_EQ(store().getSealedStringForKey("Account", "default"), "default");
    EXPECT_EQ(store().getSealedStringForKey("Password"), "secret");
}

TEST_F(UserDefaultTest, WithoutSealingKeyNothingIsStored) {
    EXPECT_FALSE(UserDefault::setSealingKey("short"));
    // With no valid key the write must fail and leave nothing behind: falling back to plain text
    // would put the password in the file, which the next line rules out.
    EXPECT_FALSE(store().setSealedStringForKey("Password", "secret"));
    EXPECT_EQ(store().getStringForKey("Password", "absent"), "absent");
    ASSERT_TRUE(UserDefault::setSealingKey(kKey));
    ASSERT_TRUE(store().setSealedStringForKey("Password", "secret"));
    EXPECT_FALSE(UserDefault::setSealingKey(std::string(16, 'k')));  // the old key stays
    EXPECT_EQ(store().getSealedStringForKey("Password"), "secret");
}

}  // namespace

// ---- healing and permissions ----

namespace {

// How many captured log lines hold `part`.
size_t countLines(const testkit::LogCapture& log, const std::string& part) {
    size_t n = 0;
    // The comparison adds 0 or 1, so a line that holds `part` twice still counts once.
    for (const auto& l : log.lines()) n += l.find(part) != std::string::npos;
    return n;
}

// Lists the database files that were moved aside. Their "-wal" and "-shm" companions are left out,
// so that one incident counts as one copy.
std::vector<fs::path> damagedCopies(const fs::path& folder) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("UserDefault.sqlite.damaged-", 0) == 0 &&
            name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos) {
            out.push_back(e.path());
        }
    }
    return out;
}

// One way to spoil a database file. `name` becomes part of the gtest test name, so it may hold
// letters, digits and underscores but no spaces; `apply` runs while the store is closed.
struct Damage {
    const char* name;
    std::function<void(const std::string& path)> apply;
};
// gtest finds this function by its name and the argument's type and prints the case name; without
// it a failure would show the raw bytes of the struct.
void PrintTo(const Damage& c, std::ostream* os) { *os << c.name; }

}  // namespace

// Adds the Damage parameter to the store fixture, so the one test below runs for each case with
// its own folder.
class UserDefaultDamageTest : public UserDefaultTest,
                              public ::testing::WithParamInterface<Damage> {};

// A damaged file is kept aside, whole, with one log line; a fresh store
// starts and takes writes again.
TEST_P(UserDefaultDamageTest, IsMovedAsideAndAFreshStoreBegins) {
    // 200 values of 200 bytes make 40,000 bytes of data, so the file spans many pages and cutting
    // it in half removes real content.
    for (int i = 0; i < 200; ++i)
        store().setStringForKey("k" + std::to_string(i), std::string(200, 'v'));
    store().flush();
    UserDefault::destroyInstance();
    GetParam().apply(dbPath());
    // The size is taken after the damage and before the store opens, as it is what the copy kept
    // aside is compared with.
    const auto damagedSize = fs::file_size(dbPath());

    // The capture must start before the first store() call, because the damage is found and logged
    // on opening.
    testkit::LogCapture log;
    EXPECT_TRUE(store().setStringForKey("after", "written"));
    EXPECT_EQ(store().getStringForKey("after"), "written");
    EXPECT_EQ(countLines(log, "was damaged"), 1u);

    const auto copies = damagedCopies(tmp.path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(fs::file_size(copies[0]), damagedSize) << "the damaged file is kept as it was";
    reopen();
    EXPECT_EQ(store().getStringForKey("after"), "written") << "the fresh store is durable";
    EXPECT_EQ(damagedCopies(tmp.path()).size(), 1u) << "a sound store is not moved again";
}

INSTANTIATE_TEST_SUITE_P(
    Files, UserDefaultDamageTest,
    ::testing::Values(Damage{"Garbage",
                             [](const std::string& path) {
                                 std::ofstream(path, std::ios::binary | std::ios::trunc)
                                     << std::string(8192, '\x7f');
                             }},
                      Damage{"TruncatedToHalf",
                             [](const std::string& path) {
                                 // The start of the file stays a valid SQLite header, so the
                                 // damage shows in the missing pages and not in the first bytes.
                                 fs::resize_file(path, fs::file_size(path) / 2);
                             }},
                      Damage{"HeaderOverwritten",
                             [](const std::string& path) {
                                 // Opening with both in and out keeps the existing content; out
                                 // alone would empty the file and turn this into another case.
                                 std::fstream f(path,
                                                std::ios::binary | std::ios::in | std::ios::out);
                                 f.seekp(0);
                                 // These 22 bytes cover the 16-byte signature that SQLite database
                                 // files begin with, while the pages behind them stay intact.
                                 f << "not a database at all!";
                             }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST_F(UserDefaultTest, TheFolderAndFilesAreTheUsersAlone) {
    // The folder is opened to everybody first, so the test shows that the store narrows the rights
    // of a folder that already exists.
    fs::permissions(tmp.path(), fs::perms::all);
    store().setStringForKey("a", "b");
    store().flush();
    // The mask keeps the read, write and execute bits and drops special ones such as the sticky
    // bit, which would upset the comparison.
    auto mode = [](const fs::path& p) { return fs::status(p).permissions() & fs::perms::all; };
    EXPECT_EQ(mode(tmp.path()), fs::perms::owner_all);
    for (const auto& e : fs::directory_iterator(tmp.path())) {
        if (e.path().filename().string().rfind("UserDefault.sqlite", 0) != 0) continue;
        EXPECT_EQ(mode(e.path()), fs::perms::owner_read | fs::perms::owner_write) << e.path();
    }
}

TEST_F(UserDefaultTest, ASealingKeyThatNoLongerOpensIsLoggedOnce) {
    UserDefault::setSealingKey(kKey);
    store().setSealedStringForKey("password", "secret-1");
    store().setSealedStringForKey("token", "secret-2");
    // reopen() leaves the store closed until the next store() call, so the capture started on the
    // next line is in place when the values fail to open.
    reopen(kOtherKey);
    testkit::LogCapture log;
    EXPECT_EQ(store().getSealedStringForKey("password", "none"), "none");
    EXPECT_EQ(store().getSealedStringForKey("token", "none"), "none");
    // Two values fail to open, yet one line is expected: the message speaks for all of them and is
    // not repeated per key.
    EXPECT_EQ(countLines(log, "do not open under this sealing key"), 1u);
    for (const auto& l : log.lines()) {
        // Both stored values begin with "secret", so this one search shows that neither is written
        // to the log.
        EXPECT_EQ(l.find("secret"), std::string::npos) << l;
    }
}

namespace {

// A store file cut to nothing opens as a fresh store, as SQLite takes an
// empty file; the lost values are logged, never lost without a word.
TEST_F(UserDefaultTest, AStoreCutToNothingIsLogged) {
    store().setStringForKey("account", "player1");
    store().flush();
    UserDefault::destroyInstance();
    // The side files are cut as well, so no earlier content is left in a log to recover from. One
    // that does not exist is skipped, and the error_code overloads report a failure without
    // throwing.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::error_code ec;
        if (fs::exists(dbPath() + suffix, ec)) fs::resize_file(dbPath() + suffix, 0, ec);
    }
    testkit::LogCapture log;
    EXPECT_EQ(store().getStringForKey("account", "none"), "none");
    EXPECT_EQ(countLines(log, "is empty (cut off?)"), 1u);
    store().setStringForKey("account", "player2");
    EXPECT_EQ(store().getStringForKey("account", "none"), "player2");
}

}  // namespace
