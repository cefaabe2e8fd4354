// NetSprite against a loopback web server: one fetch per URL, the picture
// kept under the MD5 of the URL at the size first asked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/NetSprite.h"
#include "engine/Crypto.h"
#include "tests/core/uiglobal_fixture.h"
#include "tests/support/HttpWait.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

using core::NetSprite;

struct Report {
    std::string md5;
    int status = 0;
};

class NetSpriteTest : public uitest::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        server.serveBytes("/face.png", pngBytes(40, 20, {220, 30, 30, 255}), "image/png");
        server.setReply("/missing.png", testkit::HttpReply(404, "not here"));
        server.setReply("/page.png",
                        testkit::HttpReply(200, "<html>no picture</html>", "text/html"));
    }

    NetSprite::Callback recorder() {
        return [this](const std::string& md5, int status) { reports.push_back({md5, status}); };
    }

    // Waits for the reply of the n-th request (counting from 1) to be handled.
    ::testing::AssertionResult waitForReports(size_t n) {
        return testkit::runUntil([&] { return reports.size() >= n; },
                                 std::to_string(n) + " sprite callbacks");
    }

    // Waits until the server has answered `n` requests and the client has
    // handled the replies.
    ::testing::AssertionResult settle(size_t n) { return testkit::awaitDelivered(server, n); }

    size_t fetches(const std::string& path) const {
        size_t n = 0;
        for (const auto& r : server.requests())
            if (r.path == path) ++n;
        return n;
    }

    testkit::LoopbackHttpServer server;
    std::vector<Report> reports;
};

TEST_F(NetSpriteTest, AFetchedPictureIsKeptAtTheAskedSizeUnderTheUrlsMd5) {
    const std::string url = server.url("/face.png");
    auto sprite = NetSprite::create(url, recorder(), 100, 80, true);
    scene->addChild(sprite);
    EXPECT_TRUE(reports.empty());
    ASSERT_TRUE(waitForReports(1));

    const std::string md5 = engine::crypto::md5Hex(url);
    EXPECT_EQ(reports[0].md5, md5);
    EXPECT_EQ(reports[0].status, NetSprite::kStatusFetched);
    EXPECT_EQ(sprite->getFileName(), writablePath() + md5 + ".png");
    auto picture = readPicture(writablePath() + md5 + ".png");
    ASSERT_TRUE(picture);
    // Stretched over the whole canvas: no margin is left.
    EXPECT_EQ(picture->width, 100);
    EXPECT_EQ(picture->height, 80);
    EXPECT_EQ(picture->centre.r, 220);
    EXPECT_EQ(picture->centre.a, 255);
    // Removed when done, as asked.
    EXPECT_EQ(sprite->getParent(), nullptr);
}

TEST_F(NetSpriteTest, ALaterRequestAnswersFromTheFileBeforeCreateReturns) {
    const std::string url = server.url("/face.png");
    scene->addChild(NetSprite::create(url, recorder(), 100, 100, true));
    ASSERT_TRUE(waitForReports(1));

    bool returned = false;
    int statusSeenInside = 0;
    auto again = NetSprite::create(
        url, [&](const std::string&, int status) { statusSeenInside = returned ? -1 : status; },
        200, 200, true);
    returned = true;
    EXPECT_EQ(statusSeenInside, NetSprite::kStatusCached);
    scene->addChild(again);
    ASSERT_TRUE(settle(1));
    EXPECT_EQ(fetches("/face.png"), 1u);
    // The file keeps the size of the first request; the cached sprite stays
    // with its parent, empty.
    EXPECT_EQ(readPicture(NetSprite::fileNameOf(url))->width, 100);
    EXPECT_EQ(again->getParent(), scene.get());
}

TEST_F(NetSpriteTest, TwoRequestsBeforeTheFileExistsBothFetch) {
    const std::string url = server.url("/face.png");
    scene->addChild(NetSprite::create(url, recorder(), 50, 50, true));
    scene->addChild(NetSprite::create(url, recorder(), 50, 50, true));
    ASSERT_TRUE(waitForReports(2));
    EXPECT_EQ(fetches("/face.png"), 2u);
    EXPECT_EQ(reports[0].status, NetSprite::kStatusFetched);
    EXPECT_EQ(reports[1].status, NetSprite::kStatusFetched);
}

TEST_F(NetSpriteTest, ANameWithoutHttpFetchesNothingAndNeverCallsBack) {
    auto sprite = NetSprite::create("face.png", recorder(), 100, 100, true);
    scene->addChild(sprite);
    ASSERT_TRUE(settle(0));
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(sprite->getParent(), scene.get());
}

TEST_F(NetSpriteTest, AnErrorStatusCallsNobodyAndLeavesTheNode) {
    const std::string url = server.url("/missing.png");
    auto sprite = NetSprite::create(url, recorder(), 100, 100, true);
    scene->addChild(sprite);
    ASSERT_TRUE(settle(1));
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(sprite->getParent(), scene.get());
    EXPECT_FALSE(engine::FileUtils::getInstance().isFileExist(NetSprite::fileNameOf(url)));
}

TEST_F(NetSpriteTest, AReplyThatIsNoPictureIsNotKeptSoTheNextRequestTriesAgain) {
    const std::string url = server.url("/page.png");
    scene->addChild(NetSprite::create(url, recorder(), 100, 100, true));
    ASSERT_TRUE(waitForReports(1));
    EXPECT_EQ(reports[0].status, NetSprite::kStatusFetched);
    EXPECT_FALSE(engine::FileUtils::getInstance().isFileExist(NetSprite::fileNameOf(url)));

    scene->addChild(NetSprite::create(url, recorder(), 100, 100, true));
    ASSERT_TRUE(waitForReports(2));
    EXPECT_EQ(fetches("/page.png"), 2u);
    EXPECT_EQ(reports[1].status, NetSprite::kStatusFetched);
}

TEST_F(NetSpriteTest, TheSpriteShowsTheFileATenthOfASecondLater) {
    const std::string url = server.url("/face.png");
    auto sprite = NetSprite::create(url, recorder(), 64, 32, false);
    scene->addChild(sprite);
    ASSERT_TRUE(waitForReports(1));
    EXPECT_TRUE(sprite->getTextureName().empty());
    advance(0.12);
    EXPECT_EQ(sprite->getTextureName(), NetSprite::fileNameOf(url));
    EXPECT_FLOAT_EQ(sprite->getContentSize().width, 64);
    EXPECT_FLOAT_EQ(sprite->getContentSize().height, 32);
    EXPECT_EQ(sprite->getParent(), scene.get());
}

TEST_F(NetSpriteTest, TheCallbackComesAlsoWhenTheSpriteIsGone) {
    const std::string url = server.url("/face.png");
    NetSprite::create(url, recorder(), std::nullopt, std::nullopt, true);
    ASSERT_TRUE(waitForReports(1));
    // A missing side is 100.
    auto picture = readPicture(NetSprite::fileNameOf(url));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 100);
    EXPECT_EQ(picture->height, 100);
}

TEST_F(NetSpriteTest, OnWindowsTheFileIsWrittenThroughTheHostsCodePage) {
    globals().platform = "windows";
    const std::string url = server.url("/face.png");
    scene->addChild(NetSprite::create(url, recorder(), 100, 100, true));
    ASSERT_TRUE(waitForReports(1));
    const auto calls = host().callsNamed("TGBK");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[0].toText(), NetSprite::fileNameOf(url));
    EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist(NetSprite::fileNameOf(url)));
}

}  // namespace
