// The drawing primitives on an offscreen canvas, checked pixel by pixel.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Canvas.h"
#include "engine/render/ImageCache.h"
#include "tests/support/Snapshot.h"
#include "tests/support/TempDir.h"

namespace {

using namespace engine::render;

// Drives the canvas drawing calls and reads single pixels back, so that geometry, blending,
// clipping and saving are pinned by numbers instead of stored pictures. The fixture gives each
// test a fresh 200x100 canvas cleared to kBack, whose three unequal channels tell an untouched
// pixel from the test colours. Drawing calls take world coordinates (y up), while pixel() and the
// snapshots count rows from the top; worldPixel converts between the two. Flat fills are compared
// exactly, blends and gradients with a small tolerance. Probes sit just inside or outside an
// expected edge, so changing a rectangle or transform means working them out again.
constexpr Rgba kBack{10, 20, 30, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

// Pixel (x, y) of a canvas of height h, given in world coordinates (y up).
Rgba worldPixel(Canvas& c, int x, int y) { return c.pixel(x, c.height() - 1 - y); }

// A PNG whose four quadrants are red (top-left), green (top-right),
// blue (bottom-left) and white (bottom-right).
std::string writeQuadrants(const std::filesystem::path& dir, int size) {
    SurfacePtr s = makeSurface(size, size);
    // The quadrants cover the picture only when size is even: 8 gives four 4x4 blocks, while 9
    // would leave the last row and column unfilled.
    const int half = size / 2;
    const struct {
        int x, y;
        Rgba c;
    } parts[] = {{0, 0, kRed}, {half, 0, kGreen}, {0, half, kBlue}, {half, half, kWhite}};
    for (const auto& p : parts) {
        SDL_Rect r{p.x, p.y, half, half};
        SDL_FillRect(s.get(), &r, SDL_MapRGBA(s->format, p.c.r, p.c.g, p.c.b, p.c.a));
    }
    const std::string path = (dir / "quadrants.png").string();
    IMG_SavePNG(s.get(), path.c_str());
    return path;
}

class CanvasTest : public ::testing::Test {
  protected:
    // A fatal failure here makes gtest skip the test body, which is why the tests use canvas
    // without checking it again.
    void SetUp() override {
        canvas = Canvas::offscreen(200, 100);
        ASSERT_NE(canvas, nullptr);
        canvas->clear(kBack);
    }
    std::unique_ptr<Canvas> canvas;
    testkit::TempDir dir;
};

TEST_F(CanvasTest, FillsInWorldCoordinatesWithTheOriginBottomLeft) {
    canvas->fillRect({0, 0, 20, 10}, Affine(), kRed);
    // Image row 95 is world y 100 - 1 - 95 = 4, inside the 10-high rectangle; image row 5 is world
    // y 94, far above it.
    EXPECT_EQ(canvas->pixel(5, 95), kRed);  // near the bottom row of the image
    EXPECT_EQ(canvas->pixel(5, 5), kBack);
    // The far edges are exclusive: a 20x10 rectangle at the origin ends at pixel (19, 9), and (20,
    // 10) is already background.
    EXPECT_EQ(worldPixel(*canvas, 19, 9), kRed);
    EXPECT_EQ(worldPixel(*canvas, 20, 10), kBack);
}

TEST_F(CanvasTest, BlendsTranslucentColoursOverWhatIsThere) {
    // In the last case alpha 128 weighs the fill by 128/255: red is 250 * 0.502 + 10 * 0.498,
    // about 130, and green stays 20 because both sides are 20. The tolerance of 2 leaves room for
    // rounding; alpha itself is not compared.
    const struct {
        Rgba fill;
        Rgba expected;
    } cases[] = {
        {{255, 255, 255, 255}, {255, 255, 255, 255}},
        {{255, 255, 255, 0}, kBack},
        {{250, 20, 230, 128}, {130, 20, 130, 255}},
    };
    for (const auto& c : cases) {
        // Each case must blend over kBack, not over the result of the case before.
        canvas->clear(kBack);
        canvas->fillRect({50, 25, 100, 50}, Affine(), c.fill);
        const Rgba got = worldPixel(*canvas, 100, 50);
        EXPECT_NEAR(got.r, c.expected.r, 2);
        EXPECT_NEAR(got.g, c.expected.g, 2);
        EXPECT_NEAR(got.b, c.expected.b, 2);
    }
}

TEST_F(CanvasTest, TransformsMoveScaleAndRotateShapes) {
    // A 10x40 bar turned 90 degrees clockwise about its own origin lies
    // along +x from the pivot and below it (y up).
    const Affine m = Affine::translation(100, 60) * Affine::rotationClockwise(90);
    // The right-hand factor applies first, so the bar turns and then moves: it ends up over x 100
    // to 140 and y 50 to 60. (100, 65) lies where the unturned bar would have been, and (95, 55)
    // just left of the pivot.
    canvas->fillRect({0, 0, 10, 40}, m, kGreen);
    EXPECT_EQ(worldPixel(*canvas, 120, 55), kGreen);
    EXPECT_EQ(worldPixel(*canvas, 100, 65), kBack);
    EXPECT_EQ(worldPixel(*canvas, 95, 55), kBack);

    canvas->clear(kBack);
    // Scaling comes before the move, giving x 10 to 40 and y 10 to 30. In the other order the
    // offset would be scaled too, the square would start at (30, 20), and (42, 28) would be blue.
    canvas->fillRect({0, 0, 10, 10}, Affine::translation(10, 10) * Affine::scaling(3, 2), kBlue);
    EXPECT_EQ(worldPixel(*canvas, 38, 28), kBlue);
    EXPECT_EQ(worldPixel(*canvas, 42, 28), kBack);
    EXPECT_EQ(worldPixel(*canvas, 38, 32), kBack);
}

// A straight gradient fills row by row; it must shade as the triangle path
// does (a node turned by a hair takes that path), flipped nodes included.
TEST_F(CanvasTest, StraightGradientsShadeAsTheTrianglePathDoes) {
    const Rgba top{250, 200, 0, 255}, bottom{10, 40, 200, 255};
    const RectF panel{20, 10, 160, 80};
    // The turn is about (100, 50), the panel's centre; 0.01 degrees shifts a point 80 pixels away
    // by about 0.014 pixels, so both pictures should match. The flip maps y to 100 - y, which puts
    // the panel's 10 to 90 span back onto itself, so the same rows can be sampled in both cases.
    const struct {
        const char* name;
        Affine straight;
        Affine turned;
    } cases[] = {
        {"upright", Affine(),
         Affine::translation(100, 50) * Affine::rotationClockwise(0.01f) *
             Affine::translation(-100, -50)},
        {"flipped", Affine::translation(0, 100) * Affine::scaling(1, -1),
         Affine::translation(0, 100) * Affine::scaling(1, -1) * Affine::translation(100, 50) *
             Affine::rotationClockwise(0.01f) * Affine::translation(-100, -50)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        canvas->clear(kBack);
        canvas->fillGradient(panel, c.straight, top, bottom);
        std::vector<Rgba> rows;
        // Samples 16 rows, 12 to 87. The second loop must take the same steps, because it pairs
        // its rows with these by index.
        for (int y = 12; y < 88; y += 5) rows.push_back(worldPixel(*canvas, 100, y));
        canvas->clear(kBack);
        canvas->fillGradient(panel, c.turned, top, bottom);
        size_t i = 0;
        for (int y = 12; y < 88; y += 5, ++i) {
            const Rgba want = worldPixel(*canvas, 100, y);
            // Red changes by 240 over 80 rows, 3 a row, so a tolerance of 4 allows a shift of
            // about one row but not a reversed gradient.
            EXPECT_NEAR(rows[i].r, want.r, 4) << "y " << y;
            EXPECT_NEAR(rows[i].g, want.g, 4) << "y " << y;
            EXPECT_NEAR(rows[i].b, want.b, 4) << "y " << y;
        }
    }
    // Upright, the local top is the top of the picture.
    canvas->clear(kBack);
    canvas->fillGradient(panel, Affine(), top, bottom);
    // The panel covers rows 10 to 89, so these two probes are its very first and last rows.
    EXPECT_NEAR(worldPixel(*canvas, 100, 89).r, top.r, 4);
    EXPECT_NEAR(worldPixel(*canvas, 100, 10).b, bottom.b, 4);
    EXPECT_EQ(worldPixel(*canvas, 100, 95), kBack);
}

TEST_F(CanvasTest, StrokeDrawsOnlyTheBorder) {
    canvas->strokeRect({20, 20, 60, 40}, Affine(), kRed, 2);
    // The four probes are the outermost pixels of the 60x40 rectangle, one on each side: the
    // stroke has to cover the rectangle's own edge, not lie wholly outside it.
    EXPECT_EQ(worldPixel(*canvas, 50, 20), kRed);
    EXPECT_EQ(worldPixel(*canvas, 50, 59), kRed);
    EXPECT_EQ(worldPixel(*canvas, 20, 40), kRed);
    EXPECT_EQ(worldPixel(*canvas, 79, 40), kRed);
    EXPECT_EQ(worldPixel(*canvas, 50, 40), kBack);
}

TEST_F(CanvasTest, ImagesKeepTheirTopAtTheTopAndFlipWithNegativeScale) {
    ImageCache cache;
    SurfacePtr image = cache.get(writeQuadrants(dir.path(), 8));
    ASSERT_NE(image, nullptr);
    // The 8-pixel picture grows tenfold, so its quadrants meet at (50, 50). The probes stay 30
    // pixels from that seam, clear of any smoothing between colours.
    canvas->drawImage(image, {0, 0, 80, 80}, Affine::translation(10, 10), kWhite);
    EXPECT_EQ(worldPixel(*canvas, 20, 80), kRed);    // top-left
    EXPECT_EQ(worldPixel(*canvas, 80, 80), kGreen);  // top-right
    EXPECT_EQ(worldPixel(*canvas, 20, 20), kBlue);   // bottom-left
    EXPECT_EQ(worldPixel(*canvas, 80, 20), kWhite);  // bottom-right

    // A vertical factor of -1 about the middle turns the picture upside down.
    canvas->clear(kBack);
    const Affine flip =
        Affine::translation(100, 50) * Affine::scaling(1, -1) * Affine::translation(-40, -40);
    // Read from the right, the flip centres the rectangle on the origin, mirrors it and moves it
    // to cover x 60 to 140, y 10 to 90. World (70, 80) then comes from local (10, 10), the blue
    // bottom-left quadrant.
    canvas->drawImage(image, {0, 0, 80, 80}, flip, kWhite);
    EXPECT_EQ(worldPixel(*canvas, 70, 80), kBlue);
    EXPECT_EQ(worldPixel(*canvas, 70, 20), kRed);
}

TEST_F(CanvasTest, TintMultipliesTheImageColours) {
    ImageCache cache;
    SurfacePtr image = cache.get(writeQuadrants(dir.path(), 8));
    canvas->drawImage(image, {0, 0, 80, 80}, Affine(), {255, 0, 255, 255});
    EXPECT_EQ(worldPixel(*canvas, 60, 20), (Rgba{255, 0, 255, 255}));  // white turns magenta
    EXPECT_EQ(worldPixel(*canvas, 60, 60), (Rgba{0, 0, 0, 255}));  // green loses its only channel
}

TEST_F(CanvasTest, NineSliceKeepsCornersAndStretchesTheCentre) {
    // 30x30: a 10-pixel red frame around a green centre.
    SurfacePtr s = makeSurface(30, 30);
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_Rect inner{10, 10, 10, 10};
    SDL_FillRect(s.get(), &inner, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    // With insets of 10 the centre should span x 10 to 190 and y 10 to 90. Plain stretching would
    // make the frame about 67 wide and 33 high, turning the probes at (100, 85) and (14, 50) red.
    canvas->drawNineSlice(s, {10, 10, 10, 10}, {0, 0, 200, 100}, Affine(), kWhite);
    EXPECT_EQ(worldPixel(*canvas, 5, 5), kRed);
    EXPECT_EQ(worldPixel(*canvas, 100, 95), kRed);  // the top edge stays 10 high
    EXPECT_EQ(worldPixel(*canvas, 100, 85), kGreen);
    EXPECT_EQ(worldPixel(*canvas, 14, 50), kGreen);  // the left cap stays 10 wide
    EXPECT_EQ(worldPixel(*canvas, 185, 50), kGreen);
    EXPECT_EQ(worldPixel(*canvas, 195, 50), kRed);
}

TEST_F(CanvasTest, ClipsNestAndIntersect) {
    canvas->pushClip({0, 0, 100, 100}, Affine());
    // The two clips share x 50 to 100 and y 0 to 50. (125, 25) lies in the inner one alone, so it
    // would turn red if a push replaced the current clip instead of narrowing it.
    canvas->pushClip({50, 0, 100, 50}, Affine());
    canvas->fillRect({0, 0, 200, 100}, Affine(), kRed);
    canvas->popClip();
    EXPECT_EQ(worldPixel(*canvas, 75, 25), kRed);
    EXPECT_EQ(worldPixel(*canvas, 25, 25), kBack);
    EXPECT_EQ(worldPixel(*canvas, 75, 75), kBack);
    EXPECT_EQ(worldPixel(*canvas, 125, 25), kBack);
    canvas->fillRect({0, 60, 200, 10}, Affine(), kBlue);  // only the outer clip now
    canvas->popClip();
    EXPECT_EQ(worldPixel(*canvas, 25, 65), kBlue);
    EXPECT_EQ(worldPixel(*canvas, 150, 65), kBack);

    // Disjoint clips leave nothing to draw into.
    canvas->pushClip({0, 0, 10, 10}, Affine());
    canvas->pushClip({50, 50, 10, 10}, Affine());
    EXPECT_TRUE(canvas->clippedAway());
    canvas->fillRect({0, 0, 200, 100}, Affine(), kGreen);
    // Every push needs its own pop, even when the clip left nothing to draw into.
    canvas->popClip();
    canvas->popClip();
    EXPECT_EQ(worldPixel(*canvas, 5, 5), kBack);
    EXPECT_EQ(worldPixel(*canvas, 55, 55), kBack);
}

TEST_F(CanvasTest, TextIsAlignedInItsBoxAndOutlined) {
    TextStyle style;
    style.size = 24;
    style.color = kWhite;
    style.outline = 2;
    style.outlineColor = kRed;
    style.hAlign = HAlign::Right;
    style.vAlign = VAlign::Center;
    canvas->drawText("大厅", style, {0, 0, 200, 100}, Affine());
    const auto shot = testkit::SnapshotImage::of(*canvas);
    // Regions are x, y, width and height in image pixels. The checks bound where the text may lie
    // and count its fill and outline colours loosely, so they do not depend on exact glyph shapes.
    EXPECT_FALSE(shot.hasDetail(0, 0, 130, 100)) << "right-aligned text spilled to the left";
    EXPECT_FALSE(shot.hasDetail(0, 0, 200, 25)) << "centred text reached the top";
    EXPECT_TRUE(shot.hasDetail(130, 25, 70, 50));
    EXPECT_GT(shot.countNear(130, 25, 70, 50, kWhite, 10), 20u);
    EXPECT_GT(shot.countNear(130, 25, 70, 50, kRed, 10), 20u);
}

TEST_F(CanvasTest, PlaceholderShowsAnOutlineAndTheFileName) {
    canvas->drawPlaceholder("ui/hall/btn_start.png", {20, 20, 160, 60}, Affine());
    const auto shot = testkit::SnapshotImage::of(*canvas);
    const Rgba magenta{255, 0, 255, 255};
    EXPECT_EQ(worldPixel(*canvas, 100, 20), magenta);
    EXPECT_EQ(worldPixel(*canvas, 179, 50), magenta);
    // The region is inset 10 pixels from the box, so the outline alone cannot pass for the name.
    EXPECT_TRUE(shot.hasDetail(30, 30, 140, 40)) << "no name inside the box";
    EXPECT_FALSE(shot.hasDetail(0, 0, 200, 18)) << "drawn outside the box";
}

TEST_F(CanvasTest, QrModulesAreSquaresOfTheCodesWidth) {
    const QrCode code = QrCode::encode("https://hall.example.com/share?uid=10086&ch=1-2");
    ASSERT_FALSE(code.empty());
    ASSERT_EQ(code.width(), 17 + 4 * code.version());
    // Whole pixels per module: width + 2 quiet modules each side, 2 px each.
    auto big = Canvas::offscreen(200, 200);
    // A 33-module code, for example, gives (33 + 4) * 2 = 74 pixels. Codes up to 96 modules wide
    // fit the 200-pixel canvas.
    const int module = 2, margin = 2, side = (code.width() + 2 * margin) * module;
    big->clear(kBack);
    big->drawQrCode(code, {0, 0, float(side), float(side)}, Affine(), {0, 0, 0, 255}, kWhite,
                    margin);
    const auto shot = testkit::SnapshotImage::of(*big);
    // The code is drawn from world y 0 upwards, so in the snapshot it fills the bottom rows and
    // starts at 200 - side.
    const int top = 200 - side;
    int wrong = 0;
    // Starting at -margin takes in the quiet zone, and relies on dark() answering false for
    // positions outside the code.
    for (int row = -margin; row < code.width() + margin; ++row) {
        for (int col = -margin; col < code.width() + margin; ++col) {
            const int x = (col + margin) * module, y = top + (row + margin) * module;
            const Rgba want = code.dark(col, row) ? Rgba{0, 0, 0, 255} : kWhite;
            // Every pixel of the module has the module's colour.
            wrong += shot.countNear(x, y, module, module, want) != size_t(module * module);
        }
    }
    EXPECT_EQ(wrong, 0);
    // The finder pattern: the top-left module is dark, the quiet zone light.
    EXPECT_TRUE(code.dark(0, 0));
    EXPECT_EQ(shot.pixel(0, top), kWhite);
    EXPECT_EQ(QrCode::encode("").width(), 0);
}

TEST_F(CanvasTest, SavedPngHoldsTheDrawnPixels) {
    // The fill covers the left half over the full height, so the probes in the loaded picture need
    // no row conversion.
    canvas->fillRect({0, 0, 100, 100}, Affine(), kGreen);
    const std::string path = (dir.path() / "out.png").string();
    ASSERT_TRUE(canvas->savePng(path));
    const auto png = testkit::SnapshotImage::load(path);
    ASSERT_TRUE(png.valid());
    EXPECT_EQ(png.width(), 200);
    EXPECT_EQ(png.height(), 100);
    EXPECT_EQ(png.pixel(50, 50), kGreen);
    EXPECT_EQ(png.pixel(150, 50), kBack);
    // A finished save leaves no ".part" file beside the picture, and a path whose directories do
    // not exist must be reported as a failure.
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    EXPECT_FALSE(canvas->savePng((dir.path() / "no" / "such" / "dir.png").string()));
}

}  // namespace
