/*
 * Holds the square root and matrix arithmetic behind the geometry value types; each method leaves
 * its object unchanged and returns a new value.
 */
#include "engine/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Vec2::length() const { return std::sqrt(x * x + y * y); }

// The inner translation passes through this matrix before this one's own is added: scaling by 2
// after moving by 3 gives tx = 2 * 3 + 0 = 6.
AffineTransform AffineTransform::concat(const AffineTransform& in) const {
    AffineTransform r;
    r.a = a * in.a + c * in.b;
    r.b = b * in.a + d * in.b;
    r.c = a * in.c + c * in.d;
    r.d = b * in.c + d * in.d;
    r.tx = a * in.tx + c * in.ty + tx;
    r.ty = b * in.tx + d * in.ty + ty;
    return r;
}

AffineTransform AffineTransform::inverse() const {
    float det = a * d - b * c;
    // A node scaled to 0 has no inverse; map everything onto its origin so that
    // hit tests simply fail instead of dividing by zero.
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    float inv = 1.0f / det;
    AffineTransform r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // With a = d = 2 and tx = 6, inv is 0.25 and the new tx is -12 * 0.25 = -3.
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

// Rotation or mirroring can make any corner the extreme one, so all four are transformed.
Rect AffineTransform::applyToRect(const Rect& rc) const {
    Vec2 p[4] = {apply({rc.getMinX(), rc.getMinY()}), apply({rc.getMaxX(), rc.getMinY()}),
                 apply({rc.getMinX(), rc.getMaxY()}), apply({rc.getMaxX(), rc.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const auto& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
