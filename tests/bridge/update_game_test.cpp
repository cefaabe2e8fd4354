// Game packages: version checks, the file table, the download queue, the
// stale rule and the manager's reports, against a loopback server.
#include <filesystem>

#include "core/olvOtherConfig.h"
#include "tests/bridge/update_fixture.h"

namespace fs = std::filesystem;
using assetstest::readFile;
using updatetest::GameDelegate;
using updatetest::UpdateFixture;

namespace {

class UpdateGame : public UpdateFixture {
  protected:
    void SetUp() override {
        UpdateFixture::SetUp();
        delegate_ = std::make_shared<GameDelegate>();
        service().setDelegate(delegate_);
    }
    // Starts a download of game 519 whose package waits at its gate.
    std::shared_ptr<updatetest::Gate> startHeldDownload(const engine::NodePtr& sender) {
        const std::string bytes = zip({{"game519/a.txt", "a"}});
        publish("gameversion519.php", "3", "game519.zip", bytes);
        auto gate = holdPackage("game519.zip", bytes);
        service().getRomoteVersionFile(519, sender);
        EXPECT_TRUE(waitFor([&] { return gate->entered(); }));
        EXPECT_TRUE(service().getWorkingState());
        return gate;
    }

    std::shared_ptr<GameDelegate> delegate_;
};

TEST_F(UpdateGame, TheTimeBucketChangesEveryThreeMinutes) {
    for (auto [seconds, bucket] : std::vector<std::pair<double, std::string>>{
             {0, "0"}, {179, "0"}, {359, "1"}, {360, "2"}}) {
        clock_->setNowMs(seconds * 1000);
        EXPECT_EQ(bridge::updateSingleGame::getOSTime(), bucket) << seconds;
    }
}

TEST_F(UpdateGame, DownloadsUnpacksAndStoresTheVersion) {
    auto t = tile("t519", 0, "斗地主");
    publish("gameversion519.php", "3\n", "game519.zip",
            zip({{"game519/res/a.json", "{}"}, {"game519/src/b.json", "b"}}));
    service().getRomoteVersionFile(519, t);
    ASSERT_TRUE(waitForEvents(*delegate_, 1));
    EXPECT_EQ(delegate_->events, std::vector<std::string>{"onSuccess:t519:0"});
    EXPECT_EQ(readFile(writable() + "game519/res/a.json"), "{}");
    EXPECT_EQ(readFile(writable() + "game519/src/b.json"), "b");
    EXPECT_EQ(store().getStringForKey("cache_downloaded_519"), "3");
    EXPECT_EQ(store().getStringForKey("cache_begin_downloaded_time"), "1800000");
    EXPECT_EQ(service().curVersionStr(), "3");
    EXPECT_FALSE(service().getWorkingState());
    ASSERT_FALSE(delegate_->progress.empty());
    EXPECT_EQ(delegate_->progress.back(), 100);
    EXPECT_EQ(delegate_->lastProgressSender, "t519");
    EXPECT_TRUE(tips.empty());
    EXPECT_TRUE(toasts.empty());
}

TEST_F(UpdateGame, EachKindHasItsFilesAndVersionKeys) {
    struct Row {
        int kind;
        bool djs;
        const char* versionFile;
        const char* package;
        std::vector<std::string> keys;
    };
    const std::vector<Row> rows = {
        {112,
         false,
         "gameversionSK.php",
         "gameSK.zip",
         {"cache_downloaded_112", "cache_downloaded_sk"}},
        {113,
         false,
         "gameversionSK.php",
         "gameSK.zip",
         {"cache_downloaded_113", "cache_downloaded_sk"}},
        {516,
         false,
         "gameversionDDS2019.php",
         "gameDDS2019.zip",
         {"cache_downloaded_516", "cache_downloaded_dds"}},
        {726,
         false,
         "gameversionDDS2019.php",
         "gameDDS2019.zip",
         {"cache_downloaded_726", "cache_downloaded_dds"}},
        {725, true, "gameversion725_new.php", "game725_new.zip", {"cache_downloaded_725_new"}},
        {725, false, "gameversion725.php", "game725.zip", {"cache_downloaded_725"}},
        {601, false, "gameversion601.php", "game601.zip", {"cache_downloaded_601"}},
    };
    int version = 1;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.versionFile);
        core::olvOtherConfig::get().OLV_ENABLE_DJS_KEL_VERSION = r.djs ? 1 : 0;
        const std::string v = std::to_string(version++);
        publish(r.versionFile, v, r.package, zip({{std::string("k") + v + ".txt", v}}));
        delegate_->events.clear();
        service().getRomoteVersionFile(r.kind, tile("t"));
        ASSERT_TRUE(waitForEvents(*delegate_, 1));
        EXPECT_EQ(delegate_->events[0], "onSuccess:t:0");
        for (const std::string& key : r.keys) EXPECT_EQ(store().getStringForKey(key), v) << key;
        EXPECT_EQ(readFile(writable() + "k" + v + ".txt"), v);
    }
    EXPECT_EQ(store().getStringForKey("cache_downloaded_725_new"), "5");
}

TEST_F(UpdateGame, AnAndroidAppTileGoesToTheHostsEnvironmentFolder) {
    onPlatform("android");
    const std::string env = (dir_.path() / "env").string();
    script().androidAnswers[{"org/mosakit/cpp/AppActivity", "GetEnvironment"}] = env;
    publish("version300.php", "2", "srcapk300.phe", zip({{"game300.apk", "apk"}}));
    service().getRomoteVersionFile(300, tile("app", 0, std::nullopt, 2));
    ASSERT_TRUE(waitForEvents(*delegate_, 1));
    EXPECT_EQ(delegate_->events[0], "onSuccess:app:0");
    EXPECT_EQ(readFile(env + "/game300.apk"), "apk");
    EXPECT_EQ(store().getStringForKey("cache_downloaded_300"), "2");
}

TEST_F(UpdateGame, VersionsCompareAsNumbers) {
    struct Case {
        const char* label;
        std::string remote;
        std::string stored;  // "" leaves the key absent
        double inApp;
        const char* first;  // the first thing the delegate hears, "" for a started download
    };
    const std::vector<Case> cases = {
        {"1.10 is older than 1.9", "1.10", "1.9", 0, "onNoNewVersion:t"},
        {"12 is newer than 9", "12", "9", 0, ""},
        {"the version in the app counts", "5", "", 5, "onNoNewVersion:t"},
        {"the larger local version counts", "4", "3", 6, "onNoNewVersion:t"},
        {"32 characters are a number", std::string(31, '0') + "7", "6", 0, ""},
        {"33 characters are none", std::string(32, '0') + "7", "", 0, "onError:t"},
        {"text is no number", "v7", "", 0, "onError:t"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.stored.empty()) {
            store().deleteValueForKey("cache_downloaded_519");
        } else {
            store().setStringForKey("cache_downloaded_519", c.stored);
        }
        publish("gameversion519.php", c.remote);  // no package: a download fails at its digest
        delegate_->events.clear();
        toasts.clear();
        service().getRomoteVersionFile(519, tile("t", c.inApp));
        ASSERT_TRUE(
            waitFor([&] { return service().getWorkingState() || !delegate_->events.empty(); }));
        if (*c.first) {
            ASSERT_FALSE(delegate_->events.empty());
            EXPECT_EQ(delegate_->events[0], c.first);
            EXPECT_FALSE(service().getWorkingState());
        } else {
            EXPECT_TRUE(service().getWorkingState());
            ASSERT_TRUE(waitForEvents(*delegate_, 1));
            EXPECT_EQ(delegate_->events[0], "onError:t");
            EXPECT_EQ(toasts, std::vector<std::string>{"解压资源包失败，请重试"});
        }
        EXPECT_TRUE(tips.empty());
        ASSERT_TRUE(settle());
    }
}

TEST_F(UpdateGame, AFailedVersionRequestShowsTheNetworkTip) {
    server_.setReply(hotPath("gameversion519.php"), {404, "missing"});
    service().getRomoteVersionFile(519, tile("t"));
    ASSERT_TRUE(waitForEvents(*delegate_, 1));
    EXPECT_EQ(delegate_->events, std::vector<std::string>{"onError:t"});
    EXPECT_EQ(tips, std::vector<std::string>{"请检查您的网络状态是否可用|1"});
    EXPECT_FALSE(service().getWorkingState());
}

TEST_F(UpdateGame, TheSharedPackageOf516And726HasOneVersion) {
    publish("gameversionDDS2019.php", "4", "gameDDS2019.zip", zip({{"dds.txt", "d"}}));
    service().getRomoteVersionFile(726, tile("t726"));
    ASSERT_TRUE(waitForEvents(*delegate_, 1));
    ASSERT_EQ(delegate_->events[0], "onSuccess:t726:0");
    service().getRomoteVersionFile(516, tile("t516"));
    ASSERT_TRUE(waitForEvents(*delegate_, 2));
    EXPECT_EQ(delegate_->events[1], "onNoNewVersion:t516");
    EXPECT_EQ(requestsFor(hotPath("gameDDS2019.zip")), 1u);
}

TEST_F(UpdateGame, StoreReviewSkipsTheCheckOfAGameShippedInTheApp) {
    core::HelpHooks::get().isPGInCheck = [] { return 1; };
    publish("gameversion519.php", "0");
    service().getRomoteVersionFile(519, tile("inApp", 2));
    EXPECT_EQ(delegate_->events, std::vector<std::string>{"onNoNewVersion:inApp"});
    EXPECT_EQ(server_.requests().size(), 0u);

    service().getRomoteVersionFile(519, tile("notInApp", 0));
    ASSERT_TRUE(waitForEvents(*delegate_, 2));
    EXPECT_EQ(delegate_->events[1], "onNoNewVersion:notInApp");
    EXPECT_EQ(requestsFor(hotPath("gameversion519.php")), 1u);
}

TEST_F(UpdateGame, WithoutAGameDelegateNothingHappens) {
    service().setDelegate(nullptr);
    service().getRomoteVersionFile(519, tile("t"));
    engine::MainThreadQueue::instance().drain();
    EXPECT_EQ(server_.requests().size(), 0u);
}

TEST_F(UpdateGame, OnlyTheNewestCheckCounts) {
    auto gate = std::make_shared<updatetest::Gate>();
    gates_.push_back(gate);
    server_.setHandler(hotPath("gameversion519.php"), [gate](const testkit::RecordedRequest&) {
        gate->wait();
        return testkit::HttpReply(404, "late");
    });
    publish("gameversion600.php", "0");
    service().getRomoteVersionFile(519, tile("first"));
    service().getRomoteVersionFile(600, tile("second"));
    ASSERT_TRUE(waitForEvents(*delegate_, 1));
    gate->open();
    // A later request completes after the held reply has come in.
    bool probed = false;
    engine::HttpRequest probe;
    probe.url = server_.url("/probe");
    probe.onComplete = [&](const engine::HttpResponse&) { probed = true; };
    ASSERT_TRUE(server_.waitForRequests(2));
    engine::HttpClient::getInstance().send(std::move(probe));
    ASSERT_TRUE(waitFor([&] { return probed; }));
    EXPECT_EQ(delegate_->events, std::vector<std::string>{"onNoNewVersion:second"});
    EXPECT_TRUE(tips.empty());
}

TEST_F(UpdateGame, WhileBusyAnotherNewPackageHearsBusy) {
    auto gate = startHeldDownload(tile("t519"));
    publish("gameversion600.php", "9");
    service().getRomoteVersionFile(600, tile("t600"));
    ASSERT_TRUE(waitForEvents(*delegate_, 1));
    EXPECT_EQ(delegate_->events, std::vector<std::string>{"onBusy"});
    EXPECT_TRUE(service().getWorkingState());
    gate->open();
    ASSERT_TRUE(settle());
}

TEST_F(UpdateGame, TheQueueKeepsEachKindOnceAndRunsInOrder) {
    auto gate = startHeldDownload(tile("t519"));
    service().addRequestRomoteVersionFileList(600, tile("a600"));
    service().addRequestRomoteVersionFileList(600, tile("b600"));  // already waiting
    service().addRequestRomoteVersionFileList(519, tile("c519"));  // under check
    service().addRequestRomoteVersionFileList(601, tile("d601"));
    EXPECT_EQ(service().queuedKinds(), (std::deque<int>{600, 601}));
    EXPECT_EQ(delegate_->events,
              (std::vector<std::string>{"waitingQuene:a600", "waitingQuene:b600",
                                        "waitingQuene:c519", "waitingQuene:d601"}));

    delegate_->events.clear();
    publish("gameversion600.php", "0");
    publish("gameversion601.php", "0");
    gate->open();
    ASSERT_TRUE(waitForEvents(*delegate_, 3));
    EXPECT_EQ(delegate_->events,
              (std::vector<std::string>{"onSuccess:t519:2", "onNoNewVersion:a600",
                                        "onNoNewVersion:d601"}));
    EXPECT_EQ(service().queuedRequests(), 0u);
    EXPECT_FALSE(service().getWorkingState());
}

TEST_F(UpdateGame, AfterTheDelegateIsResetARequestAttachesToTheRunningDownload) {
    auto gate = startHeldDownload(tile("t519"));
    service().addRequestRomoteVersionFileList(600, tile("a600"));
    service().setDelegate(nullptr);
    EXPECT_EQ(service().queuedRequests(), 0u);
    EXPECT_EQ(service().checkSender(), nullptr);

    service().setDelegate(delegate_);
    delegate_->events.clear();
    auto again = tile("again519");
    service().addRequestRomoteVersionFileList(519, again);
    EXPECT_EQ(service().checkSender(), again);
    EXPECT_TRUE(delegate_->events.empty());
    EXPECT_EQ(service().queuedRequests(), 0u);

    gate->open();
    ASSERT_TRUE(waitForEvents(*delegate_, 1));
    EXPECT_EQ(delegate_->events[0], "onSuccess:again519:0");
}

TEST_F(UpdateGame, AStalledDownloadGivesWayAfterThirtySeconds) {
    auto gate = startHeldDownload(tile("t519"));
    service().addRequestRomoteVersionFileList(600, tile("a600"));
    publish("gameversion600.php", "0");

    clock_->advanceSeconds(30);
    service().addRequestRomoteVersionFileList(601, tile("b601"));
    EXPECT_EQ(service().queuedKinds(), (std::deque<int>{600, 601}));

    clock_->advanceSeconds(1);
    delegate_->events.clear();
    service().addRequestRomoteVersionFileList(602, tile("c602"));
    // The request is dropped, the busy state ends and the oldest request starts.
    EXPECT_EQ(service().queuedKinds(), (std::deque<int>{601}));
    EXPECT_FALSE(service().getWorkingState());
    EXPECT_TRUE(delegate_->events.empty());
    ASSERT_TRUE(waitFor([&] { return !delegate_->events.empty(); }));
    EXPECT_EQ(delegate_->events[0], "onNoNewVersion:a600");
    gate->open();
    ASSERT_TRUE(settle());
}

TEST_F(UpdateGame, ARefusedPackageIsReportedAndForgotten) {
    onIosChannel(bridgetest::kOtherIosChannel);
    auto hall = std::make_shared<updatetest::HallDelegate>();
    service().setHallDelegate(hall);
    publish("gameversion519.php", "1", "game519.zip", zip({{"a.txt", "old"}}));
    service().getRomoteVersionFile(519, tile("t", 0, "斗地主"));
    ASSERT_TRUE(waitForEvents(*delegate_, 1));
    ASSERT_EQ(readFile(writable() + "a.txt"), "old");
    fake_.clear();

    // Version 2 tries to write outside the writable folder.
    const std::string bad = zip({{"a.txt", "new"}, {"../evil.txt", "e"}});
    publish("gameversion519.php", "2", "game519.zip", bad);
    delegate_->events.clear();
    service().getRomoteVersionFile(519, tile("t", 0, "斗地主"));
    ASSERT_TRUE(waitForEvents(*delegate_, 1));
    EXPECT_EQ(delegate_->events, std::vector<std::string>{"onError:t"});
    EXPECT_EQ(hall->events, std::vector<std::string>{"onError"});
    EXPECT_EQ(toasts, std::vector<std::string>{"解压资源包失败，请重试"});
    EXPECT_EQ(readFile(writable() + "a.txt"), "old");
    EXPECT_FALSE(fs::exists(dir_.path().parent_path() / "evil.txt"));
    EXPECT_EQ(store().getStringForKey("cache_downloaded_519"), "1");
    EXPECT_EQ(service().getAssetsManager().getVersion(), "");
    EXPECT_FALSE(service().getWorkingState());

    auto calls = bridgeCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].dict->at("keventWithId"), host::BridgeValue("HP0001"));
    auto body = nlohmann::json::parse(calls[0].dict->at("kjsonstr").toText());
    EXPECT_EQ(body["eventname"],
              "【游戏id】519【游戏名称】斗地主更新资源包失败原因：解压资源包失败，请重试");
}

TEST_F(UpdateGame, ADigestOverPlainHttpFromThePackagesHostIsRefused) {
    // Whoever can change the package on the way can change such a digest.
    script().settings.erase("hot_update_allow_plain_digest");
    publish("gameversion519.php", "2", "game519.zip", zip({{"a.txt", "new"}}));
    service().getRomoteVersionFile(519, tile("t", 0, "斗地主"));
    ASSERT_TRUE(waitForEvents(*delegate_, 1));
    EXPECT_EQ(delegate_->events, std::vector<std::string>{"onError:t"});
    EXPECT_EQ(toasts, std::vector<std::string>{"解压资源包失败，请重试"});
    EXPECT_FALSE(fs::exists(writable() + "a.txt"));
    for (const auto& request : server_.requests())
        EXPECT_EQ(request.path.find(".zip"), std::string::npos) << request.path;
    EXPECT_FALSE(service().getWorkingState());
}

TEST(UpdateDigestAddress, PlainHttpOnThePackagesHostIsTheOneRefused) {
    struct Case {
        const char* digest;
        const char* package;
        bool refused;
    };
    const Case cases[] = {
        {"http://h.example/p.zip.sha256", "http://h.example/p.zip", true},
        {"HTTP://H.example:81/p.zip.sha256", "http://h.example:80/p.zip", true},
        {"https://h.example/p.zip.sha256", "http://h.example/p.zip", false},
        {"http://other.example/p.zip.sha256", "http://h.example/p.zip", false},
        {"https://h.example/p.zip.sha256", "https://h.example/p.zip", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::AssetsManager::plainDigestFromPackageHost(c.digest, c.package), c.refused)
            << c.digest << " for " << c.package;
}

TEST_F(UpdateGame, DownloadFailuresGiveTheirToasts) {
    struct Case {
        const char* label;
        std::function<void()> arrange;
        const char* toast;
    };
    const std::vector<Case> cases = {
        {"package missing",
         [&] {
             server_.setReply(hotPath("game519.zip"), {404, "no"});
         },
         "请检查您的网络状态是否可用"},
        // The manager's work folder cannot be made.
        {"file in the way", [&] { assetstest::writeFile(dir_.path() / ".assets_update", "x"); },
         "更新资源包失败，请重试"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        publish("gameversion519.php", "1", "game519.zip", zip({{"a.txt", "a"}}));
        c.arrange();
        delegate_->events.clear();
        toasts.clear();
        service().getRomoteVersionFile(519, tile("t"));
        ASSERT_TRUE(waitForEvents(*delegate_, 1));
        EXPECT_EQ(delegate_->events[0], "onError:t");
        EXPECT_EQ(toasts, std::vector<std::string>{c.toast});
        EXPECT_TRUE(tips.empty());
        EXPECT_FALSE(fs::exists(writable() + "a.txt"));
        EXPECT_FALSE(service().getWorkingState());
        fs::remove_all(dir_.path() / ".assets_update");
    }
}

TEST_F(UpdateGame, TheManagersNoNewVersionEndsTheBusyState) {
    publish("gameversion519.php", "3", "game519.zip", zip({{"a.txt", "a"}}));
    service().getRomoteVersionFile(519, tile("t"));
    ASSERT_TRUE(waitForEvents(*delegate_, 1));
    // The hall forces a new download; the manager knows it has version 3.
    store().setStringForKey("cache_downloaded_519", "0");
    service().getRomoteVersionFile(519, tile("t"));
    ASSERT_TRUE(waitForEvents(*delegate_, 2));
    EXPECT_EQ(delegate_->events[1], "onNoNewVersion:t");
    EXPECT_FALSE(service().getWorkingState());
    EXPECT_EQ(requestsFor(hotPath("game519.zip")), 1u);

    // A game delegate without onNoNewVersion: the hall delegate hears it,
    // and nothing else happens.
    delegate_->missing = {updatetest::GameUpdateOp::onNoNewVersion};
    auto hall = std::make_shared<updatetest::HallDelegate>();
    service().setHallDelegate(hall);
    service().getRomoteVersionFile(519, tile("t"));
    ASSERT_TRUE(waitFor([&] { return !hall->events.empty(); }));
    EXPECT_EQ(hall->events, std::vector<std::string>{"onNoNewVersion"});
    EXPECT_EQ(delegate_->events.size(), 2u);
    EXPECT_TRUE(service().getWorkingState());
}

}  // namespace
