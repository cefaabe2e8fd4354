/*
 * Collects filled polygons and marks the node's paint dirty whenever the list may change.
 */
#include "engine/DrawNode.h"

#include <algorithm>

namespace engine {

std::shared_ptr<DrawNode> DrawNode::create() { return std::make_shared<DrawNode>(); }

void DrawNode::drawSolidRect(const Vec2& o, const Vec2& d, const Color4B& color) {
    markPaintDirty();
    // Corners go round the edge, so the outline does not cross itself.
    shapes_.push_back({{o, {d.x, o.y}, d, {o.x, d.y}}, color});
}

void DrawNode::drawSolidPolygon(const std::vector<Vec2>& points, const Color4B& color) {
    markPaintDirty();
    // Fewer than three points enclose no area and are dropped.
    if (points.size() >= 3) shapes_.push_back({points, color});
}

Rect DrawNode::getShapesBounds() const {
    // The first point seeds the box, so the origin is not drawn into it; without points the result
    // is all zero.
    bool first = true;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const auto& s : shapes_) {
        for (const auto& p : s.points) {
            if (first) {
                minX = maxX = p.x;
                minY = maxY = p.y;
                first = false;
            }
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
