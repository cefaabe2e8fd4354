// The "imgurl" tag: a loaded frame, a shipped file, or a picture fetched by
// URL into an image widget of the label.
#include <gtest/gtest.h>

#include "core/NetSprite.h"
#include "core/RichTextEx.h"
#include "engine/ui/ImageView.h"
#include "tests/core/uiglobal_fixture.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

using core::RichTextEx;
using engine::ui::ImageView;
using engine::ui::RichElementCustomNode;

class RichTextImagesTest : public uitest::UiFixture {
  protected:
    // The base setup runs first because the scene used here belongs to the fixture. The server
    // answers with a 10x10 picture, a size that differs from every size the tests expect, so a
    // match can't come from the raw file.
    void SetUp() override {
        UiFixture::SetUp();
        server.serveBytes("/gift.png", pngBytes(10, 10, {30, 200, 30, 255}), "image/png");
        scene->addChild(label);
    }

    // The image widget of the i-th element (unwrapped from its corner node).
    std::shared_ptr<ImageView> imageAt(size_t i) {
        // Gives null for an index past the end, for an element that isn't a custom node, and for a
        // node that neither is an image view nor has exactly one child. Tests therefore assert the
        // result before using it.
        const auto& els = label->getElements();
        if (i >= els.size()) return nullptr;
        auto custom = std::dynamic_pointer_cast<RichElementCustomNode>(els[i]);
        if (!custom) return nullptr;
        auto node = custom->getCustomNode();
        if (auto view = std::dynamic_pointer_cast<ImageView>(node)) return view;
        return node->getChildrenCount() == 1
                   ? std::dynamic_pointer_cast<ImageView>(node->getChildren()[0])
                   : nullptr;
    }

    // Counts the label's direct children that are NetSprites. The tests read 1 as a fetch under
    // way and 0 as none needed or already finished.
    size_t fetchersOnLabel() const {
        size_t n = 0;
        for (const auto& child : label->children())
            if (std::dynamic_pointer_cast<core::NetSprite>(child)) ++n;
        return n;
    }

    testkit::LoopbackHttpServer server;
    std::shared_ptr<RichTextEx> label = RichTextEx::create();
};

TEST_F(RichTextImagesTest, AFrameOrAFileIsShownAtOnce) {
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("commonModule/AwardPlist.plist");
    label->setText(
        "<imgurl 40*40 tp_jlcoin.png><imgurl_commonModule/AwardPlist.png><imgurl nothing.png>");
    // Three tags give two elements: a name that is neither a loaded frame nor a file adds nothing,
    // not even an empty widget.
    ASSERT_EQ(label->getElements().size(), 2u);
    auto frame = imageAt(0);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->getTextureName(), "tp_jlcoin.png");
    EXPECT_EQ(frame->getTextureResType(), engine::ui::TextureResType::PLIST);
    EXPECT_FLOAT_EQ(frame->getContentSize().width, 40);
    auto file = imageAt(1);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->getTextureName(), "commonModule/AwardPlist.png");
    EXPECT_EQ(file->getTextureResType(), engine::ui::TextureResType::LOCAL);
    EXPECT_EQ(fetchersOnLabel(), 0u);
}

TEST_F(RichTextImagesTest, AUrlIsFetchedIntoAnEmptyWidgetAndLoadedAMomentLater) {
    const std::string url = server.url("/gift.png");
    label->setText("a<imgurl 60*60 " + url + ">b");
    auto view = imageAt(1);
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->getTextureName().empty());
    EXPECT_FLOAT_EQ(view->getContentSize().width, 60);
    EXPECT_EQ(fetchersOnLabel(), 1u);

    // The order of these steps matters. The fetcher leaves the label first, the widget is still
    // empty at that moment, and the texture appears within the next 0.12 s.
    ASSERT_TRUE(waitUntil([&] { return fetchersOnLabel() == 0; }));
    EXPECT_TRUE(view->getTextureName().empty());
    advance(0.12);
    EXPECT_EQ(view->getTextureName(), core::NetSprite::fileNameOf(url));
    // Fetched at the label's size for URL images, shown at the tag's size.
    EXPECT_EQ(readPicture(view->getTextureName())->width, 100);
    EXPECT_FLOAT_EQ(view->getContentSize().width, 60);
}

TEST_F(RichTextImagesTest, NothingIsLoadedIntoALabelThatIsGone) {
    const std::string url = server.url("/gift.png");
    label->setText("<imgurl " + url + ">");
    auto view = imageAt(0);
    ASSERT_TRUE(view);
    std::weak_ptr<ImageView> weak = view;
    // The local reference has to go, and the label must be released by both the scene and the
    // fixture, or the weak pointer could not expire.
    view.reset();
    scene->removeChild(label);
    label.reset();
    ASSERT_TRUE(server.waitForRequests(1));
    ASSERT_TRUE(waitUntil([&] {
        return engine::FileUtils::getInstance().isFileExist(core::NetSprite::fileNameOf(url));
    }));
    // Longer than the 0.12 s the previous test needs for a load, so a load still pending after the
    // file arrived would have had its turn.
    advance(0.2);
    EXPECT_TRUE(weak.expired());
}

}  // namespace
