// The screenshot-share overlay on a running scene: share link, QR code,
// capture into the writable folder, share and fade.
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>

#include "bridge/ScreenShare.h"
#include "bridge/ScreenShareHooks.h"
#include "core/TipSink.h"
#include "engine/HttpResponse.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/ResourceReader.h"
#include "engine/Scene.h"
#include "engine/render/ImageCache.h"
#include "engine/render/QrCode.h"
#include "engine/render/Renderer.h"
#include "tests/bridge/HelpFixture.h"

namespace fs = std::filesystem;
using bridge::CapScreenShare;
using bridge::ScreenShareHooks;

namespace {

// The arguments of one share-link request as the hook received them. The defaults differ from what
// the overlay sends, so an unfilled record cannot pass for a real one.
struct ShareLinkAsk {
    int shareType = -1;
    bool onlyLink = false;
    std::optional<int> type;
};

// GetScreenImgToShare first asks for a share link; the hook records the request and parks its
// callback in reply. A test then calls answer(), which runs the rest in the same call: QR code,
// capture, share and the done callback. The fade that follows needs frames, which advance()
// supplies.
class ScreenShare : public bridgetest::HelpFixture {
  protected:
    void SetUp() override {
        HelpFixture::SetUp();
        engine::setLogToStderr(false);
        // The sink captures this fixture and the logger outlives it, so the earlier sink is kept
        // and put back in TearDown.
        previousSink_ =
            engine::setLogSink([this](const std::string& line) { logs.push_back(line); });
        // Layouts come from the search path, as the boot chain arranges it.
        engine::ResourceReader::setResolver(
            [](const std::string& name) -> std::optional<std::string> {
                const std::string full = engine::FileUtils::getInstance().fullPathForFilename(name);
                if (full.empty()) return std::nullopt;
                return engine::ResourceReader::readPlainFile(full);
            });
        engine::Director& d = engine::Director::getInstance();
        // Frame and design size are equal, so nothing is scaled: the capture is 1136 by 640 pixels
        // and the horizontal centre lies at 568.
        d.setFrameSize(1136, 640);
        d.setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::SHOW_ALL);
        scene_ = engine::Scene::create();
        screen_ = engine::Layer::create();
        scene_->addChild(screen_);
        d.runWithScene(scene_);
        // A frame of zero length lets the director take up the scene without moving any action
        // forward.
        d.mainLoop(0);

        ScreenShareHooks& hooks = ScreenShareHooks::get();
        hooks.GetWXShare = [this](int shareType, bool onlyLink, std::optional<int> type,
                                  ScreenShareHooks::HttpCallback cb) {
            asks.push_back({shareType, onlyLink, type});
            // Holding the callback lets a test choose when the answer comes, even after the
            // overlay has been destroyed.
            reply = std::move(cb);
        };
        hooks.ShareImageToWx = [this](const std::string& path, int scene) {
            shared.push_back(path + "|" + std::to_string(scene));
        };
        core::TipSink::get().onTip = [this](const std::string& text, int mode) {
            tips.push_back(text + "|" + std::to_string(mode));
        };
        // The code the scripted host hands out is set here, apart from the address a test puts in
        // its reply. Tests that vary the address therefore do not vary the picture.
        script().qrCode = engine::render::QrCode::encode("https://share.test/u/7");
    }
    void TearDown() override {
        // The image cache, the resolvers and the log sink are shared by the whole process. Their
        // callbacks may point into this fixture, so they are cleared before it goes away.
        engine::render::ImageCache::shared().clear();
        engine::render::ImageCache::shared().setResolver({});
        engine::ResourceReader::setResolver({});
        engine::setLogSink(previousSink_);
        engine::setLogToStderr(true);
        HelpFixture::TearDown();
    }

    // The scene holds the overlay as well as the caller. To destroy it, a test has to remove it
    // from its parent and also drop the returned pointer.
    std::shared_ptr<CapScreenShare> addOverlay() {
        auto overlay = CapScreenShare::create();
        screen_->addChild(overlay, 1000);
        return overlay;
    }
    // The share server's answer to the last share-link request.
    void answer(int status, const std::string& body) {
        // A failed assertion leaves only this helper, not the test, which is why callers wrap it
        // in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(reply);
        engine::HttpResponse r;
        // Status 0 stands for a transfer that never completed. A 500 is a completed transfer with
        // a bad status, so the two reach different conditions in the callback.
        r.succeed = status != 0;
        r.responseCode = status;
        r.body = body;
        // Moved out before it runs, so a request made from inside the callback can park its own
        // reply in the member.
        auto cb = std::move(reply);
        cb(r);
    }
    // Result 10000 is what the overlay takes as success. The address is pasted in unescaped, so it
    // must not contain quotes or backslashes.
    static std::string okReply(const std::string& url = "https://share.test/u/7") {
        return "{\"Result\":10000,\"Message\":\"\",\"ShareURL\":\"" + url + "\"}";
    }
    std::string capturePath() const { return dir_.str() + "capScreen.png"; }
    static void advance(double seconds) {
        // The half rounds to the nearest whole frame: 0.6 seconds gives 36.5, cut to 36 frames of
        // a sixtieth each.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            engine::Director::getInstance().mainLoop(1.0 / 60);
        }
    }
    size_t qrCodesOn(const CapScreenShare& overlay) const {
        size_t n = 0;
        // Counts by node name rather than through QRCode(), so a leftover code that the overlay no
        // longer refers to would still be found.
        for (const auto& child : overlay.panelBg()->getChildren())
            n += child->getName() == "QRCode";
        return n;
    }

    engine::ScenePtr scene_;
    engine::NodePtr screen_;
    std::vector<ShareLinkAsk> asks;
    ScreenShareHooks::HttpCallback reply;
    std::vector<std::string> shared;
    std::vector<std::string> tips;
    std::vector<std::string> logs;
    engine::LogSink previousSink_;
};

TEST_F(ScreenShare, BuildsFromItsLayout) {
    auto overlay = addOverlay();
    EXPECT_TRUE(overlay->isVisible());
    ASSERT_NE(overlay->panelBg(), nullptr);
    EXPECT_EQ(overlay->bgWidth(), 1136);
    EXPECT_FALSE(overlay->panelBg()->getChildByName("Image_3")->isVisible());
    EXPECT_EQ(overlay->capnode()->getPositionX(), 568);
}

TEST_F(ScreenShare, CapturesWithTheQrCodeSharesAndFades) {
    auto overlay = addOverlay();
    int doneCalls = 0;
    bool visibleWhenDone = false;
    overlay->GetScreenImgToShare([&] {
        ++doneCalls;
        // Full opacity at this moment shows that done is called before the fade has begun.
        visibleWhenDone = overlay->isVisible() && overlay->capnode()->getOpacity() == 255;
    });
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks[0].shareType, 0);
    EXPECT_TRUE(asks[0].onlyLink);
    EXPECT_EQ(asks[0].type, 2);

    ASSERT_NO_FATAL_FAILURE(answer(200, okReply()));
    engine::NodePtr qr = overlay->QRCode();
    ASSERT_NE(qr, nullptr);
    EXPECT_EQ(qr->getParent(), overlay->panelBg().get());
    // The code sits 320 to the right of the centre, at x 888.
    EXPECT_EQ(qr->getPosition(), (engine::Vec2{568 + 320, 180}));
    EXPECT_FLOAT_EQ(qr->getScaleX(), 0.8f);
    // The negative vertical scale mirrors the node top to bottom while keeping the size of 0.8.
    EXPECT_FLOAT_EQ(qr->getScaleY(), -0.8f);

    // A real picture of the whole design size.
    auto picture = engine::render::adoptSurface(IMG_Load(capturePath().c_str()));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 1136);
    EXPECT_EQ(picture->h, 640);
    EXPECT_EQ(shared, std::vector<std::string>{capturePath() + "|0"});
    EXPECT_EQ(doneCalls, 1);
    EXPECT_TRUE(visibleWhenDone);

    // These 36 frames are enough for the fade to finish, which leaves the overlay hidden as well
    // as transparent.
    advance(0.6);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_EQ(overlay->capnode()->getOpacity(), 0);
}

TEST_F(ScreenShare, ANewCaptureIsNeverShownFromTheCache) {
    engine::render::ImageCache& cache = engine::render::ImageCache::shared();
    cache.setResolver([this](const std::string& name) {
        return fs::exists(dir_.str() + name) ? dir_.str() + name : std::string();
    });
    auto small = engine::Node::create();
    // A 4 by 4 picture is written under the capture's own name and loaded once, so the cache holds
    // a stale entry when the overlay captures. A width of 1136 afterwards means that entry was
    // given up.
    ASSERT_TRUE(engine::render::renderToPng(*small, capturePath(), 4, 4));
    ASSERT_EQ(cache.get("capScreen.png")->w, 4);

    auto overlay = addOverlay();
    overlay->GetScreenImgToShare({});
    ASSERT_NO_FATAL_FAILURE(answer(200, okReply()));
    ASSERT_NE(cache.get("capScreen.png"), nullptr);
    EXPECT_EQ(cache.get("capScreen.png")->w, 1136);
}

TEST_F(ScreenShare, ASecondShareReplacesTheQrCode) {
    auto overlay = addOverlay();
    overlay->GetScreenImgToShare({});
    ASSERT_NO_FATAL_FAILURE(answer(200, okReply("https://share.test/first")));
    // Keeping this reference lets the test see the old code detached. It also keeps its memory in
    // use, so the second code cannot turn up at the same address and spoil the comparison.
    engine::NodePtr first = overlay->QRCode();
    advance(0.6);
    overlay->GetScreenImgToShare({});
    ASSERT_NO_FATAL_FAILURE(answer(200, okReply("https://share.test/second")));
    EXPECT_EQ(qrCodesOn(*overlay), 1u);
    EXPECT_NE(overlay->QRCode(), first);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(shared.size(), 2u);
}

TEST_F(ScreenShare, WithoutAShareAddressNothingIsCaptured) {
    struct Case {
        const char* label;
        int status;
        std::string body;
        std::vector<std::string> tips;
    };
    // The failure results show their message as a tip, and the result code may be a number or
    // text. The 500 row carries a valid success body, so the status alone must stop it. The
    // failures that bring no message of their own stay silent.
    const std::vector<Case> cases = {
        {"failure result", 200, "{\"Result\":10001,\"Message\":\"分享太频繁\"}", {"分享太频繁|1"}},
        {"result as text", 200, "{\"Result\":\"10002\",\"Message\":\"稍后再试\"}", {"稍后再试|1"}},
        {"server error", 500, okReply(), {}},
        {"no transfer", 0, "", {}},
        {"not json", 200, "<html>", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        tips.clear();
        auto overlay = addOverlay();
        bool done = false;
        overlay->GetScreenImgToShare([&] { done = true; });
        ASSERT_NO_FATAL_FAILURE(answer(c.status, c.body));
        EXPECT_EQ(tips, c.tips);
        // A share that stops at the link does not call done, unlike a failed capture, which does.
        EXPECT_FALSE(done);
        EXPECT_FALSE(fs::exists(capturePath()));
        EXPECT_EQ(overlay->QRCode(), nullptr);
        EXPECT_TRUE(shared.empty());
        overlay->removeFromParent();
    }
}

TEST_F(ScreenShare, WithoutAQrCodeFromTheHostTheShareGoesAhead) {
    // An empty code stands for a host that could not make one. It is left out of the picture,
    // while the capture, the share and the done callback carry on.
    script().qrCode = engine::render::QrCode();
    auto overlay = addOverlay();
    bool done = false;
    overlay->GetScreenImgToShare([&] { done = true; });
    ASSERT_NO_FATAL_FAILURE(answer(200, okReply()));
    EXPECT_EQ(qrCodesOn(*overlay), 0u);
    EXPECT_EQ(overlay->QRCode(), nullptr);
    EXPECT_TRUE(done);
    EXPECT_EQ(shared.size(), 1u);
}

TEST_F(ScreenShare, AFailedCaptureIsLoggedAndStillCallsDone) {
    // A folder where the picture should go: the capture cannot be written.
    fs::create_directories(capturePath());
    auto overlay = addOverlay();
    bool done = false;
    overlay->GetScreenImgToShare([&] { done = true; });
    ASSERT_NO_FATAL_FAILURE(answer(200, okReply()));
    EXPECT_TRUE(done);
    // Without a picture there is nothing to hand to the share, yet done still runs and the overlay
    // still fades, so the caller is not left waiting.
    EXPECT_TRUE(shared.empty());
    EXPECT_NE(std::find(logs.begin(), logs.end(), "截屏失败"), logs.end());
    advance(0.6);
    EXPECT_FALSE(overlay->isVisible());
}

TEST_F(ScreenShare, OnAnAppStoreBuildTheOverlayHidesUntilTheCapture) {
    onIosChannel(bridgetest::kAppStoreChannel);
    auto overlay = addOverlay();
    // On this channel the overlay starts out hidden, in contrast to the layout test, and is
    // visible by the time done runs.
    EXPECT_FALSE(overlay->isVisible());
    bool visibleAtDone = false;
    overlay->GetScreenImgToShare([&] { visibleAtDone = overlay->isVisible(); });
    ASSERT_NO_FATAL_FAILURE(answer(200, okReply()));
    EXPECT_TRUE(visibleAtDone);
}

TEST_F(ScreenShare, AReplyAfterTheOverlayIsGoneIsDropped) {
    auto overlay = addOverlay();
    bool done = false;
    overlay->GetScreenImgToShare([&] { done = true; });
    overlay->removeFromParent();
    // With both owners gone, only the parked callback remains. If it kept the overlay alive, the
    // answer below would still capture and call done.
    overlay.reset();
    ASSERT_NO_FATAL_FAILURE(answer(200, okReply()));
    EXPECT_FALSE(done);
    EXPECT_TRUE(shared.empty());
}

}  // namespace
