// The shared view functions: pop-in and pop-out motion, the elastic move,
// the clipped head image, skeleton animations and the button look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/GlobalFunView.h"
#include "core/eventConfig.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "tests/core/uiview_fixture.h"

namespace uiviewtest {
namespace {

// Shared view functions run here on plain nodes of the running scene, with the clock stepped by
// hand so that a motion can be looked at midway and after its end. Where a function looks for
// files, the test first writes them into the writable folder, which the search path covers.
// addNode makes nodes of 200 x 120, so (100, 60) is the parent's centre in the head and skeleton
// tests. The pop-out report needs the real bridge and therefore boots the app in a fixture of its
// own.
class ViewFunctionsTest : public ViewFixture {
  protected:
    engine::NodePtr addNode() {
        auto node = engine::Node::create();
        node->setContentSize({200, 120});
        scene->addChild(node);
        return node;
    }
    // Creates the folders on the way. Its ASSERT leaves only this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void writeFile(const std::string& relative, const std::string& content) {
        const std::filesystem::path path = writablePath() + relative;
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(engine::FileUtils::getInstance().writeStringToFile(content, path.string()));
    }
};

TEST_F(ViewFunctionsTest, PopInOvershootsThenSettlesAndCallsBack) {
    auto node = addNode();
    int calls = 0;
    core::global_show(node, [&calls] { ++calls; });
    // The node is at zero before any time has passed, so it cannot flash at full size in its first
    // frame.
    EXPECT_EQ(node->getScale(), 0);
    advance(0.15);
    // The peak of the overshoot comes at 0.15 s.
    EXPECT_NEAR(node->getScale(), 1.25, 1e-3);
    EXPECT_EQ(calls, 0);
    // Settling from 1.25 to 1 takes 0.1 s. The extra frame leaves room for rounding in the summed
    // steps and for the callback after the motion.
    advance(0.1 + kFrame);
    EXPECT_FLOAT_EQ(node->getScale(), 1);
    EXPECT_EQ(calls, 1);
    // Nothing for a missing node.
    core::global_show(nullptr);
    core::global_hide(nullptr);
    core::global_moveTo(nullptr, {1, 1});
}

TEST_F(ViewFunctionsTest, PopOutShrinksToNothingThenCallsBack) {
    auto node = addNode();
    int calls = 0;
    core::global_hide(node, [&calls] { ++calls; });
    advance(0.05);
    // Halfway through the 0.1 s of shrinking, the node must still be visible and the callback
    // still waiting.
    EXPECT_GT(node->getScale(), 0);
    EXPECT_EQ(calls, 0);
    advance(0.05 + kFrame);
    EXPECT_EQ(node->getScale(), 0);
    EXPECT_EQ(calls, 1);
}

TEST_F(ViewFunctionsTest, AnElasticMoveEndsOnThePointAfterHalfASecond) {
    auto node = addNode();
    int calls = 0;
    core::global_moveTo(node, {400, 200}, [&calls] { ++calls; });
    advance(0.25);
    // An elastic curve need not be at half the distance at half the time, so only the callback is
    // checked here.
    EXPECT_EQ(calls, 0);
    advance(0.25 + kFrame);
    EXPECT_FLOAT_EQ(node->getPositionX(), 400);
    EXPECT_FLOAT_EQ(node->getPositionY(), 200);
    EXPECT_EQ(calls, 1);
}

// maskScale is the scale expected on the stencil, and raise is how far the head sits above the
// parent's centre.
struct FaceCase {
    const char* name;
    int maskType;
    float maskScale;
    float raise;
};

void PrintTo(const FaceCase& c, std::ostream* os) { *os << c.name; }

class FaceImageTest : public ViewFunctionsTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(FaceImageTest, TheHeadIsClippedByTheMaskOfItsTypeAtTheParentsCentre) {
    const FaceCase& c = GetParam();
    // A downloaded head of 100 x 100 under its cache name.
    const std::string picture =
        engine::FileUtils::getInstance().getStringFromFile("commonModule/game_head_mask100.png");
    ASSERT_FALSE(picture.empty());
    // The shipped mask picture serves as the head. The file is named after the image name plus
    // .png, which is how the function finds "3f2a" in the writable folder.
    ASSERT_NO_FATAL_FAILURE(writeFile("3f2a.png", picture));
    auto parent = addNode();
    // Called twice with the same arguments; first is kept only to see it detached afterwards.
    auto first = core::createFaceImgViewGlobal(parent, {80, 80}, c.maskType, "3f2a");
    auto face = std::dynamic_pointer_cast<engine::ClippingNode>(
        core::createFaceImgViewGlobal(parent, {80, 80}, c.maskType, "3f2a"));
    ASSERT_NE(face, nullptr);
    // The second replaces the first.
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(parent->getChildByName("FaceImg"), face);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(face->getAlphaThreshold(), 0);
    EXPECT_FALSE(face->isInverted());
    // The float comparison is tight: a quotient such as 80 / 66 = 1.2121 would not pass for 1.21.
    EXPECT_FLOAT_EQ(face->getStencil()->getScale(), c.maskScale);
    EXPECT_FLOAT_EQ(face->getPositionX(), 100);
    // Only mask type 0 is raised, to 60 + 10 = 70; types 1 and 2 stay at 60.
    EXPECT_FLOAT_EQ(face->getPositionY(), 60 + c.raise);
    ASSERT_EQ(face->getChildrenCount(), 1u);
    auto image = std::dynamic_pointer_cast<engine::Sprite>(face->getChildren()[0]);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getLocalZOrder(), 2);
    // The picture is fitted to the requested size: 80 / 100 = 0.8.
    EXPECT_FLOAT_EQ(image->getScale(), 0.8f);
    EXPECT_EQ(image->getTextureName(), writablePath() + "3f2a.png");
}

INSTANTIATE_TEST_SUITE_P(Masks, FaceImageTest,
                         ::testing::Values(FaceCase{"Circle66", 0, 1.21f, 10},
                                           FaceCase{"Frame58", 2, 1.38f, 0},
                                           FaceCase{"Square100", 1, 0.8f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewFunctionsTest, AHeadNeedsAParentAndAnImageName) {
    auto parent = addNode();
    // A missing parent or image name gives null and leaves the parent without a child.
    EXPECT_EQ(core::createFaceImgViewGlobal(nullptr, {80, 80}, 0, "x"), nullptr);
    EXPECT_EQ(core::createFaceImgViewGlobal(parent, {80, 80}, 0, ""), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    // A name with ".png" is a sprite frame, not a file.
    auto face = core::createFaceImgViewGlobal(parent, {80, 80}, 1, "head_1.png");
    auto image = std::dynamic_pointer_cast<engine::Sprite>(face->getChildren()[0]);
    // The clipped image is still made, but its name was not turned into a path in the writable
    // folder.
    EXPECT_EQ(image->getTextureName(), "");
}

TEST_F(ViewFunctionsTest, ABoneAnimationLoopsOnlyWhenBothFilesAreThere) {
    auto parent = addNode();
    EXPECT_EQ(core::addBoneAnimation(parent, 519), nullptr);
    ASSERT_NO_FATAL_FAILURE(writeFile("hall_new/res/spine/ddz_dz/spine_ddz_dz.json", "{}"));
    // The skeleton file alone is not enough; the atlas must exist too.
    EXPECT_EQ(core::addBoneAnimation(parent, 519), nullptr);
    // An empty atlas will do here, as the function goes by the files being present.
    ASSERT_NO_FATAL_FAILURE(writeFile("hall_new/res/spine/ddz_dz/spine_ddz_dz.atlas", ""));
    auto landlord = core::addBoneAnimation(parent, 519);
    ASSERT_NE(landlord, nullptr);
    EXPECT_EQ(landlord->getJsonFile(), "hall_new/res/spine/ddz_dz/spine_ddz_dz.json");
    // Without a name the game id picks the file, the animation is called "animation", and the
    // skeleton stands at the parent's centre.
    EXPECT_EQ(landlord->getCurrentAnimationName(0), "animation");
    EXPECT_TRUE(landlord->isLooping(0));
    EXPECT_FLOAT_EQ(landlord->getPositionX(), 100);
    EXPECT_FLOAT_EQ(landlord->getPositionY(), 60);
    EXPECT_EQ(landlord->getParent(), parent.get());

    ASSERT_NO_FATAL_FAILURE(writeFile("hall_new/res/spine/spineGame/fish.json", "{}"));
    ASSERT_NO_FATAL_FAILURE(writeFile("hall_new/res/spine/spineGame/fish.atlas", ""));
    // With a name the files come from the spineGame folder, the animation is "idle", and the given
    // scale and point replace the defaults.
    auto fish = core::addBoneAnimation(parent, 888, 0.5f, engine::Vec2{10, 20}, "fish");
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(fish->getCurrentAnimationName(0), "idle");
    EXPECT_EQ(fish->getSkeletonScale(), 0.5f);
    EXPECT_FLOAT_EQ(fish->getPositionX(), 10);
    // Game id 0 with a name looks in the login folder.
    EXPECT_EQ(core::addBoneAnimation(parent, 0, 1, std::nullopt, "fish"), nullptr);
}

TEST_F(ViewFunctionsTest, AButtonIsEnabledAndBrightTogether) {
    auto button = engine::ui::Button::create();
    core::Set_Button_Enable(button, false);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(button->isBright());
    core::Set_Button_Enable(button, true);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(button->isBright());
    // A missing button is passed over without a crash.
    core::Set_Button_Enable(nullptr, true);
}

// The disappearance goes to the real bridge, at once, not after the motion.
class PopOutReportTest : public testkit::AppFixture {};

TEST_F(PopOutReportTest, PopOutReportsThePageShownLastAtOnce) {
    bootConfig.os = "android";
    ASSERT_TRUE(boot());
    advance(kFrame);
    // The page name is shared state that global_hide reads when it reports, so it is set before
    // the call.
    core::eventConfig::get().g_pagename = "大厅";
    auto node = engine::Node::create();
    const engine::ScenePtr& running = engine::Director::getInstance().getRunningScene();
    ASSERT_NE(running, nullptr);
    running->addChild(node);
    // Drops the calls made during boot, so that the single call counted below can only come from
    // the pop-out.
    host().clear();
    core::global_hide(node);
    // Read without advancing the clock: the report has to be sent by the call itself, before the
    // shrinking has begun.
    const auto calls = host().bridgeCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, "pagerEnd_hall");
    ASSERT_FALSE(calls[0].args.empty());
    EXPECT_EQ(calls[0].args[0].toText(), "大厅");
}

}  // namespace
}  // namespace uiviewtest
