// The hub's WeChat share wrappers, through the real bridge to the Android
// host, and the screenshot share.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/hub/dialogs_fixture.h"
#include "tests/support/Snapshot.h"

namespace hub {
namespace {

// Calls the hub's share functions and checks what arrives at the fake Android host, which records
// each bridge call. callsOf() picks the calls of one method out of that record in the order they
// were made. The record grows through a test, so later counts include the earlier shares. The
// image tests also follow shareType, which the hub keeps between calls.
class ShareTest : public DialogsFixture {
  protected:
    std::vector<host::BridgeCall> callsOf(const std::string& method) {
        std::vector<host::BridgeCall> found;
        for (const host::BridgeCall& call : host().bridgeCalls())
            if (call.method == method) found.push_back(call);
        return found;
    }
};

TEST_F(ShareTest, AWebPageWithoutArgumentsIsTheDownloadPageSharedToAChat) {
    hub().ShareWebPageToWx();
    const auto calls = callsOf("ShareWebPageToWX");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args,
              (host::BridgeArgs{
                  "抢话费券啦！一大波来袭快抢！", "话费券来袭，下载Tarn斗地主，大把带回家！",
                  "https://phone-web.invalid/index.aspx?game=game_mddz&unionid=84&siteid=12", 0}));
    // The host of the page is a setting of the deployment.
    script().settings["phone_web_host"] = "m.example.test";
    // An omitted value takes its own default, so the title is replaced while the link is still
    // built, now from the changed host setting.
    hub().ShareWebPageToWx("标题", std::nullopt, std::nullopt, 1);
    const auto again = callsOf("ShareWebPageToWX");
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[1].args[0].toText(), "标题");
    EXPECT_EQ(again[1].args[2].toText(),
              "https://m.example.test/index.aspx?game=game_mddz&unionid=84&siteid=12");
    EXPECT_EQ(again[1].args[3], host::BridgeValue(1));
}

TEST_F(ShareTest, AnImageShareSetsTheShareTypeAndWithoutAPathNothingHappens) {
    // Starting from 1 makes the check below meaningful: a share without a path must return before
    // its 0 is stored.
    hub().setwxsharetype(1);
    hub().ShareImageToWx(std::nullopt, 0);
    EXPECT_TRUE(callsOf("ShareImgToWX").empty());
    EXPECT_EQ(hub().shareType, 1);

    // With no second argument the type is 0, which overwrites the 1 set before.
    hub().ShareImageToWx("/tmp/a.png");
    EXPECT_EQ(hub().shareType, 0);
    hub().ShareImageToWx("/tmp/b.png", 1);
    EXPECT_EQ(hub().shareType, 1);
    const auto calls = callsOf("ShareImgToWX");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].args, (host::BridgeArgs{"/tmp/a.png", 0}));
    EXPECT_EQ(calls[1].args, (host::BridgeArgs{"/tmp/b.png", 1}));
    hub().setwxsharetype();
    EXPECT_EQ(hub().shareType, 0);
}

TEST_F(ShareTest, ACaptureIsSavedAndSharedAndAFailedOneGetsATip) {
    hub().captureShare(1);
    const std::string file = writablePath() + "capScreen.png";
    ASSERT_TRUE(std::filesystem::exists(file));
    // Decoding the file shows that a real picture was written and not just an empty file.
    EXPECT_TRUE(testkit::SnapshotImage::load(file).valid());
    auto calls = callsOf("ShareImgToWX");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, (host::BridgeArgs{file, 1}));

    // A folder where the picture should go: the capture cannot be written.
    std::filesystem::remove(file);
    // The picture of the first capture has to be gone by now, because create_directory does not
    // replace a regular file.
    std::filesystem::create_directory(file);
    hub().captureShare(1);
    // Still the single call of the first capture: a failed write must not hand the host a path.
    EXPECT_EQ(callsOf("ShareImgToWX").size(), 1u);
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->Text_Info->getString(), "分享失败，请您稍后再试。");
    EXPECT_FALSE(box()->btn_cancel->isVisible());
}

}  // namespace
}  // namespace hub
