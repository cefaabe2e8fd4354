#pragma once
// The hot-update service on a fresh App, with the hot-update root, the
// descriptor roots and the packages served by a loopback HTTP server, and
// delegates that record what they hear.
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "bridge/updateSingleGame.h"
#include "core/HelpHooks.h"
#include "core/NoticeTargets.h"
#include "core/Table.h"
#include "core/TipSink.h"
#include "engine/Crypto.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "tests/bridge/HelpFixture.h"
#include "tests/engine/assets_zip_writer.h"
#include "tests/support/HttpWait.h"
#include "tests/support/LoopbackHttpServer.h"

namespace updatetest {

using bridge::GameUpdateOp;

// Names the sender in the records: its node name, or "-" for none.
inline std::string nameOf(const engine::NodePtr& sender) {
    return sender ? sender->getName() : "-";
}

class GameDelegate : public bridge::GameUpdateDelegate {
  public:
    bool offers(GameUpdateOp op) const override { return !missing.count(op); }
    void onNoNewVersion(const engine::NodePtr& s) override { heard("onNoNewVersion:" + nameOf(s)); }
    void onError(const engine::NodePtr& s) override { heard("onError:" + nameOf(s)); }
    void onProgress(int percent, const engine::NodePtr& s) override {
        progress.push_back(percent);
        lastProgressSender = nameOf(s);
    }
    void onSuccess(const engine::NodePtr& s, int queued) override {
        heard("onSuccess:" + nameOf(s) + ":" + std::to_string(queued));
    }
    void onBusy() override { heard("onBusy"); }
    void waitingQuene(const engine::NodePtr& s) override { heard("waitingQuene:" + nameOf(s)); }

    void heard(const std::string& what) { events.push_back(what); }

    std::set<GameUpdateOp> missing;
    std::vector<std::string> events;
    std::vector<int> progress;
    std::string lastProgressSender;
};

class HallDelegate : public bridge::HallUpdateDelegate {
  public:
    void onNoNewVersion() override { events.push_back("onNoNewVersion"); }
    void onError() override { events.push_back("onError"); }
    void onProgress(int percent) override { progress.push_back(percent); }
    void onSuccess() override {
        events.push_back("onSuccess");
        if (whenSuccess) whenSuccess();
    }

    std::vector<std::string> events;
    std::vector<int> progress;
    std::function<void()> whenSuccess;
};

// Holds the answers to one path until the test opens it.
class Gate {
  public:
    void enter() {
        std::lock_guard<std::mutex> lock(mutex_);
        entered_ = true;
    }
    bool entered() {
        std::lock_guard<std::mutex> lock(mutex_);
        return entered_;
    }
    void open() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        cv_.notify_all();
    }
    void wait() {
        std::unique_lock<std::mutex> lock(mutex_);
        cv_.wait(lock, [&] { return open_; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool open_ = false;
    bool entered_ = false;
};

class UpdateFixture : public bridgetest::HelpFixture {
  protected:
    static constexpr double kNowSeconds = 1800000;  // time bucket 10000

    void SetUp() override {
        engine::setLogToStderr(false);
        engine::HttpClient::destroyInstance();
        engine::MainThreadQueue::instance().clear();
        bridgetest::HelpFixture::SetUp();
        clock_->setNowMs(kNowSeconds * 1000);
        script().settings["hall_web_host"] = "127.0.0.1:" + std::to_string(server_.port());
        // A plain loopback deployment: the digest comes from the package's host.
        script().settings["hot_update_allow_plain_digest"] = "1";
        script().settings["hall_descriptor_publish_root"] = server_.url("/phone/GameHall/");
        script().settings["hall_descriptor_demo_root"] = server_.url("/NewPlaza/");
        core::TipSink::get().onTip = [this](const std::string& text, int mode) {
            tips.push_back(text + "|" + std::to_string(mode));
        };
        core::NoticeTargets::get().DataTrans.onTipToast = [this](const std::string& text) {
            toasts.push_back(text);
        };
        service_ = &bridge::updateSingleGame::getInstance();
    }

    void TearDown() override {
        for (auto& gate : gates_) gate->open();
        bridgetest::HelpFixture::TearDown();
        engine::HttpClient::destroyInstance();
        engine::MainThreadQueue::instance().clear();
        engine::setLogToStderr(true);
    }

    bridge::updateSingleGame& service() { return *service_; }

    // "/matchhall/<bucket>/<file>", where the service asks for hot-update files.
    static std::string hotPath(const std::string& file) { return "/matchhall/10000/" + file; }

    // A game tile: a button node carrying its record. The fixture keeps it
    // alive, as the hall's tree keeps its tiles.
    engine::NodePtr tile(const std::string& name, double localCacheVersion = 0,
                         std::optional<std::string> showName = std::nullopt, int gametypeNew = 0) {
        auto node = engine::Node::create();
        node->setName(name);
        auto data = core::Table::make();
        data->set("localCacheVersion", localCacheVersion);
        data->set("gametypeNew", gametypeNew);
        if (showName) data->set("show_name", *showName);
        node->setUserData(data);
        tiles_.push_back(node);
        return node;
    }

    std::string zip(const std::vector<assetstest::ZipItem>& items) {
        return assetstest::zipBytes(dir_.path() / "scratch.zip", items);
    }

    // Serves a version file and, when given, its package and digest.
    void publish(const std::string& versionFile, const std::string& version,
                 const std::string& package = "", const std::string& zipBytes = "") {
        server_.setReply(hotPath(versionFile), {200, version});
        if (package.empty()) return;
        server_.serveBytes(hotPath(package), zipBytes);
        server_.setReply(hotPath(package) + ".sha256", {200, engine::crypto::sha256Hex(zipBytes)});
    }

    // The package's answer waits for the returned gate.
    std::shared_ptr<Gate> holdPackage(const std::string& package, const std::string& zipBytes) {
        auto gate = std::make_shared<Gate>();
        gates_.push_back(gate);
        server_.setHandler(hotPath(package), [gate, zipBytes](const testkit::RecordedRequest&) {
            gate->enter();
            gate->wait();
            return testkit::HttpReply(200, zipBytes, "application/zip");
        });
        return gate;
    }

    // Runs the main thread's tasks until `done` holds. The condition may
    // depend on other threads too (the server), so it is looked at often.
    ::testing::AssertionResult waitFor(const std::function<bool()>& done,
                                       const std::string& what = "the awaited outcome") {
        return testkit::runUntil(done, what);
    }
    ::testing::AssertionResult waitForEvents(const GameDelegate& d, size_t n) {
        return waitFor([&] { return d.events.size() >= n; },
                       std::to_string(n) + " delegate events");
    }
    // Until the running download (if any) has ended.
    ::testing::AssertionResult settle() {
        return waitFor([&] { return !service().getAssetsManager().isUpdating(); },
                       "the running download to end");
    }

    size_t requestsFor(const std::string& path) const {
        size_t n = 0;
        for (const auto& r : server_.requests()) n += r.path == path;
        return n;
    }

    std::string writable() const { return dir_.str(); }

    testkit::LoopbackHttpServer server_;
    std::vector<std::shared_ptr<Gate>> gates_;
    std::vector<engine::NodePtr> tiles_;
    bridge::updateSingleGame* service_ = nullptr;
    std::vector<std::string> tips;
    std::vector<std::string> toasts;
};

}  // namespace updatetest
