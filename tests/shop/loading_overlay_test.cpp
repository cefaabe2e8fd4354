// The request loading overlay: hidden until shown, its caption, its hide
// callback and its own time-out.
#include <gtest/gtest.h>

#include "common/mjhall_loading.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "tests/shop/ShopFixture.h"

namespace shop {
namespace {

class LoadingOverlayTest : public ShopFixture {};

// Hiding an overlay that is already hidden still runs the callback, so two hides count 2. The
// time-out hides in the same way and makes it 3.
TEST_F(LoadingOverlayTest, HidesByItselfAfterItsDelayAndCallsBackOnEveryHide) {
    ASSERT_NO_FATAL_FAILURE(bootOn("android"));
    auto loading = common::mjhall_loading::create();
    engine::Director::getInstance().getRunningScene()->addChild(loading, 1000);
    EXPECT_FALSE(loading->isShown());
    int hides = 0;
    loading->setCallBack([&hides] { ++hides; });

    loading->show();
    loading->setText("数据请求中……");
    EXPECT_TRUE(loading->isShown());
    EXPECT_EQ(loading->overlay()->caption()->getString(), "数据请求中……");
    loading->hide();
    loading->hide();
    EXPECT_EQ(hides, 2);

    // The delay is set before show(), and time counts from there: still visible after 1.5 seconds,
    // gone after 2.5.
    loading->setDelayTime(2);
    loading->show();
    advance(1.5);
    EXPECT_TRUE(loading->isShown());
    advance(1);
    EXPECT_FALSE(loading->isShown());
    EXPECT_EQ(hides, 3);
}

}  // namespace
}  // namespace shop
