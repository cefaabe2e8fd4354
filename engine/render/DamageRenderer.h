#pragma once
// Draws the Director's scenes onto a canvas that keeps its last frame, again
// only where something changed: each node records the box it drew (see
// Node::PaintState), a change marks the node, and a frame measures the marked
// parts of the tree, merges their old and new boxes into a few rectangles and
// draws the tree within each, leaving out whatever lies outside it. A frame
// with no change draws nothing.
//
// The whole canvas is drawn again when the running scene, the canvas's view
// or size changes, during a transition, and after Node::repaintAll (pictures
// that a node names became available or went). One damage renderer per tree:
// the boxes on the nodes are its own.
#include <cstdint>
#include <vector>

#include "engine/Geometry.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"

namespace engine {
class Director;
class Scene;
}  // namespace engine

namespace engine::render {

class DamageRenderer {
  public:
    explicit DamageRenderer(Canvas& canvas);

    // Brings the canvas up to date with the Director's scenes. False when
    // nothing had changed and nothing was drawn.
    bool drawDirector(const Director& director);
    // The next frame draws the whole canvas.
    void invalidate() { whole_ = true; }
    // The rectangles the last frame drew (the whole canvas for a full frame).
    const std::vector<PixelBox>& lastDamage() const { return drawn_; }
    // At most this many rectangles are drawn in a frame; more are merged.
    static constexpr size_t kMaxRects = 6;

  private:
    bool needsWhole(const Director& director) const;
    void drawWhole(const Director& director);
    void drawDamage(const Scene& scene, std::vector<PixelBox>& damage);
    static void merge(std::vector<PixelBox>& boxes);

    Canvas& canvas_;
    bool whole_ = true;
    const Scene* scene_ = nullptr;
    Affine view_;
    int width_ = 0, height_ = 0;
    uint64_t epoch_ = 0;
    bool transition_ = false;
    std::vector<PixelBox> drawn_;
    std::vector<PixelBox> damage_;
};

}  // namespace engine::render
