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

// Multiplies two colours channel by channel (tinting and cascaded opacity).
inline Rgba modulate(Rgba a, Rgba b) {
    auto mul = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * y + 127) / 255); };
    return {mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b), mul(a.a, b.a)};
}

}  // namespace engine::render
