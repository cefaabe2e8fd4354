// The card-type effects of the card game: which effect a type shows, where,
// and that it goes with its sheets at the end.
#include <gtest/gtest.h>

#include "core/GlobalAnimation.h"
#include "tests/core/uiglobal_fixture.h"

namespace {

using core::GlobalAnimation;
using core::Value;

// One call of showDDZAni and what it should leave behind. When effect is null, the frame and the
// position are not looked at.
struct EffectCase {
    Value cardType;
    const char* effect;  // the layout root's name; nullptr: nothing shown
    const char* frame;   // a frame of its sheet
    engine::Vec2 at;     // where it shows when (200, 150) is asked
};

// Several types share one effect, such as 14, 15 and 17. Type 16 and the spring effect ignore the
// asked point and use a fixed one. The last row shows that the text "16" is not taken for the
// number 16.
const EffectCase kEffects[] = {
    {11, "plane", "feiji_body.png", {200, 150}},
    {12, "plane", "feiji_text.png", {200, 150}},
    {14, "zhadan", "zhadan_bomb.png", {200, 150}},
    {15, "zhadan", "zhadan_bomb.png", {200, 150}},
    {17, "zhadan", "zhadan_text.png", {200, 150}},
    {16, "wangzha", "wangzha_rocket.png", {568, 360}},
    {4, "shunzi", "shunzi_text.png", {200, 150}},
    {5, "liandui", "liandui_text.png", {200, 150}},
    {"spring", "chuntian", "chuntian_text.png", {568, 320}},
    {100, "chuntian", "chuntian_text.png", {568, 320}},
    {13, nullptr, nullptr, {}},
    {3, nullptr, nullptr, {}},
    {"16", nullptr, nullptr, {}},
};

class DdzEffectTest : public uitest::UiFixture {};

TEST_F(DdzEffectTest, EachCardTypeShowsItsEffectInItsPlace) {
    for (const auto& c : kEffects) {
        SCOPED_TRACE(c.cardType.toText());
        // Each case gets its own parent, so a child count of 1 or 0 speaks for this call alone.
        auto table = engine::Node::create();
        scene->addChild(table);
        GlobalAnimation::showDDZAni(table, c.cardType, engine::Vec2(200, 150));
        if (!c.effect) {
            EXPECT_EQ(table->getChildrenCount(), 0u);
            continue;
        }
        ASSERT_EQ(table->getChildrenCount(), 1u);
        auto effect = table->children()[0];
        EXPECT_EQ(effect->getName(), c.effect);
        EXPECT_FLOAT_EQ(effect->getPositionX(), c.at.x);
        EXPECT_FLOAT_EQ(effect->getPositionY(), c.at.y);
        // The root is as wide as the 1136-unit screen, so its position places the whole layout and
        // not just the visible art.
        EXPECT_FLOAT_EQ(effect->getContentSize().width, 1136);
        EXPECT_TRUE(engine::SpriteFrameCache::instance().hasSpriteFrame(c.frame));
        // Takes the effect off the scene before the next case. No time is advanced here, so its
        // timeline has not run to its end.
        table->removeFromParent();
    }
}

TEST_F(DdzEffectTest, WithoutAPositionTheEffectGoesToTheCentre) {
    // The position is left out, so the effect lands at half of 1136 x 640, that is (568, 320).
    GlobalAnimation::showDDZAni(scene, 4);
    auto effect = scene->getChildByName("shunzi");
    ASSERT_TRUE(effect);
    EXPECT_FLOAT_EQ(effect->getPositionX(), 568);
    EXPECT_FLOAT_EQ(effect->getPositionY(), 320);
}

TEST_F(DdzEffectTest, AtTheEndOfItsTimelineTheEffectGoesWithAllFiveSheets) {
    // Three effects run together, to show what the end of one does to the sheets of the others.
    GlobalAnimation::showDDZAni(scene, 14);
    GlobalAnimation::showDDZAni(scene, 16);
    GlobalAnimation::showDDZAni(scene, 11);
    ASSERT_TRUE(scene->getChildByName("zhadan"));
    // The bomb's timeline is the shorter one: its end unloads every sheet.
    advance(1.05);
    // The bomb is still there at 1.05 seconds and gone at 1.15, so its timeline ends between the
    // two.
    EXPECT_TRUE(scene->getChildByName("zhadan"));
    advance(0.1);
    EXPECT_FALSE(scene->getChildByName("zhadan"));
    EXPECT_TRUE(scene->getChildByName("wangzha"));
    EXPECT_TRUE(scene->getChildByName("plane"));
    // The frames of the rocket and the plane leave the cache too, although both effects are still
    // on the scene. They go by themselves when their own timelines end, at the latest by 1.45
    // seconds.
    for (const char* frame : {"zhadan_bomb.png", "wangzha_rocket.png", "feiji_body.png"})
        EXPECT_FALSE(engine::SpriteFrameCache::instance().hasSpriteFrame(frame)) << frame;
    advance(0.3);
    EXPECT_FALSE(scene->getChildByName("wangzha"));
    EXPECT_FALSE(scene->getChildByName("plane"));
}

}  // namespace
