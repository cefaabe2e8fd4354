// Feeds arbitrary bytes to the installer of asset packages as a downloaded
// package (its digest made to match, so the unpack is reached), over a
// scratch storage folder. Any package must be installed or refused whole;
// nothing may land outside the storage folder (a marker beside it must stay
// as it was), and nothing may crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/AssetsManagerInstaller.h"
#include "engine/Log.h"

namespace {

namespace fs = std::filesystem;

fs::path* scratch = nullptr;

// Small caps, so that a package that claims huge entries is refused quickly.
engine::ZipArchive::Limits limits() {
    engine::ZipArchive::Limits l;
    l.maxEntries = 64;
    l.maxEntryBytes = 1 << 20;
    l.maxTotalBytes = 4 << 20;
    return l;
}

std::string content(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    std::error_code ec;
    const fs::path base =
        fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "zippackage_fuzz.XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    scratch = new fs::path(pattern);
    std::atexit([] {
        std::error_code e;
        fs::remove_all(*scratch, e);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path storage = *scratch / "storage";
    const fs::path marker = *scratch / "marker";
    std::error_code ec;
    fs::remove_all(storage, ec);
    std::ofstream(marker, std::ios::trunc) << "untouched";

    engine::AssetsManagerInstaller installer(storage.string() + "/", limits());
    if (!installer.prepare()) std::abort();
    {
        std::ofstream out(installer.packagePath(), std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::string digest = engine::AssetsManagerInstaller::fileSha256(installer.packagePath());
    (void)installer.install(digest, nullptr);
    (void)installer.recover();
    // Nothing beside the storage folder but the marker, and the marker as it was.
    for (const auto& entry : fs::directory_iterator(*scratch, ec)) {
        const auto name = entry.path().filename();
        if (name != "storage" && name != "marker") std::abort();
    }
    if (content(marker) != "untouched") std::abort();
    // The package brings files and folders only.
    for (const auto& entry : fs::recursive_directory_iterator(storage, ec)) {
        if (entry.is_symlink()) std::abort();
    }
    return 0;
}
