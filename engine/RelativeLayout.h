#pragma once
// How a node places and sizes itself inside its parent when the parent's size
// changes (a layout root resized to the display, then laid out again). Every
// field is optional: an unset one leaves that coordinate alone.
#include <optional>

namespace engine {

struct RelativeLayout {
    // Position as a fraction of the parent's content size.
    std::optional<float> percentX;
    std::optional<float> percentY;
    // Size as a fraction of the parent's content size.
    std::optional<float> percentWidth;
    std::optional<float> percentHeight;
    // Distances of the node's edges from the parent's edges. Left wins over
    // right and bottom over top when both are set without a stretch.
    std::optional<float> left;
    std::optional<float> right;
    std::optional<float> top;
    std::optional<float> bottom;
    // With both margins of an axis set, the node's size on that axis follows.
    bool stretchWidth = false;
    bool stretchHeight = false;
};

}  // namespace engine
