#pragma once
// Draws the engine's node tree onto a canvas: in visual order (children
// below zero, the node, the other children; each group by z-order, then by
// order of arrival), honouring visibility, each node's world transform,
// cascaded opacity and colour, and clipping panels and clipping nodes.
// What each node shows by itself is the WidgetPainter's part.
#include <string>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/render/ImageCache.h"
#include "engine/render/WidgetPainter.h"

namespace engine {
class Node;
class Director;
}  // namespace engine

namespace engine::render {

class Renderer {
  public:
    explicit Renderer(Canvas& canvas, ImageCache& images = ImageCache::shared());

    // The node and everything under it, where it sits in the world.
    void draw(const Node& node);
    // The Director's running scene; while a transition runs, the incoming
    // scene over it as the transition's kind shows it.
    void drawDirector(const Director& director);
    // What was drawn as a placeholder so far (see WidgetPainter).
    const std::vector<std::string>& placeholders() const { return painter_.placeholders(); }

    // Records where each changed part of the tree under `root` draws (its
    // nodes' paint states), adding the old and the new box of each change to
    // `damage`. With `all` every node is measured again and nothing is added.
    void measureChanges(const Node& root, std::vector<PixelBox>& damage, bool all);
    // Draws `root` as draw() does, leaving out every node whose recorded box
    // misses the canvas's current clip.
    void drawWithin(const Node& root);

  private:
    // The node and its subtree; with `area`, only what its recorded boxes
    // (see measureChanges) put inside it.
    void visit(const Node& node, const Affine& world, float fade,
               const PixelBox* area = nullptr);
    void visitOutsideTitle(const Node& node, const Affine& world, float fade);
    void measure(const Node& node, const Affine& world, float fade, bool forced,
                 std::vector<PixelBox>& damage);
    PixelBox measureOwn(const Node& node, const Affine& world, float fade);
    // Pushes the clip a node puts on its children; false when it has none.
    bool clipFor(const Node& node, const Affine& world);
    void drawTransition(const Director& director);

    Canvas& canvas_;
    WidgetPainter painter_;
};

// Renders `node` into a `width` x `height` PNG (one world unit per pixel,
// the world's origin at the bottom-left corner, black behind). False when
// the picture could not be made or written. With `placeholders`, the labels
// of the placeholders drawn are added to it.
bool renderToPng(const Node& node, const std::string& path, int width, int height,
                 std::vector<std::string>* placeholders = nullptr);

}  // namespace engine::render
