// The in-app web view: when the page shows, the opener's intercept, the
// back and forward images and what closing sends.
#include <gtest/gtest.h>

#include "app/ResourceLookup.h"
#include "client.pb.h"
#include "engine/Director.h"
#include "engine/ResourceReader.h"
#include "engine/Scene.h"
#include "hall/MJHall/mjhall_web.h"
#include "tests/support/app/AppFixture.h"

namespace hall {
namespace {

// Puts the in-app web view on the running scene and plays the platform's part by hand: the tests
// report loads as finished or failed through the notify calls on the page. SetUp opens the first
// address and keeps both the outer view and its inner page, so a test can act on one and check the
// other. Visibility, the loading overlay, the history images and the address are then compared,
// partly before and partly after a frame has run. The closing test reads the records the app sent
// instead.
class WebViewTest : public testkit::AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        app::installResourceLookup();
        // Set before boot(); the closing test expects this id in the balance request.
        script().userId = 4242;
        ASSERT_TRUE(boot());
        advance(0.1);
        scene = engine::Director::getInstance().getRunningScene();
        ASSERT_TRUE(scene);
        web = mjhall_web::create("", "http://pages/a");
        web->setName("active_web");
        scene->addChild(web);
        page = web->webView();
    }
    void TearDown() override {
        page.reset();
        web.reset();
        scene.reset();
        AppFixture::TearDown();
        engine::ResourceReader::setResolver(nullptr);
    }

    engine::ScenePtr scene;
    std::shared_ptr<mjhall_web> web;
    std::shared_ptr<engine::ui::WebView> page;
};

TEST_F(WebViewTest, PageShowsOnTheFrameAfterItsFirstLoadWhichReloadsOnce) {
    EXPECT_EQ(page->getUrl(), "http://pages/a");
    EXPECT_FALSE(page->isVisible());
    EXPECT_TRUE(web->loading->isVisible());
    const engine::Size display = engine::Director::getInstance().getVisibleSize();
    // The page gives up kBarHeight of the visible height to the bar.
    EXPECT_FLOAT_EQ(page->getContentSize().height, display.height - mjhall_web::kBarHeight);
    EXPECT_TRUE(page->getScalesPageToFit());

    page->notifyDidFinishLoading("http://pages/a");
    // The finished load alone does not show the page; that takes the frames run by advance()
    // below.
    EXPECT_FALSE(page->isVisible());
    advance(0.05);
    EXPECT_TRUE(page->isVisible());
    EXPECT_FALSE(web->loading->isVisible());
    EXPECT_EQ(page->getReloadCount(), 1);
    page->notifyDidFinishLoading("http://pages/a");
    // A reload ends in another finished load. If each of those reloaded again, the page would
    // never come to rest, so the count has to stay at 1.
    EXPECT_EQ(page->getReloadCount(), 1);
}

TEST_F(WebViewTest, FailedLoadShowsThePageAtOnce) {
    page->notifyDidFailLoading("http://pages/a");
    // No frame is run in between: unlike a finished load, a failed one shows the page within the
    // call.
    EXPECT_TRUE(page->isVisible());
    EXPECT_FALSE(web->loading->isVisible());
}

TEST_F(WebViewTest, InterceptThatSaysNoKeepsTheCurrentPage) {
    std::vector<std::string> asked;
    // Set after the first address was opened, so asked holds just the two later ones. Returning
    // false refuses an address, and the refused one is recorded too.
    web->cutDown([&](mjhall_web&, const std::string& url) {
        asked.push_back(url);
        return url != "http://pages/blocked";
    });
    page->notifyDidFinishLoading("http://pages/a");
    advance(0.05);
    page->loadURL("http://pages/blocked");
    EXPECT_EQ(page->getUrl(), "http://pages/a");
    // The overlay is left to its own time-out.
    EXPECT_TRUE(web->loading->isVisible());
    page->loadURL("http://pages/b");
    EXPECT_EQ(page->getUrl(), "http://pages/b");
    EXPECT_EQ(asked, (std::vector<std::string>{"http://pages/blocked", "http://pages/b"}));
}

TEST_F(WebViewTest, BackAndForwardImagesFollowTheHistory) {
    page->loadURL("http://pages/b");
    page->notifyDidFinishLoading("http://pages/b");
    // At b, with a behind it and nothing ahead, the back image ends in 1 and the forward image in
    // 2. After going back to a the endings swap, so 1 marks a direction that can be taken and 2
    // one that cannot.
    EXPECT_EQ(web->Image_3->getTextureName(), "inter_btn_xiaoyu1.png");
    EXPECT_EQ(web->Image_4->getTextureName(), "inter_btn_dayu2.png");
    web->onLast();
    EXPECT_EQ(page->getUrl(), "http://pages/a");
    // Going back changes the address at once; the images are checked only after the load is
    // reported as finished.
    page->notifyDidFinishLoading("http://pages/a");
    EXPECT_EQ(web->Image_3->getTextureName(), "inter_btn_xiaoyu2.png");
    EXPECT_EQ(web->Image_4->getTextureName(), "inter_btn_dayu1.png");
}

TEST_F(WebViewTest, ClosingAsksForTheBalanceAndRemovesTheView) {
    // Records may have been sent before this point, so the test counts from here, and
    // records[before] is the first one that closing sends.
    const size_t before = sentRecords().size();
    web->onCloseClick();
    EXPECT_FALSE(scene->getChildByName("active_web"));
    const auto records = sentRecords();
    // The balance, then the base information that comes with it.
    ASSERT_EQ(records.size(), before + 2);
    bs::client::QueryFundReq request;
    ASSERT_TRUE(request.ParseFromString(records[before].buff));
    EXPECT_EQ(request.user_id(), 4242);
}

}  // namespace
}  // namespace hall
