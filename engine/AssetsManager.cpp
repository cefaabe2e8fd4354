/*
 * Runs an update as a chain of steps in which each reply handler starts the next request or ends
 * the run. The chain goes from the version text to the digest, the package and then a worker
 * thread, whose result returns through the main thread queue. run_ holds the state of the chain
 * and doubles as the busy flag. Replies carry the run's id and a weak copy of life_, so one that
 * arrives after its run or its manager has ended is dropped. A run that has begun ends in
 * finishWithError() or finishWithSuccess(), unless the manager is destroyed first.
 */
#include "engine/AssetsManager.h"

#include <algorithm>
#include <cctype>

#include "engine/AssetsManagerInstaller.h"
#include "engine/ErrorBoundary.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/UserDefault.h"

namespace engine {
namespace {

constexpr long kSmallFileTimeoutMs = 60 * 1000;
// A package may be large on a slow line, but a transfer that hangs must end
// some time so that the caller hears of it.
constexpr long kPackageTimeoutMs = 30 * 60 * 1000;
constexpr const char* kVersionKeyPrefix = "assets_version:";

// The backward search stops at begin, so text of nothing but white space gives "" instead of
// crossing over. " 1.2\n" gives "1.2".
std::string trimmed(const std::string& text) {
    auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    auto begin = std::find_if_not(text.begin(), text.end(), isSpace);
    auto end = std::find_if_not(text.rbegin(), std::string::const_reverse_iterator(begin), isSpace);
    return std::string(begin, end.base());
}

// Only status 200 counts; another success code such as 204 is treated as a failed request.
bool gotReply(const HttpResponse& r) { return r.succeed && r.responseCode == 200; }

}  // namespace

// What one update() carries from step to step. The addresses and folder
// are copied at the start, so a caller that sets new ones meanwhile does
// not change the run.
struct AssetsManager::Run {
    // The version key is built here too, so the version is later recorded for the package the run
    // started with, even if a setter was called meanwhile.
    Run(uint64_t id, const AssetsManager& m)
        : id(id),
          packageUrl(m.packageUrl_),
          versionFileUrl(m.versionFileUrl_),
          digestUrl(m.digestUrl_.empty() ? digestUrlFor(m.packageUrl_) : m.digestUrl_),
          versionKey(m.versionKey()),
          installer(m.storagePath_, m.limits_.unpack) {}

    uint64_t id = 0;
    std::string packageUrl;
    std::string versionFileUrl;
    std::string digestUrl;
    std::string versionKey;
    AssetsManagerInstaller installer;
    std::string version;
    std::string digest;
    uint64_t requestId = 0;
    int lastPercent = -1;
    bool tooLarge = false;
};

AssetsManager::AssetsManager(std::string packageUrl, std::string versionFileUrl,
                             std::string storagePath)
    : packageUrl_(std::move(packageUrl)), versionFileUrl_(std::move(versionFileUrl)) {
    setStoragePath(std::move(storagePath));
}

// The token goes first, so callbacks that arrive from here on return at once. The worker reads
// cancel_, a member of this object, and must therefore be joined before the members go; destroying
// a joinable std::thread would also end the process.
AssetsManager::~AssetsManager() {
    life_.reset();
    cancel_ = true;
    if (run_ && run_->requestId != 0) HttpClient::getInstance().cancel(run_->requestId);
    joinWorker();
}

// An empty path stays empty and is not turned into "/", so update() can still tell that no folder
// was set.
void AssetsManager::setStoragePath(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    storagePath_ = std::move(path);
}

// The query is cut off first, so a "/" inside it does not count: "a/pkg.zip?from=x/y" gives
// "pkg.zip". Without any "/", find_last_of gives npos, and npos + 1 wraps to 0, which keeps the
// whole name.
std::string AssetsManager::packageFileName(const std::string& url) {
    std::string path = url.substr(0, url.find_first_of("?#"));
    return path.substr(path.find_last_of('/') + 1);
}

// For the folder "/data/g/" and the package "pkg.zip" the key is "assets_version:/data/g/pkg.zip".
// The rest of the URL is left out, so moving the package to another server keeps the recorded
// version.
std::string AssetsManager::versionKey() const {
    return kVersionKeyPrefix + storagePath_ + packageFileName(packageUrl_);
}

std::string AssetsManager::getVersion() const {
    return UserDefault::getInstance().getStringForKey(versionKey(), "");
}

void AssetsManager::deleteVersion() {
    UserDefault& store = UserDefault::getInstance();
    store.deleteValueForKey(versionKey());
    store.flush();
}

std::string AssetsManager::digestUrlFor(const std::string& packageUrl) {
    return packageUrl + ".sha256";
}

// Trimming comes first because leading white space would make the first word empty. The 64 digits
// stand for the 32 bytes of SHA-256. Lower case matters because the installer compares digests as
// plain strings.
std::string AssetsManager::parseDigest(const std::string& text) {
    std::string word = trimmed(text);
    word = word.substr(0, word.find_first_of(" \t\r\n"));
    if (word.size() != 64) return "";
    for (char& c : word) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return "";
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return word;
}

bool AssetsManager::update() {
    if (run_) {
        logLine("assets: an update is running already");
        return false;
    }
    run_ = std::make_unique<Run>(nextRunId_++, *this);
    if (packageUrl_.empty() || versionFileUrl_.empty() || storagePath_.empty()) {
        const ErrorCode code = storagePath_.empty() ? ErrorCode::CREATE_FILE : ErrorCode::NETWORK;
        std::weak_ptr<int> life = life_;
        const uint64_t id = run_->id;
        // Posted, not called directly, so the caller has its return value before the error
        // callback runs. The run already exists, so isUpdating() is true until then.
        MainThreadQueue::instance().post([this, life, id, code] {
            if (!life.expired() && run_ && run_->id == id) finishWithError(code);
        });
        return true;
    }
    // A swap that a kill interrupted is finished before anything else.
    run_->installer.recover();
    fetchVersion();
    return true;
}

void AssetsManager::send(const std::string& url, long timeoutMs, const std::string& downloadPath,
                         void (AssetsManager::*handler)(const HttpResponse&), bool withProgress) {
    HttpRequest request;
    request.url = url;
    request.connectTimeoutMs = static_cast<long>(connectTimeoutSeconds_) * 1000;
    request.timeoutMs = timeoutMs;
    request.downloadPath = downloadPath;
    std::weak_ptr<int> life = life_;
    const uint64_t id = run_->id;
    request.onComplete = [this, life, id, handler](const HttpResponse& response) {
        // The order of the tests matters: life must be checked before run_ is read, because the
        // manager may be gone.
        if (life.expired() || !run_ || run_->id != id) return;
        // Cleared before the handler runs, since the handler may store the id of the next request
        // or destroy the run.
        run_->requestId = 0;
        (this->*handler)(response);
    };
    if (withProgress) {
        request.onProgress = [this, life, id](int64_t received, int64_t total) {
            if (life.expired() || !run_ || run_->id != id) return;
            onDownloadProgress(received, total);
        };
    }
    run_->requestId = HttpClient::getInstance().send(std::move(request));
}

void AssetsManager::fetchVersion() {
    send(run_->versionFileUrl, kSmallFileTimeoutMs, "", &AssetsManager::onVersion, false);
}

void AssetsManager::onVersion(const HttpResponse& response) {
    if (!gotReply(response)) return finishWithError(ErrorCode::NETWORK);
    run_->version = trimmed(response.body);
    if (run_->version.empty()) return finishWithError(ErrorCode::NETWORK);
    // Versions are compared for equality only, so a version file that names an older version also
    // starts a download.
    if (run_->version == UserDefault::getInstance().getStringForKey(run_->versionKey, "")) {
        return finishWithError(ErrorCode::NO_NEW_VERSION);
    }
    if (refusePlainDigest_ && plainDigestFromPackageHost(run_->digestUrl, run_->packageUrl)) {
        logLine(
            "assets: the package digest would come over plain HTTP from the package's "
            "host; the package is not fetched");
        return finishWithError(ErrorCode::UNCOMPRESS);
    }
    send(run_->digestUrl, kSmallFileTimeoutMs, "", &AssetsManager::onDigest, false);
}

// Ports are dropped and case is ignored, so a digest at http on host "CDN" port 8080 matches a
// package at https on host "cdn". An address without "://" yields empty parts and gives false.
bool AssetsManager::plainDigestFromPackageHost(const std::string& digestUrl,
                                               const std::string& packageUrl) {
    auto lower = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    // The scheme and the host name (no port) of an address, in lower case.
    auto origin = [&](const std::string& url) {
        const size_t scheme = url.find("://");
        if (scheme == std::string::npos) return std::make_pair(std::string(), std::string());
        const size_t start = scheme + 3;
        const size_t end = url.find_first_of(":/?#", start);
        return std::make_pair(
            lower(url.substr(0, scheme)),
            lower(url.substr(start, end == std::string::npos ? std::string::npos : end - start)));
    };
    const auto digest = origin(digestUrl);
    const auto package = origin(packageUrl);
    return digest.first == "http" && !digest.second.empty() && digest.second == package.second;
}

void AssetsManager::onDigest(const HttpResponse& response) {
    // Without the published digest the package cannot be trusted, so it is
    // not fetched at all.
    if (!gotReply(response)) return finishWithError(ErrorCode::UNCOMPRESS);
    run_->digest = parseDigest(response.body);
    if (run_->digest.empty()) return finishWithError(ErrorCode::UNCOMPRESS);
    download();
}

void AssetsManager::download() {
    if (!run_->installer.prepare()) return finishWithError(ErrorCode::CREATE_FILE);
    FileUtils::getInstance().removeFile(run_->installer.packagePath());
    send(run_->packageUrl, kPackageTimeoutMs, run_->installer.packagePath(),
         &AssetsManager::onDownloaded, true);
}

void AssetsManager::onDownloadProgress(int64_t received, int64_t total) {
    if (run_->tooLarge) return;
    // The total may be unknown, so the bytes received so far are tested as well.
    if (total > limits_.maxPackageBytes || received > limits_.maxPackageBytes) {
        // The request ends as cancelled; onDownloaded reports why.
        run_->tooLarge = true;
        HttpClient::getInstance().cancel(run_->requestId);
        return;
    }
    if (total <= 0) return;
    // 1 of 3 bytes gives 33. lastPercent starts at -1, so 0 is reported too, while a repeated
    // percentage is not.
    const int percent = static_cast<int>(std::min<int64_t>(100, received * 100 / total));
    if (percent == run_->lastPercent) return;
    run_->lastPercent = percent;
    if (onProgress_) guarded("AssetsManager.onProgress", [&] { onProgress_(percent); });
}

void AssetsManager::onDownloaded(const HttpResponse& response) {
    const FileUtils& files = FileUtils::getInstance();
    // Tested first, because the cancelled request would otherwise be reported as a NETWORK error.
    if (run_->tooLarge) return finishWithError(ErrorCode::UNCOMPRESS);
    if (response.failure == HttpResponse::Failure::File) {
        return finishWithError(ErrorCode::CREATE_FILE);
    }
    if (response.failure == HttpResponse::Failure::TooLarge) {
        return finishWithError(ErrorCode::UNCOMPRESS);
    }
    if (!gotReply(response)) return finishWithError(ErrorCode::NETWORK);
    if (files.getFileSize(run_->installer.packagePath()) > limits_.maxPackageBytes) {
        return finishWithError(ErrorCode::UNCOMPRESS);
    }
    installOnWorker();
}

void AssetsManager::installOnWorker() {
    // A worker from an earlier run can still be joinable, and assigning over a joinable
    // std::thread ends the process. Only after the join may cancel_ be cleared.
    joinWorker();
    cancel_ = false;
    std::weak_ptr<int> life = life_;
    const uint64_t id = run_->id;
    // The installer and digest are copied, so the worker never touches run_, which belongs to the
    // main thread.
    worker_ = std::thread([this, life, id, installer = run_->installer, digest = run_->digest] {
        const auto result = installer.install(digest, &cancel_);
        MainThreadQueue::instance().post([this, life, id, result] {
            if (!life.expired() && run_ && run_->id == id) onInstalled(static_cast<int>(result));
        });
    });
}

// The result travels as an int because the header does not include the installer's enum. A wrong
// digest, a failed swap and a cancelled unpacking all fall under the default.
void AssetsManager::onInstalled(int result) {
    using Result = AssetsManagerInstaller::Result;
    switch (static_cast<Result>(result)) {
        case Result::Ok:
            return finishWithSuccess();
        case Result::CreateFailed:
            return finishWithError(ErrorCode::CREATE_FILE);
        default:
            return finishWithError(ErrorCode::UNCOMPRESS);
    }
}

void AssetsManager::finishWithError(ErrorCode code) {
    // A part of a download or of a staging folder must not outlive the run.
    if (code != ErrorCode::NO_NEW_VERSION) run_->installer.recover();
    // The run is dropped before the callback, so the callback may call update() again at once.
    run_.reset();
    if (onError_) guarded("AssetsManager.onError", [&] { onError_(code); });
}

// The version is stored only after the files are in place. A kill before this point leaves the old
// version recorded, and the next check fetches the package again. Key and version live in the run,
// so they are used before it is reset.
void AssetsManager::finishWithSuccess() {
    UserDefault& store = UserDefault::getInstance();
    store.setStringForKey(run_->versionKey, run_->version);
    store.flush();
    run_.reset();
    if (onSuccess_) guarded("AssetsManager.onSuccess", [&] { onSuccess_(); });
}

void AssetsManager::joinWorker() {
    if (worker_.joinable()) worker_.join();
}

}  // namespace engine
