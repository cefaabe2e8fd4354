/*
 * Checks a downloaded zip and moves its content into the storage folder in stages, so that an
 * interruption can be told apart and dealt with later. Progress is kept on disk, not in the
 * object: a work folder holds the package, the staging folder and a marker file that says staging
 * is complete. The caller runs prepare(), writes the package to packagePath() and then calls
 * install(). recover() reads what an earlier attempt left behind and either finishes the swap or
 * discards it.
 */
#include "engine/AssetsManagerInstaller.h"

#include <openssl/evp.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Crypto.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Empty stays empty, which is how prepare() and recover() recognise that no folder was given.
std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// A staged path and whether it is a folder, relative to the staging folder.
struct Staged {
    fs::path relative;
    bool directory = false;
};

// Everything staged, folders before their content; nothing when the
// folder cannot be walked completely.
std::optional<std::vector<Staged>> listStaged(const fs::path& staging) {
    // The iterator yields a folder before its content. symlink_status does not follow links, so a
    // link is listed as a non-folder. An error gives nullopt, so that a partial list is not taken
    // for the whole.
    std::vector<Staged> out;
    std::error_code ec;
    fs::recursive_directory_iterator it(staging, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const fs::file_status st = it->symlink_status(ec);
        if (ec) break;
        fs::path relative = fs::relative(it->path(), staging, ec);
        if (ec) break;
        out.push_back({std::move(relative), fs::is_directory(st)});
    }
    if (ec) return std::nullopt;
    return out;
}

// Whether an existing path may be replaced by, or hold, what is staged.
bool fitsTarget(const fs::path& target, bool directory) {
    // A folder fits an existing folder and a file an existing regular file. A staged file "a" is
    // refused where a folder "a" stands.
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(target, ec);
    if (!fs::exists(st)) return true;
    if (fs::is_symlink(st)) return false;
    return directory ? fs::is_directory(st) : fs::is_regular_file(st);
}

// Every folder between the storage folder and the target must be a real
// folder (or not exist yet): a link there would carry the write elsewhere.
bool parentsAreFolders(const fs::path& storage, const fs::path& relative) {
    // For "a/b/c.txt" this checks "a" and then "a/b" under the storage folder; the file itself is
    // left to fitsTarget().
    fs::path walk = storage;
    for (const fs::path& part : relative.parent_path()) {
        walk /= part;
        if (!fitsTarget(walk, true)) return false;
    }
    return true;
}

// With the segment "work", the names "work" and "work/a" match but "worker/a" does not. rfind from
// position 0 tests only the start of the name.
bool firstSegmentIs(const std::string& name, const std::string& segment) {
    return name == segment || name.rfind(segment + "/", 0) == 0;
}

struct DigestCloser {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
// Lets fileSha256() return early without leaking. unique_ptr skips the deleter for null, so a
// failed fopen never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

AssetsManagerInstaller::AssetsManagerInstaller(std::string storagePath, ZipArchive::Limits limits)
    : storage_(withSlash(std::move(storagePath))), limits_(limits) {}

// The work folder sits inside the storage folder, which normally keeps both on one file system;
// rename cannot move a file across two.
std::string AssetsManagerInstaller::workPath() const { return storage_ + kWorkFolder + "/"; }
std::string AssetsManagerInstaller::packagePath() const { return workPath() + "package.zip"; }
std::string AssetsManagerInstaller::stagingPath() const { return workPath() + "staging/"; }
// Only the presence of this file counts; its content is not read.
std::string AssetsManagerInstaller::readyPath() const { return workPath() + "ready"; }

bool AssetsManagerInstaller::prepare() const {
    if (storage_.empty()) return false;
    const FileUtils& files = FileUtils::getInstance();
    return files.createDirectory(storage_) && files.createDirectory(workPath());
}

AssetsManagerInstaller::Result AssetsManagerInstaller::install(
    const std::string& sha256Hex, const std::atomic<bool>* cancel) const {
    const FileUtils& files = FileUtils::getInstance();
    // A package that cannot be read gives "", which differs from any 64-digit digest and so ends
    // here too.
    if (fileSha256(packagePath()) != sha256Hex) {
        removeWork();
        return Result::DigestMismatch;
    }
    if (Result r = unpack(cancel); r != Result::Ok) {
        removeWork();
        return r;
    }
    files.removeFile(packagePath());
    // Written only once unpacking is complete. Without the marker recover() discards the staging
    // folder, so a half unpacked package is not swapped in.
    if (!files.writeStringToFile("1", readyPath())) {
        removeWork();
        return Result::UnpackFailed;
    }
    // All targets are checked before the first move, so a conflict found here leaves the storage
    // folder as it was.
    if (!targetsAreFree()) {
        removeWork();
        return Result::SwapFailed;
    }
    // A move that fails half way keeps the marked staging folder, so that
    // recover() can finish the swap rather than leave two versions mixed.
    if (!moveStaged()) return Result::SwapFailed;
    removeWork();
    return Result::Ok;
}

AssetsManagerInstaller::Result AssetsManagerInstaller::unpack(
    const std::atomic<bool>* cancel) const {
    const FileUtils& files = FileUtils::getInstance();
    // Files left by an earlier attempt would otherwise be swapped in along with this package's.
    files.removeDirectory(stagingPath());
    if (!files.createDirectory(stagingPath())) return Result::CreateFailed;
    ZipArchive archive;
    if (!archive.open(packagePath())) {
        logLine("assets: package refused: %s", archive.error().c_str());
        return Result::UnpackFailed;
    }
    for (const ZipArchive::Entry& e : archive.entries()) {
        // The work folder is ours; a package cannot write into it.
        if (firstSegmentIs(e.name, kWorkFolder)) return Result::UnpackFailed;
    }
    const ZipArchive::Status status = archive.extractAll(stagingPath(), limits_, cancel);
    if (status == ZipArchive::Status::Cancelled) return Result::Cancelled;
    if (status != ZipArchive::Status::Ok) {
        logLine("assets: package refused: %s", toString(status));
        return Result::UnpackFailed;
    }
    return Result::Ok;
}

// Used by recover(). install() calls the two steps itself because it treats their failures
// differently: a failed check deletes the work folder, a failed move keeps it.
bool AssetsManagerInstaller::swapIn() const { return targetsAreFree() && moveStaged(); }

bool AssetsManagerInstaller::targetsAreFree() const {
    const fs::path storage = storage_;
    const auto staged = listStaged(stagingPath());
    if (!staged) return false;
    for (const Staged& s : *staged) {
        if (!parentsAreFolders(storage, s.relative) ||
            !fitsTarget(storage / s.relative, s.directory)) {
            logLine("assets: %s cannot take its place", s.relative.c_str());
            return false;
        }
    }
    return true;
}

bool AssetsManagerInstaller::moveStaged() const {
    const fs::path storage = storage_;
    const fs::path staging = stagingPath();
    // The list is complete before the first rename, so the walk does not run over a tree that is
    // changing. The move can be repeated: files already moved are no longer in staging, and
    // create_directories accepts folders that exist.
    const auto staged = listStaged(staging);
    if (!staged) return false;
    for (const Staged& s : *staged) {
        std::error_code ec;
        const fs::path target = storage / s.relative;
        if (s.directory) {
            fs::create_directories(target, ec);
        } else {
            fs::create_directories(target.parent_path(), ec);
            // rename replaces a file atomically: readers see the old or the new copy.
            fs::rename(staging / s.relative, target, ec);
        }
        if (ec) {
            logLine("assets: moving %s failed: %s", s.relative.c_str(), ec.message().c_str());
            return false;
        }
    }
    return true;
}

// No work folder means nothing to do and gives true. Otherwise the result tells whether the work
// folder is gone, not whether a swap succeeded.
bool AssetsManagerInstaller::recover() const {
    const FileUtils& files = FileUtils::getInstance();
    if (storage_.empty() || !files.isDirectoryExist(workPath())) return true;
    if (files.isFileExist(readyPath()) && !swapIn()) {
        logLine("assets: an interrupted update could not be finished");
    }
    removeWork();
    return !files.isDirectoryExist(workPath());
}

void AssetsManagerInstaller::removeWork() const {
    FileUtils::getInstance().removeDirectory(workPath());
}

// Reads in blocks of 64 KiB, so memory use does not grow with the package. Failures return "".
std::string AssetsManagerInstaller::fileSha256(const std::string& path) {
    std::unique_ptr<std::FILE, FileCloser> in(std::fopen(path.c_str(), "rb"));
    std::unique_ptr<EVP_MD_CTX, DigestCloser> ctx(EVP_MD_CTX_new());
    if (!in || !ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) return "";
    std::vector<unsigned char> block(64 * 1024);
    size_t n = 0;
    while ((n = std::fread(block.data(), 1, block.size(), in.get())) > 0) {
        if (EVP_DigestUpdate(ctx.get(), block.data(), n) != 1) return "";
    }
    // fread returns 0 at the end of the file and on an error alike; without this test a file read
    // only in part would get a digest.
    if (std::ferror(in.get())) return "";
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_DigestFinal_ex(ctx.get(), digest, &size) != 1) return "";
    // Only the first size bytes of the buffer are filled: 32 for SHA-256, which become 64 hex
    // digits.
    return crypto::hexEncode(std::string_view(reinterpret_cast<const char*>(digest), size));
}

}  // namespace engine
