// The node tree: ordering, lookups, weak handles and the transforms that
// touches and the renderer rely on.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "engine/Node.h"
#include "tests/engine/scene_fixture.h"

using namespace engine;

namespace {

class NodeTest : public scenetest::SceneTest {};

TEST_F(NodeTest, ChildrenSortByZThenArrivalAndLookupsFindThem) {
    auto root = Node::create();
    auto a = Node::create(), b = Node::create(), c = Node::create(), deep = Node::create();
    root->addChild(a, 2, "a");
    root->addChild(b, 0, int64_t{1} << 40);
    root->addChild(c, 2, "c");
    b->addChild(deep, 0, "deep");
    EXPECT_EQ(root->getChildren(), (std::vector<NodePtr>{b, a, c}));
    a->setLocalZOrder(2);  // a reorder goes behind its equals
    EXPECT_EQ(root->getChildren(), (std::vector<NodePtr>{b, c, a}));

    EXPECT_EQ(root->getChildByName("c"), c);
    EXPECT_EQ(root->getChildByTag(int64_t{1} << 40), b);
    EXPECT_EQ(root->getChildByName("deep"), nullptr);
    EXPECT_EQ(root->findChildByName("deep"), deep);
    EXPECT_EQ(deep->getParent(), b.get());
    EXPECT_THROW(a->addChild(deep), std::logic_error);
}

TEST_F(NodeTest, WeakHandleEmptiesOnceTheRemovedNodeIsFreed) {
    auto root = Node::create();
    std::weak_ptr<Node> weak;
    {
        auto child = Node::create();
        weak = child;
        root->addChild(child);
    }
    EXPECT_FALSE(weak.expired());
    root->removeAllChildren();
    EXPECT_TRUE(weak.expired());
}

// A dialog that closes by shrinking to nothing stays in the tree: neither it
// nor a child of it may take a touch anywhere, its origin included.
TEST_F(NodeTest, ANodeFoldedToScaleZeroCoversNoPoint) {
    auto dialog = Node::create();
    dialog->setContentSize({200, 100});
    dialog->setPosition(300, 200);
    auto button = Node::create();
    button->setContentSize({40, 20});
    dialog->addChild(button);
    ASSERT_TRUE(button->hitTest({310, 210}));
    for (const auto& [x, y] : {std::pair{0.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}}) {
        dialog->setScaleX(x);
        dialog->setScaleY(y);
        for (const Vec2 at : {Vec2{300, 200}, Vec2{310, 210}, Vec2{0, 0}, Vec2{900, 600}}) {
            EXPECT_FALSE(dialog->hitTest(at)) << x << "x" << y << " at " << at.x << "," << at.y;
            EXPECT_FALSE(button->hitTest(at)) << x << "x" << y << " at " << at.x << "," << at.y;
        }
    }
}

TEST_F(NodeTest, TransformsFollowAnchorScaleAndRotation) {
    auto parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    auto child = Node::create();
    child->setContentSize({40, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 10);
    parent->addChild(child);

    // The child's centre sits at its position in the parent.
    Vec2 centre = child->convertToWorldSpace({20, 10});
    EXPECT_FLOAT_EQ(centre.x, 120);
    EXPECT_FLOAT_EQ(centre.y, 70);
    EXPECT_EQ(child->getBoundingBox(), Rect(-10, 0, 40, 20));
    EXPECT_TRUE(child->hitTest({81, 51}));
    EXPECT_FALSE(child->hitTest({79, 51}));
    // Folded away to no area, by its own scale or its parent's, it is hit nowhere.
    for (Node* folded : {child.get(), parent.get()}) {
        folded->setScale(0);
        EXPECT_FALSE(child->hitTest(child->convertToWorldSpace({0, 0})));
        EXPECT_FALSE(child->hitTest({120, 70}));
        folded->setScale(folded == parent.get() ? 2 : 1);
    }
    Vec2 back = child->convertToNodeSpace({120, 70});
    EXPECT_NEAR(back.x, 20, 1e-4);
    EXPECT_NEAR(back.y, 10, 1e-4);

    // 90 degrees clockwise about the anchor: the right edge points down.
    child->setRotation(90);
    Vec2 right = child->convertToWorldSpace({40, 10});
    EXPECT_NEAR(right.x, 120, 1e-3);
    EXPECT_NEAR(right.y, 30, 1e-3);
}

TEST_F(NodeTest, OpacityCascadesAndVisibilityIsInherited) {
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    parent->setVisible(false);
    EXPECT_TRUE(child->isVisible());
    EXPECT_FALSE(child->isVisibleInTree());
}

}  // namespace
