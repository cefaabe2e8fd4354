/*
 * Lists all entries when an archive opens and unpacks from that list, whose positions double as
 * libzip's entry indices. open() drops a previous archive and ends with either an archive and its
 * full list or neither, plus an error text. extractAll() vets the whole list before the first
 * write, then streams one entry after another with a shared running byte total, and returns at the
 * first status other than Ok.
 */
#include "engine/ZipArchive.h"

#include <sys/stat.h>
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/FileUtils.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr size_t kBlockSize = 64 * 1024;

std::string zipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // The text belongs to the error object, so it is copied before zip_error_fini frees it.
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

bool isLink(zip* archive, uint64_t index) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &opsys, &attributes) != 0) {
        return false;
    }
    // Unix hosts keep st_mode in the upper 16 bits: 0xA1FF0000 gives 0xA1FF, whose type bits
    // 0xA000 mean a link. Attributes from other systems are not read this way.
    return opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

std::string joinPath(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

struct FileCloser {
    // Serves the early returns, where the result of fclose no longer matters; a finished file is
    // closed by hand in extractEntry.
    void operator()(std::FILE* f) const { std::fclose(f); }
};
struct EntryCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

}  // namespace

ZipArchive::~ZipArchive() { close(); }

void ZipArchive::close() {
    // zip_discard frees the handle without writing anything back. error_ stays, so open() can
    // close after a failure and still report why.
    if (archive_) zip_discard(archive_);
    archive_ = nullptr;
    entries_.clear();
}

bool ZipArchive::open(const std::string& path) {
    close();
    error_.clear();
    int code = 0;
    archive_ = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive_) {
        error_ = zipErrorText(code);
        return false;
    }
    if (!readEntries()) {
        close();
        return false;
    }
    return true;
}

bool ZipArchive::readEntries() {
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    if (count < 0) {
        error_ = "no entry count";
        return false;
    }
    entries_.reserve(static_cast<size_t>(count));
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<uint64_t>(i);
        zip_stat_t st;
        zip_stat_init(&st);
        const char* raw = zip_get_name(archive_, index, ZIP_FL_ENC_GUESS);
        // libzip flags each filled field in st.valid; st.size means nothing without its bit.
        if (!raw || zip_stat_index(archive_, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
            error_ = "unreadable entry " + std::to_string(i);
            return false;
        }
        Entry entry;
        entry.name = raw;
        entry.directory = !entry.name.empty() && entry.name.back() == '/';
        // Stripped so that "img/" is checked and joined as "img", with no empty last segment.
        if (entry.directory) entry.name.pop_back();
        entry.size = st.size;
        entry.symlink = isLink(archive_, index);
        entries_.push_back(std::move(entry));
    }
    return true;
}

bool ZipArchive::isSafeEntryName(const std::string& name) {
    return FileUtils::isSafeRelativePath(name);
}

ZipArchive::Status ZipArchive::checkEntries(const Limits& limits) const {
    if (entries_.size() > limits.maxEntries) return Status::TooLarge;
    uint64_t total = 0;
    for (const Entry& e : entries_) {
        if (e.symlink || !isSafeEntryName(e.name)) return Status::UnsafeEntry;
        if (e.size > limits.maxEntryBytes) return Status::TooLarge;
        total += e.size;
        // With the default limits four entries of 256 MiB make exactly 1 GiB and pass; one more
        // byte is TooLarge.
        if (total > limits.maxTotalBytes) return Status::TooLarge;
    }
    return Status::Ok;
}

ZipArchive::Status ZipArchive::extractAll(const std::string& folder, const Limits& limits,
                                          const std::atomic<bool>* cancel) {
    if (!archive_) return Status::OpenFailed;
    if (Status s = checkEntries(limits); s != Status::Ok) return s;
    uint64_t total = 0;
    for (uint64_t i = 0; i < entries_.size(); ++i) {
        if (cancel && cancel->load()) return Status::Cancelled;
        if (Status s = extractEntry(i, folder, limits, total, cancel); s != Status::Ok) return s;
    }
    return Status::Ok;
}

ZipArchive::Status ZipArchive::extractEntry(uint64_t index, const std::string& folder,
                                            const Limits& limits, uint64_t& total,
                                            const std::atomic<bool>* cancel) {
    const Entry& entry = entries_[index];
    const fs::path target = joinPath(folder, entry.name);
    std::error_code ec;
    if (entry.directory) {
        fs::create_directories(target, ec);
        // Judged by the outcome, since a folder that already exists is fine.
        return fs::is_directory(target, ec) ? Status::Ok : Status::WriteFailed;
    }
    // An archive may list "a/b.txt" without an entry for "a". A failure here shows up when fopen
    // fails.
    fs::create_directories(target.parent_path(), ec);
    std::unique_ptr<zip_file_t, EntryCloser> in(zip_fopen_index(archive_, index, 0));
    if (!in) return Status::ReadFailed;
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(target.c_str(), "wb"));
    if (!out) return Status::WriteFailed;

    // The declared size was checked already; these caps hold against an
    // entry that inflates to more than it declared.
    const uint64_t entryCap = std::min(entry.size, limits.maxEntryBytes);
    uint64_t written = 0;
    std::vector<char> block(kBlockSize);
    while (true) {
        if (cancel && cancel->load()) return Status::Cancelled;
        // Read until 0 and not just up to the declared size: libzip reports a checksum mismatch as
        // a read error once the data has ended.
        const zip_int64_t n = zip_fread(in.get(), block.data(), block.size());
        if (n < 0) return Status::ReadFailed;
        if (n == 0) break;
        const auto size = static_cast<uint64_t>(n);
        written += size;
        total += size;
        // Checked before the write, so the block that crosses a cap never reaches the file.
        if (written > entryCap || total > limits.maxTotalBytes) return Status::TooLarge;
        if (std::fwrite(block.data(), 1, size, out.get()) != size) return Status::WriteFailed;
    }
    if (written != entry.size) return Status::ReadFailed;
    if (std::fflush(out.get()) != 0) return Status::WriteFailed;
    // release() keeps FileCloser from closing a second time. fclose is checked because late write
    // errors can surface there.
    return std::fclose(out.release()) == 0 ? Status::Ok : Status::WriteFailed;
}

const char* toString(ZipArchive::Status status) {
    switch (status) {
        case ZipArchive::Status::Ok:
            return "ok";
        case ZipArchive::Status::OpenFailed:
            return "not a whole zip archive";
        case ZipArchive::Status::UnsafeEntry:
            return "unsafe entry";
        case ZipArchive::Status::TooLarge:
            return "over the size caps";
        case ZipArchive::Status::ReadFailed:
            return "entry does not inflate";
        case ZipArchive::Status::WriteFailed:
            return "cannot write";
        case ZipArchive::Status::Cancelled:
            return "cancelled";
    }
    return "unknown";
}

}  // namespace engine
