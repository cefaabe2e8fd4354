/*
 * Builds a screen in a fixed order: construct makes the backdrop, loads the layout, then binds the
 * layout's children. The backdrop, the layout root and the optional touch layer are added as
 * children in that order, which puts the backdrop lowest and the detector on top. The detector's
 * listener notes where a touch starts and last moves, and settles isMoving when it ends. The node
 * overrides at the end pass transitions and clean-up on to the screen's hooks.
 */
#include "core/UiViewBase.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "engine/Director.h"
#include "engine/EventListener.h"
#include "engine/Layer.h"
#include "engine/LayoutLoader.h"
#include "engine/ui/Helper.h"

namespace core {
namespace {

engine::Size displaySize() { return engine::Director::getInstance().getWinSize(); }

const char* phaseName(engine::ui::Widget::TouchEventType type) {
    switch (type) {
        case engine::ui::Widget::TouchEventType::BEGAN:
            return "began";
        case engine::ui::Widget::TouchEventType::MOVED:
            return "moved";
        case engine::ui::Widget::TouchEventType::ENDED:
            return "ended";
        case engine::ui::Widget::TouchEventType::CANCELED:
            break;
    }
    return "cancelled";
}

// Children that are not widgets are passed over, a missing child included. Each listener keeps its
// own copy of the method, so it does not depend on the binding record.
void wireEvents(const engine::NodePtr& child, const std::vector<BindingEvent>& events) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(child.get());
    if (!widget) return;
    for (const BindingEvent& e : events) {
        if (e.event != "touch" || !e.method) continue;
        widget->addTouchEventListener(
            [method = e.method](engine::ui::Widget* sender, engine::ui::Widget::TouchEventType t) {
                method(TouchEventInfo{phaseName(t), sender});
            });
    }
}

}  // namespace

UiViewBase::UiViewBase(const char* className) : className_(className) {}

void UiViewBase::construct(std::string name, const char* ownFile,
                           const ResourceBinding* ownBinding) {
    name_ = std::move(name);
    isMoving = false;
    createBackdrop();
    // Without an own file the bindings are skipped too, since createResoueceBinding throws when
    // there is no layout root.
    if (!ownFile) return;
    createResoueceNode(ownFile);
    if (ownBinding) createResoueceBinding(*ownBinding);
}

void UiViewBase::createBackdrop() {
    const engine::Size size = displaySize();
    dynamicNode = engine::ui::Layout::create();
    dynamicNode->setContentSize(size);
    dynamicNode->setAnchorPoint({0.5f, 0.5f});
    // With the anchor in the middle, half the display size makes the panel cover the display
    // exactly: 1136 x 640 puts it at 568, 320.
    dynamicNode->setPosition(size.width / 2, size.height / 2);
    dynamicNode->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
    dynamicNode->setBackGroundColor({255, 255, 255});
    // While shown it takes every touch that reaches it, so nothing below
    // the screen can be touched through it.
    dynamicNode->setTouchEnabled(true);
    dynamicNode->addClickEventListener([](engine::ui::Widget*) {});
    dynamicNode->setVisible(false);
    engine::ui::Helper::doLayout(dynamicNode.get());
    addChild(dynamicNode);
}

// The old root goes before the new file is read, so after a failed load the screen has no root.
// Fields bound from the old root keep its children until createResoueceBinding runs again.
void UiViewBase::createResoueceNode(const std::string& file) {
    if (resourceNode_) {
        resourceNode_->removeFromParent();
        resourceNode_.reset();
    }
    engine::NodePtr root;
    try {
        root = engine::createNodeFromLayout(file);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string(className_) +
                                 ":createResoueceNode() - load resource node from file \"" + file +
                                 "\" failed: " + e.what());
    }
    resourceNode_ = root;
    addChild(root);
    if (isNeedDoLayerOut) {
        // The size must be set first, because doLayout arranges the children by it.
        root->setContentSize(displaySize());
        engine::ui::Helper::doLayout(root.get());
    }
    // Comes after the root was added, so that the touch layer lies above it.
    if (isOnTouchEable) initTouch();
}

void UiViewBase::createResourceAction() {
    // A class without a layout file, a screen without a root and a file without a timeline are
    // passed over silently.
    if (!classFilename_ || !resourceNode_) return;
    auto timeline = engine::LayoutLoader::createTimeline(classFilename_);
    if (!timeline) return;
    resourceNode_->runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);
}

void UiViewBase::createResoueceBinding(const ResourceBinding& binding) {
    if (!resourceNode_) {
        throw std::runtime_error(std::string(className_) +
                                 ":createResoueceBinding() - not load resource node");
    }
    for (const auto& [childName, entry] : binding) {
        engine::NodePtr child = resourceNode_->getChildByName(childName);
        if (entry.varname) vars_[*entry.varname] = child;
        // Runs for a missing child as well, so a field filled from an earlier layout is emptied
        // and does not keep an old node.
        if (entry.assign) entry.assign(child);
        if (child) wireEvents(child, entry.events);
    }
}

engine::NodePtr UiViewBase::getVar(const std::string& varname) const {
    auto it = vars_.find(varname);
    return it == vars_.end() ? nullptr : it->second;
}

void UiViewBase::enableIphoneXView() {
    if (dynamicNode) dynamicNode->setVisible(true);
}

void UiViewBase::enableAdaptImageBgFor1024() {
    if (!resourceNode_) return;
    engine::NodePtr container = resourceNode_->getChildByName("Panel_Container");
    if (!container) return;
    const engine::Size size = displaySize();
    // The larger factor covers both directions. At 1136 x 640 the factors are about 1.109 and
    // 1.129; 1.129 fills the height and lets the width run over to about 1156.
    container->setScale(std::max(size.width / 1024.0f, size.height / 567.0f));
}

void UiViewBase::initTouch() {
    // One detector per screen: a second call (a reloaded layout) replaces it
    // and keeps it on top.
    if (auto old = touchLayer_.lock()) old->removeFromParent();
    auto layer = engine::Layer::create();
    addChild(layer);
    // Held weakly: the node tree owns the layer, and lock gives nothing once it is gone.
    touchLayer_ = layer;

    // Seen before the widgets below (scene-graph order) and never swallowed,
    // so the widgets still get every touch.
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        // Clears the result of the previous touch; returning true below claims this touch, without
        // which no move or end would be reported.
        isMoving = false;
        beginPos = touch->getLocation();
        return true;
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        movePos = touch->getLocation();
    };
    listener->onTouchEnded = [this](engine::Touch*, engine::Event*) {
        // The distance runs from the start to the last move; the release
        // point itself does not count.
        if (beginPos && movePos &&
            (std::fabs(movePos->x - beginPos->x) > kDragDistance ||
             std::fabs(movePos->y - beginPos->y) > kDragDistance)) {
            isMoving = true;
        }
        beginPos.reset();
        movePos.reset();
    };
    // A cancelled touch leaves no stale point behind for the next one.
    listener->onTouchCancelled = [this](engine::Touch*, engine::Event*) {
        beginPos.reset();
        movePos.reset();
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        listener, layer.get());
}

void UiViewBase::onEnterTransitionDidFinish() {
    // On entering, the node finishes first and the hook follows; on exit and clean-up the hook
    // runs first, while the node has not yet begun its own part.
    engine::Node::onEnterTransitionDidFinish();
    onEnterTransitionFinish();
}

void UiViewBase::onExitTransitionDidStart() {
    onExitTransitionStart();
    engine::Node::onExitTransitionDidStart();
}

void UiViewBase::cleanup() {
    onCleanup();
    engine::Node::cleanup();
}

}  // namespace core
