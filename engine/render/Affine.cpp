/*
 * Does the matrix arithmetic for 2D transforms. The factories start from the identity and set just
 * the fields they need, operator* chains the results, and boundsOf() sends all four corners
 * through apply(), since a turn or flip changes which corner is outermost.
 */
#include "engine/render/Affine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::render {

Affine Affine::translation(float x, float y) {
    Affine t;
    t.tx = x;
    t.ty = y;
    return t;
}

Affine Affine::scaling(float sx, float sy) {
    Affine t;
    t.a = sx;
    t.d = sy;
    return t;
}

Affine Affine::rotationClockwise(float degrees) {
    // Clockwise on a y-up plane is a negative mathematical angle.
    const double rad = -degrees * std::numbers::pi / 180.0;
    Affine t;
    // For 90 degrees this gives a = 0, b = -1, c = 1, d = 0 up to rounding, so (1, 0) goes to (0,
    // -1): right turns to down.
    t.a = static_cast<float>(std::cos(rad));
    t.b = static_cast<float>(std::sin(rad));
    t.c = -t.b;
    t.d = t.a;
    return t;
}

Affine Affine::operator*(const Affine& o) const {
    Affine r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

PointF Affine::apply(PointF p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

bool Affine::axisAligned() const {
    constexpr float eps = 1e-5f;
    // The second half accepts quarter turns, which swap the axes.
    return (std::fabs(b) < eps && std::fabs(c) < eps) || (std::fabs(a) < eps && std::fabs(d) < eps);
}

std::optional<Affine> Affine::inverse() const {
    const float det = a * d - b * c;
    if (det == 0 || !std::isfinite(det)) return std::nullopt;
    Affine out;
    out.a = d / det;
    out.b = -b / det;
    out.c = -c / det;
    out.d = a / det;
    // Uses the inverted a to d, so it comes after them. For x' = 2x + 10, out.a is 0.5 and out.tx
    // is -5, which takes 16 back to 3.
    out.tx = -(out.a * tx + out.c * ty);
    out.ty = -(out.b * tx + out.d * ty);
    return out;
}

RectF Affine::boundsOf(const RectF& r) const {
    const PointF corners[4] = {apply({r.x, r.y}), apply({r.x + r.w, r.y}), apply({r.x, r.y + r.h}),
                               apply({r.x + r.w, r.y + r.h})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const auto& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine::render
