#pragma once
// Draws the engine's node tree onto a canvas: in visual order (children
// below zero, the node, the other children; each group by z-order, then by
// order of arrival), honouring visibility, each node's world transform,
// cascaded opacity and colour, and clipping panels and clipping nodes.
// What each node shows by itself is the WidgetPainter's part.
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/render/Canvas.h"
#include "engine/render/ImageCache.h"
#include "engine/render/WidgetPainter.h"

namespace engine {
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

    // Without culling every node is visited, as a picture drawn once is
    // best made (no walk ahead to measure). On by default: a node whose
    // measured box lies outside the clip or the canvas is left out.
    void setCulling(bool on) { culling_ = on; }

    // As the window's renderer: brings the boxes recorded on the nodes under
    // `root` up to date (see Node::PaintState) and adds to `damage` the old
    // and the new box of each change, in pixels.
    void measureChanges(const Node& root, std::vector<PixelBox>& damage);
    // The same after a whole frame: everything is recorded as drawn, and no
    // box is added.
    void recordAll(const Node& root);

  private:
    // The boxes of a subtree made current. `parent` is the parent's world
    // transform and `toParent` the node's own; `remeasure` measures every
    // node again (what shows under a changed node may change with it), and
    // with `damage`, `record` keeps every node as drawn and `covered` says
    // an ancestor's boxes already hold every change below.
    struct Walk {
        std::vector<PixelBox>* damage = nullptr;
        bool remeasure = false, record = false, covered = false;
    };
    void measure(const Node& node, const Affine& parent, const Affine& toParent, Walk walk);
    // Whether measure would find nothing to do at the node.
    static bool upToDate(const Node::PaintState& state, const Walk& walk, uint64_t now);
    void measureTree(const Node& root, Walk walk);
    // What the node draws itself, in its own space.
    RectF measureOwn(const Node& node);
    void visit(const Node& node, const Affine& world, float fade);
    // The node's children that may show within the current clip, in drawing
    // order, into `out`; returns how many of them lie below zero.
    size_t childrenInClip(const Node& node, const Affine& world, std::vector<NodePtr>& out) const;
    void visitOutsideTitle(const Node& node, const Affine& world, float fade);
    // Whether the node's current boxes leave it (or what it draws itself)
    // wholly outside the clip.
    bool culled(const Node::PaintState& state, const Affine& world, bool own) const;
    // The clip a node puts on its children, in its own space (nothing for
    // none); what clipFor pushes.
    static RectF clipOf(const Node& node);
    // Pushes the clip a node puts on its children; false when it has none.
    bool clipFor(const Node& node, const Affine& world);
    void drawTransition(const Director& director);

    Canvas& canvas_;
    WidgetPainter painter_;
    bool culling_ = true;
};

// Renders `node` into a `width` x `height` PNG (one world unit per pixel,
// the world's origin at the bottom-left corner, black behind). False when
// the picture could not be made or written. With `placeholders`, the labels
// of the placeholders drawn are added to it.
bool renderToPng(const Node& node, const std::string& path, int width, int height,
                 std::vector<std::string>* placeholders = nullptr);

}  // namespace engine::render
