#pragma once
// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
// Nodes compose them from parent to child; the canvas appends the mapping
// from the engine's y-up world to the image's top-down pixels.
#include <optional>

#include "engine/render/Paint.h"

namespace engine::render {

class Affine {
  public:
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine translation(float x, float y);
    static Affine scaling(float sx, float sy);
    // Clockwise rotation in degrees, as node rotation is given.
    static Affine rotationClockwise(float degrees);

    // (*this) * other: `other` applies first, then this one.
    Affine operator*(const Affine& other) const;
    bool operator==(const Affine& other) const = default;
    PointF apply(PointF p) const;
    // Whether the transform keeps rectangles axis-aligned (no rotation or skew).
    bool axisAligned() const;
    // Axis-aligned bounding box of a transformed rectangle.
    RectF boundsOf(const RectF& r) const;
    // The transform that undoes this one; none when this folds the plane.
    std::optional<Affine> inverse() const;
};

}  // namespace engine::render
