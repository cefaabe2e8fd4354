#include "engine/render/Canvas.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/FontMetrics.h"
#include "engine/Log.h"
#include "engine/render/PixelBlend.h"
#include "engine/render/SdlRuntime.h"
#include "engine/render/TextRasterizer.h"

namespace engine::render {

namespace {

constexpr Rgba kPlaceholderColor{255, 0, 255, 255};

SDL_Color sdl(Rgba c) { return {c.r, c.g, c.b, c.a}; }

std::string textKey(const std::vector<std::string>& lines, const TextStyle& s) {
    auto rgba = [](Rgba c) {
        return std::to_string((uint32_t(c.r) << 24) | (uint32_t(c.g) << 16) | (uint32_t(c.b) << 8) |
                              c.a);
    };
    std::string key = s.font + '\x1f' + std::to_string(s.size) + '\x1f' + rgba(s.color) + '\x1f' +
                      std::to_string(s.outline) + '\x1f' + rgba(s.outlineColor) + '\x1f' +
                      (s.shadow ? "1" : "0") + rgba(s.shadowColor) +
                      std::to_string(s.shadowOffset.x) + ',' + std::to_string(s.shadowOffset.y) +
                      '\x1f' + std::to_string(s.lineHeight) + '\x1f' +
                      std::to_string(static_cast<int>(s.hAlign)) + '\x1f';
    for (const auto& line : lines) {
        key += line;
        key += '\n';
    }
    return key;
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{0, 0, 0, 0};
    if (SDL_IntersectRect(&a, &b, &out) == SDL_FALSE) {
        return {0, 0, 0, 0};
    }
    return out;
}

}  // namespace

std::unique_ptr<Canvas> Canvas::offscreen(int width, int height) {
    if (width <= 0 || height <= 0 || !SdlRuntime::ensureGraphics()) {
        return nullptr;
    }
    SurfacePtr target = makeSurface(width, height);
    if (!target) {
        logLine("render: no %dx%d surface: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
    if (renderer == nullptr) {
        logLine("render: no software renderer: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Canvas> canvas(new Canvas(renderer, std::move(target), width, height));
    canvas->ownsRenderer_ = true;
    return canvas;
}

std::unique_ptr<Canvas> Canvas::onRenderer(SDL_Renderer* renderer, int width, int height) {
    if (renderer == nullptr || width <= 0 || height <= 0 || !SdlRuntime::ensureGraphics()) {
        return nullptr;
    }
    return std::unique_ptr<Canvas>(new Canvas(renderer, nullptr, width, height));
}

Canvas::Canvas(SDL_Renderer* renderer, SurfacePtr target, int width, int height)
    : renderer_(renderer), target_(std::move(target)), width_(width), height_(height) {
    // The world's y runs up from the bottom edge; pixel rows run down from the top.
    view_ = Affine::translation(0, static_cast<float>(height)) * Affine::scaling(1, -1);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

Canvas::~Canvas() {
    releaseTextures();
    if (ownsRenderer_) {
        SDL_DestroyRenderer(renderer_);
    }
}

Affine Canvas::toPixels(const Affine& m) const { return view_ * m; }

PixelBox Canvas::clipBox() const {
    if (clips_.empty()) return {0, 0, width_, height_};
    const SDL_Rect& c = clips_.back();
    return PixelBox{c.x, c.y, c.x + c.w, c.y + c.h}.intersect({0, 0, width_, height_});
}

void Canvas::pushPixelClip(const PixelBox& box) {
    const PixelBox b = box.intersect(clipBox());
    clips_.push_back(SDL_Rect{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
    frameClips_.push_back(frameClips_.empty() ? SDL_Rect{0, 0, width_, height_}
                                              : frameClips_.back());
    applyClip();
}

namespace {
// A pixel more each way: edges that are blended or rounded reach it.
PixelBox touchedPixels(const RectF& b) {
    return {static_cast<int>(std::floor(b.x)) - 1, static_cast<int>(std::floor(b.y)) - 1,
            static_cast<int>(std::ceil(b.x + b.w)) + 1, static_cast<int>(std::ceil(b.y + b.h)) + 1};
}
}  // namespace

PixelBox Canvas::pixelsOf(const RectF& r, const Affine& m) const {
    if (holdsNothing(r)) return {};
    return touchedPixels(toPixels(m).boundsOf(r)).intersect(clipBox());
}

bool Canvas::measuredPixels(const RectF& b) {
    if (measure_ == nullptr) return false;
    *measure_ = measure_->unite(touchedPixels(b).intersect(clipBox()));
    return true;
}

bool Canvas::measured(const RectF& r, const Affine& m) {
    if (measureInPlace_ != nullptr) {
        *measureInPlace_ = uniteBounds(*measureInPlace_, m.boundsOf(r));
        return true;
    }
    return measure_ != nullptr && measuredPixels(toPixels(m).boundsOf(r));
}

void Canvas::clear(Rgba color) {
    // On a surface of our own the clear waits for the first drawing: a
    // picture that hides the whole canvas makes it needless.
    if (target_ && software_) {
        pendingClear_ = color;
        return;
    }
    clearNow(color);
}

void Canvas::clearBox(const PixelBox& box, Rgba color) {
    const PixelBox b = box.intersect({0, 0, width_, height_});
    if (b.empty()) return;
    const SDL_Rect rect{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
    if (SDL_Surface* to = directTarget()) {
        // A fill keeps to the surface's clip, which is whatever clip the
        // renderer last drew under: the whole box is cleared, as asked.
        SDL_Rect drawnUnder;
        SDL_GetClipRect(to, &drawnUnder);
        SDL_SetClipRect(to, nullptr);
        SDL_FillRect(to, &rect, SDL_MapRGBA(to->format, color.r, color.g, color.b, color.a));
        SDL_SetClipRect(to, &drawnUnder);
        return;
    }
    settle();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer_, &rect);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Canvas::settle() {
    if (pendingClear_) {
        const Rgba color = *pendingClear_;
        pendingClear_.reset();
        clearNow(color);
    }
}

bool Canvas::hidesAll(const Cached& image, const SDL_Rect* src, const SDL_FRect& dst,
                      Rgba tint) const {
    if (!clips_.empty() || !image.opaque || tint.r != 255 || tint.g != 255 || tint.b != 255 ||
        tint.a != 255) {
        return false;
    }
    // Whole pixels as the software renderer takes them, copied unscaled.
    const SDL_Rect d{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                     static_cast<int>(dst.h)};
    const SDL_Rect whole{0, 0, image.w, image.h};
    const SDL_Rect s = src ? *src : whole;
    const SDL_Rect inside = intersect(s, whole);
    return SDL_RectEquals(&inside, &s) && s.w == d.w && s.h == d.h && d.x <= 0 && d.y <= 0 &&
           d.x + d.w >= width_ && d.y + d.h >= height_;
}

void Canvas::clearNow(Rgba color) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_);
    applyClip();
}

void Canvas::addQuad(std::vector<SDL_Vertex>& v, std::vector<int>& idx, const Affine& px,
                     const RectF& r, const RectF& uv, SDL_Color color) const {
    // Local top-left maps to the uv rectangle's top-left (images are top-down).
    const PointF corners[4] = {
        {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}, {r.x + r.w, r.y}, {r.x, r.y}};
    const SDL_FPoint tex[4] = {
        {uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}, {uv.x, uv.y + uv.h}};
    const int base = static_cast<int>(v.size());
    for (int i = 0; i < 4; ++i) {
        const PointF p = px.apply(corners[i]);
        v.push_back(SDL_Vertex{{p.x, p.y}, color, tex[i]});
    }
    for (int i : {0, 1, 2, 0, 2, 3}) {
        idx.push_back(base + i);
    }
}

void Canvas::submit(SDL_Texture* texture, const std::vector<SDL_Vertex>& v,
                    const std::vector<int>& idx) {
    if (v.empty() || clippedAway()) {
        return;
    }
    settle();
    if (SDL_RenderGeometry(renderer_, texture, v.data(), static_cast<int>(v.size()), idx.data(),
                           static_cast<int>(idx.size())) != 0) {
        logLine("render: drawing failed: %s", SDL_GetError());
    }
}

namespace {

// Rectangles that stay rectangles on screen (no rotation or skew) go through
// the renderer's rectangle and copy calls, which fill whole spans instead of
// rasterising two triangles: most of a frame is panels and unrotated images.
bool straight(const Affine& px) {
    constexpr float eps = 1e-5f;
    return std::fabs(px.b) < eps && std::fabs(px.c) < eps;
}

SDL_FRect screenRect(const Affine& px, const RectF& r) {
    const RectF b = px.boundsOf(r);
    return SDL_FRect{b.x, b.y, b.w, b.h};
}

// Local y grows upwards and pixel y downwards, so an unflipped picture has a
// negative vertical factor.
SDL_RendererFlip flipOf(const Affine& px) {
    int flip = SDL_FLIP_NONE;
    if (px.a < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (px.d > 0) flip |= SDL_FLIP_VERTICAL;
    return static_cast<SDL_RendererFlip>(flip);
}

}  // namespace

void Canvas::copyStraight(Cached& image, const SDL_Rect* src, const SDL_FRect& dst,
                          SDL_RendererFlip flip, Rgba tint) {
    if (clippedAway() || dst.w <= 0 || dst.h <= 0) return;
    if (flip == SDL_FLIP_NONE) {
        const int srcW = src ? src->w : image.w, srcH = src ? src->h : image.h;
        int w = static_cast<int>(std::lround(dst.w)), h = static_cast<int>(std::lround(dst.h));
        // The renderer truncates the size: a picture placed at a fraction of
        // a pixel may come out a float's last bit short (940.84 + 124 - 940.84
        // is 123.99994) and be scaled to a pixel less.
        const bool cutShort = w == srcW && h == srcH &&
                              (static_cast<int>(dst.w) != w || static_cast<int>(dst.h) != h);
        if (w * h < kScaledOnceBelow || cutShort) {
            // Small pieces (nine-slice edges) and pictures cut short take the
            // whole pixels the renderer itself scales to, which gives its very
            // pixels unless a clip cuts the copy (the renderer then scales
            // only the part inside, which a repaint's bounds must not change).
            w = static_cast<int>(dst.w);
            h = static_cast<int>(dst.h);
            const SDL_Rect at{static_cast<int>(dst.x), static_cast<int>(dst.y), w, h};
            const SDL_Rect inside = frameClips_.empty() ? at : intersect(at, frameClips_.back());
            if (!SDL_RectEquals(&inside, &at)) {
                if (copyScaledAsTheFrame(image, src, dst, tint)) return;
                w = h = 0;
            }
        }
        const bool scaled = srcW != w || srcH != h;
        if (Cached* copy = scaled ? scaledFor(image, src, w, h) : nullptr) {
            const SDL_FRect at{dst.x, dst.y, static_cast<float>(w), static_cast<float>(h)};
            copyStraight(*copy, nullptr, at, flip, tint);
            if (drawsOnce_ && w * h >= kScaledOnceBelow) dropScaled(copy);
            return;
        }
    }
    if (pendingClear_ && flip == SDL_FLIP_NONE && hidesAll(image, src, dst, tint)) {
        pendingClear_.reset();
    }
    if (flip == SDL_FLIP_NONE && copyDirect(image, src, dst, tint)) return;
    settle();
    SDL_Texture* tex = textureOf(image);
    if (tex == nullptr) return;
    const bool plain = image.opaque && tint.a == 255;
    if (plain) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex, tint.a);
    if (SDL_RenderCopyExF(renderer_, tex, src, &dst, 0.0, nullptr, flip) != 0) {
        logLine("render: drawing failed: %s", SDL_GetError());
    }
    // The triangle path takes its colour from the vertices alone.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    if (plain) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
}

bool Canvas::copyScaledAsTheFrame(Cached& image, const SDL_Rect* src, const SDL_FRect& dst,
                                  Rgba tint) {
    SDL_Surface* from = image.source.get();
    if (!drawsIntoOwnPixels() || from == nullptr || clips_.empty() || frameClips_.empty()) {
        return false;
    }
    const SDL_Rect frame = frameClips_.back(), now = clips_.back();
    // Under the frame's own clip the renderer draws as the frame does.
    if (SDL_RectEquals(&frame, &now) || clippedAway()) return false;
    // The renderer truncates the rectangle; one reaching past the canvas
    // it scales whole before cutting, whatever the clip.
    const SDL_Rect d{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                     static_cast<int>(dst.h)};
    if (d.w <= 0 || d.h <= 0 || d.x < 0 || d.y < 0 || d.x + d.w > width_ || d.y + d.h > height_) {
        return false;
    }
    // The renderer's own scaling, on a piece the copy's size under the
    // frame's clip moved with it, into plain pixels (no blending yet).
    SurfacePtr piece = makeSurface(d.w, d.h);
    SDL_Renderer* scaler = piece ? SDL_CreateSoftwareRenderer(piece.get()) : nullptr;
    if (scaler == nullptr) return false;
    // Only the copied part becomes a texture (a frame of a sheet is a small
    // part of a big picture); scaled whole, it scales as it does in place.
    const SDL_Rect whole{0, 0, from->w, from->h};
    const SDL_Rect part = src ? intersect(*src, whole) : whole;
    SDL_Surface* view = nullptr;
    if (!SDL_MUSTLOCK(from) && from->format->BytesPerPixel == 4 && src &&
        SDL_RectEquals(&part, src)) {
        view = SDL_CreateRGBSurfaceWithFormatFrom(
            static_cast<uint8_t*>(from->pixels) + static_cast<ptrdiff_t>(part.y) * from->pitch +
                static_cast<ptrdiff_t>(part.x) * 4,
            part.w, part.h, 32, from->pitch, from->format->format);
        if (view) SDL_SetSurfaceBlendMode(view, SDL_BLENDMODE_NONE);
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(scaler, view ? view : from);
    if (view) {
        SDL_FreeSurface(view);
        src = nullptr;
    }
    bool scaled = false;
    if (tex != nullptr) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        const SDL_Rect cut = intersect(frame, d);
        const SDL_Rect clip{cut.x - d.x, cut.y - d.y, cut.w, cut.h};
        const SDL_Rect at{0, 0, d.w, d.h};
        SDL_RenderSetClipRect(scaler, &clip);
        scaled = SDL_RenderCopy(scaler, tex, src, &at) == 0 && SDL_RenderFlush(scaler) == 0;
        SDL_DestroyTexture(tex);
    }
    SDL_DestroyRenderer(scaler);
    SDL_Surface* to = scaled ? directTarget() : nullptr;
    if (to == nullptr) return false;
    // Then blended in as the renderer blends its scaled part, within the
    // current clip.
    const bool plain = image.opaque && tint.a == 255;
    SDL_SetSurfaceBlendMode(piece.get(), plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceColorMod(piece.get(), tint.r, tint.g, tint.b);
    SDL_SetSurfaceAlphaMod(piece.get(), tint.a);
    SDL_Rect drawnUnder;
    SDL_GetClipRect(to, &drawnUnder);
    const SDL_Rect within = intersect(now, frame);
    SDL_SetClipRect(to, &within);
    SDL_Rect place = d;
    const bool ok = SDL_BlitSurface(piece.get(), nullptr, to, &place) == 0;
    SDL_SetClipRect(to, &drawnUnder);
    return ok;
}

SDL_Surface* Canvas::directTarget() {
    SDL_Surface* to = target_.get();
    if (!software_ || to == nullptr || to->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        SDL_MUSTLOCK(to)) {
        return nullptr;
    }
    // Shapes and texts the renderer queued go first, as they were drawn first.
    settle();
    SDL_RenderFlush(renderer_);
    return to;
}

SDL_Rect Canvas::targetClip() const {
    const SDL_Rect whole{0, 0, target_->w, target_->h};
    return clips_.empty() ? whole : intersect(clips_.back(), whole);
}

bool Canvas::copyDirect(const Cached& image, const SDL_Rect* src, const SDL_FRect& dst, Rgba tint) {
    SDL_Surface* from = image.source.get();
    // Tints take the renderer's modulating blitters. Opaque pictures are
    // copied row by row, as the renderer copies them, but without the
    // texture (a second copy of the picture) it would need for that.
    if (from == nullptr || tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255 ||
        from->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(from)) {
        return false;
    }
    const SDL_Rect whole{0, 0, from->w, from->h};
    SDL_Rect s = src ? *src : whole;
    if (const SDL_Rect inside = intersect(s, whole);
        s.w <= 0 || s.h <= 0 || !SDL_RectEquals(&inside, &s)) {
        return false;
    }
    // The renderer truncates the rectangle to whole pixels; another size is a scaled copy.
    SDL_Rect d{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
               static_cast<int>(dst.h)};
    if (d.w != s.w || d.h != s.h) return false;
    SDL_Surface* to = directTarget();
    if (to == nullptr) return false;
    // Clipped as a surface blit clips: the source moves with the cut edge.
    const SDL_Rect clip = targetClip();
    if (const int cut = clip.x - d.x; cut > 0) {
        d.w -= cut;
        d.x += cut;
        s.x += cut;
    }
    if (const int over = d.x + d.w - clip.x - clip.w; over > 0) d.w -= over;
    if (const int cut = clip.y - d.y; cut > 0) {
        d.h -= cut;
        d.y += cut;
        s.y += cut;
    }
    if (const int over = d.y + d.h - clip.y - clip.h; over > 0) d.h -= over;
    for (int j = 0; j < d.h; ++j) {
        const auto* in =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(from->pixels) +
                                              static_cast<ptrdiff_t>(s.y + j) * from->pitch);
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(to->pixels) +
                                                static_cast<ptrdiff_t>(d.y + j) * to->pitch);
        if (image.opaque) {
            std::memcpy(out + d.x, in + s.x, static_cast<size_t>(d.w) * sizeof(uint32_t));
        } else {
            blend::copyRow(in + s.x, out + d.x, d.w);
        }
    }
    return true;
}

bool Canvas::fillDirect(const SDL_FRect& rect, Rgba color) {
    if (color.a == 255 || color.a == 0) return false;
    SDL_Surface* to = directTarget();
    if (to == nullptr) return false;
    // As the renderer queues a fill: truncated, at least one pixel each way.
    SDL_Rect d{static_cast<int>(rect.x), static_cast<int>(rect.y),
               std::max(static_cast<int>(rect.w), 1), std::max(static_cast<int>(rect.h), 1)};
    d = intersect(d, targetClip());
    for (int j = 0; j < d.h; ++j) {
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(to->pixels) +
                                                static_cast<ptrdiff_t>(d.y + j) * to->pitch);
        blend::fillRow(out + d.x, d.w, color.r, color.g, color.b, color.a);
    }
    return true;
}

void Canvas::fillRect(const RectF& r, const Affine& m, Rgba color) {
    if (r.empty() || color.a == 0 || measured(r, m)) {
        return;
    }
    const Affine px = toPixels(m);
    if (straight(px)) {
        if (clippedAway()) return;
        const SDL_FRect rect = screenRect(px, r);
        if (fillDirect(rect, color)) return;
        settle();
        // An opaque colour replaces what is below: no per-pixel blend.
        SDL_SetRenderDrawBlendMode(renderer_,
                                   color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer_, &rect);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    addQuad(v, idx, toPixels(m), r, {0, 0, 1, 1}, sdl(color));
    submit(nullptr, v, idx);
}

void Canvas::fillGradient(const RectF& r, const Affine& m, Rgba top, Rgba bottom) {
    if (r.empty() || (top.a == 0 && bottom.a == 0) || measured(r, m)) {
        return;
    }
    if (const Affine px = toPixels(m); straight(px)) {
        fillStraightGradient(px, r, top, bottom);
        return;
    }
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    addQuad(v, idx, toPixels(m), r, {0, 0, 1, 1}, sdl(top));
    // addQuad lists the top corners first.
    v[2].color = sdl(bottom);
    v[3].color = sdl(bottom);
    submit(nullptr, v, idx);
}

void Canvas::fillStraightGradient(const Affine& px, const RectF& r, Rgba top, Rgba bottom) {
    // One filled row per pixel row, coloured as at the row's centre: the
    // triangle path would shade a full-screen panel pixel by pixel, which
    // costs most of a frame in the software renderer.
    if (clippedAway()) return;
    const SDL_FRect rect = screenRect(px, r);
    const int first = static_cast<int>(std::lround(rect.y));
    const int end = static_cast<int>(std::lround(rect.y + rect.h));
    if (end <= first) return;
    // The local top edge is the upper one on screen unless the node is flipped.
    const bool topUp = px.apply({r.x, r.y + r.h}).y <= rect.y + rect.h / 2;
    auto mix = [](uint8_t a, uint8_t b, float t) {
        return static_cast<uint8_t>(std::lround(a + (static_cast<float>(b) - a) * t));
    };
    const bool opaque = top.a == 255 && bottom.a == 255;
    settle();
    SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    for (int y = first; y < end; ++y) {
        float t = std::clamp((static_cast<float>(y) + 0.5f - rect.y) / rect.h, 0.0f, 1.0f);
        if (!topUp) t = 1.0f - t;
        const SDL_FRect row{rect.x, static_cast<float>(y), rect.w, 1.0f};
        const Rgba shade{mix(top.r, bottom.r, t), mix(top.g, bottom.g, t), mix(top.b, bottom.b, t),
                         mix(top.a, bottom.a, t)};
        if (fillDirect(row, shade)) continue;
        SDL_SetRenderDrawColor(renderer_, shade.r, shade.g, shade.b, shade.a);
        SDL_RenderFillRectF(renderer_, &row);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Canvas::strokeRect(const RectF& r, const Affine& m, Rgba color, float thickness) {
    if (r.empty() || color.a == 0 || thickness <= 0 || measured(r, m)) {
        return;
    }
    const Affine px = toPixels(m);
    // Convert the on-screen width into local units along each axis.
    const float sx = std::hypot(px.a, px.b), sy = std::hypot(px.c, px.d);
    if (sx <= 0 || sy <= 0) {
        return;
    }
    const float tx = std::min(thickness / sx, r.w / 2), ty = std::min(thickness / sy, r.h / 2);
    const RectF edges[4] = {{r.x, r.y, r.w, ty},
                            {r.x, r.y + r.h - ty, r.w, ty},
                            {r.x, r.y + ty, tx, r.h - 2 * ty},
                            {r.x + r.w - tx, r.y + ty, tx, r.h - 2 * ty}};
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    for (const auto& e : edges) {
        if (!e.empty()) {
            addQuad(v, idx, px, e, {0, 0, 1, 1}, sdl(color));
        }
    }
    submit(nullptr, v, idx);
}

namespace {

// Whether a picture has no pixel that lets what is below show through.
bool opaqueSurface(const SDL_Surface& s) {
    const SDL_PixelFormat& f = *s.format;
    if (f.Amask == 0) return true;
    if (f.BytesPerPixel != 4 || SDL_MUSTLOCK(&s)) return false;
    for (int y = 0; y < s.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) +
                                                          static_cast<ptrdiff_t>(y) * s.pitch);
        for (int x = 0; x < s.w; ++x)
            if ((row[x] & f.Amask) != f.Amask) return false;
    }
    return true;
}

}  // namespace

namespace {

// The part `from` of `source` scaled linearly over the whole of a streaming
// texture of w x h.
bool stretchInto(SDL_Texture* texture, SDL_Surface* source, const SDL_Rect& from, int w, int h) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    SDL_Surface* view =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    const bool ok = view != nullptr && SDL_SoftStretchLinear(source, &from, view, nullptr) == 0;
    SDL_FreeSurface(view);
    SDL_UnlockTexture(texture);
    return ok;
}

}  // namespace

Canvas::Cached* Canvas::scaledFor(const Cached& image, const SDL_Rect* src, int w, int h) {
    // A GPU filters for free.
    constexpr int kMaxSide = 4096;
    if (!software_ || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return nullptr;
    SDL_Surface* source = image.source.get();
    if (!source || source->format->format != SDL_PIXELFORMAT_ARGB8888) return nullptr;
    const SDL_Rect from = src ? *src : SDL_Rect{0, 0, image.w, image.h};
    const auto key = std::make_tuple(source, from.x, from.y, from.w, from.h, w, h);
    if (auto it = scaled_.find(key); it != scaled_.end()) {
        it->second.used = true;
        return &it->second;
    }
    Cached cached;
    if (drawsIntoOwnPixels()) {
        // The canvas blends a picture into its own pixels itself: the copy is
        // held as a picture, and gets a texture only if a copy needs one.
        SurfacePtr out = makeSurface(w, h);
        if (!out || SDL_SoftStretchLinear(source, &from, out.get(), nullptr) != 0) return nullptr;
        cached = Cached(nullptr, out, w, h);
    } else {
        SDL_Texture* tex = stretchedTexture(source, from, w, h);
        if (tex == nullptr) return nullptr;
        cached = Cached(tex, nullptr, w, h);
    }
    cached.opaque = image.opaque;
    cached.original = image.source;
    return &scaled_.emplace(key, std::move(cached)).first->second;
}

void Canvas::dropScaled(const Cached* copy) {
    for (auto it = scaled_.begin(); it != scaled_.end(); ++it) {
        if (&it->second == copy) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            scaled_.erase(it);
            return;
        }
    }
}

SDL_Texture* Canvas::stretchedTexture(SDL_Surface* source, const SDL_Rect& from, int w, int h) {
    // Stretched straight into the texture's own pixels: the copy is held once.
    SDL_Texture* tex =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (tex == nullptr) return nullptr;
    if (!stretchInto(tex, source, from, w, h)) {
        SDL_DestroyTexture(tex);
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return tex;
}

bool Canvas::drawsIntoOwnPixels() const {
    const SDL_Surface* to = target_.get();
    return software_ && to != nullptr && to->format->format == SDL_PIXELFORMAT_ARGB8888 &&
           !SDL_MUSTLOCK(to);
}

Canvas::Cached* Canvas::textureFor(const SurfacePtr& image) {
    if (auto it = images_.find(image.get()); it != images_.end()) {
        it->second.used = true;
        return &it->second;
    }
    Cached cached(nullptr, image, image->w, image->h);
    cached.opaque = opaqueSurface(*image);
    return &images_.emplace(image.get(), std::move(cached)).first->second;
}

SDL_Texture* Canvas::textureOf(Cached& image) {
    if (image.texture != nullptr || !image.source) {
        return image.texture;
    }
    SDL_Surface* source = image.source.get();
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, source);
    if (tex == nullptr) {
        logLine("render: no texture for a %dx%d image: %s", source->w, source->h, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    image.texture = tex;
    return tex;
}

void Canvas::fillPolygon(const std::vector<PointF>& points, const Affine& m, Rgba color) {
    if (points.size() < 3 || color.a == 0) {
        return;
    }
    if (measureInPlace_ != nullptr) {
        RectF shape = kNoBounds;
        for (const auto& p : points) shape = uniteBounds(shape, {p.x, p.y, 0, 0});
        *measureInPlace_ = uniteBounds(*measureInPlace_, m.boundsOf(shape));
        return;
    }
    const Affine px = toPixels(m);
    if (measure_ != nullptr) {
        float x0 = px.apply(points[0]).x, x1 = x0, y0 = px.apply(points[0]).y, y1 = y0;
        for (const auto& p : points) {
            const PointF q = px.apply(p);
            x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y),
            y1 = std::max(y1, q.y);
        }
        measuredPixels({x0, y0, x1 - x0, y1 - y0});
        return;
    }
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    for (const auto& p : points) {
        const PointF q = px.apply(p);
        v.push_back(SDL_Vertex{{q.x, q.y}, sdl(color), {0, 0}});
    }
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
        idx.insert(idx.end(), {0, i, i + 1});
    }
    submit(nullptr, v, idx);
}

void Canvas::drawImage(const SurfacePtr& image, const RectF& r, const Affine& m, Rgba tint,
                       const SDL_Rect* src) {
    if (!image || r.empty() || tint.a == 0 || image->w <= 0 || image->h <= 0 || measured(r, m)) {
        return;
    }
    Cached* cached = textureFor(image);
    if (const Affine px = toPixels(m); straight(px)) {
        copyStraight(*cached, src, screenRect(px, r), flipOf(px), tint);
        letGoOnce(image);
        return;
    }
    RectF uv{0, 0, 1, 1};
    if (src != nullptr) {
        const float iw = static_cast<float>(image->w), ih = static_cast<float>(image->h);
        uv = {src->x / iw, src->y / ih, src->w / iw, src->h / ih};
    }
    SDL_Texture* tex = textureOf(*cached);
    if (tex == nullptr) {
        return;
    }
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    addQuad(v, idx, toPixels(m), r, uv, sdl(tint));
    submit(tex, v, idx);
    letGoOnce(image);
}

void Canvas::letGoOnce(const SurfacePtr& image) {
    if (!drawsOnce_ || image->w * image->h < kLetGoFrom) return;
    // The renderer may still read the texture of a queued copy.
    SDL_RenderFlush(renderer_);
    if (auto it = images_.find(image.get()); it != images_.end()) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        images_.erase(it);
    }
}

void Canvas::drawNineSlice(const SurfacePtr& image, const Insets& caps, const RectF& r,
                           const Affine& m, Rgba tint) {
    if (!image || r.empty() || tint.a == 0 || measured(r, m)) {
        return;
    }
    Cached* cached = textureFor(image);
    const float iw = static_cast<float>(image->w), ih = static_cast<float>(image->h);
    float l = std::clamp(caps.left, 0.f, iw), rc = std::clamp(caps.right, 0.f, iw - l);
    float t = std::clamp(caps.top, 0.f, ih), b = std::clamp(caps.bottom, 0.f, ih - t);
    // A box smaller than its caps shrinks the caps in proportion.
    const float fx = (l + rc) > r.w ? r.w / (l + rc) : 1.f;
    const float fy = (t + b) > r.h ? r.h / (t + b) : 1.f;
    const float xs[4] = {r.x, r.x + l * fx, r.x + r.w - rc * fx, r.x + r.w};
    const float us[4] = {0, l / iw, (iw - rc) / iw, 1};
    const float ys[4] = {r.y, r.y + b * fy, r.y + r.h - t * fy, r.y + r.h};
    const float vs[4] = {1, (ih - b) / ih, t / ih, 0};
    const Affine px = toPixels(m);
    if (straight(px)) {
        // Source cells in pixel rows from the top: row j of the local,
        // bottom-up grid is row 2 - j of the picture.
        const int cx[4] = {0, static_cast<int>(l), static_cast<int>(iw - rc), image->w};
        const int cy[4] = {0, static_cast<int>(t), static_cast<int>(ih - b), image->h};
        const SDL_RendererFlip flip = flipOf(px);
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                const RectF cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
                const SDL_Rect src{cx[i], cy[2 - j], cx[i + 1] - cx[i], cy[3 - j] - cy[2 - j]};
                if (!cell.empty() && src.w > 0 && src.h > 0) {
                    copyStraight(*cached, &src, screenRect(px, cell), flip, tint);
                }
            }
        }
        return;
    }
    SDL_Texture* tex = textureOf(*cached);
    if (tex == nullptr) {
        return;
    }
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const RectF cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            if (!cell.empty()) {
                addQuad(v, idx, px, cell, {us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]},
                        sdl(tint));
            }
        }
    }
    submit(tex, v, idx);
}

const Canvas::Cached* Canvas::textTexture(const std::vector<std::string>& lines,
                                          const TextStyle& style) {
    const std::string key = textKey(lines, style);
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.used = true;
        return &it->second;
    }
    const TextImage image = TextRasterizer(*fonts_).rasterize(lines, style);
    if (!image.surface) {
        return nullptr;
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, image.surface.get());
    if (tex == nullptr) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    // The texture holds all that is drawn again; a canvas on a surface of
    // its own keeps the pixels too, for blending them in itself.
    Cached c(tex, target_ && software_ ? image.surface : nullptr, image.surface->w,
             image.surface->h);
    c.bodyX = image.bodyX;
    c.bodyY = image.bodyY;
    c.bodyW = image.bodyW;
    c.bodyH = image.bodyH;
    return &texts_.emplace(key, c).first->second;
}

void Canvas::drawText(const std::string& text, const TextStyle& style, const RectF& box,
                      const Affine& m, Rgba tint) {
    drawText(splitLines(text), style, box, m, tint);
}

void Canvas::drawText(const std::vector<std::string>& lines, const TextStyle& style,
                      const RectF& box, const Affine& m, Rgba tint) {
    // Measured in place, a text has its box whatever clip it stands in: a
    // list still off screen keeps the boxes of its texts when it slides in.
    if (lines.empty() || tint.a == 0 || (measureInPlace_ == nullptr && clippedAway())) {
        return;
    }
    const Cached* t = textTexture(lines, style);
    if (t == nullptr) {
        return;
    }
    // Align the block of lines; outline and shadow hang outside it.
    const float bw = static_cast<float>(t->bodyW), bh = static_cast<float>(t->bodyH);
    RectF area = box;
    if (area.w <= 0 || area.h <= 0) {
        area = {box.x, box.y, bw, bh};
    }
    float x = area.x;
    if (style.hAlign == HAlign::Center) {
        x += (area.w - bw) / 2;
    } else if (style.hAlign == HAlign::Right) {
        x += area.w - bw;
    }
    float top = area.y + area.h;
    if (style.vAlign == VAlign::Center) {
        top = area.y + (area.h + bh) / 2;
    } else if (style.vAlign == VAlign::Bottom) {
        top = area.y + bh;
    }
    const float w = static_cast<float>(t->w), h = static_cast<float>(t->h);
    const RectF quad{x - t->bodyX, top + t->bodyY - h, w, h};
    if (measured(quad, m)) {
        return;
    }
    // Whole pixels keep unscaled glyphs sharp.
    Affine px = toPixels(m);
    const PointF origin = px.apply({quad.x, quad.y + quad.h});
    px = Affine::translation(std::round(origin.x) - origin.x, std::round(origin.y) - origin.y) * px;
    // Upright, unscaled and untinted, on whole pixels, the quad is the
    // renderer's plain copy.
    if (straight(px) && px.a == 1.f && px.d == -1.f &&
        copyDirect(*t, nullptr, screenRect(px, quad), tint)) {
        return;
    }
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    addQuad(v, idx, px, quad, {0, 0, 1, 1}, sdl(tint));
    submit(t->texture, v, idx);
}

void Canvas::drawPlaceholder(const std::string& name, const RectF& r, const Affine& m,
                             float opacity) {
    Rgba color = kPlaceholderColor;
    color.a = static_cast<uint8_t>(std::lround(std::clamp(opacity, 0.f, 1.f) * 255));
    strokeRect(r, m, color, 2);
    TextStyle style;
    style.color = color;
    style.size = static_cast<int>(std::clamp(r.h * 0.3f, 10.f, 18.f));
    style.hAlign = HAlign::Center;
    style.vAlign = VAlign::Center;
    const std::string label = std::filesystem::path(name).filename().string();
    pushClip(r, m);
    drawText(FontMetrics::instance().wrap(label, style.font, static_cast<float>(style.size),
                                          std::max(0.f, r.w - 4)),
             style, r, m);
    popClip();
}

void Canvas::drawQrCode(const QrCode& code, const RectF& r, const Affine& m, Rgba dark, Rgba light,
                        int margin) {
    if (r.empty()) {
        return;
    }
    fillRect(r, m, light);
    if (code.empty() || measuring()) {
        return;
    }
    margin = std::max(0, margin);
    const float cells = static_cast<float>(code.width() + 2 * margin);
    const float mw = r.w / cells, mh = r.h / cells;
    const Affine px = toPixels(m);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    for (int row = 0; row < code.width(); ++row) {
        for (int col = 0; col < code.width(); ++col) {
            if (code.dark(col, row)) {
                const RectF cell{r.x + (margin + col) * mw, r.y + r.h - (margin + row + 1) * mh, mw,
                                 mh};
                addQuad(v, idx, px, cell, {0, 0, 1, 1}, sdl(dark));
            }
        }
    }
    submit(nullptr, v, idx);
}

void Canvas::pushClip(const RectF& r, const Affine& m) {
    const RectF b = toPixels(m).boundsOf(r);
    const int x0 = static_cast<int>(std::floor(b.x)), y0 = static_cast<int>(std::floor(b.y));
    const int x1 = static_cast<int>(std::ceil(b.x + b.w)),
              y1 = static_cast<int>(std::ceil(b.y + b.h));
    SDL_Rect rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    const SDL_Rect whole{0, 0, width_, height_};
    frameClips_.push_back(intersect(rect, frameClips_.empty() ? whole : frameClips_.back()));
    rect = intersect(rect, clips_.empty() ? whole : clips_.back());
    clips_.push_back(rect);
    applyClip();
}

void Canvas::popClip() {
    if (!clips_.empty()) {
        clips_.pop_back();
        frameClips_.pop_back();
    }
    applyClip();
}

bool Canvas::clippedAway() const {
    return !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0);
}

void Canvas::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else if (!clippedAway()) {
        SDL_RenderSetClipRect(renderer_, &clips_.back());
    }
    // An empty clip is not handed to SDL: submit() draws nothing under it.
}

void Canvas::endFrame() {
    auto sweep = [](auto& map) {
        for (auto it = map.begin(); it != map.end();) {
            if (!it->second.used) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = map.erase(it);
            } else {
                it->second.used = false;
                ++it;
            }
        }
    };
    sweep(images_);
    sweep(scaled_);
    sweep(texts_);
}

void Canvas::releaseTextures() {
    auto release = [](auto& map) {
        for (auto& [key, c] : map)
            if (c.texture) SDL_DestroyTexture(c.texture);
        map.clear();
    };
    release(images_);
    release(scaled_);
    release(texts_);
}

SurfacePtr Canvas::capture() {
    settle();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) {
        return nullptr;
    }
    SurfacePtr shot = makeSurface(w, h);
    if (!shot || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                      shot->pitch) != 0) {
        logLine("render: reading the pixels back failed: %s", SDL_GetError());
        return nullptr;
    }
    return shot;
}

namespace {

// Red and blue swapped in every pixel: ARGB words become ABGR ones and back.
void swapRedBlue(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                              static_cast<ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = row[x];
            row[x] = (p & 0xff00ff00u) | ((p & 0xffu) << 16) | ((p >> 16) & 0xffu);
        }
    }
}

}  // namespace

int Canvas::writePng(SDL_Surface* shot, const std::string& path) {
    // The encoder takes RGBA bytes and would convert an ARGB picture into a
    // picture-sized copy of its own: the pixels are turned in place instead,
    // seen as RGBA while written, and turned back.
    if (shot->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(shot) ||
        shot->pitch % 4 != 0) {
        return IMG_SavePNG(shot, path.c_str());
    }
    SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormatFrom(shot->pixels, shot->w, shot->h, 32,
                                                           shot->pitch, SDL_PIXELFORMAT_ABGR8888);
    if (rgba == nullptr) {
        return IMG_SavePNG(shot, path.c_str());
    }
    swapRedBlue(shot);
    const int result = IMG_SavePNG(rgba, path.c_str());
    swapRedBlue(shot);
    SDL_FreeSurface(rgba);
    return result;
}

bool Canvas::savePng(const std::string& path) {
    // An offscreen canvas draws into its own surface: that is the picture,
    // without a copy read back.
    SurfacePtr shot = target_;
    if (shot && SDL_RenderFlush(renderer_) != 0) shot = nullptr;
    if (!shot) shot = capture();
    if (!shot) {
        return false;
    }
    // Written beside and renamed into place, so a reader never sees half a file.
    const std::string temp = path + ".part";
    if (writePng(shot.get(), temp) != 0) {
        logLine("render: %s could not be written: %s", path.c_str(), IMG_GetError());
        std::error_code ec;
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        logLine("render: %s could not be written: %s", path.c_str(), ec.message().c_str());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

Rgba Canvas::pixel(int x, int y) {
    settle();
    Uint32 value = 0;
    const SDL_Rect one{x, y, 1, 1};
    if (x < 0 || y < 0 ||
        SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ARGB8888, &value, 4) != 0) {
        return {0, 0, 0, 0};
    }
    return {static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
            static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 24)};
}

}  // namespace engine::render
