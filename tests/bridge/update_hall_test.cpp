// Hall resources: the version files of App-Store and Windows clients, the
// update descriptor of the others, the app-update path, and the download.
#include "tests/bridge/update_fixture.h"

using assetstest::readFile;
using host::BridgeValue;
using updatetest::HallDelegate;
using updatetest::UpdateFixture;

namespace {

// Server path of the descriptor while the fixture's default publish mode is in force. The demo
// case expects no request here, so this path also shows which root was chosen.
constexpr const char* kDescriptorPath = "/phone/GameHall/10000/gameNewhall_update.xml";

// Each test picks a platform, puts replies on the local server, runs one check and reads what the
// hall delegate heard. The outcome shows up in four places: the delegate's events, the stored
// version, the unpacked files and the recorded bridge calls.
class UpdateHall : public UpdateFixture {
  protected:
    void SetUp() override {
        UpdateFixture::SetUp();
        // The fixture keeps its own reference, so the events can still be read after the service
        // has let the delegate go, as the last test does.
        hall_ = std::make_shared<HallDelegate>();
        service().setHallDelegate(hall_);
    }

    // The two answers play different parts. The name is compared with the published app version,
    // and the code matters only once the name turns out older.
    void onAndroid(const std::string& versionName, int versionCode) {
        onPlatform("android");
        script().androidAnswers[{"org/mosakit/cpp/GameHelper", "getVersionName"}] = versionName;
        script().androidAnswers[{"org/mosakit/cpp/GameHelper", "getVersionCode"}] = versionCode;
    }
    // The attributes go into the element as they are, so the caller supplies the quotes and the
    // spaces between them.
    void describe(const std::string& attributes) {
        server_.setReply(kDescriptorPath,
                         {200, "<?xml version=\"1.0\"?><update " + attributes + "/>", "text/xml"});
    }
    bool runCheck() {
        // The count is taken before the call because the delegate may be told during it. It also
        // keeps a second check in the same test from being satisfied by an event of the first.
        const size_t before = hall_->events.size();
        service().getHallRomoteVersionFile();
        return waitFor([&] { return hall_->events.size() > before; });
    }
    // The updateApp calls the bridge made, as (app name, url).
    std::vector<host::BridgeArgs> appUpdates() const {
        std::vector<host::BridgeArgs> out;
        for (const auto& c : bridgeCalls()) {
            if (c.method == "checkVision") out.push_back(c.args);
        }
        return out;
    }

    std::shared_ptr<HallDelegate> hall_;
};

TEST_F(UpdateHall, AnAppStoreChannelReadsItsVersionFileAndDownloads) {
    onIosChannel(bridgetest::kAppStoreChannel);
    publish("hallmjResPG104_version.php", "2", "hallmjResPG104.zip", zip({{"res/hall.json", "h"}}));
    // The starting text tells a callback that never ran ("unread") from one that ran and found
    // nothing stored ("none").
    std::string storedWhenTold = "unread";
    hall_->whenSuccess = [&] {
        storedWhenTold = store().getStringForKey("cache_downloaded_hall_res_version", "none");
    };
    ASSERT_TRUE(runCheck());
    EXPECT_EQ(hall_->events, std::vector<std::string>{"onSuccess"});
    EXPECT_EQ(readFile(writable() + "res/hall.json"), "h");
    // The delegate hears of it before the new version is stored.
    EXPECT_EQ(storedWhenTold, "none");
    EXPECT_EQ(store().getStringForKey("cache_downloaded_hall_res_version"), "2");
    EXPECT_EQ(service().curHallVersionStr(), "2");
    // This channel gets its version from the PHP file alone, so the descriptor must not be asked
    // for.
    EXPECT_EQ(requestsFor(kDescriptorPath), 0u);
    EXPECT_FALSE(service().getWorkingState());
    // The guard must stop the test here, since back() on an empty vector is undefined.
    ASSERT_FALSE(hall_->progress.empty());
    EXPECT_EQ(hall_->progress.back(), 100);
}

TEST_F(UpdateHall, WindowsReadsThePcVersionFile) {
    onPlatform("windows");
    // A version file that cannot be fetched is an error with a tip, unlike a descriptor that
    // cannot be fetched, which passes quietly as no update.
    server_.setReply(hotPath("hallRes_new_version_pc.php"), {500, "down"});
    ASSERT_TRUE(runCheck());
    EXPECT_EQ(hall_->events, std::vector<std::string>{"onError"});
    EXPECT_EQ(tips, std::vector<std::string>{"请检查您的网络状态是否可用|1"});

    // The body is all digits, so its length is what makes it unacceptable. This too ends in
    // onError, but without a tip: the count stays at the one from the failed request above.
    publish("hallRes_new_version_pc.php", std::string(33, '1'));
    ASSERT_TRUE(runCheck());
    EXPECT_EQ(hall_->events.back(), "onError");
    EXPECT_EQ(tips.size(), 1u);

    publish("hallRes_new_version_pc.php", "3", "hallRes_new_pc.zip", zip({{"pc.txt", "pc"}}));
    ASSERT_TRUE(runCheck());
    EXPECT_EQ(hall_->events.back(), "onSuccess");
    EXPECT_EQ(readFile(writable() + "pc.txt"), "pc");
}

TEST_F(UpdateHall, TheResourceVersionIsComparedWithTheStoredOne) {
    struct Case {
        const char* label;
        std::string remote;
        // Empty means the key is deleted, and the shipped version is then the one compared.
        std::optional<std::string> stored;
        std::string shipped;
        const char* heard;
    };
    // Versions compare as decimal numbers here, so 1.10 is 1.1 and lies below 1.9. In the last row
    // 0.5 would lose against the shipped 1.0, so its success shows that unreadable stored text
    // does not fall back to the shipped version.
    const std::vector<Case> cases = {
        {"newer than shipped", "2", std::nullopt, "1.5", "onSuccess"},
        {"same as shipped", "1.5", std::nullopt, "1.5", "onNoNewVersion"},
        {"1.10 is older than 1.9", "1.10", "1.9", "1.0", "onNoNewVersion"},
        {"stored text is no number", "0.5", "x", "1.0", "onSuccess"},
    };
    onPlatform("windows");
    // Numbers the packages, so each zip holds an entry of its own, from n1 to n4.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        globals().MarkKelResVersion = c.shipped;
        if (c.stored) {
            store().setStringForKey("cache_downloaded_hall_res_version", *c.stored);
        } else {
            // A successful case stores its version. Without the deletion the second row would
            // compare 1.5 with the 2 left by the first, and pass for the wrong reason.
            store().deleteValueForKey("cache_downloaded_hall_res_version");
        }
        // Each package is new to the manager.
        service().getAssetsManager().setPackageUrl(server_.url(hotPath("hallRes_new_pc.zip")));
        service().reset();
        publish("hallRes_new_version_pc.php", c.remote, "hallRes_new_pc.zip",
                zip({{"n" + std::to_string(++n), "x"}}));
        ASSERT_TRUE(runCheck());
        EXPECT_EQ(hall_->events.back(), c.heard);
    }
}

TEST_F(UpdateHall, AndroidWithTheCurrentAppTakesTheResourceVersionOfTheDescriptor) {
    onAndroid("1.2.3", 12);
    // The parts of an app version compare as numbers, so 1.02.3 equals the installed 1.2.3. The
    // name settles it: the equal version codes do not lead to an app update here, though they do
    // when the name is older.
    describe("androidAppVersion=\"1.02.3\" versionCode=\"12\" resVersion=\"4\"");
    publish("hallRes_new_version.php", "4", "hallRes_new.zip", zip({{"hall.txt", "new"}}));
    ASSERT_TRUE(runCheck());
    EXPECT_EQ(hall_->events, std::vector<std::string>{"onSuccess"});
    EXPECT_EQ(readFile(writable() + "hall.txt"), "new");
    EXPECT_EQ(store().getStringForKey("cache_downloaded_hall_res_version"), "4");
    EXPECT_TRUE(appUpdates().empty());
}

// The installed name 1.2.3 is below the published 1.3.0 in every row, which leaves the decision to
// the version code. An installed 13 against a published 12 asks for nothing, while 12 or 11 asks
// for the app update. Either way the delegate hears onNoNewVersion and the resource package stays
// untouched, although version 9 is on offer.
TEST_F(UpdateHall, AndroidWithAnOlderAppIsSentToTheAppUpdate) {
    struct Case {
        const char* label;
        int installedCode;
        // When set, the address comes from updateTARNDDZUrl instead of updateUrl. If that
        // attribute is absent the call still goes out with an empty address, not with the ordinary
        // one.
        std::optional<std::string> tarn;
        std::string attributes;
        std::vector<host::BridgeArgs> updates;
    };
    const std::string base =
        "androidAppVersion=\"1.3.0\" appName=\"Hall\" updateUrl=\"https://a/hall.apk\" ";
    const std::vector<Case> cases = {
        {"app is newer than published", 13, std::nullopt, base + "versionCode=\"12\"", {}},
        {"published code reached",
         12,
         std::nullopt,
         base + "versionCode=\"12\"",
         {{"Hall", "https://a/hall.apk"}}},
        {"Tarn edition",
         11,
         "1",
         base + "versionCode=\"12\" updateTARNDDZUrl=\"https://a/tarn.apk\"",
         {{"Hall", "https://a/tarn.apk"}}},
        {"Tarn edition without its url", 11, "1", base + "versionCode=\"12\"", {{"Hall", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        onAndroid("1.2.3", c.installedCode);
        globals().Global_ENABLE_TARNDDZ = c.tarn;
        describe(c.attributes + " resVersion=\"9\"");
        // Calls and events of the previous row are dropped, because both are compared as whole
        // lists below.
        fake_.clear();
        hall_->events.clear();
        ASSERT_TRUE(runCheck());
        EXPECT_EQ(hall_->events, std::vector<std::string>{"onNoNewVersion"});
        EXPECT_EQ(appUpdates(), c.updates);
        EXPECT_EQ(requestsFor(hotPath("hallRes_new.zip")), 0u);
    }
}

// An installed 2.0.1 below the published 2.0.2 holds the resources back. Once the two are equal,
// the same resource version 9 is downloaded.
TEST_F(UpdateHall, IosComparesItsVersionName) {
    onIosChannel(bridgetest::kOtherIosChannel);
    script().iosAnswers["getVersionName"] = "2.0.1";
    describe("iosAppVersion=\"2.0.2\" resVersion=\"9\"");
    ASSERT_TRUE(runCheck());
    EXPECT_EQ(hall_->events.back(), "onNoNewVersion");

    describe("iosAppVersion=\"2.0.1\" resVersion=\"9\"");
    publish("hallRes_new_version.php", "9", "hallRes_new.zip", zip({{"ios.txt", "i"}}));
    ASSERT_TRUE(runCheck());
    EXPECT_EQ(hall_->events.back(), "onSuccess");
}

TEST_F(UpdateHall, AMissingOrBrokenDescriptorMeansNoUpdate) {
    onAndroid("1.2.3", 12);
    struct Case {
        const char* label;
        testkit::HttpReply reply;
    };
    const std::vector<Case> cases = {
        {"missing", {404, "gone"}},
        {"not xml", {200, "<update"}},
        {"no resource version", {200, "<update androidAppVersion=\"1.2.3\"/>"}},
        {"resource version is no number",
         {200, "<update androidAppVersion=\"1.2.3\" resVersion=\"v2\"/>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        server_.setReply(kDescriptorPath, c.reply);
        ASSERT_TRUE(runCheck());
        EXPECT_EQ(hall_->events.back(), "onNoNewVersion");
    }
    EXPECT_TRUE(tips.empty());
    // One request per row: a bad descriptor is not asked for again within the same check.
    EXPECT_EQ(requestsFor(kDescriptorPath), cases.size());

    // Any status from 200 to 206 carries a descriptor.
    server_.setReply(kDescriptorPath,
                     {206, "<update androidAppVersion=\"1.2.3\" resVersion=\"2\"/>"});
    publish("hallRes_new_version.php", "2", "hallRes_new.zip", zip({{"p.txt", "p"}}));
    ASSERT_TRUE(runCheck());
    EXPECT_EQ(hall_->events.back(), "onSuccess");
}

TEST_F(UpdateHall, TheDemoEnvironmentUsesItsDescriptorRoot) {
    script().publishMode = 0;
    onAndroid("1.2.3", 12);
    // The descriptor carries no versions, since only the path that was asked for matters here.
    server_.setReply("/NewPlaza/10000/gameNewhall_update.xml", {200, "<update/>"});
    ASSERT_TRUE(runCheck());
    EXPECT_EQ(requestsFor("/NewPlaza/10000/gameNewhall_update.xml"), 1u);
    EXPECT_EQ(requestsFor(kDescriptorPath), 0u);
}

TEST_F(UpdateHall, StoreReviewOrNoDelegateSkipTheCheck) {
    core::HelpHooks::get().isPGInCheck = [] { return 1; };
    service().getHallRomoteVersionFile();
    // The answer arrives during the call itself, so there is nothing to wait for.
    EXPECT_EQ(hall_->events, std::vector<std::string>{"onNoNewVersion"});

    core::HelpHooks::get().isPGInCheck = nullptr;
    service().setDelegate(
        std::make_shared<updatetest::GameDelegate>());  // clears the hall delegate
    service().getHallRomoteVersionFile();
    // Anything queued for the main thread is run first. Otherwise a late notice could slip past
    // the two checks below.
    engine::MainThreadQueue::instance().drain();
    EXPECT_EQ(server_.requests().size(), 0u);
    EXPECT_EQ(hall_->events.size(), 1u);
}

}  // namespace
