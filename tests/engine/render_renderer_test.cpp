// The renderer walking real node trees into PNG snapshots.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/LayerColor.h"
#include "engine/QrCodeSprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/render/ImageCache.h"
#include "engine/render/QrCode.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/WebView.h"
#include "tests/support/Snapshot.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Color3B;
using engine::Color4B;
using engine::render::Rgba;
namespace ui = engine::ui;

// The hall screen test asserts that a snapshot has exactly this size. The y flips in the helpers
// below are built on kH, so a different design size must change here too.
constexpr int kW = 1136, kH = 640;
// What a snapshot shows where no node has drawn. The QR test also uses it as the colour of a dark
// module.
constexpr Rgba kBlack{0, 0, 0, 255};
// The outline the renderer gives a picture it could not load. No test paints anything in this
// colour itself, so finding it means a placeholder was drawn.
constexpr Rgba kMagenta{255, 0, 255, 255};

// Anchoring at the lower left corner makes (x, y, w, h) the rectangle the panel covers, counted in
// its parent's space. Inside a parent at (100, 100), panel(150, 150, 100, 100) covers world x and
// y 250 to 349. Tests rely on this to work out their sample points.
std::shared_ptr<ui::Layout> panel(float x, float y, float w, float h, Color3B color) {
    auto p = ui::Layout::create();
    p->setAnchorPoint({0, 0});
    p->setPosition(x, y);
    p->setContentSize({w, h});
    p->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
    p->setBackGroundColor(color);
    return p;
}

// Gives a node colour full alpha, so that it compares equal to an opaque snapshot pixel.
Rgba rgb(Color3B c) { return {c.r, c.g, c.b, 255}; }

// A PNG of one colour.
std::string writePng(const std::filesystem::path& dir, const std::string& name, int w, int h,
                     Rgba c) {
    auto s = engine::render::makeSurface(w, h);
    // A null rectangle fills the whole surface. The colour has to be packed in the surface's own
    // pixel format first.
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    // The full path is returned, and tests pass it straight to the create() calls as the picture's
    // name.
    const std::string path = (dir / name).string();
    IMG_SavePNG(s.get(), path.c_str());
    return path;
}

// An atlas of 3 x 2 cells, 10 x 8 pixels each, every cell one colour of
// `cellColour` (column, row; row 0 on top).
Rgba cellColour(int col, int row) {
    // Red is 60, 140 or 220 by column and green is 30 or 200 by row, so the six cells all differ
    // and a wrong cell cannot pass for the right one. Cell (2, 1) is {220, 200, 90, 255}. The
    // casts are needed because braces do not allow narrowing from int.
    return {static_cast<uint8_t>(60 + col * 80), static_cast<uint8_t>(row == 0 ? 30 : 200), 90,
            255};
}

std::string writeAtlas(const std::filesystem::path& dir) {
    // Three cells of 10 across and two of 8 down give 30 x 16. Tests that cut rectangles near the
    // edge depend on this size.
    auto s = engine::render::makeSurface(30, 16);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col) {
            // Surface rows count downwards, so row 0 is the top one. Cell (1, 1) starts at (10,
            // 8).
            const SDL_Rect cell{col * 10, row * 8, 10, 8};
            const Rgba c = cellColour(col, row);
            SDL_FillRect(s.get(), &cell, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
        }
    const std::string path = (dir / "atlas.png").string();
    IMG_SavePNG(s.get(), path.c_str());
    return path;
}

// Gives each test an empty scene and no state left from the test before. A test builds its nodes
// under the scene, calls shot() once the tree is complete, and then reads the image through at(),
// detail() and near(), which take world coordinates with y upwards.
class RendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The Director and the image cache are shared by the whole process, so both are reset
        // here, before the new scene exists.
        engine::Director::destroyInstance();
        engine::render::ImageCache::shared().clear();
        scene = engine::Scene::create();
    }
    void TearDown() override {
        // The fixture gives up its scene before the Director goes. In the cross-fade test the
        // Director was handed this same scene.
        scene.reset();
        engine::Director::destroyInstance();
    }
    // Renders the scene; world point (x, y) is pixel (x, kH - 1 - y).
    testkit::SnapshotImage shot(const std::string& name) {
        const std::string path = testkit::snapshot(*scene, name);
        // EXPECT is used because an ASSERT can only return from a void function, and this one
        // returns the image. A test that must not go on without an image asserts valid() itself.
        EXPECT_FALSE(path.empty());
        return testkit::SnapshotImage::load(path);
    }
    static Rgba at(const testkit::SnapshotImage& img, int x, int y) {
        // World row 0 is the last image row, 639. A check at (600, 150) therefore reads image
        // pixel (600, 489).
        return img.pixel(x, kH - 1 - y);
    }
    // A world rectangle as an image rectangle.
    static bool detail(const testkit::SnapshotImage& img, int x, int y, int w, int h) {
        // An image rectangle starts at its top edge, which is y + h in the world. World (160, 360,
        // 180, 80) becomes image rows 200 to 279. There is no extra 1 as in at(), because this
        // converts an edge and not a pixel.
        return img.hasDetail(x, kH - y - h, w, h);
    }
    // Counts the pixels of a world rectangle that are close to a colour. Text checks pass a
    // tolerance for softened glyph edges; a tolerance of 0 is for areas that must be one exact
    // colour.
    static size_t near(const testkit::SnapshotImage& img, int x, int y, int w, int h, Rgba c,
                       int tolerance) {
        return img.countNear(x, kH - y - h, w, h, c, tolerance);
    }

    engine::ScenePtr scene;
    // As a fixture member the directory lasts for the whole test body, so pictures written into it
    // are still there when the scene is drawn.
    testkit::TempDir dir;
};

TEST_F(RendererTest, HallScreenShowsPanelPlaceholderButtonAndChineseText) {
    const Color3B blue{30, 120, 200};
    auto back = panel(100, 100, 600, 400, blue);
    scene->addChild(back);

    // Nothing creates this file, so the placeholder is what gets drawn. With the panel at (100,
    // 100), its box covers world x 150 to 349 and y 350 to 449.
    auto missing = ui::ImageView::create("art/not_yet_drawn.png");
    missing->setAnchorPoint({0, 0});
    missing->setPosition(50, 250);
    missing->setContentSize({200, 100});
    back->addChild(missing);

    // Also a missing picture. The button covers world x 450 to 669 and y 350 to 429, clear of the
    // other picture.
    auto start = ui::Button::create("art/btn_start_missing.png");
    start->setAnchorPoint({0, 0});
    start->setPosition(350, 250);
    start->setContentSize({220, 80});
    start->setTitleText("开始游戏");
    start->setTitleFontSize(28);
    back->addChild(start);

    // No content size is set here: the text measures itself, and the checks below read that size
    // back.
    auto welcome = ui::Text::create("欢迎来到游戏大厅", "", 30);
    welcome->setAnchorPoint({0, 0});
    welcome->setPosition(50, 100);
    back->addChild(welcome);

    const auto img = shot("hall_screen");
    // Without a readable image none of the pixel checks below would mean anything, so the test
    // stops here.
    ASSERT_TRUE(img.valid());
    // Both missing pictures are reported, in drawing order.
    EXPECT_EQ(testkit::placeholdersOfLastSnapshot(),
              (std::vector<std::string>{"art/not_yet_drawn.png", "art/btn_start_missing.png"}));
    EXPECT_EQ(img.width(), kW);
    EXPECT_EQ(img.height(), kH);
    // The panel's colour where nothing covers it; black outside it.
    EXPECT_EQ(at(img, 600, 150), rgb(blue));
    // The panel starts at 100 on both axes, so (50, 50) lies outside it.
    EXPECT_EQ(at(img, 50, 50), kBlack);
    // The missing picture: a magenta outline round its box and its name inside.
    EXPECT_EQ(at(img, 250, 350), kMagenta);
    // These are the first and last columns of the box, 150 and 349, so the outline has to lie
    // inside the box and not around it.
    EXPECT_EQ(at(img, 150, 400), kMagenta);
    EXPECT_EQ(at(img, 349, 400), kMagenta);
    // The rectangle is the box drawn in by 10 pixels on every side. The outline cannot reach it,
    // so any detail comes from the name.
    EXPECT_TRUE(detail(img, 160, 360, 180, 80));
    // The button: its own placeholder, and its title drawn over it.
    EXPECT_EQ(at(img, 460, 350), kMagenta);
    // White occurs in neither the magenta outline nor the blue panel, so a count above 100 has to
    // come from lettering over the button.
    EXPECT_GT(near(img, 460, 370, 220, 40, {255, 255, 255, 255}, 30), 100u);
    // The Chinese text: eight glyphs of size 30, in white on the panel.
    const auto size = welcome->getContentSize();
    // Eight glyphs of size 30 take about 240 units. The bound of 200 leaves room for differences
    // between fonts.
    EXPECT_GT(size.width, 200);
    EXPECT_TRUE(detail(img, 150, 200, static_cast<int>(size.width), static_cast<int>(size.height)));
    EXPECT_GT(near(img, 150, 200, 260, 45, {255, 255, 255, 255}, 10), 200u);
    // The text starts at x 150 and should end near 390. The strip from 420 to 619 holds only the
    // panel, so any change of colour there is text that overran.
    EXPECT_FALSE(detail(img, 420, 200, 200, 40)) << "text ran past its measured width";
}

TEST_F(RendererTest, DrawsByZOrderThenArrivalWithNegativeZBelowTheParent) {
    auto base = panel(0, 0, 300, 300, {10, 10, 10});
    scene->addChild(base);
    const Color3B red{200, 0, 0}, green{0, 200, 0}, blue{0, 0, 200}, grey{90, 90, 90};
    // Red covers 0 to 99 on both axes, green 50 to 149 on both, and blue x 50 to 149 with y 0 to
    // 99. Children are added out of z order on purpose, so arrival alone cannot give the expected
    // picture.
    base->addChild(panel(0, 0, 100, 100, red), 1);      // first, but higher z
    base->addChild(panel(50, 50, 100, 100, green), 0);  // lower z: under red
    base->addChild(panel(50, 0, 100, 100, blue), 1);    // same z as red, later: over red
    auto under = panel(200, 200, 200, 200, grey);
    base->addChild(under, -1);  // drawn before the base's own background
    const auto img = shot("z_order");
    // This point lies in all three squares. Green has the lower z, and of the two squares at z 1
    // blue was added last.
    EXPECT_EQ(at(img, 75, 75), rgb(blue));
    // This point and the next are each covered by one child only, red here and green at (125,
    // 125).
    EXPECT_EQ(at(img, 25, 75), rgb(red));
    EXPECT_EQ(at(img, 125, 125), rgb(green));
    // The grey panel spans 200 to 399 and its parent 0 to 299. Where they overlap the parent's
    // background wins; at (350, 350), beyond the parent, the grey still shows because the parent
    // does not clip.
    EXPECT_EQ(at(img, 250, 250), (Rgba{10, 10, 10, 255})) << "negative z drew over its parent";
    EXPECT_EQ(at(img, 350, 350), rgb(grey));
}

TEST_F(RendererTest, HonoursVisibilityTransformOpacityAndColour) {
    auto hidden = panel(0, 0, 100, 100, {255, 0, 0});
    // The child is visible in its own right, so the black at (25, 25) shows that hiding a node
    // hides its whole subtree.
    hidden->addChild(panel(0, 0, 50, 50, {0, 255, 0}));
    hidden->setVisible(false);
    scene->addChild(hidden);

    // Anchored at its centre at (300, 300), turned a quarter: 40x20 becomes 20x40.
    auto turned = panel(300, 300, 40, 20, {255, 255, 0});
    // Replaces the corner anchor set by panel(), so (300, 300) becomes the centre the rotation
    // turns about.
    turned->setAnchorPoint({0.5f, 0.5f});
    turned->setRotation(90);
    scene->addChild(turned);

    auto scaled = panel(500, 100, 10, 10, {0, 255, 255});
    // Scaling grows the box away from its lower left anchor: 10 x 10 becomes 40 x 20, covering x
    // 500 to 539 and y 100 to 119.
    scaled->setScale(4, 2);
    scene->addChild(scaled);

    // Half opacity cascades to the child; a cascading red tint turns white to red.
    auto faded = panel(700, 100, 100, 100, {255, 255, 255});
    faded->setOpacity(128);
    auto inner = panel(10, 10, 40, 40, {255, 255, 255});
    faded->addChild(inner);
    scene->addChild(faded);
    auto tinted = engine::Node::create();
    // White multiplied by pure red leaves {255, 0, 0}. This parent draws nothing itself, so the
    // tint can only be seen through its child, and colour cascading is switched on for that.
    tinted->setColor({255, 0, 0});
    tinted->setCascadeColorEnabled(true);
    tinted->addChild(panel(900, 100, 50, 50, {255, 255, 255}));
    scene->addChild(tinted);

    const auto img = shot("visibility_transform");
    EXPECT_EQ(at(img, 25, 25), kBlack);
    EXPECT_EQ(at(img, 75, 75), kBlack);
    // After the turn the box covers x 290 to 309 and y 280 to 319, so (300, 317) is inside and
    // (317, 300) outside. Unturned, the two answers would be swapped.
    EXPECT_EQ(at(img, 300, 317), (Rgba{255, 255, 0, 255}));
    EXPECT_EQ(at(img, 317, 300), kBlack);
    // Just inside the scaled box; the next check, at y 122, is just above its top row of 119.
    EXPECT_EQ(at(img, 538, 118), (Rgba{0, 255, 255, 255}));
    EXPECT_EQ(at(img, 538, 122), kBlack);
    // The first point is covered by the parent alone: white at 128/255 over black gives 128. The
    // second has the child on top at the same opacity: 128 + (255 - 128) x 128/255 is about 191.
    const Rgba half = at(img, 790, 190), quarter = at(img, 730, 130);
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_NEAR(quarter.r, 191, 3) << "the child's half-opacity white over the parent's";
    EXPECT_EQ(at(img, 925, 125), (Rgba{255, 0, 0, 255}));
}

TEST_F(RendererTest, ClippingPanelsAndNodesHideWhatLiesOutside) {
    // The clipping panel covers world 100 to 299 on both axes. Its first child covers 250 to 349,
    // so only the part up to 299 may show.
    auto clip = panel(100, 100, 200, 200, {40, 40, 40});
    clip->setClippingEnabled(true);
    clip->addChild(panel(150, 150, 100, 100, {255, 0, 0}));  // half inside
    clip->addChild(panel(250, 0, 50, 50, {0, 255, 0}));      // wholly outside
    scene->addChild(clip);

    auto stencil = engine::DrawNode::create();
    // The shape is in the clipping node's own space. With the node at (600, 100) it lets through
    // world x 600 to 699 and y 100 to 199.
    stencil->drawSolidRect({0, 0}, {100, 100}, {255, 255, 255, 255});
    auto node = engine::ClippingNode::create(stencil);
    node->setPosition(600, 100);
    // Larger than the stencil on every side, covering x 550 to 849. The black checks at 560 and
    // 750 therefore fall on this child and prove it was cut.
    node->addChild(panel(-50, -50, 300, 300, {0, 0, 255}));
    scene->addChild(node);

    const auto img = shot("clipping");
    EXPECT_EQ(at(img, 275, 275), (Rgba{255, 0, 0, 255}));
    // Inside the red child but past the panel's last row and column, 299.
    EXPECT_EQ(at(img, 325, 325), kBlack);
    EXPECT_EQ(at(img, 375, 125), kBlack) << "a child outside the panel was drawn";
    // Blue rather than white: the stencil only limits its node's children and its own colour is
    // not seen.
    EXPECT_EQ(at(img, 650, 150), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(at(img, 560, 150), kBlack);
    EXPECT_EQ(at(img, 750, 150), kBlack);
}

TEST_F(RendererTest, ScrollViewShowsOnlyItsViewOfTheContent) {
    auto view = ui::ScrollView::create();
    view->setAnchorPoint({0, 0});
    view->setPosition(100, 100);
    view->setContentSize({200, 200});
    // The content is 600 high in a view of 200, so 400 of it must stay hidden whichever end the
    // view starts from.
    view->setInnerContainerSize({200, 600});
    view->addChild(panel(0, 0, 200, 600, {200, 100, 0}));
    scene->addChild(view);
    const auto img = shot("scroll_view");
    EXPECT_EQ(at(img, 200, 200), (Rgba{200, 100, 0, 255}));
    // The content is three views high: it overflows above or below the view.
    EXPECT_EQ(at(img, 200, 350), kBlack) << "content above the view showed";
    // Content resting on the view's bottom edge would spill upwards, and content hung from its top
    // edge downwards. Checking both sides covers either starting position.
    EXPECT_EQ(at(img, 200, 50), kBlack) << "content below the view showed";
}

TEST_F(RendererTest, LoadingBarShowsItsPercentAndCheckBoxItsState) {
    const std::string bar = writePng(dir.path(), "bar.png", 100, 10, {0, 200, 0, 255});
    // The bar takes the size of its 100 x 10 picture, so 25 percent fills x 100 to 124. The checks
    // at 123 and 127 sit on either side of that end.
    auto loading = ui::LoadingBar::create(bar, 25);
    loading->setAnchorPoint({0, 0});
    loading->setPosition(100, 100);
    scene->addChild(loading);

    const std::string box = writePng(dir.path(), "box.png", 20, 20, {90, 90, 90, 255});
    // The tick is as large as the box and covers it completely. A selected box therefore reads
    // yellow in the middle and an unselected one grey.
    const std::string tick = writePng(dir.path(), "tick.png", 20, 20, {250, 250, 0, 255});
    auto on = ui::CheckBox::create(box, tick);
    on->setAnchorPoint({0, 0});
    on->setPosition(300, 100);
    on->setSelected(true);
    // Left as created, which the grey check below takes to mean not selected.
    auto off = ui::CheckBox::create(box, tick);
    off->setAnchorPoint({0, 0});
    off->setPosition(400, 100);
    scene->addChild(on);
    scene->addChild(off);

    const auto img = shot("bar_and_checkbox");
    EXPECT_EQ(at(img, 110, 105), (Rgba{0, 200, 0, 255}));
    EXPECT_EQ(at(img, 123, 105), (Rgba{0, 200, 0, 255}));
    EXPECT_EQ(at(img, 127, 105), kBlack);
    EXPECT_EQ(at(img, 310, 110), (Rgba{250, 250, 0, 255}));
    EXPECT_EQ(at(img, 410, 110), (Rgba{90, 90, 90, 255}));
}

TEST_F(RendererTest, QrCodeSpriteDrawsTheModulesOfItsUrl) {
    const std::string url = "https://hall.example.com/invite?uid=4242";
    const auto code = engine::render::QrCode::encode(url);
    // An empty code would have width 0; the loops below would then compare nothing and still pass.
    ASSERT_FALSE(code.empty());
    // Making the side a whole number of pixels per module keeps module edges on pixel edges. A
    // code 21 modules wide would give (21 + 4) x 4 = 100 pixels.
    const int module = 4, side = (code.width() + 4) * module;  // two quiet modules each side
    auto qr = engine::QrCodeSprite::create(url, static_cast<float>(side));
    qr->setAnchorPoint({0, 0});
    qr->setPosition(0, 0);
    scene->addChild(qr);
    const auto img = shot("qr_code");
    int wrong = 0;
    for (int row = 0; row < code.width(); ++row) {
        for (int col = 0; col < code.width(); ++col) {
            // These are image coordinates, so row 0 is at the top. The sprite stands on the bottom
            // edge and its top is at kH - side; the 2 skips the quiet modules.
            const int x = (col + 2) * module, y = kH - side + (row + 2) * module;
            // The expected modules come from encoding the same text here, so this tests how the
            // code is drawn and not whether the encoding is right.
            const Rgba want = code.dark(col, row) ? kBlack : Rgba{255, 255, 255, 255};
            // A module counts as wrong unless all 16 of its pixels match, which also catches
            // blurred edges.
            wrong += img.countNear(x, y, module, module, want) != size_t(module * module);
        }
    }
    EXPECT_EQ(wrong, 0);
    // The strip of two modules above the code, across its full width, must be entirely white.
    EXPECT_EQ(img.countNear(0, kH - side, side, 2 * module, {255, 255, 255, 255}),
              size_t(side * 2 * module))
        << "quiet zone";
}

TEST_F(RendererTest, WebViewIsALabelledBoxWithoutTheQueryOfItsUrl) {
    auto web = ui::WebView::create();
    web->setAnchorPoint({0, 0});
    web->setPosition(100, 100);
    web->setContentSize({600, 300});
    web->loadURL("https://h5.example.com/game?code=SECRET123");
    scene->addChild(web);
    const auto img = shot("web_view");
    // The box covers x 100 to 699 and y 100 to 399. This area lies along its top, 5 pixels in from
    // the edge, where the label is expected.
    EXPECT_TRUE(detail(img, 105, 300, 400, 95));
    // The lower middle of the box stays plain, so the label does not spread over it.
    EXPECT_FALSE(detail(img, 150, 150, 400, 100));
    // The same page with a longer query draws the same pixels: the query is not shown.
    web->loadURL("https://h5.example.com/game?code=OTHER_CODE_THAT_IS_LONGER");
    const auto again = shot("web_view_other_code");
    // A cheap comparison over the whole picture first; the loop below then compares the box itself
    // point by point.
    EXPECT_EQ(img.distinctColours(0, 0, kW, kH), again.distinctColours(0, 0, kW, kH));
    int differing = 0;
    // The image rows of world y 100 to 399. Taking every second pixel both ways still gives 150 x
    // 300 = 45000 samples.
    for (int y = kH - 400; y < kH - 100; y += 2) {
        for (int x = 100; x < 700; x += 2) {
            differing += !(img.pixel(x, y) == again.pixel(x, y));
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(RendererTest, NineSliceImageViewKeepsItsCapsAtTheirSize) {
    // 30x30: a 10-pixel red frame around a green centre; the editor gives
    // the centre rectangle (10, 10, 10, 10).
    auto s = engine::render::makeSurface(30, 30);
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_Rect inner{10, 10, 10, 10};
    SDL_FillRect(s.get(), &inner, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    const std::string path = (dir.path() / "frame9.png").string();
    ASSERT_EQ(IMG_SavePNG(s.get(), path.c_str()), 0);
    auto view = ui::ImageView::create(path);
    view->setScale9Enabled(true);
    // The rectangle is the part of the picture that stretches, in the picture's own pixels. What
    // lies around it, 10 pixels on each side here, forms the caps.
    view->setCapInsets(engine::Rect(10, 10, 10, 10));
    view->setAnchorPoint({0, 0});
    view->setPosition(100, 100);
    // The box now covers x 100 to 399 and y 100 to 219. Plain stretching would widen the side
    // frames to 10 x 300/30 = 100 pixels and make the point at x 115 red.
    view->setContentSize({300, 120});
    scene->addChild(view);
    const auto img = shot("nine_slice");
    EXPECT_EQ(at(img, 105, 160), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(at(img, 115, 160), (Rgba{0, 255, 0, 255}));
    // The top cap is rows 210 to 219, so y 215 is frame and y 205 is already centre.
    EXPECT_EQ(at(img, 250, 215), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(at(img, 250, 205), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(at(img, 395, 160), (Rgba{255, 0, 0, 255}));
}

TEST_F(RendererTest, DirectorCrossFadeBlendsTheIncomingSceneOverTheRunningOne) {
    auto& director = engine::Director::getInstance();
    scene->addChild(engine::LayerColor::create({200, 0, 0, 255}));
    auto next = engine::Scene::create();
    next->addChild(engine::LayerColor::create({0, 0, 200, 255}));
    director.runWithScene(scene);
    // A loop of zero seconds gives the Director a turn without moving time on. It is run once
    // after each scene change, so that the 0.5 below counts wholly towards the fade.
    director.mainLoop(0);
    director.pushScene(next, {1.0, engine::TransitionKind::CROSS_FADE});
    director.mainLoop(0);
    director.mainLoop(0.5);
    // Without a running transition the colours below would belong to a single scene, so there is
    // no point in going on.
    ASSERT_TRUE(director.isInTransition());

    auto canvas = engine::render::Canvas::offscreen(kW, kH);
    canvas->clear(kBlack);
    // shot() draws one scene only. A blend of two has to be drawn through the Director, so this
    // test uses a canvas of its own.
    engine::render::Renderer(*canvas).drawDirector(director);
    const Rgba mid = canvas->pixel(kW / 2, kH / 2);
    // Halfway through, each scene contributes half: 200 x 0.5 = 100 of red from the old one and
    // 100 of blue from the new.
    EXPECT_NEAR(mid.r, 100, 3);
    EXPECT_NEAR(mid.b, 100, 3);

    // Brings the total to 1.1 seconds, past the fade's length of 1.0.
    director.mainLoop(0.6);
    ASSERT_FALSE(director.isInTransition());
    // Removes the blended frame, so that the last check sees only what this draw puts down.
    canvas->clear(kBlack);
    engine::render::Renderer(*canvas).drawDirector(director);
    EXPECT_EQ(canvas->pixel(kW / 2, kH / 2), (Rgba{0, 0, 200, 255}));
}

TEST_F(RendererTest, SliderFillsItsProgressUpToThePercentUnderItsBall) {
    const std::string bar = writePng(dir.path(), "track.png", 200, 20, {60, 60, 60, 255});
    const std::string fill = writePng(dir.path(), "fill.png", 200, 20, {0, 180, 250, 255});
    const std::string ball = writePng(dir.path(), "ball.png", 10, 30, {250, 250, 250, 255});
    auto slider = ui::Slider::create(bar, ball);
    // The fill is as large as the track, so the two differ in colour only and the boundary shows
    // the percentage.
    slider->loadProgressBarTexture(fill);
    slider->setAnchorPoint({0, 0});
    slider->setPosition(100, 100);
    slider->setContentSize({200, 20});
    // The track covers x 100 to 299, so 30 percent ends at x 160. The ball, 10 x 30, then covers
    // about x 155 to 164 and y 95 to 124.
    slider->setPercent(30);
    scene->addChild(slider);
    const auto img = shot("slider");
    // x 130 is left of the ball, in the filled part; x 220 is right of it, where the bare track
    // shows.
    EXPECT_EQ(at(img, 130, 110), (Rgba{0, 180, 250, 255}));
    EXPECT_EQ(at(img, 220, 110), (Rgba{60, 60, 60, 255}));
    EXPECT_EQ(at(img, 160, 110), (Rgba{250, 250, 250, 255})) << "ball centred on 30%";
    EXPECT_EQ(at(img, 160, 122), (Rgba{250, 250, 250, 255})) << "ball taller than the bar";
}

TEST_F(RendererTest, RichTextShowsItsTextRunsAndImages) {
    auto rich = ui::RichText::create();
    rich->setAnchorPoint({0, 0});
    rich->setPosition(100, 300);
    rich->pushBackElement(ui::RichElementText::create(1, {255, 0, 0}, 255, "恭喜获得", "", 30));
    // The picture is missing on purpose: a placeholder has to take its place in the line without
    // stopping the text after it.
    rich->pushBackElement(
        ui::RichElementImage::create(2, {255, 255, 255}, 255, "icons/missing_gold.png"));
    rich->pushBackElement(ui::RichElementText::create(3, {255, 255, 255}, 255, "金币", "", 30));
    scene->addChild(rich);
    const auto img = shot("rich_text");
    const auto size = rich->getContentSize();
    // Six glyphs of size 30 come to about 180 even without the picture. A smaller width would mean
    // that part of the line was not measured.
    ASSERT_GT(size.width, 150);
    // The first run's four glyphs take about 120 units from x 100. The placeholder's magenta has
    // full blue and cannot be counted as red.
    EXPECT_GT(near(img, 100, 300, 130, 45, {255, 0, 0, 255}, 40), 100u);
    EXPECT_GT(near(img, 100, 300, static_cast<int>(size.width) + 10, 80, {255, 255, 255, 255}, 10),
              100u);
}

}  // namespace

namespace {

// A sprite that shows a source rectangle of its picture shows that part only,
// stretched over its own size, whether the picture is a file or a frame.
TEST_F(RendererTest, SpriteWithASourceRectangleShowsThatCellOnly) {
    const std::string atlas = writeAtlas(dir.path());
    struct Case {
        int col, row;
        bool flipped;
    };
    // The flipped case uses column 2. Mirroring must happen inside the cell: mirrored across the
    // whole picture, it would show column 0, whose colour differs.
    const Case cases[] = {{0, 0, false}, {2, 0, false}, {1, 1, false}, {2, 1, true}};
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // The rectangle is in picture pixels counted from the top left, so cell (1, 1) is (10, 8,
        // 10, 8).
        auto s = engine::Sprite::create(atlas, engine::Rect(c.col * 10.f, c.row * 8.f, 10, 8));
        // The sprite's size follows the rectangle and not the 30 x 16 atlas.
        EXPECT_EQ(s->getContentSize(), engine::Size(10, 8));
        s->setAnchorPoint({0, 0});
        s->setScale(5);  // 50 x 40 on screen
        // Sprites 50 wide stand 100 apart, which leaves a black gap on the right of each for the
        // overflow checks.
        s->setPosition(100 + 100 * static_cast<float>(i), 100);
        s->setFlippedX(c.flipped);
        scene->addChild(s);
        sprites.push_back(s);
    }
    // A frame of the atlas (its middle column), and the lower half of it.
    engine::SpriteFrame column;
    column.name = "atlas_column.png";
    column.textureName = atlas;
    // Column 1 over both rows, 10 wide and 16 high.
    column.rect = engine::Rect(10, 0, 10, 16);
    column.originalSize = engine::Size(10, 16);
    engine::SpriteFrameCache::instance().addSpriteFrame(column);
    auto framed = engine::Sprite::createWithSpriteFrameName("atlas_column.png");
    // This rectangle counts from the corner of the frame, not of the atlas: (0, 8) in the frame is
    // (10, 8) in the atlas, which is cell (1, 1).
    framed->setTextureRect(engine::Rect(0, 8, 10, 8));
    framed->setAnchorPoint({0, 0});
    framed->setScale(5);
    framed->setPosition(100, 300);
    scene->addChild(framed);

    const auto img = shot("sprite_source_rect");
    // The frame cache is shared and the fixture does not clear it. The frame is taken out before
    // the checks, so it is gone whatever they find.
    engine::SpriteFrameCache::instance().removeSpriteFrameByName("atlas_column.png");
    for (size_t i = 0; i < std::size(cases); ++i) {
        const int x = 100 + 100 * static_cast<int>(i);
        const Rgba want = cellColour(cases[i].col, cases[i].row);
        // All 2000 pixels must match exactly, so the stretching may not mix in colour from a
        // neighbouring cell.
        EXPECT_EQ(near(img, x, 100, 50, 40, want, 0), 50u * 40u)
            << "cell " << cases[i].col << "," << cases[i].row;
        // Five pixels past the right edge here, and five above the top edge in the next check.
        EXPECT_EQ(at(img, x + 55, 120), kBlack) << "the sprite grew past its cell";
        EXPECT_EQ(at(img, x + 25, 145), kBlack) << "the sprite grew past its cell";
    }
    EXPECT_EQ(near(img, 100, 300, 50, 40, cellColour(1, 1), 0), 50u * 40u);
}

TEST_F(RendererTest, ASourceRectangleKeepsToThePicture) {
    // The atlas is 30 wide. A rectangle from 25 to 34 has five columns inside it, which at scale 5
    // fill the left 25 pixels of a 50-pixel box.
    const std::string atlas = writeAtlas(dir.path());
    // Half inside the atlas: the inside half shows where it lies in the box.
    auto half = engine::Sprite::create(atlas, engine::Rect(25, 0, 10, 8));
    half->setAnchorPoint({0, 0});
    half->setScale(5);
    half->setPosition(100, 100);
    scene->addChild(half);
    // Wholly outside: nothing, not even a placeholder.
    auto outside = engine::Sprite::create(atlas, engine::Rect(40, 0, 10, 8));
    outside->setAnchorPoint({0, 0});
    outside->setScale(5);
    outside->setPosition(300, 100);
    scene->addChild(outside);
    // A new picture shows whole again.
    auto whole = engine::Sprite::create(atlas, engine::Rect(0, 0, 10, 8));
    // Setting a texture drops the source rectangle, even when it is the same picture, and the size
    // returns to the full 30 x 16. This sprite is never added to the scene; only its state is
    // checked.
    whole->setTexture(atlas);
    EXPECT_FALSE(whole->getTextureRect());
    EXPECT_EQ(whole->getContentSize(), engine::Size(30, 16));

    const auto img = shot("sprite_source_rect_edges");
    // The atlas itself loads, so a rectangle beyond its edge must not be reported as a missing
    // picture.
    EXPECT_TRUE(testkit::placeholdersOfLastSnapshot().empty()) << "a rectangle off the picture";
    EXPECT_EQ(near(img, 100, 100, 25, 40, cellColour(2, 0), 0), 25u * 40u);
    // The half that lies off the atlas stays empty; the last column is not stretched over it.
    EXPECT_EQ(near(img, 125, 100, 25, 40, kBlack, 0), 25u * 40u);
    EXPECT_EQ(near(img, 300, 100, 50, 40, kBlack, 0), 50u * 40u);
}

}  // namespace
