/*
 * Hit-tests points against a stencil node and passes enter, exit and cleanup on to it, since the
 * walk over the children does not reach it.
 */
#include "engine/ClippingNode.h"

#include "engine/DrawNode.h"

namespace engine {

std::shared_ptr<ClippingNode> ClippingNode::create(const NodePtr& stencil) {
    auto c = std::make_shared<ClippingNode>();
    c->setStencil(stencil);
    return c;
}

bool ClippingNode::stencilContains(const Vec2& world) const {
    // Without a stencil nothing is covered, so a point counts as shown only when inverted.
    if (!stencil_) return inverted_;
    // The stencil sits in this node's space, as if it were a child.
    Vec2 local = convertToNodeSpace(world);
    Vec2 inStencil = stencil_->getNodeToParentTransform().inverse().apply(local);
    Rect box;
    if (auto* d = dynamic_cast<DrawNode*>(stencil_.get())) {
        box = d->getShapesBounds();
    } else {
        const Size& s = stencil_->getContentSize();
        box = {0, 0, s.width, s.height};
    }
    bool inside = box.containsPoint(inStencil);
    return inverted_ ? !inside : inside;
}

void ClippingNode::onEnter() {
    Node::onEnter();
    // The isRunning checks here and in onExit keep a stencil from being entered or left twice.
    if (stencil_ && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onExit() {
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_) stencil_->cleanup();
    Node::cleanup();
}

}  // namespace engine
