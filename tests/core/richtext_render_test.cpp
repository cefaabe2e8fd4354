// A rich-text sample drawn to a PNG (snapshots/richtext_sample.png beside
// the test program), with checks that its colours and pictures were drawn.
#include <gtest/gtest.h>

#include "core/RichTextEx.h"
#include "engine/LayerColor.h"
#include "tests/core/uiglobal_fixture.h"
#include "tests/support/Snapshot.h"

namespace {

using engine::render::Rgba;

class RichTextRenderTest : public uitest::UiFixture {};

TEST_F(RichTextRenderTest, ASampleOfTheMarkupIsDrawn) {
    // The frames must be loaded before setText, because the imgurl tag looks up tp_jlcoin.png
    // while the text is parsed.
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("commonModule/AwardPlist.plist");
    const std::string star = writablePath() + "star.png";
    engine::FileUtils::getInstance().writeStringToFile(pngBytes(36, 36, {40, 220, 60, 255}), star);

    // Added before the label so that it lies behind the text. Its dark blue is far from the
    // colours counted below.
    scene->addChild(engine::LayerColor::create({30, 30, 60, 255}, 1136, 640));
    auto label = core::RichTextEx::create({255, 255, 255}, 24);
    label->setMultiLineMode(true);
    label->setContentSize({900, 0});
    // Anchored by its top-left corner, the label grows downwards from y 600 however many lines it
    // takes.
    label->setAnchorPoint({0, 1});
    label->setPosition(100, 600);
    scene->addChild(label);
    label->setText(
        "<36><#FF0>贵族特权<!>\n"
        "每日可领 <#F00><30>5000<!> 金币，<#0FF>额外赠送<!><imgurl 40*40 tp_jlcoin.png>\n"
        "\t<flag OUTLINE #C00 3>描边文字<flag END>  <flag_SHADOW #000 3*-3>阴影文字<flag END>  "
        "<img 36*36 " +
        star +
        ">  <copy 复制>  <scale 缩放>\n"
        "<20>&lt;#F00&gt;转义的标记照原样显示<NEWLINE><*2>大<-20>小<!>默认");
    advance(0.1);

    const std::string path = testkit::snapshot(*scene, "richtext_sample");
    ASSERT_FALSE(path.empty());
    auto image = testkit::SnapshotImage::load(path);
    ASSERT_TRUE(image.valid());
    // The label's box on the picture: from its top at y 600 down.
    const int top = 640 - 600;
    // Scene y runs up and picture rows run down, so y 600 in a scene 640 high is row 40. The
    // height is read after layout, as it depends on the wrapping.
    const int height = static_cast<int>(label->getContentSize().height);
    ASSERT_GT(height, 100);
    auto count = [&](Rgba c, int tolerance = 40) {
        return image.countNear(100, top, 900, height, c, tolerance);
    };
    EXPECT_GT(count({255, 255, 0, 255}), 100u) << "yellow title";
    EXPECT_GT(count({255, 0, 0, 255}), 50u) << "red number";
    EXPECT_GT(count({0, 255, 255, 255}), 50u) << "cyan words";
    // The picture covers 36 x 36 = 1296 pixels; asking for more than 1080 leaves room for blended
    // edges. A flat colour allows the tighter tolerance of 10.
    EXPECT_GT(count({40, 220, 60, 255}, 10), 36u * 30u) << "the green image";
    EXPECT_GT(count({232, 182, 76, 255}, 30), 200u) << "the coin frame";
    // #C00 is 204 in red. The solid red of the number is 51 away, outside the tolerance of 40, so
    // it doesn't pass for the outline.
    EXPECT_GT(count({204, 0, 0, 255}, 40), 30u) << "the outline";
}

}  // namespace
