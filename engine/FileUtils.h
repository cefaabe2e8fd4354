#pragma once
// Files of the client: the writable folder, the resource search path, reads,
// atomic writes and folder helpers.
//
// Lookups by name (fullPathForFilename, isFileExist, getStringFromFile, ...)
// walk the search path in order and take the first hit, so a hot-updated file
// put in a folder near the front wins over the copy shipped with the app.
// Write, remove, rename and folder operations take the path as given.
//
// Thread-safe: the path settings are guarded; the file operations keep no
// state. Paths that come from outside input must be checked by the caller
// (isSafeRelativePath) before they are joined to a folder.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
  public:
    static FileUtils& getInstance();
    // Drops the instance; the next getInstance() starts from the defaults.
    static void destroyInstance();

    // The writable folder, always ending in "/". Created when missing.
    // Default: $XDG_DATA_HOME/gamehall/, else ~/.local/share/gamehall/.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    // The app's own resource folder (default: the source tree's res/).
    // Relative search paths are taken from here; it is the only search path
    // at start, and setSearchPaths keeps it at the end when it is left out.
    std::string getDefaultResourceRootPath() const;
    void setDefaultResourceRootPath(const std::string& path);

    // Search path entries are stored as full folder paths ending in "/".
    void setSearchPaths(const std::vector<std::string>& paths);
    // front: the folder is searched first, else last. A folder already on
    // the path moves to the front, or stays where it is when added at the back.
    void addSearchPath(const std::string& path, bool front = false);
    std::vector<std::string> getSearchPaths() const;

    // First regular file of that name on the search path; an absolute path
    // is returned as it is; "" when nothing is found.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& dirPath) const;
    // Content of the file found by fullPathForFilename; empty when missing or
    // unreadable (isFileExist tells an empty file from a missing one).
    std::string getStringFromFile(const std::string& filename) const;
    std::vector<unsigned char> getDataFromFile(const std::string& filename) const;
    // Size in bytes, -1 when missing.
    int64_t getFileSize(const std::string& filename) const;

    // Atomic replace: the content goes to a temporary file in the same
    // folder, is synced and renamed over the target, so readers and a crash
    // see the old or the new content, never a part. The folder must exist.
    bool writeStringToFile(const std::string& data, const std::string& fullPath) const;
    bool writeDataToFile(const std::vector<unsigned char>& data, const std::string& fullPath) const;

    bool removeFile(const std::string& fullPath) const;
    // Replaces an existing target.
    bool renameFile(const std::string& oldFullPath, const std::string& newFullPath) const;
    // Creates missing parents too; true when the folder exists afterwards.
    bool createDirectory(const std::string& dirPath) const;
    // Removes the folder and everything in it; true when it is gone afterwards.
    bool removeDirectory(const std::string& dirPath) const;
    // Full paths of the folder's entries, sorted; folders end in "/".
    std::vector<std::string> listFiles(const std::string& dirPath) const;

    static bool isAbsolutePath(const std::string& path);
    // A relative path that stays inside the folder it is joined to: not
    // empty, not absolute, no ".." segment, no empty segment (so no leading,
    // doubled or trailing "/"), no backslash, no NUL byte.
    static bool isSafeRelativePath(const std::string& path);

  private:
    FileUtils();
    std::string resolveFolder(const std::string& path) const;
    std::vector<std::string> resolvedSearchPaths() const;
    bool writeAtomically(const char* data, size_t size, const std::string& fullPath) const;

    mutable std::mutex mutex_;
    std::string writablePath_;
    mutable bool writableEnsured_ = false;
    std::string resourceRoot_;
    // As given; resolved against the resource root when used. "" is the root.
    std::vector<std::string> searchEntries_;

    static std::unique_ptr<FileUtils> instance_;
    static std::mutex instanceMutex_;
};

}  // namespace engine
