// The award pop-ups and a card-type effect drawn to PNGs (snapshots/ beside
// the test program), with checks that their art was really drawn.
#include <gtest/gtest.h>

#include "core/GlobalAnimation.h"
#include "core/redBag_UIglobal.h"
#include "engine/LayerColor.h"
#include "tests/core/uiglobal_fixture.h"
#include "tests/support/Snapshot.h"

namespace {

using core::GlobalAnimation;
using engine::render::Rgba;

class AnimationRenderTest : public uitest::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        scene->addChild(engine::LayerColor::create({40, 90, 60, 255}, 1136, 640));
    }
    testkit::SnapshotImage shot(const std::string& name) {
        const std::string path = testkit::snapshot(*scene, name);
        EXPECT_FALSE(path.empty());
        return testkit::SnapshotImage::load(path);
    }
};

TEST_F(AnimationRenderTest, TheSingleAwardPopUp) {
    auto gift = core::redBag_UIglobal::getGiftAniInfo(9, 120);
    ASSERT_TRUE(gift && gift->play);
    gift->play();
    advance(0.6);
    auto image = shot("animation_award_single");
    ASSERT_TRUE(image.valid());
    // The mask darkens the backdrop; the bean icon sits in the middle.
    EXPECT_EQ(image.countNear(0, 0, 60, 60, {40, 90, 60, 255}, 5), 0u);
    EXPECT_GT(image.countNear(518, 240, 100, 100, {240, 150, 40, 255}, 20), 2000u) << "bean icon";
    EXPECT_TRUE(image.hasDetail(384, 390, 368, 40)) << "award name";
    EXPECT_GT(image.countNear(478, 453, 180, 64, {250, 170, 30, 255}, 20), 2000u) << "OK button";
}

TEST_F(AnimationRenderTest, TheAwardRow) {
    GlobalAnimation::showGetAwardNewAni(scene, {{"10", 5000}, {"8", 300}, {"9", 120}, {"801", 1}});
    advance(1.0);
    auto image = shot("animation_award_row");
    ASSERT_TRUE(image.valid());
    // Four slots on the row, one in each fifth of it.
    const int rowLeft = 568 - 380, rowWidth = 760;
    const int slotCentreY = 640 - (320 - 240 + 225 - 105 + 105);
    for (int i = 1; i <= 4; ++i) {
        const int x = rowLeft + rowWidth * i / 5;
        EXPECT_TRUE(image.hasDetail(x - 40, slotCentreY - 40, 80, 80)) << "slot " << i;
    }
    EXPECT_GT(image.countNear(rowLeft, slotCentreY - 60, rowWidth, 120, {232, 182, 76, 255}, 25),
              500u)
        << "the coin icon";
}

TEST_F(AnimationRenderTest, TheRocketEffect) {
    GlobalAnimation::showDDZAni(scene, 16);
    advance(0.4);
    auto image = shot("animation_ddz_rocket");
    ASSERT_TRUE(image.valid());
    EXPECT_GT(image.countNear(0, 0, 1136, 640, {214, 64, 52, 255}, 10), 1000u) << "the rocket";
    EXPECT_GT(image.countNear(0, 0, 1136, 640, {252, 222, 140, 255}, 20), 1000u) << "the words";
}

}  // namespace
