/*
 * Sizes and places the nodes of a tree by their relative layouts, and searches trees by name or
 * tag, going from parent to child so that a child is measured against a size already settled.
 */
#include "engine/ui/Helper.h"

namespace engine::ui {
namespace {

void place(Node* n, const Size& parent) {
    const auto& rl = n->getRelativeLayout();
    if (!rl) return;
    Size s = n->getContentSize();
    if (rl->percentWidth) s.width = parent.width * *rl->percentWidth;
    if (rl->percentHeight) s.height = parent.height * *rl->percentHeight;
    // Stretching overrides a percentage: in a parent 200 wide, left 10 and right 30 give a width
    // of 160.
    if (rl->stretchWidth && rl->left && rl->right) s.width = parent.width - *rl->left - *rl->right;
    if (rl->stretchHeight && rl->top && rl->bottom)
        s.height = parent.height - *rl->top - *rl->bottom;
    // Called only on a change, since setContentSize() on widgets such as Button clears ignoreSize_
    // and so stops the size from following the picture.
    if (!(s == n->getContentSize())) n->setContentSize(s);

    Vec2 a = n->isIgnoreAnchorPointForPosition() ? Vec2() : n->getAnchorPoint();
    float w = s.width * n->getScaleX();
    float h = s.height * n->getScaleY();
    Vec2 p = n->getPosition();
    // percentX wins over left, and left over right. The scaled width counts here: parent 200,
    // right 10, width 50 and anchor 0.5 give x = 200 - 10 - 25 = 165.
    if (rl->percentX)
        p.x = parent.width * *rl->percentX;
    else if (rl->left)
        p.x = *rl->left + a.x * w;
    else if (rl->right)
        p.x = parent.width - *rl->right - (1 - a.x) * w;
    if (rl->percentY)
        p.y = parent.height * *rl->percentY;
    else if (rl->bottom)
        p.y = *rl->bottom + a.y * h;
    else if (rl->top)
        p.y = parent.height - *rl->top - (1 - a.y) * h;
    n->setPosition(p);
}

}  // namespace

void Helper::doLayout(Node* root) {
    if (!root) return;
    const Size size = root->getContentSize();
    for (const auto& c : root->children()) {
        place(c.get(), size);
        doLayout(c.get());
    }
}

NodePtr Helper::seekNodeByName(const NodePtr& root, const std::string& name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    return root->findChildByName(name);
}

NodePtr Helper::seekNodeByTag(const NodePtr& root, int64_t tag) {
    if (!root) return nullptr;
    // A parent is tested before its children, so the first of several equal tags in that order
    // wins.
    if (root->getTag() == tag) return root;
    for (const auto& c : root->children()) {
        if (auto f = seekNodeByTag(c, tag)) return f;
    }
    return nullptr;
}

}  // namespace engine::ui
