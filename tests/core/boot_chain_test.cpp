// The boot chain end to end on the fake host: where files are found, which
// globals KelLoad sets, the order of the global services, and how main ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "core/Boot.h"
#include "core/StandInServices.h"
#include "core/UserInfo.h"
#include "core/protoTrans.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "tests/core/boot_fixture.h"

namespace boottest {
namespace {

// Creates the missing folders and replaces an existing file. The stream is a temporary, so it is
// closed at the end of the statement and the content can be read by the next one.
void writeFile(const std::filesystem::path& path, const std::string& content) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << content;
}

using BootChain = BootFixture;

TEST_F(BootChain, SearchPathPutsTheWritableFolderFirstThenItsHotUpdateFolders) {
    ASSERT_TRUE(boot());
    const std::string w = writablePath();
    // The order is the priority of the lookup, so deeper folders stand before the ones that
    // contain them. The folders are appended directly to w, which therefore has to end with a
    // separator.
    const std::vector<std::string> expected{
        w,
        w + "srckel/res/redBag_plaza/ddz_ani/",
        w + "srckel/res/redBag_plaza/",
        w + "srckel/res/match/",
        w + "srckel/res/proto/",
        w + "srckel/res/logon/",
        w + "srckel/res/",
        w + "srckel/",
        engine::FileUtils::getInstance().getDefaultResourceRootPath(),
    };
    // The whole list is compared, so an additional, absent or swapped folder fails the test.
    EXPECT_EQ(engine::FileUtils::getInstance().getSearchPaths(), expected);
}

TEST_F(BootChain, AFileInTheWritableFolderWinsOverTheHotUpdateCopy) {
    const std::filesystem::path w = writablePath();
    // This copy exists before boot, while the one in the writable folder is written after the
    // first lookup. The second lookup must notice the new file and not repeat its earlier answer.
    writeFile(w / "srckel/res/logo.png", "hot update");
    ASSERT_TRUE(boot());
    auto& files = engine::FileUtils::getInstance();
    EXPECT_EQ(files.fullPathForFilename("logo.png"), (w / "srckel/res/logo.png").string());
    writeFile(w / "logo.png", "writable");
    EXPECT_EQ(files.fullPathForFilename("logo.png"), (w / "logo.png").string());
    EXPECT_EQ(files.getStringFromFile("logo.png"), "writable");
}

TEST_F(BootChain, KelLoadSetsThePlatformAndLogsIt) {
    bootConfig.os = "ipad";
    // A value other than 0 is set first, so the check below proves that boot resets it.
    globals().global_nPosWhenQuitFromGame = 3;
    ASSERT_TRUE(boot());
    EXPECT_EQ(globals().platform, "IOS");
    EXPECT_EQ(globals().path_front, "");
    EXPECT_EQ(globals().global_nPosWhenQuitFromGame, 0);
    const auto lines = logLines();
    auto at = std::find(lines.begin(), lines.end(), "platform = IOS");
    ASSERT_NE(at, lines.end());
    // Guards the read of the next line. "load init" has to follow the platform line directly, not
    // just appear somewhere later.
    ASSERT_NE(at + 1, lines.end());
    EXPECT_EQ(*(at + 1), "load init");
}

TEST_F(BootChain, PlatformNamesAsTheEngineGivesThem) {
    // Both Apple device names become "IOS", "Linux" is put in lower case and the others stay as
    // they are.
    const std::pair<const char*, const char*> cases[] = {
        {"iphone", "IOS"},      {"ipad", "IOS"},    {"android", "android"},
        {"windows", "windows"}, {"Linux", "linux"}, {"emscripten", "emscripten"},
    };
    for (const auto& [os, platform] : cases) EXPECT_EQ(core::Boot::platformOf(os), platform) << os;
}

TEST_F(BootChain, ServicesAreCreatedInTheirOrderAfterTheBridge) {
    // Has to come first: the factories wrapped below are the ones it installs, and they still have
    // to note their names.
    recordAllSlots();
    size_t defsReadBeforeHub = 0;
    bool protoTransBeforeUce = false;
    bool userInfoBeforeUce = false;
    auto hubFactory = factories.DataTrans;
    // Starts as true, the opposite of what is expected, so the test also fails if the hub factory
    // is never run. The two flags above start as false for the same reason.
    bool protoTransBeforeHub = true;
    // The saved factory is called at the end, so the recording hub is still created and hub is set
    // for the last check.
    factories.DataTrans = [&, hubFactory](core::App& app) {
        defsReadBeforeHub = host().callsNamed("getChannelDef").size();
        protoTransBeforeHub = app.find<core::protoTrans>() != nullptr;
        return hubFactory(app);
    };
    auto uce = factories.UCE;
    factories.UCE = [&, uce](core::App& app) {
        protoTransBeforeUce = app.find<core::protoTrans>() != nullptr;
        userInfoBeforeUce = app.find<core::UserInfo>() != nullptr;
        uce(app);
    };
    ASSERT_TRUE(boot());

    const std::vector<std::string> expected{
        "help",
        "DataTrans",
        "UCE",
        "updateSingleGame",
        "redBag_UIglobal",
        "NetSprite",
        "PayInfo:getAmountInfo",
        "SoundMangerDDZ",
        "Replay_Func",
        "Loading",
        "mjhall_web",
    };
    EXPECT_EQ(created, expected);
    EXPECT_FALSE(protoTransBeforeHub);
    EXPECT_TRUE(protoTransBeforeUce);
    EXPECT_TRUE(userInfoBeforeUce);
    // All channel definitions are read between the bridge and the hub.
    EXPECT_EQ(defsReadBeforeHub, host().callsNamed("getChannelDef").size());
    // Without this, the comparison above would also hold if no definition had been read at all, as
    // 0 equals 0.
    EXPECT_GT(defsReadBeforeHub, 0u);
    EXPECT_EQ(hub->logonStarts, 1);
}

TEST_F(BootChain, TheUserStateStartsReset) {
    // The user state is a singleton that exists before boot, so it is filled with old values here
    // to show that boot clears them.
    core::UserInfo::getInstance().login_type = 11;
    core::UserInfo::getInstance().phone = "13800000000";
    ASSERT_TRUE(boot());
    EXPECT_EQ(core::UserInfo::getInstance().login_type, 0);
    EXPECT_EQ(core::UserInfo::getInstance().phone, "");
}

TEST_F(BootChain, AppStoreChannelsLoadTheAppStoreItemList) {
    // Only the recording factory for PayInfo notes which of the two item lists was asked for.
    recordAllSlots();
    script().channelDefs["channel_ios"] = "173-2";
    ASSERT_TRUE(boot());
    EXPECT_NE(std::find(created.begin(), created.end(), "PayInfo:getIosPayItem"), created.end());
}

TEST_F(BootChain, EmptySlotsGetStandInsInOrder) {
    // This also drops the hub factory from the fixture's SetUp, so hub stays null and must not be
    // used in this test.
    factories = {};
    script().channelDefs["channel_ios"] = "155-722";
    ASSERT_TRUE(boot());
    const auto& standIns = core::StandInServices::get();
    const std::vector<std::string> expected{
        "help",
        "DataTrans",
        "UCE",
        "updateSingleGame",
        "redBag_UIglobal",
        "NetSprite",
        "PayInfo",
        "SoundMangerDDZ",
        "Replay_Func",
        "Loading",
        "mjhall_web",
    };
    EXPECT_EQ(standIns.globals(), expected);
    EXPECT_EQ(standIns.payItemStep, "getIosPayItem");
    // The stand-in hub opens an empty scene, so the client has something to run.
    advance(1.0 / 60);
    EXPECT_NE(engine::Director::getInstance().getRunningScene(), nullptr);
}

TEST_F(BootChain, ASchemaThatIsNotCompiledInStopsMainBeforeTheLogonScene) {
    // Added behind the default files, so this one name is what makes the boot fail.
    bootConfig.schemaFiles.push_back("missing.proto");
    EXPECT_FALSE(boot());
    // The hub has already been created when the schemas stop the boot, which is why it can be read
    // here. Only the start of the logon scene is left out.
    EXPECT_EQ(hub->logonStarts, 0);
    const auto errors = errorMessages();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("missing.proto"), std::string::npos);
}

TEST_F(BootChain, AllSevenSchemasAreCompiledIn) {
    EXPECT_NO_THROW(core::Boot::loadSchemas(core::BootConfig::defaultSchemaFiles()));
    // Fixes the number of files, so dropping one from the list cannot go unnoticed by the check
    // above.
    EXPECT_EQ(core::BootConfig::defaultSchemaFiles().size(), 7u);
}

}  // namespace
}  // namespace boottest
