/*
 * Builds the picture of a text block on the processor. Each line is rendered by itself in the text
 * colour and, when an outline is asked for, a second time with an outlined font. The pieces are
 * then composited onto one transparent surface in the order shadow, outlines, glyphs. All
 * compositing works on 32-bit ARGB pixels with straight alpha, which is why each rendered line is
 * converted first. The body fields are moved along with each margin added, so a caller can place
 * the text itself and let outline and shadow hang over.
 */
#include "engine/render/TextRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine::render {

namespace {

// Porter-Duff "source over" on straight-alpha ARGB pixels. SDL's own blend
// darkens soft glyph edges drawn onto a transparent surface.
void compositeOver(const SDL_Surface* src, SDL_Surface* dst, int x, int y) {
    // Rows and columns that fall outside `dst` are skipped, so `x` and `y` may be negative or the
    // source may hang over an edge.
    for (int sy = 0; sy < src->h; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= dst->h) {
            continue;
        }
        // Rows are stepped by pitch in bytes, as SDL may pad them beyond width times four.
        const auto* s = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(src->pixels) +
                                                        sy * src->pitch);
        auto* d = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(dst->pixels) + dy * dst->pitch);
        for (int sx = 0; sx < src->w; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= dst->w) {
                continue;
            }
            const Uint32 sp = s[sx], dp = d[dx];
            const float sa = (sp >> 24) / 255.f, da = (dp >> 24) / 255.f;
            // The colour is weighted by alpha and divided by the resulting alpha again. A
            // half-transparent white pixel over an empty one gives alpha 0.5 and colour 255 * 0.5
            // / 0.5 = 255, so it stays white. Two empty pixels give 0 and are skipped before that
            // division.
            const float oa = sa + da * (1 - sa);
            if (oa <= 0) {
                continue;
            }
            auto channel = [&](int shift) {
                const float sc = ((sp >> shift) & 0xff), dc = ((dp >> shift) & 0xff);
                return static_cast<Uint32>(std::lround((sc * sa + dc * da * (1 - sa)) / oa))
                       << shift;
            };
            d[dx] = (static_cast<Uint32>(std::lround(oa * 255)) << 24) | channel(16) | channel(8) |
                    channel(0);
        }
    }
}

// The image in one colour, keeping its alpha scaled by the colour's.
SurfacePtr silhouette(const SDL_Surface* src, Rgba color) {
    SurfacePtr out = makeSurface(src->w, src->h);
    if (!out) {
        return nullptr;
    }
    for (int y = 0; y < src->h; ++y) {
        const auto* s = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(src->pixels) +
                                                        y * src->pitch);
        auto* d = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < src->w; ++x) {
            // Adding 127 rounds to the nearest value: alpha 128 under a shadow alpha of 160 gives
            // (20480 + 127) / 255 = 80.
            const Uint32 a = ((s[x] >> 24) * color.a + 127) / 255;
            d[x] = (a << 24) | (Uint32(color.r) << 16) | (Uint32(color.g) << 8) | color.b;
        }
    }
    return out;
}

// For a line of 60 in a block of 100, Center gives 20, Right 40 and Left 0.
int alignedX(HAlign align, int lineW, int blockW) {
    switch (align) {
        case HAlign::Center:
            return (blockW - lineW) / 2;
        case HAlign::Right:
            return blockW - lineW;
        case HAlign::Left:
            break;
    }
    return 0;
}

}  // namespace

// There is always at least one line: an empty text gives one empty line, and a text ending in a
// break gives an empty last line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t nl = text.find('\n'); nl != std::string::npos; nl = text.find('\n', start)) {
        // "\r\n" is one line break, not a carriage return drawn as a glyph.
        const size_t end = nl > start && text[nl - 1] == '\r' ? nl - 1 : nl;
        lines.push_back(text.substr(start, end - start));
        start = nl + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

// Null for an empty line or a null font; rasterize relies on the latter to get no rings when there
// is no outline.
SurfacePtr TextRasterizer::renderLine(TTF_Font* font, const std::string& line, Rgba color) const {
    if (font == nullptr || line.empty()) {
        return nullptr;
    }
    SurfacePtr raw = adoptSurface(
        TTF_RenderUTF8_Blended(font, line.c_str(), {color.r, color.g, color.b, color.a}));
    return raw ? adoptSurface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0))
               : nullptr;
}

TextImage TextRasterizer::rasterize(const std::vector<std::string>& lines,
                                    const TextStyle& style) const {
    TextImage out;
    TTF_Font* font = fonts_.get(style.font, style.size, 0);
    if (font == nullptr) {
        return out;
    }
    const int outline = std::max(0, style.outline);
    // The outline comes from its own font handle. If that one does not open, the text is still
    // drawn, without outline or padding.
    TTF_Font* ringFont = outline > 0 ? fonts_.get(style.font, style.size, outline) : nullptr;
    const int lineH = style.lineHeight > 0 ? static_cast<int>(std::lround(style.lineHeight))
                                           : TTF_FontLineSkip(font);

    // Both lists keep a null entry for a line that has no picture, so index i remains the row
    // number and blank lines keep their height.
    std::vector<SurfacePtr> bodies, rings;
    bool any = false;
    for (const auto& line : lines) {
        bodies.push_back(renderLine(font, line, style.color));
        rings.push_back(renderLine(ringFont, line, style.outlineColor));
        any = any || bodies.back() != nullptr;
        out.bodyW = std::max(out.bodyW, bodies.back() ? bodies.back()->w : 0);
    }
    if (!any) {
        return out;
    }
    out.bodyH = lineH * static_cast<int>(lines.size());
    const int pad = ringFont != nullptr ? outline : 0;
    // A line distance smaller than the font's height must not cut off a single line: distance 20,
    // font height 26 and outline 2 make a surface 30 high, while bodyH stays 20.
    SurfacePtr block =
        makeSurface(out.bodyW + 2 * pad, std::max(out.bodyH, TTF_FontHeight(font)) + 2 * pad);
    if (!block) {
        return out;
    }
    // Every outline first, so that no line's outline covers a neighbour's glyphs.
    for (size_t i = 0; i < lines.size(); ++i) {
        // The ring is aligned by the body's width and placed without `pad`; the body goes `pad`
        // further right and down, which centres it in its ring.
        if (rings[i] && bodies[i]) {
            compositeOver(rings[i].get(), block.get(),
                          alignedX(style.hAlign, bodies[i]->w, out.bodyW),
                          static_cast<int>(i) * lineH);
        }
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        if (bodies[i]) {
            compositeOver(bodies[i].get(), block.get(),
                          pad + alignedX(style.hAlign, bodies[i]->w, out.bodyW),
                          pad + static_cast<int>(i) * lineH);
        }
    }
    out.bodyX = out.bodyY = pad;
    out.surface = block;
    if (style.shadow) {
        const int dx = static_cast<int>(std::lround(style.shadowOffset.x));
        const int dy = static_cast<int>(std::lround(-style.shadowOffset.y));  // image rows run down
        SurfacePtr shade = silhouette(block.get(), style.shadowColor);
        // The surface grows by the offset, and a negative offset moves the block instead of the
        // shadow. An engine offset of (-3, -2) gives dx = -3 and dy = 2: the shadow lands at (0,
        // 2), the block at (3, 0), and bodyX grows by 3. If either surface cannot be made, the
        // block is returned without its shadow.
        SurfacePtr both =
            shade ? makeSurface(block->w + std::abs(dx), block->h + std::abs(dy)) : nullptr;
        if (both) {
            const int ox = dx < 0 ? -dx : 0, oy = dy < 0 ? -dy : 0;
            compositeOver(shade.get(), both.get(), ox + dx, oy + dy);
            compositeOver(block.get(), both.get(), ox, oy);
            out.surface = both;
            out.bodyX += ox;
            out.bodyY += oy;
        }
    }
    return out;
}

}  // namespace engine::render
