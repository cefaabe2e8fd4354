#pragma once
// Reading and unpacking zip packages with libzip. A package is outside
// input: before anything is written every entry name is checked (relative,
// no "..", no empty segment, no backslash or NUL, no symbolic link) and the
// declared sizes are held against the caps; while unpacking the bytes really
// written are counted against the same caps, so an entry that lies about its
// size is stopped too. Damaged archives (a truncated file, a bad checksum)
// fail instead of giving part of their content.
//
// Not thread-bound: one archive is used by one thread at a time (the asset
// manager unpacks on its worker thread).
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

struct zip;

namespace engine {

class ZipArchive {
  public:
    struct Limits {
        uint64_t maxEntries = 20000;
        uint64_t maxEntryBytes = uint64_t{256} << 20;
        uint64_t maxTotalBytes = uint64_t{1} << 30;
    };

    enum class Status {
        Ok,
        OpenFailed,   // missing, not a zip, truncated or inconsistent
        UnsafeEntry,  // a name that could leave the folder, or a link
        TooLarge,     // more entries or bytes than the caps allow
        ReadFailed,   // an entry that does not inflate or fails its checksum
        WriteFailed,  // the folder or a file in it could not be written
        Cancelled,
    };

    struct Entry {
        // The name as stored, without the trailing "/" of a folder.
        std::string name;
        uint64_t size = 0;
        bool directory = false;
        bool symlink = false;
    };

    ZipArchive() = default;
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // Opens the file read-only with libzip's consistency checks; false
    // (and error() says why) when it is not a whole zip archive.
    bool open(const std::string& path);
    void close();
    bool isOpen() const { return archive_ != nullptr; }
    const std::string& error() const { return error_; }

    // Every entry in archive order; empty when closed.
    const std::vector<Entry>& entries() const { return entries_; }

    // Whether an entry name (folders without their trailing "/") stays in
    // the folder it is unpacked into.
    static bool isSafeEntryName(const std::string& name);

    // Checks every entry against the name rules and the caps, then unpacks
    // them all into `folder`, which must exist. On any status but Ok the
    // folder may hold part of the content: callers unpack into a staging
    // folder they can throw away. `cancel`, when given, is polled between
    // blocks.
    Status extractAll(const std::string& folder, const Limits& limits,
                      const std::atomic<bool>* cancel = nullptr);

  private:
    Status checkEntries(const Limits& limits) const;
    Status extractEntry(uint64_t index, const std::string& folder, const Limits& limits,
                        uint64_t& total, const std::atomic<bool>* cancel);
    bool readEntries();

    zip* archive_ = nullptr;
    std::vector<Entry> entries_;
    std::string error_;
};

const char* toString(ZipArchive::Status status);

}  // namespace engine
