#pragma once
// The engine's asset-update manager. One update():
//   1. fetches the version file (a short text) and compares it with the
//      version this manager recorded for the package; the same version ends
//      with NO_NEW_VERSION;
//   2. fetches the package's published SHA-256 digest, by default the package
//      URL followed by ".sha256" (64 hex digits, optionally followed by white
//      space and a file name, as sha256sum writes it);
//   3. downloads the package (a zip) into the storage folder's work folder,
//      reporting progress in percent;
//   4. on its worker thread checks the digest, unpacks into a staging
//      folder and swaps the files in over older copies (AssetsManagerInstaller);
//   5. records the new version and reports success.
// A failed or interrupted update leaves the previous files in place; a
// digest that differs or cannot be fetched is an UNCOMPRESS error, so the
// package is never unpacked.
//
// The recorded version is kept in the key-value store per storage folder
// and package file name, so packages of different games do not shadow one
// another. Reports run on the main thread inside the error boundary; a
// manager that is destroyed makes no more reports.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/ZipArchive.h"

namespace engine {

struct HttpResponse;

class AssetsManager {
  public:
    enum class ErrorCode {
        CREATE_FILE,     // the storage or download file could not be created
        NETWORK,         // a version file or package request failed
        NO_NEW_VERSION,  // the version file names the recorded version
        UNCOMPRESS,      // the package failed its digest, did not unpack or was refused
    };

    struct Limits {
        int64_t maxPackageBytes = int64_t{512} << 20;
        ZipArchive::Limits unpack;
    };

    using ErrorCallback = std::function<void(ErrorCode code)>;
    using ProgressCallback = std::function<void(int percent)>;
    using SuccessCallback = std::function<void()>;

    AssetsManager(std::string packageUrl = "", std::string versionFileUrl = "",
                  std::string storagePath = "");
    ~AssetsManager();
    AssetsManager(const AssetsManager&) = delete;
    AssetsManager& operator=(const AssetsManager&) = delete;

    void setPackageUrl(std::string url) { packageUrl_ = std::move(url); }
    const std::string& getPackageUrl() const { return packageUrl_; }
    void setVersionFileUrl(std::string url) { versionFileUrl_ = std::move(url); }
    const std::string& getVersionFileUrl() const { return versionFileUrl_; }
    // Kept with a trailing "/".
    void setStoragePath(std::string path);
    const std::string& getStoragePath() const { return storagePath_; }
    // Where the package's digest is published; empty (the default): the
    // package URL followed by ".sha256".
    void setDigestUrl(std::string url) { digestUrl_ = std::move(url); }
    const std::string& getDigestUrl() const { return digestUrl_; }
    // A digest fetched over plain HTTP from the package's own host protects
    // nothing: whoever can change the package can change the digest. With
    // this on, such a digest is not fetched and the update ends UNCOMPRESS.
    void setRefusePlainDigestFromPackageHost(bool refuse) { refusePlainDigest_ = refuse; }
    // True when `digestUrl` is plain HTTP on the host of `packageUrl` (any port).
    static bool plainDigestFromPackageHost(const std::string& digestUrl,
                                           const std::string& packageUrl);
    void setConnectionTimeout(unsigned int seconds) { connectTimeoutSeconds_ = seconds; }
    unsigned int getConnectionTimeout() const { return connectTimeoutSeconds_; }
    void setLimits(const Limits& limits) { limits_ = limits; }

    void setErrorCallback(ErrorCallback cb) { onError_ = std::move(cb); }
    void setProgressCallback(ProgressCallback cb) { onProgress_ = std::move(cb); }
    void setSuccessCallback(SuccessCallback cb) { onSuccess_ = std::move(cb); }

    // Starts a check with the addresses and folder set now. False (and no
    // report) while an update runs; a missing address reports NETWORK and a
    // missing folder CREATE_FILE.
    bool update();
    bool isUpdating() const { return run_ != nullptr; }

    // The version recorded for the current package and folder; "" when none.
    std::string getVersion() const;
    // Forgets it, so the next check downloads again.
    void deleteVersion();

    static std::string digestUrlFor(const std::string& packageUrl);
    // The digest text of a digest file: its first word when that is 64 hex
    // digits, in lower case; "" otherwise.
    static std::string parseDigest(const std::string& text);

  private:
    struct Run;

    std::string versionKey() const;
    static std::string packageFileName(const std::string& url);
    void fetchVersion();
    void onVersion(const HttpResponse& response);
    void onDigest(const HttpResponse& response);
    void download();
    void onDownloadProgress(int64_t received, int64_t total);
    void onDownloaded(const HttpResponse& response);
    void installOnWorker();
    void onInstalled(int result);
    // Sends a request whose reply reaches `handler` only while this run lasts.
    void send(const std::string& url, long timeoutMs, const std::string& downloadPath,
              void (AssetsManager::*handler)(const HttpResponse&), bool withProgress);
    void finishWithError(ErrorCode code);
    void finishWithSuccess();
    void joinWorker();

    std::string packageUrl_;
    std::string versionFileUrl_;
    std::string storagePath_;
    std::string digestUrl_;
    bool refusePlainDigest_ = false;
    unsigned int connectTimeoutSeconds_ = 30;
    Limits limits_;
    ErrorCallback onError_;
    ProgressCallback onProgress_;
    SuccessCallback onSuccess_;

    std::unique_ptr<Run> run_;
    uint64_t nextRunId_ = 1;
    std::thread worker_;
    std::atomic<bool> cancel_{false};
    // Replies and worker results find the manager through this token only.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace engine
