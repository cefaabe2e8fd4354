#pragma once
// Drawing primitives on an SDL renderer: an offscreen surface of any size
// (headless, screenshots) or a window's renderer. Shapes are given in a
// node's local space (y upward) with the transform to the engine's world;
// the canvas maps the world onto its top-down pixels, one unit per pixel.
#include <SDL.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Geometry.h"
#include "engine/render/Affine.h"
#include "engine/render/FontCache.h"
#include "engine/render/Paint.h"
#include "engine/render/QrCode.h"
#include "engine/render/Surface.h"
#include "engine/render/TextStyle.h"

namespace engine::render {

// Caps of a nine-slice image, in image pixels from each edge.
struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

class Canvas {
  public:
    // A canvas on a surface of its own; null when SDL cannot make one.
    static std::unique_ptr<Canvas> offscreen(int width, int height);
    // A canvas on a renderer the caller owns and keeps alive longer than the
    // canvas (a window's); `width` x `height` is its logical size.
    static std::unique_ptr<Canvas> onRenderer(SDL_Renderer* renderer, int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    void setFonts(FontCache* fonts) { fonts_ = fonts; }
    // From the engine's world to top-down pixels. The default maps one unit
    // to one pixel with the world's origin at the bottom-left corner.
    void setView(const Affine& worldToPixels) { view_ = worldToPixels; }
    const Affine& view() const { return view_; }

    void clear(Rgba color);
    // Sets every pixel of `box` to `color`, as clear() does the whole canvas.
    void clearBox(const PixelBox& box, Rgba color);
    void fillRect(const RectF& r, const Affine& m, Rgba color);
    // An outline drawn inside `r`, `thickness` pixels wide on screen.
    void strokeRect(const RectF& r, const Affine& m, Rgba color, float thickness = 1);
    // A vertical gradient from `top` to `bottom`.
    void fillGradient(const RectF& r, const Affine& m, Rgba top, Rgba bottom);
    // A convex polygon (a fan from its first point).
    void fillPolygon(const std::vector<PointF>& points, const Affine& m, Rgba color);
    // The image, or the part `src` of it (pixels, top-left origin), stretched
    // over `r`; colour and opacity from `tint`.
    void drawImage(const SurfacePtr& image, const RectF& r, const Affine& m, Rgba tint,
                   const SDL_Rect* src = nullptr);
    // Corners keep their size, edges stretch one way, the centre both ways.
    void drawNineSlice(const SurfacePtr& image, const Insets& caps, const RectF& r, const Affine& m,
                       Rgba tint);
    // Lines of text placed as a block in `box` by the style's alignment; a
    // box of zero width or height places the block at the box origin instead.
    void drawText(const std::vector<std::string>& lines, const TextStyle& style, const RectF& box,
                  const Affine& m, Rgba tint = {255, 255, 255, 255});
    // The same, one line per "\n".
    void drawText(const std::string& text, const TextStyle& style, const RectF& box,
                  const Affine& m, Rgba tint = {255, 255, 255, 255});
    // The stand-in for a missing image: an outline and the file's name.
    void drawPlaceholder(const std::string& name, const RectF& r, const Affine& m,
                         float opacity = 1);
    // The code's modules on a light square filling `r`, with a quiet zone of
    // `margin` modules around them.
    void drawQrCode(const QrCode& code, const RectF& r, const Affine& m, Rgba dark, Rgba light,
                    int margin = 2);

    // Limits drawing to the screen rectangle that covers `r` (nested clips intersect).
    void pushClip(const RectF& r, const Affine& m);
    void popClip();
    // True while the current clip leaves nothing to draw into.
    bool clippedAway() const;

    // While measuring, drawing calls draw nothing and only add the pixels
    // they would cover (within the current clip, a pixel wider each way for
    // edges that blend) to `into`; null draws again.
    void setMeasuring(PixelBox* into) { measure_ = into; }
    // While measuring in place, drawing calls draw nothing and only add the
    // bounds of what they would cover to `into`, in the space of the
    // transform they are given (neither the view nor any clip applies);
    // null draws again.
    void setMeasuringInPlace(RectF* into) { measureInPlace_ = into; }
    bool measuring() const { return measure_ != nullptr || measureInPlace_ != nullptr; }
    // The pixels that drawing within `r` under `m` may touch (a pixel wider
    // each way for edges that blend), within the current clip.
    PixelBox pixelsOf(const RectF& r, const Affine& m) const;
    // The current clip in pixels (the whole canvas without one).
    PixelBox clipBox() const;
    // Limits drawing to a box of pixels, as pushClip does.
    void pushPixelClip(const PixelBox& box);

    // A canvas that draws one picture and goes (a saved PNG) keeps no big
    // scaled copy past the copy it was made for: each costs as much memory
    // as a picture of its size, and a second draw of it is unlikely.
    void setDrawsOnce(bool once) { drawsOnce_ = once; }

    // Finishes a frame: forgets textures that were not drawn in it.
    void endFrame();
    // Forgets every texture: a picture drawn once keeps only its pixels
    // (and the pictures it drew are no longer held for it).
    void releaseTextures();
    // The pixels drawn so far, top row first.
    SurfacePtr capture();
    bool savePng(const std::string& path);
    // One pixel, (0, 0) the top-left corner of the image.
    Rgba pixel(int x, int y);

  private:
    static int writePng(SDL_Surface* shot, const std::string& path);
    void fillStraightGradient(const Affine& px, const RectF& r, Rgba top, Rgba bottom);
    Canvas(SDL_Renderer* renderer, SurfacePtr target, int width, int height);

    struct Cached {
        Cached() = default;
        Cached(SDL_Texture* t, SurfacePtr s, int width, int height)
            : texture(t), source(std::move(s)), w(width), h(height) {}
        // Made on first use (textureOf): a picture a software renderer only
        // ever draws scaled is drawn from its scaled copy alone.
        SDL_Texture* texture = nullptr;
        SurfacePtr source;  // keeps the surface alive so its address stays unique
        int w = 0, h = 0;
        bool used = true;
        int bodyX = 0, bodyY = 0, bodyW = 0, bodyH = 0;  // text only
        // Every pixel fully opaque: copied without blending when untinted
        // by opacity (a blended full-screen copy costs most of a frame).
        bool opaque = false;
        // A scaled copy keeps its original alive too: the original's address
        // is part of the copy's key and must not be reused while it lives.
        SurfacePtr original;
    };

    Affine toPixels(const Affine& m) const;
    // Adds what `r` under `m` covers to the measured box; false when not measuring.
    bool measured(const RectF& r, const Affine& m);
    bool measuredPixels(const RectF& pixels);
    Cached* textureFor(const SurfacePtr& image);
    // The entry's texture, made from its picture when first needed; null
    // when the renderer cannot make one.
    SDL_Texture* textureOf(Cached& image);
    // Scaled copies of at least this many pixels are made at the rounded
    // size (smaller ones at the renderer's own, truncated size).
    static constexpr int kScaledOnceBelow = 64 * 64;
    // The part `src` of a picture scaled once to w x h, for renderers that
    // would filter it again on every frame; null where it cannot be made.
    Cached* scaledFor(const Cached& image, const SDL_Rect* src, int w, int h);
    void dropScaled(const Cached* copy);
    // On a canvas that draws once, pictures this big are not held past
    // their draw (ImageCache lets them go too): a screen's big pictures are
    // then not all in memory at once.
    static constexpr int kLetGoFrom = 512 * 512;
    void letGoOnce(const SurfacePtr& image);
    // The part `from` of `source` stretched over a new texture of w x h.
    SDL_Texture* stretchedTexture(SDL_Surface* source, const SDL_Rect& from, int w, int h);
    // A software canvas over a picture of its own, which it can blend into.
    bool drawsIntoOwnPixels() const;
    const Cached* textTexture(const std::vector<std::string>& lines, const TextStyle& style);
    void addQuad(std::vector<SDL_Vertex>& v, std::vector<int>& idx, const Affine& px,
                 const RectF& r, const RectF& uv, SDL_Color color) const;
    // One copy of a texture to a screen rectangle, tinted.
    void copyStraight(Cached& texture, const SDL_Rect* src, const SDL_FRect& dst,
                      SDL_RendererFlip flip, Rgba tint);
    // A copy the renderer scales, cut by a clip of the frame, drawn within a
    // repaint's bounds as the whole frame draws it: the renderer scales only
    // the part inside the clip it draws under, so the part is scaled under
    // the frame's clip alone and then put down within the repaint's. False
    // where the renderer may draw it itself.
    bool copyScaledAsTheFrame(Cached& image, const SDL_Rect* src, const SDL_FRect& dst, Rgba tint);
    void submit(SDL_Texture* texture, const std::vector<SDL_Vertex>& v,
                const std::vector<int>& idx);
    // Blended copies and fills straight into the pixels of a surface of our
    // own, with the renderer's arithmetic (PixelBlend); false where the
    // renderer must do it (another target, a scaled or tinted copy).
    bool copyDirect(const Cached& image, const SDL_Rect* src, const SDL_FRect& dst, Rgba tint);
    bool fillDirect(const SDL_FRect& rect, Rgba color);
    // The target's pixels to write into, after what the renderer still holds
    // queued is drawn; null when the canvas does not own a plain surface.
    SDL_Surface* directTarget();
    // The rectangle the renderer clips to, in target pixels.
    SDL_Rect targetClip() const;
    // Does a clear that was put off (clear()); every drawing call settles first.
    void settle();
    void clearNow(Rgba color);
    // Whether the copy replaces every pixel of the canvas (an opaque picture
    // over all of it, unclipped), so that a clear before it shows nowhere.
    bool hidesAll(const Cached& image, const SDL_Rect* src, const SDL_FRect& dst, Rgba tint) const;
    void applyClip();

    SDL_Renderer* renderer_ = nullptr;
    bool ownsRenderer_ = false;
    SurfacePtr target_;
    int width_ = 0, height_ = 0;
    Affine view_;
    FontCache* fonts_ = &FontCache::shared();
    std::vector<SDL_Rect> clips_;
    // The clips as a whole frame has them: the same stack without what
    // pushPixelClip added (a repaint's own bounds), so that a piece cut only
    // by those is drawn as a whole frame draws it.
    std::vector<SDL_Rect> frameClips_;
    std::unordered_map<SDL_Surface*, Cached> images_;
    std::unordered_map<std::string, Cached> texts_;
    // Scaled copies by picture, source rectangle and size.
    std::map<std::tuple<SDL_Surface*, int, int, int, int, int, int>, Cached> scaled_;
    // A renderer drawing on the CPU (offscreen canvases, software windows).
    bool software_ = false;
    bool drawsOnce_ = false;
    std::optional<Rgba> pendingClear_;
    PixelBox* measure_ = nullptr;
    RectF* measureInPlace_ = nullptr;
};

}  // namespace engine::render
