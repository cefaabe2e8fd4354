#pragma once
// The client's key-value store: typed values with defaults in the SQLite
// file "UserDefault.sqlite" of the writable folder.
//
// Durability: the file runs in WAL mode and every set is its own committed
// transaction, so a value set is never lost or torn when the process is
// killed afterwards. flush() checkpoints the log into the database with
// fsync, which makes everything set so far survive a power loss too.
//
// Protected values (passwords, tokens) go through the sealed setters: they
// are stored only as AES-256-GCM cipher text under the key the host supplies
// (setSealingKey), bound to their key name, and never in the clear.
//
// A read finds the default when the key is absent or its stored value does
// not convert to the asked type. All SQL uses bound parameters.
//
// Healing: a file SQLite finds damaged (garbage, truncated) is moved aside
// as "UserDefault.sqlite.damaged-<date>-<time>" with one log line and a
// fresh store begins. The folder is made the user's alone (0700) and the
// files 0600.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class UserDefault {
  public:
    // Opens the store in the writable folder on first use.
    static UserDefault& getInstance();
    // Closes the store and forgets the sealing key; the next getInstance()
    // opens the file of the writable folder set at that time.
    static void destroyInstance();
    // 32 bytes from the host's settings; anything else is refused (false)
    // and the previous key stays. Without a key sealed values are not stored.
    static bool setSealingKey(std::string_view key);

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    int64_t getInt64ForKey(const std::string& key, int64_t defaultValue = 0);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    // Each returns false (and logs) when the store cannot write.
    bool setBoolForKey(const std::string& key, bool value);
    bool setIntegerForKey(const std::string& key, int value);
    bool setInt64ForKey(const std::string& key, int64_t value);
    bool setDoubleForKey(const std::string& key, double value);
    bool setStringForKey(const std::string& key, const std::string& value);

    // Sealed text: a fresh random nonce per write, stored as
    // nonce + tag + cipher text. A value that does not open (other key,
    // changed bytes, a plain value) reads as the default.
    bool setSealedStringForKey(const std::string& key, const std::string& value);
    std::string getSealedStringForKey(const std::string& key, const std::string& defaultValue = "");

    bool deleteValueForKey(const std::string& key);
    // Makes every value set so far durable on disk.
    bool flush();

    const std::string& databasePath() const { return path_; }

    // One stored value as the file holds it (Absent: no such key).
    struct Cell {
        enum Kind { Absent, Null, Integer, Float, Text, Blob } kind = Absent;
        int64_t integer = 0;
        double real = 0;
        std::string bytes;
        static Cell ofInteger(int64_t v) {
            Cell c;
            c.kind = Integer;
            c.integer = v;
            return c;
        }
        static Cell ofReal(double v) {
            Cell c;
            c.kind = Float;
            c.real = v;
            return c;
        }
        static Cell ofBytes(Kind kind, std::string v) {
            Cell c;
            c.kind = kind;
            c.bytes = std::move(v);
            return c;
        }
    };

    ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

  private:
    explicit UserDefault(std::string path);
    // Opens the file; a damaged one is moved aside and a fresh store made.
    void open();
    // SQLITE_OK once open (or when it failed for a reason other than damage,
    // with db_ closed); the damage code when the file is damaged.
    int openFile();
    int quickCheck();
    // Logs a refused write once until a write succeeds again: a store that
    // cannot be written (a read-only file) says so in one line, not one
    // per value.
    void writeRefused(const char* what);
    void close();
    int execCode(const char* sql);
    sqlite3_stmt* prepare(sqlite3_stmt*& cached, const char* sql);
    // Runs the cached insert with the value bound by `bind`; on success the
    // value is also the one kept in memory.
    template <typename Bind>
    bool store(const std::string& key, Cell value, Bind&& bind);
    // The value of the key, from memory or else from the file.
    Cell load(const std::string& key);

    std::string path_;
    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    bool refusalLogged_ = false;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    // A sealed value that does not open is reported once per store.
    bool unopenedReported_ = false;
    // Every key read or written so far, as the file holds it. The store has
    // one writer (this process), so the copy never goes stale.
    std::unordered_map<std::string, Cell> cache_;

    static std::unique_ptr<UserDefault> instance_;
    static std::mutex instanceMutex_;
};

}  // namespace engine
