#include "engine/render/Renderer.h"

#include <algorithm>
#include <optional>

#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

namespace engine::render {

namespace {

Affine affine(const AffineTransform& t) {
    Affine a;
    a.a = t.a;
    a.b = t.b;
    a.c = t.c;
    a.d = t.d;
    a.tx = t.tx;
    a.ty = t.ty;
    return a;
}

Rgba tintOf(const Node& node, float fade) {
    const Color3B c = node.getDisplayedColor();
    const float a = node.getDisplayedOpacity() * std::clamp(fade, 0.f, 1.f);
    return {c.r, c.g, c.b, static_cast<uint8_t>(a + 0.5f)};
}

RectF rectF(const Rect& r) { return {r.origin.x, r.origin.y, r.size.width, r.size.height}; }
Rect rectOf(const RectF& r) { return {r.x, r.y, r.w, r.h}; }
RectF mapped(const Affine& m, const RectF& r) {
    return holdsNothing(r) ? kNoBounds : m.boundsOf(r);
}

Affine parentWorldOf(const Node& node) {
    const Node* parent = node.getParent();
    return parent != nullptr ? affine(parent->getNodeToWorldTransform()) : Affine();
}

// Below this many children each is simply visited and tested on its own.
constexpr size_t kChildrenWorthABoxTest = 8;

}  // namespace

Renderer::Renderer(Canvas& canvas, ImageCache& images)
    : canvas_(canvas), painter_(canvas, images) {}

void Renderer::draw(const Node& node) {
    if (culling_) measureTree(node, {});
    visit(node, affine(node.getNodeToWorldTransform()), 1);
}

RectF Renderer::clipOf(const Node& node) {
    if (auto* panel = dynamic_cast<const ui::Layout*>(&node);
        panel != nullptr && panel->isClippingEnabled()) {
        const Size& s = panel->getContentSize();
        return {0, 0, s.width, s.height};
    }
    auto* clip = dynamic_cast<const ClippingNode*>(&node);
    if (clip == nullptr || !clip->getStencil() || clip->isInverted()) {
        return kNoBounds;
    }
    const Node& stencil = *clip->getStencil();
    RectF r{0, 0, stencil.getContentSize().width, stencil.getContentSize().height};
    if (auto* shapes = dynamic_cast<const DrawNode*>(&stencil)) {
        const Rect b = shapes->getShapesBounds();
        r = {b.origin.x, b.origin.y, b.size.width, b.size.height};
    }
    return affine(stencil.getNodeToParentTransform()).boundsOf(r);
}

bool Renderer::clipFor(const Node& node, const Affine& world) {
    if (auto* panel = dynamic_cast<const ui::Layout*>(&node);
        panel != nullptr && panel->isClippingEnabled()) {
        const Size& s = panel->getContentSize();
        canvas_.pushClip({0, 0, s.width, s.height}, world);
        return true;
    }
    auto* clip = dynamic_cast<const ClippingNode*>(&node);
    // Only rectangles clip here: the box around the stencil. An inverted
    // stencil (a hole in a cover) would need a mask, so its children show whole.
    if (clip == nullptr || !clip->getStencil() || clip->isInverted()) {
        return false;
    }
    const Node& stencil = *clip->getStencil();
    const Affine m = world * affine(stencil.getNodeToParentTransform());
    RectF r{0, 0, stencil.getContentSize().width, stencil.getContentSize().height};
    if (auto* shapes = dynamic_cast<const DrawNode*>(&stencil)) {
        const Rect b = shapes->getShapesBounds();
        r = {b.origin.x, b.origin.y, b.size.width, b.size.height};
    }
    canvas_.pushClip(r, m);
    return true;
}

bool Renderer::culled(const Node::PaintState& state, const Affine& world, bool own) const {
    if (!culling_ || (own ? state.ownAt : state.subtreeAt) != Node::paintEpoch() + 1) {
        return false;
    }
    return canvas_.pixelsOf(rectF(own ? state.own : state.subtree), world).empty();
}

void Renderer::visit(const Node& node, const Affine& world, float fade) {
    if (!node.isVisible()) {
        return;
    }
    // A node whose boxes lie outside the clip (a repaint's area, a panel's
    // edge, the canvas) is left out with its subtree.
    const Node::PaintState& state = node.paintState();
    if (culled(state, world, false)) {
        return;
    }
    // Asking for the size first lets widgets that lay out on demand (rich
    // text) make the children drawn below.
    node.getContentSize();
    const bool clipped = clipFor(node, world);
    if (!clipped || !canvas_.clippedAway()) {
        std::vector<NodePtr> children;
        const size_t below = childrenInClip(node, world, children);
        for (size_t i = 0; i < below; ++i) {
            visit(*children[i], world * affine(children[i]->getNodeToParentTransform()), fade);
        }
        if (!culled(state, world, true)) {
            painter_.paint(node, world, tintOf(node, fade));
            visitOutsideTitle(node, world, fade);
        }
        for (size_t i = below; i < children.size(); ++i) {
            visit(*children[i], world * affine(children[i]->getNodeToParentTransform()), fade);
        }
    }
    if (clipped) {
        canvas_.popClip();
    }
}

size_t Renderer::childrenInClip(const Node& node, const Affine& world,
                                std::vector<NodePtr>& out) const {
    const std::vector<NodePtr>& all = node.children();
    // The clip, a little wider, taken back into the node's space: a child
    // whose box there (kept by the last measure) misses it draws nothing in
    // it. The child's own test, made with its transform, decides the rest.
    const uint64_t now = Node::paintEpoch() + 1;
    RectF window = kNoBounds;
    const PixelBox clip = canvas_.clipBox();
    const bool worth = culling_ && all.size() >= kChildrenWorthABoxTest &&
                       node.paintState().subtreeAt == now && !clip.empty();
    const std::optional<Affine> toNode = worth ? (canvas_.view() * world).inverse() : std::nullopt;
    const bool test = toNode.has_value();
    if (test) {
        window = toNode->boundsOf({static_cast<float>(clip.x0 - 2), static_cast<float>(clip.y0 - 2),
                                   static_cast<float>(clip.x1 - clip.x0 + 4),
                                   static_cast<float>(clip.y1 - clip.y0 + 4)});
    }
    size_t below = 0;
    out.reserve(test ? 8 : all.size());
    for (const NodePtr& child : all) {
        if (test) {
            const Node::PaintState& s = child->paintState();
            if (s.inParentAt == now && s.subtreeAt == now &&
                holdsNothing(intersectBounds(rectF(s.inParent), window)))
                continue;
        }
        if (child->getLocalZOrder() < 0) ++below;
        out.push_back(child);
    }
    return below;
}

void Renderer::visitOutsideTitle(const Node& node, const Affine& world, float fade) {
    // A title kept outside the tree is still part of its button.
    if (auto* button = dynamic_cast<const ui::Button*>(&node)) {
        const auto title = button->getTitleRendererIfAny();
        if (title && title->getParent() != &node) {
            visit(*title, world * affine(title->getNodeToParentTransform()), fade);
        }
    }
}

RectF Renderer::measureOwn(const Node& node) {
    // In the node's own space, at full strength: a box must not depend on
    // where the node is, nor on a fade that only a transition adds.
    RectF own = kNoBounds;
    canvas_.setMeasuringInPlace(&own);
    painter_.paint(node, Affine(), tintOf(node, 1));
    if (auto* button = dynamic_cast<const ui::Button*>(&node)) {
        const auto title = button->getTitleRendererIfAny();
        if (title && title->getParent() != &node && title->isVisible()) {
            painter_.paint(*title, affine(title->getNodeToParentTransform()), tintOf(*title, 1));
        }
    }
    canvas_.setMeasuringInPlace(nullptr);
    return own;
}

bool Renderer::upToDate(const Node::PaintState& state, const Walk& walk, uint64_t now) {
    const bool flagged =
        walk.damage != nullptr && (walk.record || state.dirty || state.moved || state.subtreeDirty);
    return !walk.remeasure && state.ownAt == now && state.subtreeAt == now && !flagged;
}

void Renderer::measure(const Node& node, const Affine& parent, const Affine& toParent, Walk walk) {
    Node::PaintState& state = node.paintState();
    const uint64_t now = Node::paintEpoch() + 1;
    const bool damage = walk.damage != nullptr;
    if (upToDate(state, walk, now)) {
        return;
    }
    // A changed node is the root of its change: its old and new boxes hold
    // everything under it, as it was and as it is.
    const bool root = damage && !walk.covered && (state.dirty || state.moved);
    if (root && state.wasDrawn) {
        walk.damage->push_back(
            canvas_.pixelsOf(rectF(state.drawn), parent * affine(state.drawnToParent)));
    }
    const Affine world = parent * toParent;
    if (!node.isVisible()) {
        state.own = state.subtree = rectOf(kNoBounds);
        state.ownAt = state.subtreeAt = now;
    } else {
        node.getContentSize();
        const bool ownStale = walk.remeasure || state.ownAt != now;
        if (ownStale) {
            state.own = rectOf(measureOwn(node));
            state.ownAt = now;
        }
        // A node that only moved keeps the boxes below it; one that changed
        // itself keeps them too, unless the change passes down.
        if (ownStale || state.subtreeAt != now ||
            (damage && (walk.record || state.dirty || state.subtreeDirty))) {
            Walk below = walk;
            below.remeasure = walk.remeasure || state.belowStale;
            below.record = damage && (walk.record || state.belowUndrawn);
            state.belowStale = false;
            if (damage) state.belowUndrawn = false;
            below.covered = walk.covered || root;
            // The boxes added below are cut by the clip they are drawn in.
            const bool clipped = damage && clipFor(node, world);
            RectF all = rectF(state.own);
            for (const NodePtr& child : node.children()) {
                // A child with nothing new keeps its box here: its transform
                // is not even asked for (a long list has many such).
                Node::PaintState& kept = child->paintState();
                if (kept.inParentAt == now && upToDate(kept, below, now)) {
                    all = uniteBounds(all, rectF(kept.inParent));
                    continue;
                }
                const Affine childToParent = affine(child->getNodeToParentTransform());
                measure(*child, world, childToParent, below);
                kept.inParent = rectOf(mapped(childToParent, rectF(kept.subtree)));
                kept.inParentAt = now;
                all = uniteBounds(all, rectF(kept.inParent));
            }
            if (const RectF clip = clipOf(node); !holdsNothing(clip)) {
                all = intersectBounds(all, clip);
            }
            if (clipped) {
                canvas_.popClip();
            }
            state.subtree = rectOf(all);
            state.subtreeAt = now;
        }
    }
    if (damage) {
        state.drawn = state.subtree;
        state.drawnToParent = {toParent.a, toParent.b,  toParent.c,
                               toParent.d, toParent.tx, toParent.ty};
        state.wasDrawn = true;
        state.dirty = state.moved = state.subtreeDirty = false;
        if (root) {
            walk.damage->push_back(canvas_.pixelsOf(rectF(state.subtree), world));
        }
    }
}

void Renderer::measureTree(const Node& root, Walk walk) {
    measure(root, parentWorldOf(root), affine(root.getNodeToParentTransform()), walk);
}

void Renderer::measureChanges(const Node& root, std::vector<PixelBox>& damage) {
    Walk walk;
    walk.damage = &damage;
    measureTree(root, walk);
}

void Renderer::recordAll(const Node& root) {
    std::vector<PixelBox> none;
    Walk walk;
    walk.damage = &none;
    walk.covered = true;
    measureTree(root, walk);
}

void Renderer::drawDirector(const Director& director) {
    if (director.isInTransition() && director.getTransitionIncomingScene()) {
        drawTransition(director);
    } else if (const ScenePtr& scene = director.getRunningScene()) {
        draw(*scene);
    }
}

void Renderer::drawTransition(const Director& director) {
    const ScenePtr& out = director.getRunningScene();
    const ScenePtr in = director.getTransitionIncomingScene();
    for (const ScenePtr& s : {out, in}) {
        if (s && culling_) measureTree(*s, {});
    }
    const float p = static_cast<float>(std::clamp(director.getTransitionProgress(), 0.0, 1.0));
    const Size win = director.getWinSize();
    const RectF screen{0, 0, win.width, win.height};
    auto scene = [&](const ScenePtr& s, const Affine& shift, float fade) {
        if (s) {
            visit(*s, shift * affine(s->getNodeToWorldTransform()), fade);
        }
    };
    switch (director.getTransitionKind()) {
        case TransitionKind::FADE: {
            // Out to black over the first half, in from black over the second.
            const bool first = p < 0.5f;
            scene(first ? out : in, Affine(), 1);
            const float dark = first ? p * 2 : (1 - p) * 2;
            canvas_.fillRect(screen, Affine(), {0, 0, 0, static_cast<uint8_t>(dark * 255)});
            break;
        }
        case TransitionKind::CROSS_FADE:
            scene(out, Affine(), 1);
            scene(in, Affine(), p);
            break;
        case TransitionKind::SLIDE_IN_R:
            scene(out, Affine(), 1);
            scene(in, Affine::translation((1 - p) * win.width, 0), 1);
            break;
        case TransitionKind::PROGRESS_IN_OUT:
            // The incoming scene grows from the middle of the screen.
            scene(out, Affine(), 1);
            canvas_.pushClip(
                {win.width * (1 - p) / 2, win.height * (1 - p) / 2, win.width * p, win.height * p},
                Affine());
            if (!canvas_.clippedAway()) {
                scene(in, Affine(), 1);
            }
            canvas_.popClip();
            break;
        case TransitionKind::NONE:
            scene(out, Affine(), 1);
            break;
    }
}

bool renderToPng(const Node& node, const std::string& path, int width, int height,
                 std::vector<std::string>* placeholders) {
    auto canvas = Canvas::offscreen(width, height);
    if (!canvas) {
        logLine("render: no %dx%d canvas for %s", width, height, path.c_str());
        return false;
    }
    canvas->setDrawsOnce(true);
    canvas->clear({0, 0, 0, 255});
    // Drawn once: a big picture goes as soon as it is drawn.
    ImageCache& images = ImageCache::shared();
    const bool held = images.holdsBigPictures();
    images.setHoldsBigPictures(false);
    Renderer renderer(*canvas);
    renderer.setCulling(false);
    renderer.draw(node);
    images.setHoldsBigPictures(held);
    if (placeholders) {
        placeholders->insert(placeholders->end(), renderer.placeholders().begin(),
                             renderer.placeholders().end());
    }
    // Encoding needs a picture-sized buffer of its own: the textures go first.
    canvas->releaseTextures();
    return canvas->savePng(path);
}

}  // namespace engine::render
