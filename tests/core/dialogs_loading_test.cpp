// The loading overlay and the shared loading view of the running scene, on
// the virtual clock.
#include <gtest/gtest.h>

#include "core/GlobalFunView.h"
#include "core/HelpHooks.h"
#include "core/Loading.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/ui/Button.h"
#include "tests/core/uiview_fixture.h"
#include "tests/support/Snapshot.h"
#include "tests/support/Touch.h"

namespace uiviewtest {
namespace {

class LoadingTest : public ViewFixture {
  protected:
    void SetUp() override {
        ViewFixture::SetUp();
        loading = core::Loading::create();
        // Counts the runs of the hide callback, which the tests use to tell one hide from several.
        loading->setCallBack([this] { ++hides; });
        scene->addChild(loading);
    }
    std::shared_ptr<core::Loading> loading;
    int hides = 0;
};

TEST_F(LoadingTest, ANewOverlayIsHiddenAndShowsItsPartsWhenShown) {
    // A white layer behind the overlay makes the shade measurable: 255 dimmed by 145 leaves 110,
    // with 2 allowed for rounding.
    scene->addChild(engine::LayerColor::create({255, 255, 255, 255}), -1);
    EXPECT_FALSE(loading->isVisible());
    loading->setText("正在请求服务器 ...");
    loading->show();
    advance(0.5);
    EXPECT_TRUE(loading->isVisible());
    EXPECT_EQ(loading->caption()->getString(), "正在请求服务器 ...");
    EXPECT_FLOAT_EQ(loading->caption()->getPositionY(), 320 - 70);
    const std::string png = testkit::snapshot(*scene, "dialogs_loading");
    ASSERT_FALSE(png.empty());
    auto picture = testkit::SnapshotImage::load(png);
    // The shade dims the whole screen; the caption is drawn below the centre.
    EXPECT_NEAR(picture.pixel(10, 10).r, 255 - 145, 2);
    // The picture counts rows from the top and the scene from the bottom. The caption's y of 250
    // is therefore row 640 - 250 = 390, the middle of the 22 rows from 379, and 468 + 100 = 568 is
    // the middle of the width.
    EXPECT_TRUE(picture.hasDetail(468, 379, 200, 22));
}

TEST_F(LoadingTest, WhileShownNothingBelowCanBeTouched) {
    auto below = engine::ui::Button::create();
    below->setContentSize({200, 200});
    below->setPosition(300, 300);
    int clicks = 0;
    below->addClickEventListener([&clicks](engine::ui::Widget*) { ++clicks; });
    // The order of -1 puts the button under the overlay, which was added with the default order.
    scene->addChild(below, -1);
    loading->show();
    testkit::tapAt({300, 300});
    EXPECT_EQ(clicks, 0);
    loading->hide();
    testkit::tapAt({300, 300});
    EXPECT_EQ(clicks, 1);
}

TEST_F(LoadingTest, ASecondShowRestartsTheOneAutoHide) {
    loading->show();
    advance(6);
    loading->show();
    // This is 15.9 seconds after the first show, so a first ten-second timer left running would
    // have hidden the overlay by now.
    advance(9.9);
    EXPECT_TRUE(loading->isVisible());
    EXPECT_EQ(hides, 0);
    advance(0.2);
    EXPECT_FALSE(loading->isVisible());
    EXPECT_EQ(hides, 1);
    // A leftover timer would run the callback a second time within this span.
    advance(20);
    EXPECT_EQ(hides, 1);
}

TEST_F(LoadingTest, AShorterDelaySetBeforeShowingHidesSooner) {
    loading->setDelayTime(1);
    loading->show();
    advance(1.05);
    EXPECT_FALSE(loading->isVisible());
    EXPECT_EQ(hides, 1);
}

// The hook is asked when the overlay is shown, and its answer of 1 replaces the usual ten seconds
// with sixty.
TEST_F(LoadingTest, DuringTheStoreReviewTheOverlayWaitsAMinute) {
    core::HelpHooks::get().isPGInCheck = [] { return 1; };
    loading->show();
    advance(59.9);
    EXPECT_TRUE(loading->isVisible());
    advance(0.2);
    EXPECT_FALSE(loading->isVisible());
    // The longer delay stays with the overlay.
    core::HelpHooks::get().isPGInCheck = nullptr;
    loading->show();
    // Thirty seconds is past the usual ten, so the overlay is visible only if the delay of sixty
    // was kept.
    advance(30);
    EXPECT_TRUE(loading->isVisible());
}

// hide runs the callback without looking at whether the overlay is shown, so callers must expect
// it. Leaving the scene goes through the same path and also has to stop the timer, or it would
// fire for a removed overlay.
TEST_F(LoadingTest, HideRunsTheCallbackEvenWhenNotShownAndLeavingTheSceneHides) {
    loading->hide();
    EXPECT_EQ(hides, 1);
    loading->show();
    loading->removeFromParent();
    EXPECT_EQ(hides, 2);
    EXPECT_FALSE(loading->hasAutoHide());
}

// A second request reuses the view already in the scene and replaces its text and callback. The
// count ends at 10: 11 would mean the first callback was kept as well, and 20 that removing the
// view ran the second one twice.
TEST_F(ViewFixture, TheGlobalLoadingViewIsOnePerSceneAndGoesWithItsCallback) {
    int hides = 0;
    auto first = core::showLoadingViewGlobal([&hides] { ++hides; }, "加载中");
    auto second = core::showLoadingViewGlobal([&hides] { hides += 10; }, "请稍候");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(scene->getChildByName("loading_view_global"), first);
    EXPECT_EQ(first->getLocalZOrder(), 10000);
    EXPECT_EQ(first->caption()->getString(), "请稍候");
    EXPECT_TRUE(first->isVisible());
    core::hideLoadingViewGlobal();
    EXPECT_EQ(scene->getChildByName("loading_view_global"), nullptr);
    EXPECT_EQ(hides, 10);
}

}  // namespace
}  // namespace uiviewtest
