#pragma once
// Shared view functions of the global library: the pop-in and pop-out motion
// of dialogs, an elastic move, the shared loading view of the running scene,
// the clipped head image, looping skeleton animations and the enabled look
// of buttons. Every one does nothing for a missing node.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/SkeletonAnimation.h"
#include "engine/ui/Widget.h"

namespace core {

class Loading;

// Pop-in: scale 0, to 1.25 in 0.15 s, to 1 in 0.1 s, then the callback.
void global_show(const engine::NodePtr& node, std::function<void()> callback = {});
// Pop-out: scale to 0 in 0.1 s, then the callback. Reports at once that the
// page shown last (g_pagename) disappeared, when the bridge offers that.
void global_hide(const engine::NodePtr& node, std::function<void()> callback = {});
// Moves to the point in 0.5 s with an elastic ease (period 1.7), then the callback.
void global_moveTo(const engine::NodePtr& node, const engine::Vec2& point,
                   std::function<void()> callback = {});

// The running scene's loading view "loading_view_global" (made at drawing
// order 10000 when missing), shown with the callback and the text.
std::shared_ptr<Loading> showLoadingViewGlobal(std::function<void()> callback = {},
                                               const std::string& text = "");
// Removes the running scene's loading view; leaving the scene hides it, so
// its callback runs.
void hideLoadingViewGlobal();

// The head image clipped by a mask, named "FaceImg", at the parent's centre
// (replacing an earlier one). Mask type 0 a circle of 66 (image raised by
// 10), 2 the frame "main_touxiangkuang_touming.png" of 58, any other 100. An
// image name with ".png" is a loaded sprite frame; any other is the cached
// download of that name in the writable folder. nullptr without a parent or
// an image name.
engine::NodePtr createFaceImgViewGlobal(const engine::NodePtr& parent, const engine::Size& size,
                                        int maskType, const std::string& imageName);

// A looping skeleton animation added to the parent: by default the landlord
// animation, with a name one of "spineGame/" (or "loginspine/" for game id
// 0); "idle" for game id 888, else "animation". nullptr when either file is
// missing.
std::shared_ptr<engine::SkeletonAnimation> addBoneAnimation(
    const engine::NodePtr& parent, int gameId, float scale = 1,
    std::optional<engine::Vec2> position = std::nullopt,
    const std::optional<std::string>& name = std::nullopt);

// Enabled and bright together.
// The node at a path of child names below root ("Panel/btn_ok"), one
// getChildByName per step; nullptr when a step finds nothing.
engine::NodePtr childAtPath(const engine::NodePtr& root, std::string_view path);

void Set_Button_Enable(const std::shared_ptr<engine::ui::Widget>& button, bool enabled);

}  // namespace core
