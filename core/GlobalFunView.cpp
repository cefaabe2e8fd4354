/*
 * Animates nodes, shows a shared loading view, builds masked pictures and skeleton animations, and
 * finds children by path. The loading view is known only by its name in the current scene, so
 * showing and hiding need no stored pointer but must happen while the same scene is current.
 * Functions given a null node, parent or button do nothing. Callbacks of the animations run as the
 * last step of an action sequence.
 */
#include "core/GlobalFunView.h"

#include <cmath>

#include "core/HelpHooks.h"
#include "core/Loading.h"
#include "core/eventConfig.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Sprite.h"

namespace core {
namespace {

constexpr const char* kLoadingViewName = "loading_view_global";
constexpr int kLoadingViewOrder = 10000;
constexpr const char* kFaceImgName = "FaceImg";

// The scene that is shown or about to be shown: the top of the stack, so
// that a view made right after a scene change lands on the new scene.
engine::ScenePtr currentScene() {
    engine::Director& director = engine::Director::getInstance();
    const auto& stack = director.getSceneStack();
    // With an empty stack the running scene is used, which may be null; both callers test for
    // that.
    return stack.empty() ? director.getRunningScene() : stack.back();
}

std::shared_ptr<engine::CallFunc> then(std::function<void()> callback) {
    return engine::CallFunc::create([callback = std::move(callback)] {
        // Calling an empty std::function throws, so this test is what lets callers leave the
        // callback out.
        if (callback) callback();
    });
}

float roundTo2(float v) { return std::round(v * 100.0f) / 100.0f; }

// A picture whose size is unknown (a missing file) is left at scale 1
// rather than scaled without bound.
float fitScale(float want, float have) { return have > 0 ? roundTo2(want / have) : 1.0f; }

// What is needed to place a mask: the node used as stencil, the nominal width its scale is
// computed from, and how far the finished view sits above the parent's centre.
struct Mask {
    engine::NodePtr node;
    float width;
    float raise;
};

Mask maskOfType(int maskType) {
    switch (maskType) {
        case 0:
            return {engine::Sprite::create("commonModule/game_head_mask_circle66.png"), 66, 10};
        case 2:
            return {engine::Sprite::createWithSpriteFrameName("main_touxiangkuang_touming.png"), 58,
                    0};
        // Every type other than 0 and 2 gets this mask.
        default:
            return {engine::Sprite::create("commonModule/game_head_mask100.png"), 100, 0};
    }
}

std::shared_ptr<engine::Sprite> faceImage(const std::string& imageName) {
    // A name containing ".png" is taken as a sprite frame name; any other is a file in the
    // writable folder, with ".png" added.
    if (imageName.find(".png") != std::string::npos)
        return engine::Sprite::createWithSpriteFrameName(imageName);
    return engine::Sprite::create(engine::FileUtils::getInstance().getWritablePath() + imageName +
                                  ".png");
}

}  // namespace

void global_show(const engine::NodePtr& node, std::function<void()> callback) {
    if (!node) return;
    // The node starts from nothing, grows past its size to 1.25 and settles at 1.0 after 0.25
    // seconds. A scale it had before is lost.
    node->setScale(0);
    node->runAction(engine::Sequence::create(engine::ScaleTo::create(0.15, 1.25f),
                                             engine::ScaleTo::create(0.1, 1.0f),
                                             then(std::move(callback))));
}

void global_hide(const engine::NodePtr& node, std::function<void()> callback) {
    if (!node) return;
    // The node is only shrunk to 0, not removed from its parent; a caller that wants it gone can
    // do that in the callback.
    node->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.1, 0.0f), then(std::move(callback))));
    // The report is made as soon as the action has been handed over, without waiting for the node
    // to finish shrinking.
    if (auto& report = HelpHooks::get().pageDisappearWithName)
        report(eventConfig::get().g_pagename);
}

void global_moveTo(const engine::NodePtr& node, const engine::Vec2& point,
                   std::function<void()> callback) {
    if (!node) return;
    // The elastic ease makes the node swing around the point before it rests there; the callback
    // waits for that.
    node->runAction(engine::Sequence::create(
        engine::EaseElasticOut::create(engine::MoveTo::create(0.5, point), 1.7),
        then(std::move(callback))));
}

std::shared_ptr<Loading> showLoadingViewGlobal(std::function<void()> callback,
                                               const std::string& text) {
    engine::ScenePtr scene = currentScene();
    if (!scene) return nullptr;
    // An existing view is reused, so repeated calls do not stack views. The callback and text of
    // the latest call replace the earlier ones.
    auto loading = scene->getChildByName<Loading>(kLoadingViewName);
    if (!loading) {
        loading = Loading::create();
        scene->addChild(loading, kLoadingViewOrder, std::string(kLoadingViewName));
    }
    loading->show();
    loading->setCallBack(std::move(callback));
    loading->setText(text);
    return loading;
}

void hideLoadingViewGlobal() {
    // Only the current scene is searched, so a view shown on another scene stays there.
    if (engine::ScenePtr scene = currentScene()) scene->removeChildByName(kLoadingViewName);
}

engine::NodePtr createFaceImgViewGlobal(const engine::NodePtr& parent, const engine::Size& size,
                                        int maskType, const std::string& imageName) {
    if (!parent || imageName.empty()) return nullptr;
    // The old picture goes first, so the parent does not collect several. The check above comes
    // before this, so an empty image name leaves the old picture in place.
    parent->removeChildByName(kFaceImgName);

    Mask mask = maskOfType(maskType);
    auto image = faceImage(imageName);
    image->setScale(fitScale(size.width, image->getContentSize().width));
    // Picture and mask are scaled separately, by width alone, to the same target: for a width of
    // 80, a mask 100 wide gets 0.8 and a picture 160 wide gets 0.5.
    mask.node->setScale(fitScale(size.width, mask.width));

    auto clip = engine::ClippingNode::create(mask.node);
    clip->setAlphaThreshold(0);
    clip->setInverted(false);
    clip->setContentSize(size);
    clip->addChild(image, 2);
    clip->setName(kFaceImgName);
    const engine::Size& box = parent->getContentSize();
    // In a parent of 80 by 80, mask type 0 with its raise of 10 puts the view at (40, 50).
    clip->setPosition(box.width / 2, box.height / 2 + mask.raise);
    parent->addChild(clip);
    return clip;
}

std::shared_ptr<engine::SkeletonAnimation> addBoneAnimation(
    const engine::NodePtr& parent, int gameId, float scale, std::optional<engine::Vec2> position,
    const std::optional<std::string>& name) {
    if (!parent) return nullptr;
    std::string base = "hall_new/res/spine/ddz_dz/spine_ddz_dz";
    // The game id chooses the folder only when a name is given; without one the default animation
    // is used for every game.
    if (name) {
        base = (gameId == 0 ? "hall_new/res/spine/loginspine/" : "hall_new/res/spine/spineGame/") +
               *name;
    }
    const std::string json = base + ".json";
    const std::string atlas = base + ".atlas";
    const engine::FileUtils& files = engine::FileUtils::getInstance();
    // Both files must exist before the animation is created; if either is missing, the parent is
    // left unchanged and the caller gets null.
    if (!files.isFileExist(json) || !files.isFileExist(atlas)) return nullptr;

    auto animation = engine::SkeletonAnimation::createWithJsonFile(json, atlas, scale);
    animation->setAnchorPoint({0.5f, 0.5f});
    const engine::Size& box = parent->getContentSize();
    animation->setPosition(position.value_or(engine::Vec2{box.width / 2, box.height / 2}));
    // The animation loops. Its name depends on the game id, so the skeleton for 888 must contain
    // "idle" and the others "animation".
    animation->setAnimation(0, gameId == 888 ? "idle" : "animation", true);
    parent->addChild(animation);
    return animation;
}

void Set_Button_Enable(const std::shared_ptr<engine::ui::Widget>& button, bool enabled) {
    if (!button) return;
    button->setEnabled(enabled);
    button->setBright(enabled);
}

engine::NodePtr childAtPath(const engine::NodePtr& root, std::string_view path) {
    engine::NodePtr node = root;
    // Each round takes one name up to the next slash, so "a/b" finds a and then b below it. A
    // missing child ends the walk with null, an empty path returns the root, and a slash at the
    // end changes nothing.
    while (node && !path.empty()) {
        const size_t slash = path.find('/');
        node = node->getChildByName(std::string(path.substr(0, slash)));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return node;
}

}  // namespace core
