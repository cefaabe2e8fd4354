#pragma once
// `updateSingleGame`, the client's download service. Before the login
// buttons it brings the hall resources up to date (or sends the player to a
// new app version); in the hall it downloads or renews the package of one
// game when its tile is tapped. It compares versions itself against the
// ones stored in the key-value store, runs one game download at a time with
// a queue of waiting games, drives the engine's AssetsManager for the
// download and unpack, and reports to two delegates: the hall screen for
// game packages and the logon screen for hall resources.
//
// Addresses: the hot-update root `global_ipStr`, "/", the time bucket (Unix
// seconds / 180, so no cache hands out a file older than three minutes),
// "/", the file name; version files and package digests come from the same
// path on the deployment's TLS host when it names one, and a digest that
// would come over plain HTTP from the package's own host is refused (unless
// a test deployment allows it). The hall update descriptor comes from the publish or
// the demo descriptor root, build settings "hall_descriptor_publish_root"
// (ending "/phone/GameHall/") and "hall_descriptor_demo_root" (ending
// "/NewPlaza/").
//
// The sender of a game request is the tile button; its user data holds the
// tile's record as a core::TablePtr ("nodeData": `localCacheVersion`,
// `gametypeNew`, `show_name`). Delegates and senders are held weakly: a
// screen that is gone is no delegate, a tile that is gone no sender.
//
// A service of core::App: updateSingleGame::getInstance().
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/AssetsManager.h"
#include "engine/Node.h"

namespace engine {
struct HttpResponse;
}

namespace core {
class App;
}

namespace bridge {

// The probed operation of the game delegate (the hall screen): a delegate
// without onNoNewVersion leaves the answer of a current package to the hall
// delegate. Its other operations are plain calls whose defaults do nothing.
enum class GameUpdateOp { onNoNewVersion };

class GameUpdateDelegate {
  public:
    virtual ~GameUpdateDelegate() = default;
    virtual bool offers(GameUpdateOp op) const = 0;

    // The game's package is current: enter it.
    virtual void onNoNewVersion(const engine::NodePtr& /*sender*/) {}
    // The version request or the download failed.
    virtual void onError(const engine::NodePtr& /*sender*/) {}
    virtual void onProgress(int /*percent*/, const engine::NodePtr& /*sender*/) {}
    // A package was downloaded and unpacked; `queued` requests still wait.
    virtual void onSuccess(const engine::NodePtr& /*sender*/, int /*queued*/) {}
    // A download was due while another runs.
    virtual void onBusy() {}
    // The request joined the queue, or was waiting already.
    virtual void waitingQuene(const engine::NodePtr& /*sender*/) {}
};

// The hall delegate (the logon screen): plain calls whose defaults do
// nothing.
class HallUpdateDelegate {
  public:
    virtual ~HallUpdateDelegate() = default;

    // No hall download is needed, or the app must be updated first.
    virtual void onNoNewVersion() {}
    virtual void onError() {}
    virtual void onProgress(int /*percent*/) {}
    virtual void onSuccess() {}
};

class updateSingleGame {
  public:
    static constexpr const char* kNetworkTip = "请检查您的网络状态是否可用";
    static constexpr const char* kCreateFileFailed = "更新资源包失败，请重试";
    static constexpr const char* kUnpackFailed = "解压资源包失败，请重试";
    static constexpr const char* kBeginTimeKey = "cache_begin_downloaded_time";
    static constexpr const char* kHallVersionKey = "cache_downloaded_hall_res_version";
    // A version reply longer than this is no version.
    static constexpr size_t kMaxVersionLength = 32;
    // A download without progress for longer than this may be ended by a new request.
    static constexpr long long kStaleSeconds = 30;

    updateSingleGame();
    ~updateSingleGame();
    updateSingleGame(const updateSingleGame&) = delete;
    updateSingleGame& operator=(const updateSingleGame&) = delete;

    static updateSingleGame& getInstance();

    // --- Operations ---
    // Sets the game delegate and clears the hall delegate; nullptr also
    // forgets the current sender and empties the queue.
    void setDelegate(const std::shared_ptr<GameUpdateDelegate>& delegate);
    // Sets the hall delegate; the game delegate stays.
    void setHallDelegate(const std::shared_ptr<HallUpdateDelegate>& delegate);
    // True while a game download runs.
    bool getWorkingState() const { return isWorking_; }
    void getRomoteVersionFile(int gameKind, const engine::NodePtr& sender);
    void addRequestRomoteVersionFileList(int gameKind, const engine::NodePtr& sender);
    void cleanCacheReqList() { cacheReqList_.clear(); }
    void getHallRomoteVersionFile();
    void clearModule() {}

    // --- Internal operations, open to the tests ---
    engine::AssetsManager& getAssetsManager();
    // The time bucket of now, in decimal.
    static std::string getOSTime();
    // Forgets the manager's recorded version, so its next check downloads.
    void reset();

    // --- State, read-only ---
    int gameId() const { return gameId_; }
    int checkGameId() const { return checkGameId_; }
    engine::NodePtr checkSender() const { return checkSender_.lock(); }
    const std::string& curVersionStr() const { return curVersionStr_; }
    const std::string& curHallVersionStr() const { return curHallVersionStr_; }
    bool inProgress() const { return bInProgress_; }
    size_t queuedRequests() const { return cacheReqList_.size(); }
    // The kinds waiting, oldest first.
    std::deque<int> queuedKinds() const;

  private:
    struct Request {
        int gamekind = 0;
        engine::NodeWeak sender;
    };
    enum class Download { None, Game, Hall };
    struct Files {
        std::string versionFile;
        std::string package;
        std::string storage;
    };

    std::shared_ptr<GameUpdateDelegate> delegate() const { return delegate_.lock(); }
    std::shared_ptr<HallUpdateDelegate> hallDelegate() const { return hallDelegate_.lock(); }
    // The call when the game delegate offers the operation.
    void callGame(GameUpdateOp op, const std::function<void(GameUpdateDelegate&)>& call);
    void callGame(const std::function<void(GameUpdateDelegate&)>& call);
    void callHall(const std::function<void(HallUpdateDelegate&)>& call);

    // Game check.
    Files gameFiles(int gameKind, const engine::NodePtr& sender) const;
    static std::string storedVersionKey(int gameKind);
    void onRequestFinished(uint64_t check, const engine::HttpResponse& response);
    void startGameDownload(const std::string& version);
    void setUpdateResourse(int gameKind);
    void update();
    void setWorkingState(bool working);

    // Hall check.
    void onHallRequestFinished(const engine::HttpResponse& response);
    void readXMLCheckUpdate(const engine::HttpResponse& response);
    void isNeedHotUpdate(double remote);
    void setHallUpdateResourse();
    void updateHall();
    std::string descriptorUrl() const;

    // Manager reports.
    void onError(engine::AssetsManager::ErrorCode code);
    void onProgress(int percent);
    void onSuccess();
    void onGameSuccess();
    void onFailure(engine::AssetsManager::ErrorCode code);
    void reportFailure(const std::string& failure);

    void get(const std::string& url, std::function<void(const engine::HttpResponse&)> handler);
    static std::string address(const std::string& fileName);
    // The address of a version file or digest: over HTTPS when the
    // deployment names a TLS host for the hot-update files, else address().
    static std::string secureAddress(const std::string& fileName);
    // The manager's package, version-file and digest addresses.
    void setAddresses(const std::string& package, const std::string& versionFile);

    int gameId_ = 0;
    int checkGameId_ = 0;
    engine::NodeWeak checkSender_;
    std::string curVersionStr_ = "0";
    std::string curHallVersionStr_ = "0";
    std::weak_ptr<GameUpdateDelegate> delegate_;
    std::weak_ptr<HallUpdateDelegate> hallDelegate_;
    std::unique_ptr<engine::AssetsManager> assetsManager_;
    bool isWorking_ = false;
    std::deque<Request> cacheReqList_;
    bool bInProgress_ = false;
    Download download_ = Download::None;
    // Only the reply of the newest game check counts.
    uint64_t checkSerial_ = 0;
    // Replies that arrive after the service is gone are dropped.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// Slot 5 of core::ServiceFactories: creates the service in the App.
void createUpdateSingleGame(core::App& app);

}  // namespace bridge
