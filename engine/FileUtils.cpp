/*
 * Finds files by name along an ordered list of folders, reads them whole, and replaces them
 * through a temporary file beside the target. Relative names go through fullPathForFilename, which
 * copies the resolved search paths under mutex_ and then probes the disk without the lock.
 * Writing, renaming and removing use the path exactly as given. Lookups and reads report failure
 * as an empty result or -1, changes to the disk as false.
 */
#include "engine/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/Log.h"

namespace fs = std::filesystem;

namespace engine {

std::unique_ptr<FileUtils> FileUtils::instance_;
std::mutex FileUtils::instanceMutex_;

namespace {

// An empty path stays empty; adding a slash would turn it into the root of the file system.
std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path.push_back('/');
    return path;
}

// A relative value in either variable is passed over. With XDG_DATA_HOME unset and HOME=/home/u
// the result is /home/u/.local/share/gamehall/.
std::string defaultWritablePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return withSlash(xdg) + "gamehall/";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return withSlash(home) + ".local/share/gamehall/";
    return withSlash(fs::temp_directory_path().string()) + "gamehall/";
}

std::string defaultResourceRoot() {
#ifdef HALL_RES_DIR
    return withSlash(HALL_RES_DIR);
#else
    return withSlash(fs::current_path().string());
#endif
}

// stat follows symbolic links, so a link to a regular file counts and a dangling one does not.
bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A missing file, an unreadable one and one with no content all give an empty buffer; getFileSize
// can tell missing from empty.
template <typename Buffer>
Buffer readWhole(const std::string& path) {
    Buffer out;
    if (path.empty()) return out;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return out;
    char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) out.insert(out.end(), chunk, chunk + n);
    // A read error drops what was already collected, so no caller gets half a file.
    if (std::ferror(f)) out.clear();
    std::fclose(f);
    return out;
}

// write may take fewer bytes than offered: if 4 of 10 are taken, data moves on by 4 and the loop
// offers the remaining 6. A call interrupted by a signal is repeated.
bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The rename is only durable once the folder entry itself is on disk.
void syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failure is not reported, since the rename has already taken effect by then.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    std::lock_guard<std::mutex> lock(instanceMutex_);
    if (!instance_) instance_.reset(new FileUtils());
    return *instance_;
}

// References obtained from getInstance end here. The next getInstance builds a new object with
// default paths, so earlier path settings are gone.
void FileUtils::destroyInstance() {
    std::lock_guard<std::mutex> lock(instanceMutex_);
    instance_.reset();
}

FileUtils::FileUtils()
    : writablePath_(defaultWritablePath()),
      resourceRoot_(defaultResourceRoot()),
      searchEntries_{""} {}

std::string FileUtils::getWritablePath() const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!writableEnsured_) {
        std::error_code ec;
        fs::create_directories(writablePath_, ec);
        // Only success is remembered: after a failure the next call tries to create the folder
        // again. The path is returned in both cases.
        writableEnsured_ = isDirectory(writablePath_);
        if (!writableEnsured_)
            logLine("cannot create the writable folder %s", writablePath_.c_str());
    }
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& path) {
    std::error_code ec;
    // Made absolute now, so that a later change of the working directory does not move the folder.
    std::string full = path.empty() ? defaultWritablePath() : fs::absolute(path, ec).string();
    std::lock_guard<std::mutex> lock(mutex_);
    writablePath_ = withSlash(full);
    // The new folder has not been checked yet; the next getWritablePath creates it.
    writableEnsured_ = false;
}

std::string FileUtils::getDefaultResourceRootPath() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return resourceRoot_;
}

void FileUtils::setDefaultResourceRootPath(const std::string& path) {
    std::error_code ec;
    std::string full = fs::absolute(path, ec).string();
    std::lock_guard<std::mutex> lock(mutex_);
    // Search entries are stored unresolved, so relative ones follow the new root from the next
    // lookup on.
    resourceRoot_ = withSlash(full);
}

// Reads resourceRoot_ without locking, so the caller must hold mutex_. With root /app/res/, "img"
// becomes /app/res/img/.
std::string FileUtils::resolveFolder(const std::string& path) const {
    if (isAbsolutePath(path)) return withSlash(path);
    return withSlash(resourceRoot_ + path);
}

// The caller must hold mutex_; locking it again here would deadlock.
std::vector<std::string> FileUtils::resolvedSearchPaths() const {
    std::vector<std::string> out;
    out.reserve(searchEntries_.size());
    for (const auto& entry : searchEntries_) out.push_back(resolveFolder(entry));
    return out;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(mutex_);
    searchEntries_ = paths;
    auto resolved = resolvedSearchPaths();
    // The resource root stays searchable whatever list is given; when absent it goes last, so the
    // given folders win.
    if (std::find(resolved.begin(), resolved.end(), resourceRoot_) == resolved.end()) {
        searchEntries_.push_back("");
    }
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string full = resolveFolder(path);
    // Compares resolved forms, so "img" and "img/" count as the same folder.
    auto same = [&](const std::string& entry) { return resolveFolder(entry) == full; };
    if (front) {
        // An entry already present moves to the front: adding b to [a, b] gives [b, a]. Without
        // front it keeps its place.
        searchEntries_.erase(std::remove_if(searchEntries_.begin(), searchEntries_.end(), same),
                             searchEntries_.end());
        searchEntries_.insert(searchEntries_.begin(), path);
    } else if (std::none_of(searchEntries_.begin(), searchEntries_.end(), same)) {
        searchEntries_.push_back(path);
    }
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return resolvedSearchPaths();
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    // An absolute name is returned without looking at the disk, which is why isFileExist tests
    // such names itself.
    if (isAbsolutePath(filename)) return filename;
    for (const auto& folder : getSearchPaths()) {
        std::string candidate = folder + filename;
        // The first folder holding a regular file of that name wins, so the order of the search
        // paths decides between duplicates.
        if (isRegularFile(candidate)) return candidate;
    }
    return "";
}

bool FileUtils::isFileExist(const std::string& filename) const {
    if (isAbsolutePath(filename)) return isRegularFile(filename);
    return !fullPathForFilename(filename).empty();
}

bool FileUtils::isDirectoryExist(const std::string& dirPath) const {
    if (dirPath.empty()) return false;
    if (isAbsolutePath(dirPath)) return isDirectory(dirPath);
    for (const auto& folder : getSearchPaths()) {
        if (isDirectory(folder + dirPath)) return true;
    }
    return false;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    // A name that is not found resolves to an empty path, for which readWhole returns an empty
    // buffer.
    return readWhole<std::string>(fullPathForFilename(filename));
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& filename) const {
    return readWhole<std::vector<unsigned char>>(fullPathForFilename(filename));
}

int64_t FileUtils::getFileSize(const std::string& filename) const {
    std::string full = fullPathForFilename(filename);
    struct stat st {};
    // 0 means an existing empty file; -1 means there is no regular file to measure.
    if (full.empty() || ::stat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<int64_t>(st.st_size);
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
    return writeAtomically(data.data(), data.size(), fullPath);
}

bool FileUtils::writeDataToFile(const std::vector<unsigned char>& data,
                                const std::string& fullPath) const {
    return writeAtomically(reinterpret_cast<const char*>(data.data()), data.size(), fullPath);
}

// The data goes to a temporary file that is then renamed over the target, so a reader sees either
// the old content or the complete new one. The temporary file shares the target's folder because
// rename cannot cross file systems.
bool FileUtils::writeAtomically(const char* data, size_t size, const std::string& fullPath) const {
    if (fullPath.empty() || fullPath.back() == '/') return false;
    fs::path target(fullPath);
    std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    std::string tmp = folder + "/." + target.filename().string() + ".tmp-XXXXXX";
    // mkstemp fills in the six X characters inside tmp itself, so tmp names the real file for the
    // later rename or unlink.
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        logLine("cannot write %s: %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    // Keep the mode of the file being replaced; a new file gets rw-r--r--.
    struct stat st {};
    mode_t mode = ::stat(fullPath.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
    // mkstemp creates the file for its owner alone, hence the fchmod. The fsync comes before the
    // rename so that the new name does not reach the disk ahead of its data.
    bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, data, size) && ::fsync(fd) == 0;
    // close stands first in the expression so that the descriptor is released even when an earlier
    // step failed.
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(tmp.c_str(), fullPath.c_str()) == 0;
    if (!ok) {
        logLine("cannot write %s: %s", fullPath.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    syncFolder(folder);
    return true;
}

bool FileUtils::removeFile(const std::string& fullPath) const {
    // A link to a directory is refused too, as isDirectory follows links.
    if (fullPath.empty() || isDirectory(fullPath)) return false;
    return ::unlink(fullPath.c_str()) == 0;
}

bool FileUtils::renameFile(const std::string& oldFullPath, const std::string& newFullPath) const {
    if (oldFullPath.empty() || newFullPath.empty()) return false;
    // An existing file at the new path is replaced.
    return ::rename(oldFullPath.c_str(), newFullPath.c_str()) == 0;
}

bool FileUtils::createDirectory(const std::string& dirPath) const {
    if (dirPath.empty()) return false;
    std::error_code ec;
    fs::create_directories(dirPath, ec);
    // create_directories returns false for a folder that already exists, so the answer comes from
    // looking at the disk afterwards.
    return isDirectory(dirPath);
}

bool FileUtils::removeDirectory(const std::string& dirPath) const {
    if (dirPath.empty() || !isDirectory(dirPath)) return false;
    std::error_code ec;
    fs::remove_all(dirPath, ec);
    // Success means that nothing is left at the path, not even a dangling link.
    return !fs::exists(fs::symlink_status(dirPath, ec));
}

std::vector<std::string> FileUtils::listFiles(const std::string& dirPath) const {
    std::vector<std::string> out;
    std::error_code ec;
    // The error_code forms keep a missing or unreadable folder from throwing; it gives an empty
    // list.
    for (fs::directory_iterator it(dirPath, ec), end; !ec && it != end; it.increment(ec)) {
        std::string p = it->path().string();
        if (it->is_directory(ec)) p = withSlash(p);
        out.push_back(std::move(p));
    }
    // Directory iteration has no defined order, so sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

bool FileUtils::isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

// Checks the path segment by segment: "a/b" passes, "a/../b" fails at its second segment, and
// "a//b" or "a/" fails on an empty one. A name such as "a..b" passes, since only a whole segment
// is compared with "..".
bool FileUtils::isSafeRelativePath(const std::string& path) {
    if (path.empty() || isAbsolutePath(path)) return false;
    if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
    size_t start = 0;
    while (true) {
        size_t end = path.find('/', start);
        std::string_view segment(path.data() + start,
                                 (end == std::string::npos ? path.size() : end) - start);
        if (segment.empty() || segment == "..") return false;
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

}  // namespace engine
