// Blended copies and fills that the canvas writes into its own pixels must
// come out exactly as SDL's software renderer draws them: the rows against
// SDL for every alpha, source and target value, and whole canvases drawn
// both ways with pictures at odd places, clipped and partly off the edge.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/render/PixelBlend.h"
#include "engine/render/Surface.h"

namespace {

using namespace engine::render;

uint32_t* row(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) +
                                       static_cast<ptrdiff_t>(y) * s->pitch);
}

// Target row y holds the value y in each channel (spread differently per
// channel); source column x holds x likewise: every pair meets once.
uint32_t targetValue(int y) {
    return (uint32_t(y) << 24) | (uint32_t(y) << 16) | (uint32_t((y * 5) & 255) << 8) |
           uint32_t(255 - y);
}
uint32_t sourceValue(int x, int a) {
    return (uint32_t(a) << 24) | (uint32_t(x) << 16) | (uint32_t((x + 77) & 255) << 8) |
           uint32_t((x * 3) & 255);
}

class PixelBlendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        target = makeSurface(256, 256);
        ASSERT_TRUE(target);
        renderer = SDL_CreateSoftwareRenderer(target.get());
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    }
    void resetTarget() {
        for (int y = 0; y < 256; ++y) std::fill_n(row(target.get(), y), 256, targetValue(y));
    }
    // Row by row (four pixels at a time) and pixel by pixel, against `want`.
    template <class Draw>
    ::testing::AssertionResult sameAsRenderer(int a, Draw draw) {
        std::vector<uint32_t> rows(256), single(256);
        for (int y = 0; y < 256; ++y) {
            std::fill(rows.begin(), rows.end(), targetValue(y));
            single = rows;
            draw(rows.data(), 256);
            for (int x = 0; x < 256; ++x) draw(single.data() + x, 1, x);
            for (int x = 0; x < 256; ++x) {
                const uint32_t want = row(target.get(), y)[x];
                if (rows[x] != want || single[x] != want) {
                    return ::testing::AssertionFailure()
                           << "alpha " << a << " at " << x << "," << y << ": renderer " << std::hex
                           << want << ", rows " << rows[x] << ", one by one " << single[x];
                }
            }
        }
        return ::testing::AssertionSuccess();
    }

    SurfacePtr target;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(PixelBlendTest, CopiedRowsMatchTheRendererForEveryAlphaSourceAndTarget) {
    SurfacePtr source = makeSurface(256, 256);
    ASSERT_TRUE(source);
    for (int a = 0; a < 256; ++a) {
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) row(source.get(), y)[x] = sourceValue(x, a);
        }
        resetTarget();
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, source.get());
        ASSERT_NE(texture, nullptr) << SDL_GetError();
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderFlush(renderer);
        SDL_DestroyTexture(texture);
        const uint32_t* in = row(source.get(), 0);
        // The widest loop this processor runs, and the four-pixel one.
        for (auto* copy : {&blend::copyRow, &blend::copyRowNarrow}) {
            ASSERT_TRUE(sameAsRenderer(
                a, [&](uint32_t* out, int n, int from = 0) { copy(in + from, out, n); }));
        }
    }
}

TEST_F(PixelBlendTest, FilledRowsMatchTheRendererForEveryAlphaColourAndTarget) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (int a = 0; a < 256; ++a) {
        resetTarget();
        // Column x is filled with the colour of source column x.
        for (int x = 0; x < 256; ++x) {
            const uint32_t c = sourceValue(x, a);
            SDL_SetRenderDrawColor(renderer, (c >> 16) & 255, (c >> 8) & 255, c & 255, a);
            const SDL_Rect column{x, 0, 1, 256};
            SDL_RenderFillRect(renderer, &column);
        }
        SDL_RenderFlush(renderer);
        ASSERT_TRUE(sameAsRenderer(a, [&](uint32_t* out, int n, int from = -1) {
            // A whole row has one colour per column: fill it column by column
            // in runs of one, or as one run where the row is single-coloured.
            for (int x = 0; x < n; ++x) {
                const uint32_t c = sourceValue(from >= 0 ? from : x, a);
                blend::fillRow(out + x, 1, (c >> 16) & 255, (c >> 8) & 255, c & 255,
                               static_cast<uint8_t>(a));
            }
        }));
        // Runs of four and more take the wide path: one colour over a whole row.
        const uint32_t c = sourceValue(200, a);
        resetTarget();
        SDL_SetRenderDrawColor(renderer, (c >> 16) & 255, (c >> 8) & 255, c & 255, a);
        SDL_RenderFillRect(renderer, nullptr);
        SDL_RenderFlush(renderer);
        ASSERT_TRUE(sameAsRenderer(a, [&](uint32_t* out, int n, int = 0) {
            blend::fillRow(out, n, (c >> 16) & 255, (c >> 8) & 255, c & 255,
                           static_cast<uint8_t>(a));
        }));
    }
}

// A picture with clear, solid and see-through parts.
SurfacePtr picture(std::mt19937& random, int w, int h) {
    SurfacePtr s = makeSurface(w, h);
    std::uniform_int_distribution<uint32_t> any(0, 0xffffffffu);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t v = any(random);
            const uint32_t kind = v % 4;
            if (kind == 0) v &= 0x00ffffffu;  // clear
            if (kind == 1) v |= 0xff000000u;  // solid
            row(s.get(), y)[x] = v;
        }
    }
    return s;
}

TEST(CanvasBlendTest, ACanvasOnItsOwnSurfaceDrawsWhatTheRendererDraws) {
    constexpr int kW = 300, kH = 200;
    auto own = Canvas::offscreen(kW, kH);
    ASSERT_NE(own, nullptr);
    SurfacePtr target = makeSurface(kW, kH);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
    ASSERT_NE(renderer, nullptr);
    {
        // A canvas on a renderer it does not own leaves all drawing to it.
        auto theirs = Canvas::onRenderer(renderer, kW, kH);
        ASSERT_NE(theirs, nullptr);
        std::mt19937 random(30);
        std::vector<SurfacePtr> pictures;
        for (int i = 0; i < 6; ++i) pictures.push_back(picture(random, 20 + i * 13, 15 + i * 9));
        std::uniform_real_distribution<float> at(-60, 320), alpha(0, 255), size(0.3f, 90);
        std::uniform_int_distribution<int> pick(0, 5), coin(0, 3), kind(0, 5);
        TextStyle style;
        style.size = 18;
        style.color = {250, 240, 10, 255};
        style.outline = 1;
        style.outlineColor = {20, 20, 20, 255};
        for (Canvas* c : {own.get(), theirs.get()}) c->clear({10, 20, 30, 255});
        for (int i = 0; i < 400; ++i) {
            const float x = at(random), y = at(random);
            const SurfacePtr& p = pictures[pick(random)];
            const int op = kind(random);
            const bool clip = coin(random) == 0;
            const RectF clipBox{at(random), at(random), size(random) * 2, size(random) * 2};
            const SDL_Rect part{1, 2, p->w - 3, p->h - 5};
            const Rgba colour{static_cast<uint8_t>(i * 37), static_cast<uint8_t>(i * 11),
                              static_cast<uint8_t>(i * 5), static_cast<uint8_t>(alpha(random))};
            const RectF box{x, y, size(random), size(random)};
            for (Canvas* c : {own.get(), theirs.get()}) {
                if (clip) c->pushClip(clipBox, Affine());
                const RectF whole{x, y, static_cast<float>(p->w), static_cast<float>(p->h)};
                if (op == 0) c->drawImage(p, whole, Affine(), {255, 255, 255, 255});
                if (op == 1) {
                    c->drawImage(p, {x, y, float(part.w), float(part.h)}, Affine(),
                                 {255, 255, 255, 255}, &part);
                }
                if (op == 2) c->fillRect(box, Affine(), colour);
                if (op == 3) c->fillGradient(box, Affine(), colour, {colour.b, 200, 40, 90});
                // Scaled: once for good on a software renderer, then copied.
                if (op == 4) {
                    c->drawImage(p, {x, y, whole.w * 1.7f, whole.h * 1.3f}, Affine(),
                                 {255, 255, 255, 255});
                }
                // Upright text at its own size, untinted or faded.
                if (op == 5) {
                    c->drawText(i % 2 ? "Ag 9" : "xy\nWq", style, {x, y, 0, 0}, Affine(),
                                {255, 255, 255, i % 3 ? uint8_t{255} : colour.a});
                }
                if (clip) c->popClip();
            }
        }
        SurfacePtr mine = own->capture(), shown = theirs->capture();
        ASSERT_TRUE(mine && shown);
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                ASSERT_EQ(row(mine.get(), y)[x], row(shown.get(), y)[x]) << "at " << x << "," << y;
            }
        }
    }
    SDL_DestroyRenderer(renderer);
}

// Small pieces scaled once and kept come out as the renderer scales them
// itself, clipped or not (positions in eighths, exact both ways).
TEST(CanvasBlendTest, ScaledPiecesLookAsTheRendererScalesThem) {
    constexpr int kW = 240, kH = 160;
    std::mt19937 random(519);
    auto eighths = [&](int most) { return static_cast<float>(random() % (most * 8)) / 8; };
    for (int round = 0; round < 60; ++round) {
        const SurfacePtr p = picture(random, 8 + random() % 90, 8 + random() % 90);
        SDL_Rect part{static_cast<int>(random() % (p->w / 2)),
                      static_cast<int>(random() % (p->h / 2)), 0, 0};
        part.w = 1 + static_cast<int>(random() % (p->w - part.x));
        part.h = 1 + static_cast<int>(random() % (p->h - part.y));
        // Pieces under Canvas::kScaledOnceBelow pixels (bigger ones keep their rounded size).
        const RectF box{eighths(200) - 20, eighths(140) - 20, 1 + eighths(60), 1 + eighths(60)};
        const bool clipped = round % 3 == 0;
        const SDL_Rect clip{static_cast<int>(random() % 120), static_cast<int>(random() % 80), 90,
                            60};
        auto canvas = Canvas::offscreen(kW, kH);
        ASSERT_NE(canvas, nullptr);
        canvas->clear({10, 20, 30, 255});
        if (clipped) {
            // The clip in world units (y upward) that covers those pixels.
            canvas->pushClip(
                {float(clip.x), float(kH - clip.y - clip.h), float(clip.w), float(clip.h)},
                Affine());
        }
        canvas->drawImage(p, box, Affine(), {255, 255, 255, 255}, &part);
        SurfacePtr target = makeSurface(kW, kH);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
        ASSERT_NE(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, 10, 20, 30, 255);
        SDL_RenderClear(renderer);
        if (clipped) SDL_RenderSetClipRect(renderer, &clip);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, p.get());
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        const SDL_FRect at{box.x, kH - box.y - box.h, box.w, box.h};
        SDL_RenderCopyExF(renderer, texture, &part, &at, 0.0, nullptr, SDL_FLIP_NONE);
        SDL_RenderFlush(renderer);
        SurfacePtr mine = canvas->capture();
        ASSERT_TRUE(mine);
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                ASSERT_EQ(row(mine.get(), y)[x], row(target.get(), y)[x])
                    << "round " << round << " at " << x << "," << y << ", box " << box.x << ","
                    << box.y << " " << box.w << "x" << box.h;
            }
        }
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
    }
}

// The clear of a canvas waits for its first drawing, which may hide it all.
TEST(CanvasBlendTest, AClearShowsWhereverTheFirstPictureLeavesACanvasUncovered) {
    SurfacePtr solid = makeSurface(40, 30);
    SDL_FillRect(solid.get(), nullptr, SDL_MapRGBA(solid->format, 0, 0, 255, 255));
    const Rgba red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    struct Case {
        RectF at;
        Rgba corner;  // the top-left pixel afterwards
        Rgba inside;
    } cases[] = {
        {{0, 0, 40, 30}, blue, blue},          // covers it all: no clear needed
        {{-0.6f, -0.4f, 40, 30}, blue, blue},  // whole pixels as the renderer takes them
        {{1, 0, 40, 30}, red, blue},           // one column left bare
        {{0, 0, 40, 29}, red, blue},           // scaled: the clear stays
    };
    for (const Case& c : cases) {
        auto canvas = Canvas::offscreen(40, 30);
        ASSERT_NE(canvas, nullptr);
        canvas->clear(red);
        canvas->drawImage(solid, c.at, Affine(), {255, 255, 255, 255});
        EXPECT_EQ(canvas->pixel(0, 0), c.corner) << c.at.x << "," << c.at.y;
        EXPECT_EQ(canvas->pixel(20, 15), c.inside) << c.at.x << "," << c.at.y;
    }
    // A clear with nothing drawn after it is still what a capture shows.
    auto canvas = Canvas::offscreen(10, 10);
    ASSERT_NE(canvas, nullptr);
    canvas->clear(red);
    EXPECT_EQ(canvas->pixel(5, 5), red);
}

}  // namespace
