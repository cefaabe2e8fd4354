#pragma once
// Plain value types of the scene graph: points, sizes, rectangles, colours and
// the 2D affine transform between node spaces. Coordinates follow the usual
// scene-graph convention: origin at the lower left, y grows upwards.
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}
    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    float length() const;
    float distance(const Vec2& o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0;
    float height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size& o) const {
        return width == o.width && height == o.height;
    }
    constexpr bool empty() const { return width <= 0 || height <= 0; }
};

struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }
    // Edges included, as a tap on the border of a button is a tap on it.
    constexpr bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

struct Color3B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t pr, uint8_t pg, uint8_t pb) : r(pr), g(pg), b(pb) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t pr, uint8_t pg, uint8_t pb, uint8_t pa)
        : r(pr), g(pg), b(pb), a(pa) {}
    constexpr Color4B(const Color3B& c, uint8_t pa = 255) : r(c.r), g(c.g), b(c.b), a(pa) {}
    constexpr bool operator==(const Color4B& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
    constexpr Color3B rgb() const { return {r, g, b}; }
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static constexpr AffineTransform identity() { return {}; }
    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this applied after `inner`: result(p) = this(inner(p)).
    AffineTransform concat(const AffineTransform& inner) const;
    AffineTransform inverse() const;
    // The axis-aligned box that holds `r` once transformed.
    Rect applyToRect(const Rect& r) const;
};

// A box of whole pixels on a canvas (top-left origin, x1 and y1 past the
// last pixel); empty when it holds no pixel.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    constexpr bool empty() const { return x1 <= x0 || y1 <= y0; }
    constexpr bool operator==(const PixelBox& o) const = default;
    constexpr long area() const { return empty() ? 0 : long(x1 - x0) * (y1 - y0); }
    constexpr bool overlaps(const PixelBox& o) const {
        return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    // The smallest box holding both.
    constexpr PixelBox unite(const PixelBox& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {x0 < o.x0 ? x0 : o.x0, y0 < o.y0 ? y0 : o.y0, x1 > o.x1 ? x1 : o.x1,
                y1 > o.y1 ? y1 : o.y1};
    }
    constexpr PixelBox intersect(const PixelBox& o) const {
        PixelBox r{x0 > o.x0 ? x0 : o.x0, y0 > o.y0 ? y0 : o.y0, x1 < o.x1 ? x1 : o.x1,
                   y1 < o.y1 ? y1 : o.y1};
        return r.empty() ? PixelBox{} : r;
    }
};

}  // namespace engine
