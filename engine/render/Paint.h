#pragma once
// Plain value types shared by the drawing primitives: colours, points and
// rectangles in the engine's coordinates (origin bottom-left, y upward).
#include <cstdint>

namespace engine::render {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
};

struct PointF {
    float x = 0, y = 0;
};

struct RectF {
    float x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
};

// Bounds of what is drawn: a rectangle of no width or height still holds
// its line or point (a pixel around it may be touched); kNoBounds holds
// nothing at all.
constexpr RectF kNoBounds{0, 0, -1, -1};
inline bool holdsNothing(const RectF& r) { return r.w < 0 || r.h < 0; }
inline RectF uniteBounds(const RectF& a, const RectF& b) {
    if (holdsNothing(a)) return b;
    if (holdsNothing(b)) return a;
    const float x0 = a.x < b.x ? a.x : b.x, y0 = a.y < b.y ? a.y : b.y;
    const float x1 = a.x + a.w > b.x + b.w ? a.x + a.w : b.x + b.w;
    const float y1 = a.y + a.h > b.y + b.h ? a.y + a.h : b.y + b.h;
    return {x0, y0, x1 - x0, y1 - y0};
}
inline RectF intersectBounds(const RectF& a, const RectF& b) {
    if (holdsNothing(a) || holdsNothing(b)) return kNoBounds;
    const float x0 = a.x > b.x ? a.x : b.x, y0 = a.y > b.y ? a.y : b.y;
    const float x1 = a.x + a.w < b.x + b.w ? a.x + a.w : b.x + b.w;
    const float y1 = a.y + a.h < b.y + b.h ? a.y + a.h : b.y + b.h;
    if (x1 < x0 || y1 < y0) return kNoBounds;
    return {x0, y0, x1 - x0, y1 - y0};
}

// Multiplies two colours channel by channel (tinting and cascaded opacity).
inline Rgba modulate(Rgba a, Rgba b) {
    auto mul = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * y + 127) / 255); };
    return {mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b), mul(a.a, b.a)};
}

}  // namespace engine::render
