/*
 * Keeps settings in a SQLite table with a memory cache in front. Getters fetch a Cell through
 * load() and convert it with the read functions; setters go through store(), which writes the file
 * first and the cache after it. Sealed strings are encrypted on the way in and kept as blobs,
 * under a process-wide key that setSealingKey() must have set. Opening moves a damaged file aside
 * and starts afresh. mutex_ covers the cache and the statements, while the instance and the key
 * have locks of their own. Without an open database, uncached reads give the default and writes
 * return false.
 */
#include "engine/UserDefault.h"

#include <openssl/crypto.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <charconv>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/Crypto.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

std::unique_ptr<UserDefault> UserDefault::instance_;
std::mutex UserDefault::instanceMutex_;

namespace {

constexpr const char* kFileName = "UserDefault.sqlite";

std::mutex g_keyMutex;
std::string g_sealingKey;

void forgetSealingKey() {
    std::lock_guard<std::mutex> lock(g_keyMutex);
    // clear() alone would leave the key's bytes in memory; OPENSSL_cleanse overwrites them in a
    // way the optimiser does not remove.
    if (!g_sealingKey.empty()) OPENSSL_cleanse(g_sealingKey.data(), g_sealingKey.size());
    g_sealingKey.clear();
}

std::string sealingKey() {
    std::lock_guard<std::mutex> lock(g_keyMutex);
    // A copy is returned so that the lock is not held during encryption. The caller has to wipe
    // that copy.
    return g_sealingKey;
}

// The sealed value is bound to its key name, so a value copied onto another
// key does not open there.
std::string sealContext(const std::string& key) { return "UserDefault:" + key; }

std::optional<int64_t> parseInteger(std::string_view text) {
    int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character that does not fit, so the end is compared as well:
    // "12" is accepted, "12abc" is not.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

std::optional<double> parseDouble(std::string_view text) {
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars also accepts "inf" and "nan", which are refused here.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() ||
        !std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

std::string columnText(sqlite3_stmt* st) {
    // The text is fetched before its length, because fetching may convert the value and the length
    // must be that of the result. Using the length keeps zero bytes inside the text.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    return std::string(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
}

std::string columnBlob(sqlite3_stmt* st) {
    // SQLite gives a null pointer for a blob of length zero, which must not reach the string
    // constructor.
    const auto* p = static_cast<const char*>(sqlite3_column_blob(st, 0));
    return std::string(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
}

using Cell = UserDefault::Cell;

Cell cellOf(sqlite3_stmt* st) {
    Cell c;
    // The value column is declared without a type, so SQLite keeps each value in the type it was
    // bound with, and that type picks the field to fill.
    switch (sqlite3_column_type(st, 0)) {
        case SQLITE_INTEGER:
            c.kind = Cell::Integer;
            c.integer = sqlite3_column_int64(st, 0);
            break;
        case SQLITE_FLOAT:
            c.kind = Cell::Float;
            c.real = sqlite3_column_double(st, 0);
            break;
        case SQLITE_TEXT:
            c.kind = Cell::Text;
            c.bytes = columnText(st);
            break;
        case SQLITE_BLOB:
            c.kind = Cell::Blob;
            c.bytes = columnBlob(st);
            break;
        default:
            c.kind = Cell::Null;
            break;
    }
    return c;
}

// The stored value read as a whole number; text must be a plain integer.
std::optional<int64_t> readInteger(const Cell& c) {
    switch (c.kind) {
        case Cell::Integer:
            return c.integer;
        case Cell::Float:
            // Casting a double outside the range of int64_t is undefined, and 9.2e18 lies just
            // below the limit of about 9.223e18. Within the range the fraction is dropped: 2.9
            // reads as 2 and -2.9 as -2.
            if (!std::isfinite(c.real) || std::fabs(c.real) >= 9.2e18) return std::nullopt;
            return static_cast<int64_t>(c.real);
        case Cell::Text:
            return parseInteger(c.bytes);
        default:
            return std::nullopt;
    }
}

std::optional<double> readDouble(const Cell& c) {
    switch (c.kind) {
        case Cell::Integer:
            return static_cast<double>(c.integer);
        case Cell::Float:
            return c.real;
        case Cell::Text:
            return parseDouble(c.bytes);
        default:
            return std::nullopt;
    }
}

std::optional<bool> readBool(const Cell& c) {
    // Text has to be one of these four spellings: the text "2" is no boolean, though the integer 2
    // reads as true.
    if (c.kind == Cell::Text) {
        if (c.bytes == "true" || c.bytes == "1") return true;
        if (c.bytes == "false" || c.bytes == "0") return false;
        return std::nullopt;
    }
    auto v = readInteger(c);
    if (!v) return std::nullopt;
    return *v != 0;
}

// Sealed values are blobs and never read back as plain text.
std::optional<std::string> readText(const Cell& c) {
    switch (c.kind) {
        case Cell::Text:
            return c.bytes;
        case Cell::Integer:
            return std::to_string(c.integer);
        case Cell::Float: {
            char buf[64];
            // to_chars writes the shortest text that reads back as the same double, and does not
            // depend on the locale.
            auto [end, ec] = std::to_chars(buf, buf + sizeof buf, c.real);
            if (ec != std::errc()) return std::nullopt;
            return std::string(buf, end);
        }
        default:
            return std::nullopt;
    }
}

}  // namespace

UserDefault& UserDefault::getInstance() {
    std::lock_guard<std::mutex> lock(instanceMutex_);
    if (!instance_) {
        // The path is worked out on the first call only, so a writable path changed later has no
        // effect on a live instance.
        std::string path = FileUtils::getInstance().getWritablePath() + kFileName;
        instance_.reset(new UserDefault(std::move(path)));
    }
    return *instance_;
}

void UserDefault::destroyInstance() {
    {
        std::lock_guard<std::mutex> lock(instanceMutex_);
        // The store closes while the lock is held, so a getInstance() on another thread waits and
        // then opens a new one. References handed out earlier are dead from here on.
        instance_.reset();
    }
    forgetSealingKey();
}

bool UserDefault::setSealingKey(std::string_view key) {
    // A key of the wrong length is refused before the one in use is touched.
    if (key.size() != crypto::kGcmKeySize) {
        logText("UserDefault: sealing key refused, it must be 32 bytes");
        return false;
    }
    // This takes and releases g_keyMutex itself, so it must come before the lock below: std::mutex
    // is not recursive.
    forgetSealingKey();
    std::lock_guard<std::mutex> lock(g_keyMutex);
    g_sealingKey.assign(key);
    return true;
}

UserDefault::UserDefault(std::string path) : path_(std::move(path)) { open(); }

UserDefault::~UserDefault() { close(); }

namespace {

// The store holds the player's saved logins: its folder is the user's alone
// and so are its files (SQLite gives the log files the database's mode).
void restrictPermissions(const std::string& path) {
    const std::filesystem::path file(path);
    // A bare file name has no parent path; then only the file's own mode is set.
    if (file.has_parent_path()) ::chmod(file.parent_path().c_str(), 0700);
    ::chmod(path.c_str(), 0600);
}

// The name a damaged store is kept under: the file name, ".damaged-" and
// the local date and time, so a second damage does not overwrite the first.
std::string damagedName(const std::string& path) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string name = path + ".damaged-" + stamp;
    std::error_code ec;
    // For two damaged stores within one second the later gets "-1" after the stamp, then "-2",
    // until a name is free.
    for (int i = 1; std::filesystem::exists(name, ec); ++i) {
        name = path + ".damaged-" + stamp + "-" + std::to_string(i);
    }
    return name;
}

// Other errors, such as a locked file or a full disk, say nothing about the contents and must not
// get the file moved aside.
bool isDamage(int rc) { return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB; }

}  // namespace

void UserDefault::open() {
    // SQLite takes an empty file for a new store: a store cut to nothing
    // (a full disk, a crash of the file system) would lose every saved
    // value without a word.
    std::error_code sizeError;
    if (std::filesystem::exists(path_, sizeError) &&
        std::filesystem::file_size(path_, sizeError) == 0 && !sizeError) {
        logLine(
            "UserDefault: %s is empty (cut off?): its saved values are lost, a fresh store "
            "begins",
            path_.c_str());
    }
    int damage = openFile();
    // SQLITE_OK here means "not damaged" rather than "open": after another kind of failure db_ may
    // be null, and later calls have to cope with that.
    if (damage == SQLITE_OK) return;
    // A damaged file would lose every value of every later run and fail
    // every write: it is moved aside, whole, and a fresh store begins.
    close();
    const std::string aside = damagedName(path_);
    std::error_code ec;
    std::filesystem::rename(path_, aside, ec);
    // The log and shared-memory files belong to the damaged database and must not lie beside the
    // fresh one under its name. They often do not exist, so a failed rename is ignored.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        std::filesystem::rename(path_ + suffix, aside + suffix, ignored);
    }
    // Only the main file's rename counts. If it failed, the store stays closed for the life of
    // this instance rather than opening the damaged file again.
    if (ec) {
        logLine("UserDefault: %s is damaged and cannot be moved aside: %s", path_.c_str(),
                ec.message().c_str());
        return;
    }
    logLine("UserDefault: %s was damaged (%s); kept as %s, starting a fresh store", path_.c_str(),
            sqlite3_errstr(damage), aside.c_str());
    // There is one retry; if the fresh file is reported damaged too, the store stays closed.
    if (openFile() != SQLITE_OK) close();
}

int UserDefault::openFile() {
    int rc = sqlite3_open_v2(path_.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                             nullptr);
    // SQLite usually hands back a handle even when opening fails. It carries the error message and
    // still has to be closed.
    if (rc != SQLITE_OK) {
        logLine("UserDefault: cannot open %s: %s", path_.c_str(),
                db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        close();
        return isDamage(rc) ? rc : SQLITE_OK;
    }
    // Done before WAL mode is switched on below, so that the log files are created with the
    // restricted mode.
    restrictPermissions(path_);
    // A lock held by another connection is waited for up to 2 seconds before a statement fails as
    // busy.
    sqlite3_busy_timeout(db_, 2000);
    // WAL: a commit appends to the log, so a killed process leaves every
    // committed value whole. NORMAL skips the fsync per commit; flush()
    // checkpoints with fsync for power-loss durability.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL",
                            "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, "
                            "value)"}) {
        rc = execCode(sql);
        if (rc != SQLITE_OK) {
            // On damage the handle is left open; open() closes it before it renames the file.
            if (isDamage(rc)) return rc;
            close();
            return SQLITE_OK;
        }
    }
    // A file that opens can still be damaged inside (a truncated page list):
    // the quick check reads every page once, cheap for a store this size.
    return quickCheck();
}

int UserDefault::quickCheck() {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &st, nullptr);
    // Only damage is passed on. A check that could not run for another reason leaves the store in
    // use.
    if (rc != SQLITE_OK) return isDamage(rc) ? rc : SQLITE_OK;
    // A whole database yields the single row "ok", and otherwise the first row already describes a
    // problem, so one step is enough.
    rc = sqlite3_step(st);
    int result = SQLITE_OK;
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (!text || std::string_view(text) != "ok") result = SQLITE_CORRUPT;
    } else if (isDamage(rc)) {
        result = rc;
    }
    // The text belongs to the statement, so it is compared before this call frees it.
    sqlite3_finalize(st);
    return result;
}

int UserDefault::execCode(const char* sql) {
    char* err = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
    // Damage is left for open() to report, together with the name the file is kept under.
    if (rc != SQLITE_OK && !isDamage(rc))
        logLine("UserDefault: %s failed: %s", sql, err ? err : "?");
    sqlite3_free(err);
    return rc;
}

void UserDefault::close() {
    // Statements go before the connection, since sqlite3_close_v2 would otherwise keep it alive
    // until the last one is finalised. Null pointers are accepted and all are reset, so close()
    // may run twice and openFile() may follow it.
    for (sqlite3_stmt** st : {&select_, &upsert_, &delete_}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

sqlite3_stmt* UserDefault::prepare(sqlite3_stmt*& cached, const char* sql) {
    if (!db_) return nullptr;
    // Compiled on first use and kept in the caller's member until close(). The callers hold
    // mutex_, which keeps two threads from sharing one statement.
    if (!cached && sqlite3_prepare_v2(db_, sql, -1, &cached, nullptr) != SQLITE_OK) {
        logLine("UserDefault: cannot prepare statement: %s", sqlite3_errmsg(db_));
        cached = nullptr;
    }
    return cached;
}

template <typename Bind>
bool UserDefault::store(const std::string& key, Cell value, Bind&& bind) {
    // `bind` fills parameter 2 and `value` goes into the cache. The two must describe the same
    // value, because later reads come from the cache and not from the file.
    std::lock_guard<std::mutex> lock(mutex_);
    sqlite3_stmt* st = prepare(upsert_,
                               "INSERT INTO entries(key, value) VALUES(?1, ?2) "
                               "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    if (!st) return false;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bind(st);
    int rc = sqlite3_step(st);
    // The reset readies the cached statement for its next use, and clearing frees SQLite's copies
    // of the key and value. The step's result is already in rc.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc != SQLITE_DONE) {
        writeRefused("cannot store a value");
        // What the file holds now is unknown: the next read asks it again.
        cache_.erase(key);
        return false;
    }
    // A write that succeeds arms the log again, so a later spell of failures is reported once
    // more.
    refusalLogged_ = false;
    // Cached only after the file took the value, so the cache does not show a write that was
    // refused.
    cache_[key] = std::move(value);
    return true;
}

UserDefault::Cell UserDefault::load(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Settings are read on every message (the review checks among them):
    // values are kept in memory, written through to the file.
    if (auto hit = cache_.find(key); hit != cache_.end()) return hit->second;
    sqlite3_stmt* st = prepare(select_, "SELECT value FROM entries WHERE key = ?1");
    if (!st) return Cell{};
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // A key without a row leaves this Cell as it is, and that answer is cached too, so asking
    // again for an unset key does not reach the file.
    Cell cell;
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) cell = cellOf(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    // Only a definite answer is kept; a failed read is asked again.
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) cache_[key] = cell;
    return cell;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    return readBool(load(key)).value_or(defaultValue);
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    const std::optional<int64_t> v = readInteger(load(key));
    // A number that does not fit gives the default and is not cut short: 3000000000 stored through
    // setInt64ForKey() reads as the default here.
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) {
        return defaultValue;
    }
    return static_cast<int>(*v);
}

int64_t UserDefault::getInt64ForKey(const std::string& key, int64_t defaultValue) {
    return readInteger(load(key)).value_or(defaultValue);
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
    return readDouble(load(key)).value_or(defaultValue);
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    return readText(load(key)).value_or(defaultValue);
}

bool UserDefault::setBoolForKey(const std::string& key, bool value) {
    // Booleans are stored as the integers 1 and 0, so getIntegerForKey() can read them as well.
    return store(key, Cell::ofInteger(value ? 1 : 0),
                 [&](sqlite3_stmt* st) { sqlite3_bind_int(st, 2, value ? 1 : 0); });
}

bool UserDefault::setIntegerForKey(const std::string& key, int value) {
    return store(key, Cell::ofInteger(value),
                 [&](sqlite3_stmt* st) { sqlite3_bind_int(st, 2, value); });
}

bool UserDefault::setInt64ForKey(const std::string& key, int64_t value) {
    return store(key, Cell::ofInteger(value),
                 [&](sqlite3_stmt* st) { sqlite3_bind_int64(st, 2, value); });
}

bool UserDefault::setDoubleForKey(const std::string& key, double value) {
    return store(key, Cell::ofReal(value),
                 [&](sqlite3_stmt* st) { sqlite3_bind_double(st, 2, value); });
}

bool UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    return store(key, Cell::ofBytes(Cell::Text, value), [&](sqlite3_stmt* st) {
        sqlite3_bind_text(st, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

bool UserDefault::setSealedStringForKey(const std::string& key, const std::string& value) {
    std::string k = sealingKey();
    if (k.empty()) {
        logLine("UserDefault: no sealing key, protected value %s not stored", key.c_str());
        return false;
    }
    auto sealed = crypto::aesGcmSeal(k, value, sealContext(key));
    // The key copy is wiped before the result is looked at, so the early return below does not
    // leave it in memory.
    OPENSSL_cleanse(k.data(), k.size());
    if (!sealed) return false;
    // The cache gets the sealed bytes as well; the plain value is not kept there.
    return store(key, Cell::ofBytes(Cell::Blob, *sealed), [&](sqlite3_stmt* st) {
        sqlite3_bind_blob(st, 2, sealed->data(), static_cast<int>(sealed->size()),
                          SQLITE_TRANSIENT);
    });
}

std::string UserDefault::getSealedStringForKey(const std::string& key,
                                               const std::string& defaultValue) {
    const Cell cell = load(key);
    // A value under this key that was stored plainly is not accepted in place of a sealed one.
    if (cell.kind != Cell::Blob) return defaultValue;
    const std::string* blob = &cell.bytes;
    std::string k = sealingKey();
    auto opened = k.empty() ? std::nullopt : crypto::aesGcmOpen(k, *blob, sealContext(key));
    // Wiping overwrites the bytes but keeps the length, so k.empty() below still tells whether
    // there was a key.
    OPENSSL_cleanse(k.data(), k.size());
    // Reported once per instance, as a changed key would otherwise log on each read. A missing key
    // is not reported here.
    if (!opened && !k.empty() && !unopenedReported_) {
        // Most likely the key file was replaced or deleted: every protected
        // value is lost to this key, which the player sees as logged out.
        unopenedReported_ = true;
        logText(
            "UserDefault: protected values do not open under this sealing key (it changed?); "
            "they read as not stored");
    }
    return opened.value_or(defaultValue);
}

bool UserDefault::deleteValueForKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    sqlite3_stmt* st = prepare(delete_, "DELETE FROM entries WHERE key = ?1");
    if (!st) return false;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    // Deleting a key that has no row also ends in SQLITE_DONE and so counts as success.
    if (rc == SQLITE_DONE) {
        // The empty Cell records that the key is gone, which saves the next read a query. After a
        // failure the entry is dropped instead, so that the file is asked.
        cache_[key] = Cell{};
    } else {
        cache_.erase(key);
    }
    return rc == SQLITE_DONE;
}

bool UserDefault::flush() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!db_) return false;
    int logFrames = 0;
    int done = 0;
    // A full checkpoint copies the whole log into the database file and syncs it, waiting for
    // other connections within the busy timeout. If they hold on longer the call fails, and
    // flush() returns false.
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, &logFrames, &done);
    if (rc != SQLITE_OK) {
        writeRefused("flush failed");
        return false;
    }
    return true;
}

void UserDefault::writeRefused(const char* what) {
    // The flag is shared by store() and flush(), so a run of failures gives one line until a store
    // succeeds.
    if (refusalLogged_) return;
    refusalLogged_ = true;
    // The text is that of the connection's latest error, so callers come here before they make
    // another query, with db_ open.
    logLine("UserDefault: %s: %s (further refused writes are not logged)", what,
            sqlite3_errmsg(db_));
}

}  // namespace engine
