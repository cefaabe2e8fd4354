// Images are found through the resolver, cached by path and read again
// once removed or swept; missing and broken files are reported as missing.
// Plain text draws with the metrics' own fonts.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "engine/Director.h"
#include "engine/FontMetrics.h"
#include "engine/ResourceReader.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/render/Canvas.h"
#include "engine/render/FontCache.h"
#include "engine/render/ImageCache.h"
#include "engine/render/SdlRuntime.h"
#include "tests/support/TempDir.h"

namespace {

using namespace engine::render;

// Writes a w by h PNG in one opaque colour, so tests tell their pictures apart by size. An ASSERT
// returns only from the function it stands in, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
// to stop the test as well.
void writePng(const std::string& path, int w, int h) {
    SurfacePtr s = makeSurface(w, h);
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 1, 2, 3, 255));
    ASSERT_EQ(IMG_SavePNG(s.get(), path.c_str()), 0);
}

// Each test starts with its own directory and an empty cache. Members are destroyed in reverse
// order, so the cache goes before the directory its pictures came from.
class ImageCacheTest : public ::testing::Test {
  protected:
    std::string file(const std::string& name) const { return (dir.path() / name).string(); }
    testkit::TempDir dir;
    ImageCache cache;
};

TEST_F(ImageCacheTest, LooksNamesUpThroughTheResolverAndCachesByPath) {
    ASSERT_NO_FATAL_FAILURE(writePng(file("a.png"), 4, 3));
    std::vector<std::string> asked;
    // The resolver refers to locals of the test and stays set in the fixture's cache after the
    // body ends, so nothing may ask the cache for a picture after that.
    cache.setResolver([&](const std::string& name) {
        asked.push_back(name);
        // Two names lead to one path; an empty string stands for a name that was not found.
        return name == "ui/a.png" || name == "alias.png" ? file("a.png") : std::string();
    });
    SurfacePtr first = cache.get("ui/a.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->w, 4);
    EXPECT_EQ(first->h, 3);
    EXPECT_EQ(cache.get("alias.png"), first) << "same path, same image";
    EXPECT_EQ(cache.get("ui/missing.png"), nullptr);
    // A new name is put to the resolver even if its path is already cached: three names are asked,
    // but "alias.png" lands on the entry of "ui/a.png" and the miss leaves none, so the size is 1.
    EXPECT_EQ(asked, (std::vector<std::string>{"ui/a.png", "alias.png", "ui/missing.png"}));
    EXPECT_EQ(cache.size(), 1u);
}

TEST_F(ImageCacheTest, RemoveReadsTheFileAgainEvenAfterItMoved) {
    ASSERT_NO_FATAL_FAILURE(writePng(file("shot.png"), 4, 4));
    cache.setResolver([&](const std::string&) { return file("shot.png"); });
    ASSERT_EQ(cache.get("shot.png")->w, 4);
    // The same path now holds an 8 pixel wide picture, so a width of 4 can come only from the
    // cached copy and 8 only from a new read.
    ASSERT_NO_FATAL_FAILURE(writePng(file("shot.png"), 8, 8));
    EXPECT_EQ(cache.get("shot.png")->w, 4) << "cached until removed";
    cache.remove("shot.png");
    EXPECT_EQ(cache.get("shot.png")->w, 8);

    // The resolver no longer finds it (the file was deleted): removal still
    // drops the old entry.
    bool present = true;
    cache.setResolver(
        [&](const std::string&) { return present ? file("shot.png") : std::string(); });
    ASSERT_NE(cache.get("shot.png"), nullptr);
    present = false;
    // The resolver now answers with an empty path, so the entry has to be found from what the name
    // led to before. The size shows the drop; another get would only ask a resolver that finds
    // nothing.
    cache.remove("shot.png");
    EXPECT_EQ(cache.size(), 0u);
}

TEST_F(ImageCacheTest, WithoutAResolverImagesComeThroughTheResourceReader) {
    ASSERT_NO_FATAL_FAILURE(writePng(file("c.png"), 5, 6));
    std::vector<std::string> asked;
    // This resolver belongs to the whole process, unlike the one in the cache, and it hands back
    // the file's content instead of a path. It refers to locals of this test, so it must be
    // cleared before they go.
    engine::ResourceReader::setResolver([&](const std::string& name) -> std::optional<std::string> {
        asked.push_back(name);
        if (name != "ui/c.png") {
            return std::nullopt;
        }
        return engine::ResourceReader::readPlainFile(file("c.png"));
    });
    SurfacePtr image = cache.get("ui/c.png");
    EXPECT_EQ(cache.get("ui/c.png"), image) << "read once, then cached";
    EXPECT_EQ(cache.get("ui/none.png"), nullptr);
    // Cleared ahead of the first ASSERT that follows: a failing ASSERT returns at once and would
    // leave the reader with a resolver that points at dead locals.
    engine::ResourceReader::setResolver({});
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 5);
    // Three gets give two questions, because the second get of "ui/c.png" never reaches the
    // reader.
    EXPECT_EQ(asked, (std::vector<std::string>{"ui/c.png", "ui/none.png"}));
}

TEST_F(ImageCacheTest, DecodedPicturesHoldTheSamePixelsAsAFormatConversion) {
    // Every channel differs, alpha included, so a swapped or dropped channel shows.
    SurfacePtr rgba =
        adoptSurface(SDL_CreateRGBSurfaceWithFormat(0, 7, 5, 32, SDL_PIXELFORMAT_RGBA32));
    ASSERT_NE(rgba, nullptr);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are found through the pitch, which may be larger than the width times 4.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch);
        // The factors keep each channel within a byte over the 7x5 picture: the last pixel, x 6
        // and y 4, has red 180, green 160, blue 146 and alpha 145.
        for (int x = 0; x < rgba->w; ++x)
            row[x] = SDL_MapRGBA(rgba->format, static_cast<Uint8>(30 * x),
                                 static_cast<Uint8>(40 * y), static_cast<Uint8>(200 - 9 * x),
                                 static_cast<Uint8>(255 - 11 * (x + y)));
    }
    ASSERT_EQ(IMG_SavePNG(rgba.get(), file("rgba.png").c_str()), 0);
    ASSERT_NO_FATAL_FAILURE(writePng(file("opaque.png"), 3, 2));
    for (const char* name : {"rgba.png", "opaque.png"}) {
        SCOPED_TRACE(name);
        SurfacePtr decoded = adoptSurface(IMG_Load(file(name).c_str()));
        ASSERT_NE(decoded, nullptr);
        // This holds the test to its purpose: only a file that decodes as RGBA32 exercises the
        // in-place turn, so a decoder that gave another layout should fail here instead of passing
        // unnoticed.
        if (std::string(name) == "rgba.png") {
            EXPECT_EQ(decoded->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32))
                << "decoded as RGBA: turned in place";
        }
        // The reference is SDL's own conversion of the same decoded file, so only the step to
        // ARGB8888 is compared and not the decoder.
        SurfacePtr expected =
            adoptSurface(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        SurfacePtr got = cache.get(file(name));
        ASSERT_NE(got, nullptr);
        ASSERT_EQ(got->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
        ASSERT_EQ(got->w, expected->w);
        ASSERT_EQ(got->h, expected->h);
        for (int y = 0; y < got->h; ++y) {
            // Compared row by row over the width times 4 bytes, since the two pitches may differ
            // and the padding behind a row holds no picture data.
            EXPECT_EQ(std::memcmp(static_cast<Uint8*>(got->pixels) + y * got->pitch,
                                  static_cast<Uint8*>(expected->pixels) + y * expected->pitch,
                                  static_cast<size_t>(got->w) * 4),
                      0)
                << "row " << y;
        }
    }
}

TEST_F(ImageCacheTest, ABrokenFileIsMissingAndNotCached) {
    // The stream is a temporary, closed at the end of the statement, so the text is in the file
    // before the cache reads it.
    std::ofstream(file("broken.png")) << "not a picture";
    EXPECT_EQ(cache.get(file("broken.png")), nullptr);
    EXPECT_EQ(cache.size(), 0u);
}

TEST_F(ImageCacheTest, ASweepKeepsWhatACanvasDrawsAndReadsTheRestAgainWhenAskedFor) {
    ASSERT_NO_FATAL_FAILURE(writePng(file("shown.png"), 4, 4));
    ASSERT_NO_FATAL_FAILURE(writePng(file("gone.png"), 3, 3));
    int reads = 0;
    // The count is of questions to the resolver. A name whose entry is still cached is not asked
    // again, so 0 means kept and 1 means looked up anew.
    cache.setResolver([&](const std::string& name) {
        ++reads;
        return file(name);
    });
    auto canvas = Canvas::offscreen(8, 8);
    ASSERT_NE(canvas, nullptr);
    // Only a weak pointer is kept. The pointer that get returned dies with the statement, which
    // leaves the cache as the one owner; a SurfacePtr here would keep the picture through the
    // sweep.
    std::weak_ptr<SDL_Surface> gone = cache.get("gone.png");
    // The picture is passed as a temporary, so after this line the canvas is the only holder
    // besides the cache.
    canvas->drawImage(cache.get("shown.png"), {0, 0, 4, 4}, Affine(), {255, 255, 255, 255});
    canvas->endFrame();
    ASSERT_EQ(cache.size(), 2u);

    // The result is the number of entries dropped: "gone.png" goes and "shown.png" stays.
    EXPECT_EQ(cache.sweep(), 1u);
    EXPECT_TRUE(gone.expired()) << "no one held it but the cache";
    EXPECT_EQ(cache.size(), 1u);
    reads = 0;
    ASSERT_NE(cache.get("shown.png"), nullptr);
    EXPECT_EQ(reads, 0) << "the canvas still draws it: kept";
    SurfacePtr again = cache.get("gone.png");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->w, 3);
    EXPECT_EQ(reads, 1) << "read again when needed";
    // Without this the local pointer would hold "gone.png" through the next sweep, and the size
    // could not reach 0.
    again.reset();

    // A frame drawn without the picture lets go of its texture; a sweep asked
    // for after the next frame then drops it.
    canvas->endFrame();
    // This only records the request. The cache's own endFrame carries it out, and that is a
    // different call from the canvas's endFrame above, which had to come first so the canvas no
    // longer holds "shown.png".
    cache.sweepAfterNextFrame();
    EXPECT_EQ(cache.size(), 2u) << "not before the frame ends";
    cache.endFrame();
    EXPECT_EQ(cache.size(), 0u);
    cache.endFrame();
    ASSERT_NE(cache.get("shown.png"), nullptr);
    // "shown.png" now has no holder but the cache, so it would go if the earlier request were
    // still in force.
    cache.endFrame();
    EXPECT_EQ(cache.size(), 1u) << "one sweep per request";
}

TEST_F(ImageCacheTest, ASceneChangeReleasesThePicturesOfTheScreenThatWent) {
    ASSERT_NO_FATAL_FAILURE(writePng(file("old.png"), 2, 2));
    ASSERT_NO_FATAL_FAILURE(writePng(file("shown.png"), 2, 2));
    // The director and the shared cache live as long as the process, so the test starts from a new
    // director and puts both back at its end.
    engine::Director::destroyInstance();
    ImageCache& shared = ImageCache::shared();
    shared.setResolver([&](const std::string& name) { return file(name); });
    auto& director = engine::Director::getInstance();
    director.runWithScene(engine::Scene::create());
    // One pass with the first scene comes before the pictures are loaded, so the later replacement
    // is a change of screen and not the first start.
    director.mainLoop(0);
    std::weak_ptr<SDL_Surface> old = shared.get("old.png");
    // A window's canvas still shows this one in the frame the scene changes.
    auto canvas = Canvas::offscreen(4, 4);
    ASSERT_NE(canvas, nullptr);
    // Both pictures are watched through weak pointers, so that the test itself keeps neither
    // alive. The lock in the draw call lasts only for that statement.
    std::weak_ptr<SDL_Surface> shown = shared.get("shown.png");
    canvas->drawImage(shown.lock(), {0, 0, 2, 2}, Affine(), {255, 255, 255, 255});
    canvas->endFrame();
    ASSERT_FALSE(old.expired());

    director.replaceScene(engine::Scene::create());
    // No sweep is asked for by hand: by the end of this pass the scene change itself must have
    // released "old.png".
    director.mainLoop(0);
    EXPECT_TRUE(old.expired()) << "nothing drew it: released with its screen";
    EXPECT_FALSE(shown.expired()) << "still on the canvas";
    canvas->endFrame();  // the next frame shows the new screen only
    // The order matters: the canvas has to let go of the picture before the cache's frame ends.
    // The scene change must also have left a sweep waiting, as nothing else in the test asks for
    // one.
    shared.endFrame();
    EXPECT_TRUE(shown.expired());
    EXPECT_EQ(shared.size(), 0u);
    ASSERT_NE(shared.get("old.png"), nullptr) << "read again when a screen needs it";

    // The resolver uses this fixture's directory through the captured this, while the shared cache
    // outlives the fixture.
    shared.setResolver({});
    engine::Director::destroyInstance();
}

TEST_F(ImageCacheTest, SheetFramesAreCutOutUprightAndUntrimmed) {
    // A 4x2 sheet: a red and a blue pixel in the top row, the rest green.
    SurfacePtr s = makeSurface(4, 2);
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    SDL_Rect red{0, 0, 1, 1}, blue{1, 0, 1, 1};
    SDL_FillRect(s.get(), &red, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s.get(), &blue, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    ASSERT_EQ(IMG_SavePNG(s.get(), file("sheet.png").c_str()), 0);
    auto& frames = engine::SpriteFrameCache::instance();
    // Stored a quarter turn clockwise: the upright frame is 1 wide and 2 high,
    // and its top pixel is the right end of the stored row.
    engine::SpriteFrame turned;
    turned.name = "turned.png";
    turned.textureName = file("sheet.png");
    // The rect gives the upright size even for a turned frame. In the sheet the sides are swapped,
    // so 1x2 at (0, 0) takes the 2x1 area made of the red and the blue pixel.
    turned.rect = engine::Rect(0, 0, 1, 2);
    turned.rotated = true;
    frames.addSpriteFrame(turned);
    // Trimmed: a 1x1 picture inside a 3x3 original, at its centre.
    engine::SpriteFrame trimmed;
    trimmed.name = "trimmed.png";
    trimmed.textureName = file("sheet.png");
    trimmed.rect = engine::Rect(0, 0, 1, 1);
    // The picture is 1 wide in an original of 3, which leaves (3 - 1) / 2 = 1 pixel on each side,
    // so its red pixel must land at (1, 1).
    trimmed.originalSize = engine::Size(3, 3);
    frames.addSpriteFrame(trimmed);

    // Reads a pixel of a 32-bit picture with y counted from the top and gives its colour as
    // 0xRRGGBB.
    auto pixel = [](const SurfacePtr& img, int x, int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(img->pixels) +
                                               y * img->pitch)[x] &
               0xffffffu;
    };
    SurfacePtr up = cache.frame("turned.png");
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->w, 1);
    EXPECT_EQ(up->h, 2);
    EXPECT_EQ(pixel(up, 0, 0), 0x0000ffu);  // sheet (1, 0)
    EXPECT_EQ(pixel(up, 0, 1), 0xff0000u);  // sheet (0, 0)
    SurfacePtr whole = cache.frame("trimmed.png");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->w, 3);
    EXPECT_EQ(pixel(whole, 1, 1), 0xff0000u);
    EXPECT_EQ(pixel(whole, 0, 0) >> 24, 0u);
    EXPECT_EQ(cache.frame("no_such_frame.png"), nullptr);
    // The frame table is shared by the whole process, and these entries name a sheet in this
    // test's directory, so they must not stay behind for other tests.
    frames.removeSpriteFrameByName("turned.png");
    frames.removeSpriteFrameByName("trimmed.png");
}

// A picture drawn once (a saved PNG) does not keep the screen's big
// pictures: a big one lives while its drawer holds it, the sheet frames are
// cut from until another sheet is needed, and the frames cut from a sheet
// that went still draw.
TEST_F(ImageCacheTest, DrawnOnceBigPicturesAndSheetsGoWhileTheirFramesStay) {
    const int side = 512;  // kBigPixels and more
    SurfacePtr sheet = makeSurface(side, side);
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, 0, 255, 0, 255));
    // The red area is exactly the rect of the frames below, so a cut that is off by a pixel brings
    // in green.
    SDL_Rect red{10, 20, 4, 3};
    SDL_FillRect(sheet.get(), &red, SDL_MapRGBA(sheet->format, 255, 0, 0, 255));
    ASSERT_EQ(IMG_SavePNG(sheet.get(), file("big_sheet.png").c_str()), 0);
    ASSERT_EQ(IMG_SavePNG(sheet.get(), file("other_sheet.png").c_str()), 0);
    ASSERT_NO_FATAL_FAILURE(writePng(file("small.png"), 4, 4));
    int reads = 0;
    cache.setResolver([&](const std::string& name) {
        ++reads;
        return file(name);
    });
    auto& frames = engine::SpriteFrameCache::instance();
    for (const char* name : {"once_red.png", "once_red2.png", "once_other.png"}) {
        engine::SpriteFrame f;
        f.name = name;
        // Two frames share one sheet and the third needs another: the first pair shows the sheet
        // being reused, the third shows it being replaced.
        f.textureName = std::string(name) == "once_other.png" ? "other_sheet.png" : "big_sheet.png";
        f.rect = engine::Rect(10, 20, 4, 3);
        frames.addSpriteFrame(f);
    }

    ASSERT_TRUE(cache.holdsBigPictures());
    cache.setHoldsBigPictures(false);
    // The temporary ends with the statement. With holding off the cache has no share in a big
    // picture, so the weak pointer is empty at once.
    std::weak_ptr<SDL_Surface> big = cache.get("big_sheet.png");
    EXPECT_TRUE(big.expired()) << "a big picture no one holds is not kept";
    {
        // The inner block limits how long the picture is held. The cache finds it again in the
        // meantime, so it must remember the picture without owning it.
        SurfacePtr held = cache.get("big_sheet.png");
        ASSERT_NE(held, nullptr);
        reads = 0;
        EXPECT_EQ(cache.get("big_sheet.png"), held) << "found again while held";
        EXPECT_EQ(reads, 0);
    }
    std::weak_ptr<SDL_Surface> small = cache.get("small.png");
    EXPECT_FALSE(small.expired()) << "small pictures are kept as always";

    SurfacePtr first = cache.frame("once_red.png");
    ASSERT_NE(first, nullptr);
    // The earlier weak pointer had expired, so it is taken again. This time the picture outlives
    // the statement, because cutting "once_red.png" made the cache hold its sheet.
    big = cache.get("big_sheet.png");
    EXPECT_FALSE(big.expired()) << "kept for the next frame of the same sheet";
    reads = 0;
    ASSERT_NE(cache.frame("once_red2.png"), nullptr);
    EXPECT_EQ(reads, 0) << "the sheet is not read again";
    // Only one sheet is held at a time, so cutting from the other one lets the first go, although
    // frames cut from it are still in use.
    SurfacePtr other = cache.frame("once_other.png");
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(big.expired()) << "the first sheet went when another one was needed";
    std::weak_ptr<SDL_Surface> otherSheet = cache.get("other_sheet.png");
    // Switching holding back on also drops the sheet kept for cutting, here "other_sheet.png".
    cache.setHoldsBigPictures(true);
    EXPECT_TRUE(otherSheet.expired()) << "kept only while drawing once";

    // The frames outlive their sheets and draw their own pixels.
    auto canvas = Canvas::offscreen(8, 8);
    ASSERT_NE(canvas, nullptr);
    canvas->clear({0, 0, 0, 255});
    canvas->drawImage(cache.frame("once_red.png"), {0, 5, 4, 3}, Affine(), {255, 255, 255, 255});
    // World y runs up, so the rect at y 5 with height 3 covers rows 8 - 5 - 3 = 0 to 2 of the
    // canvas, and pixel (1, 1) lies inside the red frame.
    const Rgba px = canvas->pixel(1, 1);
    EXPECT_EQ(px.r, 255);
    EXPECT_EQ(px.g, 0);
    EXPECT_EQ(other->w, 4);
    EXPECT_EQ(other->h, 3);

    // Held again as before.
    SurfacePtr kept = cache.get("big_sheet.png");
    big = kept;
    // With the local pointer gone only the cache can keep the picture alive, which shows that big
    // pictures are owned again.
    kept.reset();
    EXPECT_FALSE(big.expired());
    for (const char* name : {"once_red.png", "once_red2.png", "once_other.png"})
        frames.removeSpriteFrameByName(name);
}

// An opaque picture is copied into the canvas's own pixels without a
// texture, pixel for pixel as the renderer's own copy, clipped or not.
TEST_F(ImageCacheTest, OpaqueCopiesGiveTheRenderersPixels) {
    SurfacePtr picture = makeSurface(13, 9);
    for (int y = 0; y < picture->h; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<uint8_t*>(picture->pixels) + y * picture->pitch);
        for (int x = 0; x < picture->w; ++x) {
            // The largest values are 12 * 19 = 228, 8 * 27 = 216 and 12 * 8 = 96, so no channel
            // wraps. Red follows the column and green the row, so a copy shifted by one pixel
            // cannot match.
            const int r = x * 19, g = y * 27, b = (x * y) & 0xff;
            row[x] = 0xff000000u | static_cast<Uint32>((r << 16) | (g << 8) | b);
        }
    }
    struct Case {
        float x, y;
        bool clip;
    };
    // The cases are a picture fully inside, one cut at the left and top, one cut at the right and
    // bottom (14 + 13 is beyond 20, 8 + 9 beyond 16), and one at a fractional place under a clip,
    // where rounding has to agree too.
    for (const Case c :
         {Case{3, 2, false}, Case{-4, -3, false}, Case{14, 8, false}, Case{2.6f, 1.4f, true}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + (c.clip ? " clipped" : ""));
        auto canvas = Canvas::offscreen(20, 16);
        ASSERT_NE(canvas, nullptr);
        canvas->clear({10, 20, 30, 255});
        // The expected pixels: SDL's software renderer copying a texture.
        SurfacePtr target = makeSurface(20, 16);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(target.get());
        ASSERT_NE(r, nullptr);
        SDL_SetRenderDrawColor(r, 10, 20, 30, 255);
        SDL_RenderClear(r);
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, picture.get());
        // The picture is opaque, so a plain copy gives the pixels that blending would.
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        const SDL_Rect clip{4, 3, 7, 6};
        // World y runs up: a picture at y covers rows 16 - y - 9 to 16 - y.
        const engine::render::RectF at{c.x, 16 - c.y - 9, 13, 9};
        if (c.clip) {
            // The same clip in world coordinates: rows 3 to 8 from the top become y 16 - 3 - 6 = 7
            // with height 6.
            canvas->pushClip({4, 16 - 3 - 6, 7, 6}, Affine());
            SDL_RenderSetClipRect(r, &clip);
        }
        canvas->drawImage(picture, at, Affine(), {255, 255, 255, 255});
        // SDL counts rows down and takes c.y as it is, while the canvas gets 16 - c.y - 9. For c.y
        // 2 that is 5, which covers rows 2 to 10 on both sides.
        const SDL_FRect dst{c.x, c.y, 13, 9};
        SDL_RenderCopyF(r, t, nullptr, &dst);
        // SDL may queue draw calls, so presenting makes sure the copy has reached the target's
        // pixels before they are compared.
        SDL_RenderPresent(r);
        SDL_DestroyTexture(t);
        SDL_DestroyRenderer(r);
        SurfacePtr got = canvas->capture();
        ASSERT_NE(got, nullptr);
        for (int y = 0; y < 16; ++y) {
            ASSERT_EQ(std::memcmp(static_cast<const uint8_t*>(got->pixels) + y * got->pitch,
                                  static_cast<const uint8_t*>(target->pixels) + y * target->pitch,
                                  20 * 4),
                      0)
                << "row " << y;
        }
    }
}

// Saving turns the canvas's pixels for the encoder and back: the file holds
// the picture and the canvas is unchanged.
TEST_F(ImageCacheTest, SavingAPngKeepsTheCanvasAsItWas) {
    auto canvas = Canvas::offscreen(6, 4);
    ASSERT_NE(canvas, nullptr);
    canvas->clear({200, 100, 50, 255});
    // The fill is half transparent and covers rows 2 and 3, columns 0 to 2. Pixel (1, 3) is
    // therefore a blend and (5, 0) the plain background, which gives two different colours to
    // follow through the save.
    canvas->fillRect({0, 0, 3, 2}, Affine(), {1, 2, 250, 128});
    const Rgba before = canvas->pixel(1, 3), plain = canvas->pixel(5, 0);
    ASSERT_TRUE(canvas->savePng(file("saved.png")));
    const Rgba after = canvas->pixel(1, 3);
    // Red and blue are the channels that change places between the two layouts. They differ
    // clearly in the blended pixel, about 100 against 150, so a canvas left in the encoder's order
    // would fail here.
    EXPECT_EQ(after.r, before.r);
    EXPECT_EQ(after.b, before.b);
    EXPECT_EQ(canvas->pixel(5, 0).r, 200);
    SurfacePtr read = adoptSurface(IMG_Load(file("saved.png").c_str()));
    ASSERT_NE(read, nullptr);
    // The decoder may choose its own layout, so the file is brought to ARGB8888 before its pixels
    // are read as whole numbers.
    SurfacePtr argb =
        adoptSurface(SDL_ConvertSurfaceFormat(read.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    ASSERT_NE(argb, nullptr);
    auto at = [&](int x, int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(argb->pixels) +
                                               y * argb->pitch)[x];
    };
    // The canvas pixel is packed as alpha, red, green, blue from the top byte down, to match the
    // ARGB8888 value read from the file.
    EXPECT_EQ(at(5, 0),
              (Uint32(plain.a) << 24) | (Uint32(plain.r) << 16) | (Uint32(plain.g) << 8) | plain.b);
    EXPECT_EQ(at(1, 3), (Uint32(before.a) << 24) | (Uint32(before.r) << 16) |
                            (Uint32(before.g) << 8) | before.b);
}

TEST(FontCacheTest, FontsFollowTheMetricsDefaultFontAndOutliveItsShutdown) {
    FontCache fonts;
    TTF_Font* fallback = fonts.get("fonts/not_there.ttf", 20, 0);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fonts.get("fonts/not_there.ttf", 20, 0), fallback) << "cached";
    // A path that does not exist falls back to the default font, which the empty path also names,
    // so both have the same height at one size.
    EXPECT_EQ(TTF_FontHeight(fallback), TTF_FontHeight(fonts.get("", 20, 0)));
    // One face may serve both sizes, so each height is read in the same expression that sets the
    // size. Fetching both fonts first and measuring later would read the last size twice.
    EXPECT_GT(TTF_FontHeight(fonts.get("", 40, 0)), TTF_FontHeight(fonts.get("", 20, 0)));

    auto& metrics = engine::FontMetrics::instance();
    const std::string old = metrics.defaultFontPath();
    // The metrics close their fonts and their font engine; ours keep working.
    metrics.setDefaultFontPath("/no/such/font.ttf");
    // With no default font to open the answer is null, and not a face left over from the earlier
    // path.
    EXPECT_EQ(fonts.get("", 20, 0), nullptr);
    // The metrics are shared by the whole process, so the path is put back for this test and for
    // those that follow.
    metrics.setDefaultFontPath(old);
    TTF_Font* again = fonts.get("", 20, 0);
    ASSERT_NE(again, nullptr);
    int w = 0, h = 0;
    // Measuring makes the face load glyphs, so this checks that the font works and not merely that
    // the pointer is set.
    EXPECT_EQ(TTF_SizeUTF8(again, "大厅", &w, &h), 0);
    EXPECT_GT(w, 20);
}

TEST(FontCacheTest, PlainTextDrawsWithTheMetricsFontsAndOutlinesWithItsOwn) {
    FontCache fonts;
    auto& metrics = engine::FontMetrics::instance();
    TTF_Font* plain = fonts.get("", 22, 0);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain, metrics.openFont("", 22)) << "the measured face";
    // This leaves the shared face at size 30. A pointer from an earlier call has whatever size was
    // asked for last, so callers need to ask again before they use it.
    EXPECT_EQ(plain, metrics.openFont("", 30)) << "one open face per file, for every size";
    // The outline is a setting of the TTF_Font itself. Outlined text needs a face of its own, or
    // every later measurement with the plain one would include the ring.
    TTF_Font* ringed = fonts.get("", 22, 2);
    ASSERT_NE(ringed, nullptr);
    EXPECT_NE(ringed, plain);
    EXPECT_EQ(TTF_GetFontOutline(ringed), 2);
    EXPECT_EQ(TTF_GetFontOutline(plain), 0) << "the measured font keeps no outline";

    // The metrics close their fonts (a new resource lookup): ours follow.
    metrics.clear();
    // The pointer in plain belongs to a font that has been closed and must not be used any more.
    // The cache has to fetch the face again instead of handing out the one it had.
    TTF_Font* reopened = fonts.get("", 22, 0);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened, metrics.openFont("", 22));
    int w = 0, h = 0;
    EXPECT_EQ(TTF_SizeUTF8(reopened, "大厅", &w, &h), 0);
    EXPECT_GT(w, 20);
    ASSERT_NE(fonts.get("", 22, 2), nullptr);
    EXPECT_EQ(TTF_GetFontOutline(fonts.get("", 22, 2)), 2);
}

// One face set to each size in turn measures and draws as a face opened at
// that size: widths, line heights and every pixel of the glyphs, plain and
// outlined, whatever size the face was at before.
class FontSizeSwitchTest : public ::testing::Test {
  protected:
    // The tests open fonts with SDL_ttf directly, so the libraries must be started first. A failed
    // ASSERT here keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(SdlRuntime::ensureGraphics()); }
    // Owns a font opened only for comparison and closes it when the scope ends, also when an
    // ASSERT returns early. It must not be copied, as both copies would close the same font.
    struct Separate {
        TTF_Font* font = nullptr;
        ~Separate() {
            if (font) TTF_CloseFont(font);
        }
    };
    // Compares the numbers first and the drawn pixels last, so a wrong size shows as a height or
    // width before any row differs. Both fonts must already be set to the size under test.
    static void expectSameFont(TTF_Font* shared, TTF_Font* own, const char* text) {
        ASSERT_NE(shared, nullptr);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(TTF_FontHeight(shared), TTF_FontHeight(own));
        EXPECT_EQ(TTF_FontLineSkip(shared), TTF_FontLineSkip(own));
        EXPECT_EQ(TTF_FontAscent(shared), TTF_FontAscent(own));
        int sw = 0, sh = 0, ow = 0, oh = 0;
        ASSERT_EQ(TTF_SizeUTF8(shared, text, &sw, &sh), 0);
        ASSERT_EQ(TTF_SizeUTF8(own, text, &ow, &oh), 0);
        EXPECT_EQ(sw, ow);
        EXPECT_EQ(sh, oh);
        SurfacePtr a = adoptSurface(TTF_RenderUTF8_Blended(shared, text, {20, 30, 40, 255}));
        SurfacePtr b = adoptSurface(TTF_RenderUTF8_Blended(own, text, {20, 30, 40, 255}));
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(a->w, b->w);
        ASSERT_EQ(a->h, b->h);
        for (int y = 0; y < a->h; ++y) {
            // Blended text is drawn on 32-bit surfaces, hence 4 bytes a pixel; the pitch is used
            // only to step between rows.
            ASSERT_EQ(std::memcmp(static_cast<const uint8_t*>(a->pixels) + y * a->pitch,
                                  static_cast<const uint8_t*>(b->pixels) + y * b->pitch,
                                  static_cast<size_t>(a->w) * 4),
                      0)
                << "row " << y;
        }
    }
    // Chinese and Latin letters, digits, a comma and spaces together bring in glyphs of different
    // widths.
    static constexpr const char* kText = "大厅 Gold 12,345 金币";
};

TEST_F(FontSizeSwitchTest, OneFaceAtEachSizeMatchesFacesOpenedAtThatSize) {
    auto& metrics = engine::FontMetrics::instance();
    const std::string path = metrics.defaultFontPath();
    // The sizes go up and down and return to 18 and 30, so anything the face kept from another
    // size would show.
    for (int size : {18, 30, 18, 11, 30}) {
        SCOPED_TRACE("size " + std::to_string(size));
        Separate own{TTF_OpenFont(path.c_str(), size)};
        ASSERT_NO_FATAL_FAILURE(expectSameFont(metrics.openFont("", size), own.font, kText));
        int w = 0, h = 0;
        ASSERT_EQ(TTF_SizeUTF8(own.font, kText, &w, &h), 0);
        // The metrics' own line width must agree with SDL_ttf at the same size, so layout and
        // drawing use one number.
        EXPECT_EQ(metrics.measureLine(kText, "", static_cast<float>(size)).width,
                  static_cast<float>(w));
    }
}

TEST_F(FontSizeSwitchTest, OutlinedFacesFollowTheSizeToo) {
    FontCache fonts;
    const std::string path = engine::FontMetrics::instance().defaultFontPath();
    for (int size : {24, 16, 24}) {
        SCOPED_TRACE("size " + std::to_string(size));
        Separate own{TTF_OpenFont(path.c_str(), size)};
        ASSERT_NE(own.font, nullptr);
        // The comparison face gets the same outline as the one asked of the cache, since the
        // outline changes both the measured size and the pixels.
        TTF_SetFontOutline(own.font, 2);
        TTF_Font* ringed = fonts.get("", size, 2);
        ASSERT_NE(ringed, nullptr);
        EXPECT_EQ(TTF_GetFontOutline(ringed), 2);
        // The plain face of the same file at another size leaves the outlined one alone.
        ASSERT_NE(fonts.get("", size + 7, 0), nullptr);
        // The outlined face was fetched before the plain one was set to another size, 31 when size
        // is 24. If the two shared a face, it would now have the wrong size and the comparison
        // would fail.
        ASSERT_NO_FATAL_FAILURE(expectSameFont(ringed, own.font, kText));
    }
}

}  // namespace
