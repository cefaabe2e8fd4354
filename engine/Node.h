#pragma once
// The scene-graph node. Nodes are owned by std::shared_ptr (NodePtr): a parent
// owns its children, the Director owns its scenes. Callbacks keep weak handles
// (std::weak_ptr<Node>), which go empty once a removed node is freed.
//
// Always create nodes through create() or std::make_shared: timers, actions and
// listeners find their node through it.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/RelativeLayout.h"

namespace engine {

class Node;
class Scene;
class Action;
using NodePtr = std::shared_ptr<Node>;
using NodeWeak = std::weak_ptr<Node>;
using ActionPtr = std::shared_ptr<Action>;

class Node : public std::enable_shared_from_this<Node> {
  public:
    static constexpr int64_t INVALID_TAG = -1;
    using TimerCallback = std::function<void(float dt)>;

    static NodePtr create();
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // The type name used by the renderer and in error messages.
    virtual const char* getDescription() const { return "Node"; }

    // --- identity ---
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    int64_t getTag() const { return tag_; }
    void setTag(int64_t tag) { tag_ = tag; }
    void setUserData(std::any data) { userData_ = std::move(data); }
    std::any& getUserData() { return userData_; }
    const std::any& getUserData() const { return userData_; }

    // --- tree ---
    void addChild(const NodePtr& child);
    void addChild(const NodePtr& child, int localZOrder);
    void addChild(const NodePtr& child, int localZOrder, int64_t tag);
    void addChild(const NodePtr& child, int localZOrder, const std::string& name);
    virtual void removeChild(const NodePtr& child, bool cleanup = true);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeChildByTag(int64_t tag, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);

    // The children a caller works with, sorted by z-order then order of
    // arrival. Containers such as a scroll view answer with the children of
    // their inner container.
    virtual const std::vector<NodePtr>& getChildren() const;
    size_t getChildrenCount() const { return getChildren().size(); }
    virtual NodePtr getChildByName(const std::string& name) const;
    virtual NodePtr getChildByTag(int64_t tag) const;
    template <class T>
    std::shared_ptr<T> getChildByName(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(getChildByName(name));
    }
    // Depth-first search of the whole subtree (not the node itself).
    NodePtr findChildByName(const std::string& name) const;
    NodePtr seekByName(const std::string& name) const { return findChildByName(name); }
    template <class T>
    std::shared_ptr<T> findChildByName(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(findChildByName(name));
    }
    // The real children in the tree, sorted; what the renderer and the event
    // dispatcher walk.
    const std::vector<NodePtr>& children() const;
    Node* getParent() const { return parent_; }
    NodePtr getParentPtr() const;

    int getLocalZOrder() const { return localZOrder_; }
    void setLocalZOrder(int z);
    uint64_t getOrderOfArrival() const { return orderOfArrival_; }

    // --- running state ---
    bool isRunning() const { return running_; }
    // Counts the changes, in any tree, that can change which node lies over
    // which or whether it takes touches: a child added, removed or given
    // another z-order, a node shown or hidden, a node joining or leaving the
    // running scene. What ranks nodes by that order keeps its ranking while
    // the count stays the same.
    static uint64_t treeGeneration() { return treeGeneration_; }
    // The scene at the root of this node's tree, if the root is a scene.
    Scene* getScene() const;

    // --- geometry ---
    const Vec2& getPosition() const { return position_; }
    void setPosition(const Vec2& p) { setPositionXY(p.x, p.y); }
    void setPosition(float x, float y) { setPositionXY(x, y); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPositionXY(x, position_.y); }
    void setPositionY(float y) { setPositionXY(position_.x, y); }
    const Vec2& getAnchorPoint() const { return anchor_; }
    virtual void setAnchorPoint(const Vec2& a) {
        if (anchor_ != a) markPaintDirty();
        anchor_ = a;
    }
    Vec2 getAnchorPointInPoints() const;
    // With this set the position names the node's origin rather than its anchor
    // (layers and scenes); rotation and scale still turn about the anchor.
    void setIgnoreAnchorPointForPosition(bool on) {
        if (ignoreAnchor_ != on) markPaintDirty();
        ignoreAnchor_ = on;
    }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual const Size& getContentSize() const { return contentSize_; }
    virtual void setContentSize(const Size& size) {
        if (!(contentSize_ == size)) markPaintDirty();
        contentSize_ = size;
    }
    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy) {
        if (scaleX_ != sx || scaleY_ != sy) markPaintMoved();
        scaleX_ = sx;
        scaleY_ = sy;
    }
    void setScaleX(float s) { setScale(s, scaleY_); }
    void setScaleY(float s) { setScale(scaleX_, s); }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    void setRotation(float deg) {
        if (rotation_ != deg) markPaintMoved();
        rotation_ = deg;
    }
    float getRotation() const { return rotation_; }
    virtual void setVisible(bool v) {
        if (visible_ != v) {
            markPaintDirty();
            ++treeGeneration_;
        }
        visible_ = v;
    }
    bool isVisible() const { return visible_; }
    // True when this node and every ancestor are visible.
    bool isVisibleInTree() const;

    // --- colour ---
    virtual void setOpacity(uint8_t o) {
        if (opacity_ != o) markPaintCascade();
        opacity_ = o;
    }
    uint8_t getOpacity() const { return opacity_; }
    // Own opacity times the displayed opacity of the parent (while cascading).
    uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool on) {
        if (cascadeOpacity_ != on) markPaintCascade();
        cascadeOpacity_ = on;
    }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setColor(const Color3B& c) {
        if (!(color_ == c)) markPaintCascade();
        color_ = c;
    }
    const Color3B& getColor() const { return color_; }
    Color3B getDisplayedColor() const;
    void setCascadeColorEnabled(bool on) {
        if (cascadeColor_ != on) markPaintCascade();
        cascadeColor_ = on;
    }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // --- transforms ---
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& world) const;
    Vec2 convertToWorldSpace(const Vec2& local) const;
    // Relative to the anchor point instead of the lower left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& world) const;
    Vec2 convertToWorldSpaceAR(const Vec2& local) const;
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;
    // Whether a world point falls inside the content rectangle.
    virtual bool hitTest(const Vec2& world) const;

    // --- relative layout ---
    void setRelativeLayout(std::optional<RelativeLayout> layout) { relative_ = std::move(layout); }
    const std::optional<RelativeLayout>& getRelativeLayout() const { return relative_; }

    // --- notifications, called as the node joins or leaves the running scene.
    // Overrides call the base: it walks the children.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and timers and drops the node's event listeners, for this
    // node and its whole subtree. Runs when a node is removed with cleanup.
    virtual void cleanup();

    // --- timers (on the Director's scheduler; paused while not running) ---
    void schedule(TimerCallback cb, double interval, const std::string& key);
    // repeat: how many times after the first; Scheduler::REPEAT_FOREVER for ever.
    void schedule(TimerCallback cb, double interval, unsigned repeat, double delay,
                  const std::string& key);
    void scheduleOnce(TimerCallback cb, double delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    void pause();
    void resume();

    // --- actions ---
    ActionPtr runAction(const ActionPtr& action);
    void stopAllActions();
    void stopAction(const ActionPtr& action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    ActionPtr getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;
    // Advances this node's actions; the scheduler calls it every frame.
    void stepActions(double dt);

    // A token that lives exactly as long as this node; engine services hold a
    // weak copy so that they never call into a freed node.
    std::weak_ptr<void> lifeToken() const { return lifeToken_; }

    // --- repaint ---
    // Tells the window's renderer that what this node draws changed, so that
    // its old and new boxes are drawn again. The node's own setters of
    // geometry, visibility, colour and tree call it; a widget calls it from
    // every setter that changes what it shows.
    void markPaintDirty();
    // The node moved, turned or changed scale: what it and its subtree draw,
    // in its own space, stays as it was.
    void markPaintMoved();
    // What the renderers know of where this node draws; kept on the node so
    // a frame finds it without a search. Boxes are in the node's own space,
    // so that moving a node leaves the boxes of its subtree as they are.
    struct PaintState {
        // What the node draws itself, and what it and its subtree draw
        // (within the node's clip); no width holds nothing. Current while
        // their stamps are paintEpoch() + 1 (0 after a change).
        Rect own, subtree;
        uint64_t ownAt = 0, subtreeAt = 0;
        // The subtree's box in the parent's space, as the parent's last
        // measure found it; current while its stamp is paintEpoch() + 1 (0
        // once the node changed or moved). It lets a parent of many
        // children pass over those outside a clip without their transforms.
        Rect inParent;
        uint64_t inParentAt = 0;
        // As the window's renderer last drew it (see render::DamageRenderer,
        // which alone writes these): the subtree's box and the transform to
        // the parent it was drawn with.
        Rect drawn;
        AffineTransform drawnToParent;
        bool wasDrawn = false;
        bool dirty = true;         // what the node draws changed since
        bool moved = false;        // its transform changed since
        bool subtreeDirty = true;  // something under it changed since
        // A change that passes down (opacity, colour, a new parent): the
        // boxes below are to be measured again, and kept as drawn again.
        bool belowStale = false, belowUndrawn = false;
    };
    PaintState& paintState() const { return paint_; }
    // Where painted nodes that left their tree were drawn (world space), for
    // the window's renderer to draw again; a long list is merged into its bounds.
    static std::vector<Rect>& leftBoxes();
    // Every node draws again at the next frame: what nodes name (pictures,
    // sheet frames) changed under them.
    static void repaintAll();
    static uint64_t paintEpoch();

  protected:
    // The one place children are attached; containers override it to redirect.
    virtual void addChildHelper(const NodePtr& child, int localZOrder, std::optional<int64_t> tag,
                                std::optional<std::string> name);
    void addRealChild(const NodePtr& child, int localZOrder, std::optional<int64_t> tag,
                      std::optional<std::string> name);
    void removeRealChild(const NodePtr& child, bool cleanup);
    void removeAllRealChildren(bool cleanup);
    void detachChild(const NodePtr& child, bool cleanup);
    void sortChildren() const;

  private:
    void setPositionXY(float x, float y) {
        if (position_.x != x || position_.y != y) markPaintMoved();
        position_ = {x, y};
    }
    // Marks every ancestor as holding a change, up to one already marked.
    void notePaintChangeAbove();
    // A change of the node that shows in its subtree too (what is cascaded).
    void markPaintCascade();
    // The same, from this node: a child of it left.
    void notePaintChangeBelow();
    // Where the node was last drawn by the window's renderer, in world space.
    std::optional<Rect> drawnWorldBox() const;

    std::string name_;
    int64_t tag_ = INVALID_TAG;
    std::any userData_;
    Node* parent_ = nullptr;
    mutable std::vector<NodePtr> children_;
    mutable bool childrenDirty_ = false;
    int localZOrder_ = 0;
    uint64_t orderOfArrival_ = 0;
    bool running_ = false;
    bool transitionFinished_ = false;
    bool paused_ = true;

    Vec2 position_;
    Vec2 anchor_;
    bool ignoreAnchor_ = false;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    bool cascadeOpacity_ = true;
    Color3B color_;
    bool cascadeColor_ = false;
    std::optional<RelativeLayout> relative_;

    // Key of the per-frame entry that steps the actions; distinct from the
    // node itself so that unscheduling the node's timers leaves actions running.
    const void* actionsKey() const { return &actions_; }
    std::vector<ActionPtr> actions_;
    std::vector<ActionPtr> stepBuffer_;  // the copy stepActions walks, kept for its capacity
    bool actionsScheduled_ = false;
    std::shared_ptr<int> lifeToken_;
    mutable PaintState paint_;
    static inline uint64_t treeGeneration_ = 0;
};

}  // namespace engine
