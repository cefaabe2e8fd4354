// The scrolling text: a label inside a clipping box that moves when it is
// wider than the box.
#include <gtest/gtest.h>

#include "core/GlobalAnimation.h"
#include "engine/ClippingNode.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "tests/core/uiglobal_fixture.h"

namespace {

using core::GlobalAnimation;

// It must come out wider than the 100-unit box used below, because a text that fits does not
// scroll. The mode 2 test asserts this before it relies on it.
const std::string kLong = "这是一段很长很长需要来回滚动才能看完的文字";

class ClipTextTest : public uitest::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        scene->addChild(cell);
    }
    // Looks the label up by name on each call, so after another make() it returns the new label,
    // where a pointer kept from before would still be the old one. Null when the cell holds no
    // clip node.
    std::shared_ptr<engine::Label> moving() const {
        auto clip = cell->getChildByName("ClipNode");
        return clip ? clip->getChildByName<engine::Label>("MoveText") : nullptr;
    }
    // Holds everything but text, box width and mode constant: the point (80, 20), red text and a
    // box height of 30, which the stencil test depends on.
    void make(const std::string& text, float box, int mode) {
        GlobalAnimation::createClipRoundText(cell, 80, 20, text, 24, engine::Color3B(255, 0, 0),
                                             engine::Color3B(0, 0, 0), box, 30, mode);
    }
    engine::NodePtr cell = engine::Node::create();
};

TEST_F(ClipTextTest, TheBoxIsAStencilCentredOnThePoint) {
    make("短", 200, 2);
    auto clip = std::dynamic_pointer_cast<engine::ClippingNode>(cell->getChildByName("ClipNode"));
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->getPositionX(), 80);
    EXPECT_FLOAT_EQ(clip->getPositionY(), 20);
    auto stencil = std::dynamic_pointer_cast<engine::DrawNode>(clip->getStencil());
    ASSERT_TRUE(stencil);
    // The shape is measured relative to the clip node, so a 200 x 30 box centred on the point
    // starts at (-100, -15).
    const engine::Rect bounds = stencil->getShapesBounds();
    EXPECT_FLOAT_EQ(bounds.origin.x, -100);
    EXPECT_FLOAT_EQ(bounds.origin.y, -15);
    EXPECT_FLOAT_EQ(bounds.size.width, 200);
    auto label = moving();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getString(), "短");
    EXPECT_EQ(label->getFontName(), "fzzyjt.TTF");
    EXPECT_EQ(label->getTextColor(), engine::Color4B(255, 0, 0, 255));
    EXPECT_TRUE(label->getStyle().outline);
    EXPECT_EQ(label->getStyle().outlineSize, 2);
    // A short text stands still at the centre.
    advance(3);
    EXPECT_FLOAT_EQ(label->getPositionX(), 0);
    EXPECT_EQ(label->getNumberOfRunningActions(), 0u);
}

TEST_F(ClipTextTest, ATextAsWideAsTheBoxDoesNotMove) {
    // This first call only serves to measure the text. The second uses that width as the box,
    // which tests the exact boundary: equal widths count as fitting.
    make(kLong, 100, 2);
    const float width = moving()->getContentSize().width;
    make(kLong, width, 2);
    EXPECT_EQ(moving()->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(moving()->getAnchorPoint().x, 0.5f);
}

TEST_F(ClipTextTest, ModeTwoSwingsLeftAndBackAtOneBoxWidthInFiveSeconds) {
    const float box = 100;
    make(kLong, box, 2);
    auto label = moving();
    const float W = label->getContentSize().width;
    ASSERT_GT(W, box);
    // One box width takes 5 seconds and only the overhang is travelled. With W = 300 and a box of
    // 100 that is 200 / 100 * 5 = 10 seconds.
    const double swing = (W - box) / box * 5;
    EXPECT_FLOAT_EQ(label->getAnchorPoint().x, 0);
    EXPECT_FLOAT_EQ(label->getPositionX(), -box / 2);
    // The label rests for a second at each end before it moves.
    advance(1);
    EXPECT_NEAR(label->getPositionX(), -box / 2, 0.01);
    advance(swing);
    // The right edge has reached the right edge of the box.
    EXPECT_NEAR(label->getPositionX() + W, box / 2, 0.5);
    advance(1);
    EXPECT_NEAR(label->getPositionX() + W, box / 2, 0.5);
    advance(swing);
    EXPECT_NEAR(label->getPositionX(), -box / 2, 0.5);
    // The cycle of 2 + 2 swings repeats.
    advance(1 + swing / 2);
    // A third rest and half a swing later the label is halfway along the overhang: with W = 300
    // that is -50 - 100 = -150.
    EXPECT_NEAR(label->getPositionX(), -box / 2 - (W - box) / 2, 1);
}

TEST_F(ClipTextTest, ModeZeroRunsThroughFromTheRightAndModeOneRunsLeftAndJumpsBack) {
    const float box = 100;
    make(kLong, box, 0);
    auto label = moving();
    const float W = label->getContentSize().width;
    // In this time the label goes from x = box to x = -W. With W = 300 it takes 15 seconds from
    // 100 to -300, so the midpoint is (100 - 300) / 2 = -100.
    const double through = W / box * 5;
    EXPECT_FLOAT_EQ(label->getPositionX(), box);
    advance(through / 2);
    EXPECT_NEAR(label->getPositionX(), (box - W) / 2, 1);
    // The extra frame carries the label past the end of the run, so it is back at the start. The
    // tolerance below, 20 / 30 or about 0.67 units, allows for what it has moved since.
    advance(through / 2 + 1.0 / 60);
    EXPECT_NEAR(label->getPositionX(), box, W / through / 30);

    make(kLong, box, 1);
    // The second make() replaced the clip node, so the label has to be fetched again.
    label = moving();
    EXPECT_FLOAT_EQ(label->getPositionX(), 0);
    // With W = 300 the label has reached -200 by now, and 1.5 seconds later it is back at 0.
    advance(1 + through);
    EXPECT_NEAR(label->getPositionX(), -(W - box), 0.5);
    advance(1.5);
    EXPECT_NEAR(label->getPositionX(), 0, 0.5);
}

TEST_F(ClipTextTest, OtherModesStandStillAndASecondCallReplacesTheFirst) {
    make(kLong, 100, 7);
    EXPECT_FLOAT_EQ(moving()->getPositionX(), 0);
    EXPECT_EQ(moving()->getNumberOfRunningActions(), 0u);
    make("第二段", 300, 2);
    // Counts the children one by one, because a lookup by name would return a single node even if
    // the old one were still there.
    size_t clips = 0;
    for (const auto& child : cell->children())
        if (child->getName() == "ClipNode") ++clips;
    EXPECT_EQ(clips, 1u);
    EXPECT_EQ(moving()->getString(), "第二段");
}

}  // namespace
