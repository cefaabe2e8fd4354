#pragma once
// Filled shapes drawn in the node's space (stencils, masks, plain panels).
#include <memory>
#include <vector>

#include "engine/Node.h"

namespace engine {

class DrawNode : public Node {
  public:
    struct Shape {
        std::vector<Vec2> points;  // a closed polygon
        Color4B fill;
    };
    static std::shared_ptr<DrawNode> create();
    const char* getDescription() const override { return "DrawNode"; }
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4B& color);
    void drawSolidPolygon(const std::vector<Vec2>& points, const Color4B& color);
    void clear() {
        markPaintDirty();
        shapes_.clear();
    }
    const std::vector<Shape>& getShapes() const { return shapes_; }
    // The box around every shape, in node space.
    Rect getShapesBounds() const;

  private:
    std::vector<Shape> shapes_;
};

}  // namespace engine
