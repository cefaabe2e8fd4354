#include "bridge/updateSingleGame.h"

#include <algorithm>
#include <pugixml.hpp>
#include <utility>
#include <vector>

#include "bridge/help.h"
#include "core/App.h"
#include "core/BuildSettings.h"
#include "core/Clock.h"
#include "core/GlobalFunChannel.h"
#include "core/NoticeTargets.h"
#include "core/Table.h"
#include "core/TipSink.h"
#include "core/Value.h"
#include "core/eventConfig.h"
#include "core/olvOtherConfig.h"
#include "core/olvconfig.h"
#include "engine/ErrorBoundary.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"

namespace bridge {
namespace {

using ErrorCode = engine::AssetsManager::ErrorCode;

constexpr unsigned int kConnectTimeoutSeconds = 30;
constexpr const char* kDownloadedPrefix = "cache_downloaded_";
constexpr const char* kDescriptorName = "gameNewhall_update.xml";

engine::UserDefault& store() { return engine::UserDefault::getInstance(); }
const core::Globals& globals() { return core::App::get().globals(); }

// The tile's record, when the sender carries one.
core::TablePtr nodeDataOf(const engine::NodePtr& sender) {
    if (!sender) return nullptr;
    if (const auto* data = std::any_cast<core::TablePtr>(&sender->getUserData())) return *data;
    return nullptr;
}

double localCacheVersionOf(const engine::NodePtr& sender) {
    core::TablePtr data = nodeDataOf(sender);
    return data ? data->get("localCacheVersion").toNumber().value_or(0) : 0;
}

bool isAppTile(const engine::NodePtr& sender) {
    core::TablePtr data = nodeDataOf(sender);
    return data && data->get("gametypeNew").toNumber() == 2.0;
}

bool djsEdition() { return core::olvOtherConfig::get().OLV_ENABLE_DJS_KEL_VERSION == 1; }

// A stored version as a number; absent or unreadable versions count as 0.
double storedVersion(const std::string& key, const std::string& fallback = "0") {
    return core::parseNumeral(store().getStringForKey(key, fallback)).value_or(0);
}

std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// The first three dot-separated parts of two version names, as numbers;
// a missing part reads as 0, a part that is no number matches nothing.
bool sameAppVersion(const std::string& a, const std::string& b) {
    auto parts = [](const std::string& text) {
        std::vector<std::optional<double>> out;
        size_t start = 0;
        while (out.size() < 3) {
            const size_t dot = text.find('.', start);
            const std::string part =
                text.substr(start, dot == std::string::npos ? dot : dot - start);
            out.push_back(part.empty() ? std::optional<double>(0) : core::parseNumeral(part));
            if (dot == std::string::npos) break;
            start = dot + 1;
        }
        out.resize(3, 0.0);
        return out;
    };
    const auto pa = parts(a);
    const auto pb = parts(b);
    for (size_t i = 0; i < 3; ++i) {
        if (!pa[i] || !pb[i] || *pa[i] != *pb[i]) return false;
    }
    return true;
}

// What a version reply holds: nothing when it is too long or no number.
std::optional<double> readVersion(const std::string& body) {
    if (body.size() > updateSingleGame::kMaxVersionLength) return std::nullopt;
    return core::parseNumeral(body);
}

bool completedWith200(const engine::HttpResponse& r) { return r.succeed && r.responseCode == 200; }

std::string trimmed(const std::string& text) {
    const size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return "";
    return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

const char* failureText(ErrorCode code) {
    switch (code) {
        case ErrorCode::CREATE_FILE:
            return updateSingleGame::kCreateFileFailed;
        case ErrorCode::UNCOMPRESS:
            return updateSingleGame::kUnpackFailed;
        case ErrorCode::NETWORK:
            return updateSingleGame::kNetworkTip;
        case ErrorCode::NO_NEW_VERSION:
            break;
    }
    return "";
}

}  // namespace

updateSingleGame::updateSingleGame() = default;

updateSingleGame::~updateSingleGame() = default;

updateSingleGame& updateSingleGame::getInstance() {
    return core::App::get().lazy<updateSingleGame>();
}

void createUpdateSingleGame(core::App& app) { app.lazy<updateSingleGame>(); }

std::deque<int> updateSingleGame::queuedKinds() const {
    std::deque<int> kinds;
    for (const Request& r : cacheReqList_) kinds.push_back(r.gamekind);
    return kinds;
}

// --- Delegates ---

void updateSingleGame::setDelegate(const std::shared_ptr<GameUpdateDelegate>& delegate) {
    delegate_ = delegate;
    hallDelegate_.reset();
    if (!delegate) {
        checkSender_.reset();
        cleanCacheReqList();
    }
}

void updateSingleGame::setHallDelegate(const std::shared_ptr<HallUpdateDelegate>& delegate) {
    hallDelegate_ = delegate;
}

// Each delegate call runs inside the error boundary, so that a screen's
// error never leaves the service half way through a state change.
void updateSingleGame::callGame(GameUpdateOp op,
                                const std::function<void(GameUpdateDelegate&)>& call) {
    auto d = delegate();
    if (!d || !d->offers(op)) return;
    engine::guarded("updateSingleGame.delegate", [&] { call(*d); });
}

void updateSingleGame::callGame(const std::function<void(GameUpdateDelegate&)>& call) {
    auto d = delegate();
    if (!d) return;
    engine::guarded("updateSingleGame.delegate", [&] { call(*d); });
}

void updateSingleGame::callHall(const std::function<void(HallUpdateDelegate&)>& call) {
    auto d = hallDelegate();
    if (!d) return;
    engine::guarded("updateSingleGame.hall_delegate", [&] { call(*d); });
}

// --- Addresses ---

std::string updateSingleGame::getOSTime() {
    const long long seconds = core::Clock::current().nowSeconds();
    return std::to_string(seconds / 180);
}

std::string updateSingleGame::address(const std::string& fileName) {
    return core::olvconfig::get().global_ipStr + "/" + getOSTime() + "/" + fileName;
}

// The version files and digests decide what is downloaded and whether it is
// used, so they come over HTTPS where the deployment names a host that
// serves the hot-update files with TLS ("hall_web_secure_host" for the
// publish root, "hall_test_secure_host" for the test root); the packages
// themselves may come over plain HTTP, since their digest is checked.
std::string updateSingleGame::secureAddress(const std::string& fileName) {
    const bool publish = core::olvconfig::get().global_use_publish_mode == 1;
    const std::string host = core::BuildSettings::get().value(publish ? "hall_web_secure_host"
                                                                      : "hall_test_secure_host");
    if (host.empty()) return address(fileName);
    return "https://" + host + (publish ? "/matchhall" : "") + "/" + getOSTime() + "/" + fileName;
}

void updateSingleGame::setAddresses(const std::string& package, const std::string& versionFile) {
    engine::AssetsManager& manager = getAssetsManager();
    manager.setPackageUrl(address(package));
    manager.setVersionFileUrl(secureAddress(versionFile));
    manager.setDigestUrl(engine::AssetsManager::digestUrlFor(secureAddress(package)));
    // A test deployment without TLS may take a digest from the package's host.
    manager.setRefusePlainDigestFromPackageHost(
        core::BuildSettings::get().value("hot_update_allow_plain_digest") != "1");
}

updateSingleGame::Files updateSingleGame::gameFiles(int k, const engine::NodePtr& sender) const {
    const std::string kind = std::to_string(k);
    const std::string writable = engine::FileUtils::getInstance().getWritablePath();
    if (globals().isAndroid() && isAppTile(sender)) {
        return {"version" + kind + ".php", "srcapk" + kind + ".phe",
                withSlash(help::getInstance().getEnvironment().toText())};
    }
    if (k == 112 || k == 113) return {"gameversionSK.php", "gameSK.zip", writable};
    if (k == 725 && djsEdition()) return {"gameversion725_new.php", "game725_new.zip", writable};
    if (k == 516 || k == 726) return {"gameversionDDS2019.php", "gameDDS2019.zip", writable};
    return {"gameversion" + kind + ".php", "game" + kind + ".zip", writable};
}

std::string updateSingleGame::storedVersionKey(int k) {
    if (k == 725 && djsEdition()) return kDownloadedPrefix + std::to_string(k) + "_new";
    if (k == 516 || k == 726) return std::string(kDownloadedPrefix) + "dds";
    if (k == 112 || k == 113) return std::string(kDownloadedPrefix) + "sk";
    return kDownloadedPrefix + std::to_string(k);
}

void updateSingleGame::get(const std::string& url,
                           std::function<void(const engine::HttpResponse&)> handler) {
    engine::HttpRequest request;
    request.url = url;
    request.connectTimeoutMs = kConnectTimeoutSeconds * 1000;
    std::weak_ptr<int> life = life_;
    request.onComplete = [life, handler = std::move(handler)](const engine::HttpResponse& r) {
        if (!life.expired() && r.failure != engine::HttpResponse::Failure::Cancelled) handler(r);
    };
    engine::HttpClient::getInstance().send(std::move(request));
}

// --- The manager ---

engine::AssetsManager& updateSingleGame::getAssetsManager() {
    if (!assetsManager_) {
        assetsManager_ = std::make_unique<engine::AssetsManager>();
        assetsManager_->setConnectionTimeout(kConnectTimeoutSeconds);
        assetsManager_->setErrorCallback([this](ErrorCode code) { onError(code); });
        assetsManager_->setProgressCallback([this](int percent) { onProgress(percent); });
        assetsManager_->setSuccessCallback([this] { onSuccess(); });
    }
    return *assetsManager_;
}

void updateSingleGame::reset() { getAssetsManager().deleteVersion(); }

void updateSingleGame::update() {
    download_ = Download::Game;
    getAssetsManager().update();
}

// --- Game check ---

void updateSingleGame::getRomoteVersionFile(int gameKind, const engine::NodePtr& sender) {
    if (!delegate()) return;
    checkGameId_ = gameKind;
    checkSender_ = sender;
    const uint64_t check = ++checkSerial_;
    if (core::isStoreReview() && localCacheVersionOf(sender) > 0) {
        callGame(GameUpdateOp::onNoNewVersion,
                 [&](GameUpdateDelegate& d) { d.onNoNewVersion(sender); });
        return;
    }
    get(secureAddress(gameFiles(gameKind, sender).versionFile),
        [this, check](const engine::HttpResponse& r) { onRequestFinished(check, r); });
}

void updateSingleGame::onRequestFinished(uint64_t check, const engine::HttpResponse& response) {
    // A newer check has taken over; its reply is the one that counts.
    if (check != checkSerial_) return;
    const engine::NodePtr sender = checkSender();
    if (!completedWith200(response)) {
        callGame([&](GameUpdateDelegate& d) { d.onError(sender); });
        core::TipSink::get().tip(kNetworkTip, 1);
        return;
    }
    const std::optional<double> remote = readVersion(response.body);
    if (!remote) {
        callGame([&](GameUpdateDelegate& d) { d.onError(sender); });
        return;
    }
    if (sender && !nodeDataOf(sender)) return;
    const double local =
        std::max(localCacheVersionOf(sender), storedVersion(storedVersionKey(checkGameId_)));
    if (*remote > local) {
        if (isWorking_) {
            callGame([](GameUpdateDelegate& d) { d.onBusy(); });
            return;
        }
        startGameDownload(trimmed(response.body));
        return;
    }
    callGame(GameUpdateOp::onNoNewVersion,
             [&](GameUpdateDelegate& d) { d.onNoNewVersion(sender); });
    // A check that a caller started during a download must not end that
    // download's busy state: the queue would start a second one.
    if (!assetsManager_ || !assetsManager_->isUpdating()) setWorkingState(false);
}

void updateSingleGame::startGameDownload(const std::string& version) {
    curVersionStr_ = version;
    gameId_ = checkGameId_;
    setUpdateResourse(gameId_);
    setWorkingState(true);
    update();
}

void updateSingleGame::setUpdateResourse(int gameKind) {
    const Files files = gameFiles(gameKind, checkSender());
    setAddresses(files.package, files.versionFile);
    getAssetsManager().setStoragePath(files.storage);
}

void updateSingleGame::setWorkingState(bool working) {
    isWorking_ = working;
    if (working) {
        store().setStringForKey(kBeginTimeKey, std::to_string(core::Clock::current().nowSeconds()));
        store().flush();
        return;
    }
    if (cacheReqList_.empty()) return;
    Request next = cacheReqList_.front();
    cacheReqList_.pop_front();
    getRomoteVersionFile(next.gamekind, next.sender.lock());
}

void updateSingleGame::addRequestRomoteVersionFileList(int gameKind,
                                                       const engine::NodePtr& sender) {
    const double begin = storedVersion(kBeginTimeKey);
    const double now = static_cast<double>(core::Clock::current().nowSeconds());
    if (now - begin > kStaleSeconds && !bInProgress_) {
        // The download seems stuck: the queue moves on without this request.
        setWorkingState(false);
        return;
    }
    if (isWorking_ && gameKind == gameId_ && !checkSender()) {
        checkSender_ = sender;
        return;
    }
    const bool waiting = gameKind == checkGameId_ ||
                         std::any_of(cacheReqList_.begin(), cacheReqList_.end(),
                                     [&](const Request& r) { return r.gamekind == gameKind; });
    if (!waiting) cacheReqList_.push_back({gameKind, sender});
    callGame([&](GameUpdateDelegate& d) { d.waitingQuene(sender); });
}

// --- Hall check ---

void updateSingleGame::getHallRomoteVersionFile() {
    if (!hallDelegate()) return;
    if (core::isStoreReview()) {
        callHall([](HallUpdateDelegate& d) { d.onNoNewVersion(); });
        return;
    }
    auto onVersion = [this](const engine::HttpResponse& r) { onHallRequestFinished(r); };
    if (core::IsAppStoreChannel())
        return get(secureAddress("hallmjResPG104_version.php"), onVersion);
    if (globals().isWindows()) return get(secureAddress("hallRes_new_version_pc.php"), onVersion);
    const std::string url = descriptorUrl();
    if (url.empty()) {
        engine::logLine("update: no hall descriptor root in the settings");
        callHall([](HallUpdateDelegate& d) { d.onNoNewVersion(); });
        return;
    }
    get(url, [this](const engine::HttpResponse& r) { readXMLCheckUpdate(r); });
}

std::string updateSingleGame::descriptorUrl() const {
    const bool publish = core::olvconfig::get().global_use_publish_mode == 1;
    const std::string root = core::BuildSettings::get().value(
        publish ? "hall_descriptor_publish_root" : "hall_descriptor_demo_root");
    if (root.empty()) return "";
    return withSlash(root) + getOSTime() + "/" + kDescriptorName;
}

void updateSingleGame::onHallRequestFinished(const engine::HttpResponse& response) {
    if (!completedWith200(response)) {
        callHall([](HallUpdateDelegate& d) { d.onError(); });
        core::TipSink::get().tip(kNetworkTip, 1);
        return;
    }
    const std::optional<double> remote = readVersion(response.body);
    if (!remote) {
        callHall([](HallUpdateDelegate& d) { d.onError(); });
        return;
    }
    isNeedHotUpdate(*remote);
}

void updateSingleGame::readXMLCheckUpdate(const engine::HttpResponse& response) {
    pugi::xml_document doc;
    const bool fetched =
        response.succeed && response.responseCode >= 200 && response.responseCode <= 206;
    if (!fetched || !doc.load_string(response.body.c_str()) || !doc.document_element()) {
        callHall([](HallUpdateDelegate& d) { d.onNoNewVersion(); });
        return;
    }
    const pugi::xml_node info = doc.document_element();
    help& bridge = help::getInstance();
    std::string appVersion = bridge.getVersionName().toText();
    if (appVersion.empty()) appVersion = "0.0.0";
    const std::optional<double> resVersion =
        core::parseNumeral(info.attribute("resVersion").value());
    auto resourceCheck = [&] {
        if (resVersion) return isNeedHotUpdate(*resVersion);
        callHall([](HallUpdateDelegate& d) { d.onNoNewVersion(); });
    };
    if (globals().isAndroid()) {
        if (sameAppVersion(appVersion, info.attribute("androidAppVersion").value())) {
            return resourceCheck();
        }
        const std::optional<double> published =
            core::parseNumeral(info.attribute("versionCode").value());
        const double installed = bridge.getVersionCode().toNumber().value_or(0);
        if (published && *published >= installed) {
            const bool tarn =
                core::parseNumeral(globals().Global_ENABLE_TARNDDZ.value_or("")) == 1.0;
            const std::string url = tarn ? info.attribute("updateTARNDDZUrl").value()
                                         : info.attribute("updateUrl").value();
            bridge.updateApp(info.attribute("appName").value(), url);
        }
        callHall([](HallUpdateDelegate& d) { d.onNoNewVersion(); });
        return;
    }
    if (globals().isIOS() && sameAppVersion(appVersion, info.attribute("iosAppVersion").value())) {
        return resourceCheck();
    }
    callHall([](HallUpdateDelegate& d) { d.onNoNewVersion(); });
}

void updateSingleGame::isNeedHotUpdate(double remote) {
    const double local = std::max(0.0, storedVersion(kHallVersionKey, globals().MarkKelResVersion));
    if (remote > local) {
        curHallVersionStr_ = core::formatNumber(remote);
        setHallUpdateResourse();
        updateHall();
        return;
    }
    callHall([](HallUpdateDelegate& d) { d.onNoNewVersion(); });
}

void updateSingleGame::setHallUpdateResourse() {
    std::string versionFile = "hallRes_new_version.php";
    std::string package = "hallRes_new.zip";
    if (globals().isWindows()) {
        versionFile = "hallRes_new_version_pc.php";
        package = "hallRes_new_pc.zip";
    } else if (core::IsAppStoreChannel()) {
        versionFile = "hallmjResPG104_version.php";
        package = "hallmjResPG104.zip";
    }
    setAddresses(package, versionFile);
    getAssetsManager().setStoragePath(engine::FileUtils::getInstance().getWritablePath());
}

void updateSingleGame::updateHall() {
    // A hall download leaves the busy state alone: it is the game queue's.
    download_ = Download::Hall;
    getAssetsManager().update();
}

// --- Manager reports ---

void updateSingleGame::onProgress(int percent) {
    bInProgress_ = true;
    if (percent <= 0) return;
    const engine::NodePtr sender = checkSender();
    callGame([&](GameUpdateDelegate& d) { d.onProgress(percent, sender); });
    callHall([&](HallUpdateDelegate& d) { d.onProgress(percent); });
}

void updateSingleGame::onSuccess() {
    bInProgress_ = false;
    const Download finished = std::exchange(download_, Download::None);
    if (finished == Download::Hall) {
        callHall([](HallUpdateDelegate& d) { d.onSuccess(); });
        store().setStringForKey(kHallVersionKey, curHallVersionStr_);
        store().flush();
        return;
    }
    onGameSuccess();
}

void updateSingleGame::onGameSuccess() {
    const std::string kind = std::to_string(gameId_);
    if (gameId_ == 725 && djsEdition()) {
        store().setStringForKey(kDownloadedPrefix + kind + "_new", curVersionStr_);
    } else {
        store().setStringForKey(kDownloadedPrefix + kind, curVersionStr_);
    }
    if (gameId_ == 516 || gameId_ == 726)
        store().setStringForKey(storedVersionKey(516), curVersionStr_);
    if (gameId_ == 112 || gameId_ == 113)
        store().setStringForKey(storedVersionKey(112), curVersionStr_);
    store().flush();
    const engine::NodePtr sender = checkSender();
    const int queued = static_cast<int>(cacheReqList_.size());
    callGame([&](GameUpdateDelegate& d) { d.onSuccess(sender, queued); });
    setWorkingState(false);
}

void updateSingleGame::onError(ErrorCode code) {
    bInProgress_ = false;
    download_ = Download::None;
    if (code != ErrorCode::NO_NEW_VERSION) return onFailure(code);
    auto game = delegate();
    if (game && game->offers(GameUpdateOp::onNoNewVersion)) {
        const engine::NodePtr sender = checkSender();
        callGame(GameUpdateOp::onNoNewVersion,
                 [&](GameUpdateDelegate& d) { d.onNoNewVersion(sender); });
        setWorkingState(false);
        return;
    }
    callHall([](HallUpdateDelegate& d) { d.onNoNewVersion(); });
}

void updateSingleGame::onFailure(ErrorCode code) {
    const std::string failure = failureText(code);
    if (code == ErrorCode::CREATE_FILE || code == ErrorCode::UNCOMPRESS) reset();
    if (!failure.empty())
        core::callIfOffered(core::NoticeTargets::get().DataTrans.onTipToast, failure);
    const engine::NodePtr sender = checkSender();
    callGame([&](GameUpdateDelegate& d) { d.onError(sender); });
    reportFailure(failure);
    setWorkingState(false);
    callHall([](HallUpdateDelegate& d) { d.onError(); });
}

void updateSingleGame::reportFailure(const std::string& failure) {
    core::TablePtr data = nodeDataOf(checkSender());
    if (!data || !data->has("show_name")) return;
    core::EventRecord record{"HP0001", "【游戏id】" + std::to_string(gameId_) + "【游戏名称】" +
                                           data->get("show_name").toText() +
                                           "更新资源包失败原因：" + failure};
    help::getInstance().eventWithId_Ex(&record);
}

}  // namespace bridge
