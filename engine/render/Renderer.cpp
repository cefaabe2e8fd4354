#include "engine/render/Renderer.h"

#include <algorithm>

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

}  // namespace

Renderer::Renderer(Canvas& canvas, ImageCache& images)
    : canvas_(canvas), painter_(canvas, images) {}

void Renderer::draw(const Node& node) { visit(node, affine(node.getNodeToWorldTransform()), 1); }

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

void Renderer::visit(const Node& node, const Affine& world, float fade, const PixelBox* area) {
    if (!node.isVisible()) {
        return;
    }
    // Within an area, a node whose recorded boxes miss it is left out.
    const Node::PaintState& state = node.paintState();
    if (area != nullptr && !state.subtree.overlaps(*area)) {
        return;
    }
    // Asking for the size first lets widgets that lay out on demand (rich
    // text) make the children drawn below.
    node.getContentSize();
    const std::vector<NodePtr> children = node.children();
    const bool clipped = clipFor(node, world);
    if (!clipped || !canvas_.clippedAway()) {
        auto child = children.begin();
        for (; child != children.end() && (*child)->getLocalZOrder() < 0; ++child) {
            visit(**child, world * affine((*child)->getNodeToParentTransform()), fade, area);
        }
        if (area == nullptr || state.own.overlaps(*area)) {
            painter_.paint(node, world, tintOf(node, fade));
            visitOutsideTitle(node, world, fade);
        }
        for (; child != children.end(); ++child) {
            visit(**child, world * affine((*child)->getNodeToParentTransform()), fade, area);
        }
    }
    if (clipped) {
        canvas_.popClip();
    }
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

PixelBox Renderer::measureOwn(const Node& node, const Affine& world, float fade) {
    PixelBox own;
    canvas_.setMeasuring(&own);
    painter_.paint(node, world, tintOf(node, fade));
    if (auto* button = dynamic_cast<const ui::Button*>(&node)) {
        const auto title = button->getTitleRendererIfAny();
        if (title && title->getParent() != &node && title->isVisible()) {
            painter_.paint(*title, world * affine(title->getNodeToParentTransform()),
                           tintOf(*title, fade));
        }
    }
    canvas_.setMeasuring(nullptr);
    return own;
}

void Renderer::measure(const Node& node, const Affine& world, float fade, bool forced,
                       std::vector<PixelBox>& damage) {
    Node::PaintState& state = node.paintState();
    if (!forced && !state.dirty && !state.subtreeDirty) {
        return;
    }
    // A changed node is the root of its change: the boxes of everything
    // under it lie inside its own old and new boxes.
    const bool changed = forced || state.dirty;
    const bool root = changed && !forced;
    if (root) {
        damage.push_back(state.subtree);
    }
    state.dirty = false;
    state.subtreeDirty = false;
    if (!node.isVisible()) {
        state.own = {};
        state.subtree = {};
        return;
    }
    node.getContentSize();
    const bool clipped = clipFor(node, world);
    if (changed) {
        state.own = measureOwn(node, world, fade);
    }
    const std::vector<NodePtr>& children = node.children();
    PixelBox all = state.own;
    for (const NodePtr& child : children) {
        measure(*child, world * affine(child->getNodeToParentTransform()), fade, changed, damage);
        all = all.unite(child->paintState().subtree);
    }
    if (clipped) {
        canvas_.popClip();
    }
    state.subtree = all;
    if (root) {
        damage.push_back(all);
    }
}

void Renderer::measureChanges(const Node& root, std::vector<PixelBox>& damage, bool all) {
    measure(root, affine(root.getNodeToWorldTransform()), 1, all, damage);
}

void Renderer::drawWithin(const Node& root) {
    const PixelBox area = canvas_.clipBox();
    visit(root, affine(root.getNodeToWorldTransform()), 1, &area);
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
