#include "host/DeviceKey.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "engine/Crypto.h"
#include "engine/Log.h"
#include "host/DesktopSettings.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// Closes the descriptor when the scope ends.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The whole file when it is there; an empty result with `missing` set when it is not.
std::optional<std::string> readKeyFile(const std::string& path, bool& missing) {
    missing = false;
    Fd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) {
        missing = errno == ENOENT;
        return std::nullopt;
    }
    // One byte more than a key, to tell a longer file from a key.
    std::string bytes(DeviceKey::kKeyBytes + 1, '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(file.fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

// The key folder is the user's alone; its parents are made as usual.
bool makeFolder(const fs::path& folder) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    if (folder.has_parent_path()) fs::create_directories(folder.parent_path(), ec);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    return fs::is_directory(folder, ec);
}

// Writes a fresh key beside `path` and links it into place. A key that
// another client linked first is kept: it may have sealed values already.
// 0, or the errno of the step that failed.
int createKeyFile(const std::string& path) {
    const fs::path target(path);
    if (!makeFolder(target.parent_path())) return errno ? errno : ENOTDIR;
    std::string pattern = (target.parent_path() / ".store.key.XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    Fd temp{::mkstemp(name.data())};  // mode 0600
    if (temp.fd < 0) return errno;
    int error = 0;
    try {
        if (!writeAll(temp.fd, engine::crypto::randomBytes(DeviceKey::kKeyBytes)) ||
            ::fsync(temp.fd) != 0) {
            error = errno ? errno : EIO;
        }
    } catch (const std::runtime_error&) {
        error = EIO;  // no random source: no key rather than a weak one
    }
    if (error == 0 && ::link(name.data(), path.c_str()) != 0 && errno != EEXIST) error = errno;
    ::unlink(name.data());
    return error;
}

// The key opens every saved password: a file that others may read (copied
// in by hand, or made by an older build) is made the user's alone again.
void tightenMode(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || (st.st_mode & 077) == 0) return;
    if (::chmod(path.c_str(), 0600) == 0) {
        engine::logLine("device key: %s was readable by others (mode %03o), now 0600", path.c_str(),
                        static_cast<unsigned>(st.st_mode & 0777));
    } else {
        engine::logLine("device key: %s is readable by others and cannot be made private: %s",
                        path.c_str(), std::strerror(errno));
    }
}

}  // namespace

std::string DeviceKey::defaultPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && *config) return (fs::path(config) / "gamehall" / "store.key").string();
    const char* home = std::getenv("HOME");
    if (home && *home) return (fs::path(home) / ".config" / "gamehall" / "store.key").string();
    return "";
}

std::optional<std::string> DeviceKey::loadOrCreate(const std::string& path) {
    bool missing = false;
    std::optional<std::string> bytes = readKeyFile(path, missing);
    if (!bytes && missing) {
        if (const int error = createKeyFile(path); error != 0) {
            engine::logLine("device key: cannot create %s: %s", path.c_str(), std::strerror(error));
            return std::nullopt;
        }
        bytes = readKeyFile(path, missing);
    }
    if (!bytes) {
        engine::logLine("device key: cannot read %s", path.c_str());
        return std::nullopt;
    }
    tightenMode(path);
    if (bytes->size() != kKeyBytes) {
        engine::logLine("device key: %s holds no key (%zu bytes), left as it is", path.c_str(),
                        bytes->size());
        return std::nullopt;
    }
    return engine::crypto::hexEncode(*bytes);
}

bool DeviceKey::provide(DesktopHostConfig& config, const std::string& settingKey,
                        const std::string& path) {
    if (DesktopSettings(config.settings).find(settingKey)) return true;
    if (path.empty()) {
        engine::logText("device key: no configuration folder (neither XDG_CONFIG_HOME nor HOME)");
        return false;
    }
    std::optional<std::string> key = loadOrCreate(path);
    if (!key) return false;
    config.settings[settingKey] = std::move(*key);
    return true;
}

}  // namespace host
