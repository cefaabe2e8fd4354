#pragma once
// The file side of an asset update, run on the asset manager's worker
// thread: the digest check of the downloaded package, the unpack into a
// staging folder and the swap of the staged files into the storage folder.
//
// Everything happens in the work folder ".assets_update/" of the storage
// folder:
//   package.zip  the download
//   staging/     the unpacked package
//   ready        written once staging holds the whole package
// Only a package whose digest matches and that unpacks whole gets a "ready"
// mark, and only a marked staging folder is moved into place. A failure or
// a kill before the mark leaves the storage folder as it was; a kill while
// the files are moved is finished by recover(), so the folder never stays
// a mix of two versions once the manager runs again.
//
// The package brings data only: files and folders. Links are refused, and
// so is any entry that would land outside the storage folder, including
// through a link already in it.
#include <atomic>
#include <string>

#include "engine/ZipArchive.h"

namespace engine {

class AssetsManagerInstaller {
  public:
    enum class Result {
        Ok,
        CreateFailed,    // the work folder could not be made
        DigestMismatch,  // the package is not the one published
        UnpackFailed,    // not a whole zip, an unsafe entry, over the caps, a write error
        SwapFailed,      // a staged file cannot take its place
        Cancelled,
    };

    static constexpr const char* kWorkFolder = ".assets_update";

    AssetsManagerInstaller(std::string storagePath, ZipArchive::Limits limits);

    // Both end in "/".
    const std::string& storagePath() const { return storage_; }
    std::string workPath() const;
    std::string packagePath() const;

    // Creates the storage and work folders; false when either cannot be made.
    bool prepare() const;
    // Checks the package against the SHA-256 digest (lower-case hex), unpacks
    // it and swaps it in. The package file is gone afterwards, whatever the result.
    Result install(const std::string& sha256Hex, const std::atomic<bool>* cancel) const;
    // Finishes a swap that was interrupted after its ready mark, or drops an
    // unfinished download or staging folder. True when nothing is left behind.
    bool recover() const;

    // Lower-case hex SHA-256 of a file's content; empty when it cannot be read.
    static std::string fileSha256(const std::string& path);

  private:
    std::string stagingPath() const;
    std::string readyPath() const;
    Result unpack(const std::atomic<bool>* cancel) const;
    // Checks every target first, then moves; false when a target is taken
    // by something that is not a plain file or folder of the same kind, or
    // a move fails.
    bool swapIn() const;
    bool targetsAreFree() const;
    bool moveStaged() const;
    void removeWork() const;

    std::string storage_;
    ZipArchive::Limits limits_;
};

}  // namespace engine
