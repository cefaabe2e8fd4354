/*
 * Keeps one engine instance and drives its frame: queued work and timers run first, then a running
 * transition advances, then the latest requested scene change is applied. Stack calls edit stack_
 * at once but only leave a request in pending_, so scene callbacks run from the loop and not from
 * inside the call. A timed change lives in transition_ until its duration is over, while running_
 * still names the outgoing scene. The rest maps design units to frame pixels and feeds one touch,
 * keys and text to the dispatcher or the focused input.
 */
#include "engine/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/Action.h"
#include "engine/ErrorBoundary.h"
#include "engine/MainThreadQueue.h"
#include "engine/render/ImageCache.h"
#include "engine/render/SdlRuntime.h"

namespace engine {
namespace {
std::unique_ptr<Director>& slot() {
    static std::unique_ptr<Director> d;
    return d;
}
}  // namespace

Director& Director::makeInstance() {
    auto& d = slot();
    if (!d) d = std::make_unique<Director>();
    // Set only once the constructor has returned. Code run by the constructor must not call
    // getInstance(): the slot is still empty then, and a second Director would be built.
    instance_ = d.get();
    return *d;
}

void Director::destroyInstance() {
    // Move out first so that nothing reached during teardown sees a half-dead one.
    instance_ = nullptr;
    auto old = std::move(slot());
    old.reset();
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()), dispatcher_(std::make_unique<EventDispatcher>()) {
    render::SdlRuntime::shapeHeap();
    updateResolution();
}

Director::~Director() {
    // Scenes hold nodes whose timers and listeners point into the services
    // below; drop the scenes first.
    transition_.reset();
    pending_.reset();
    running_.reset();
    stack_.clear();
}

// --- scene stack ---

bool Director::onStack(const ScenePtr& scene) const {
    return std::find(stack_.begin(), stack_.end(), scene) != stack_.end();
}

// The last request wins. Several stack calls between two frames lead to one change, straight to
// the scene asked for last.
void Director::requestScene(const ScenePtr& scene, Transition t) { pending_ = Pending{scene, t}; }

void Director::runWithScene(const ScenePtr& scene) {
    if (!scene || !stack_.empty()) return;
    pushScene(scene);
}

void Director::pushScene(const ScenePtr& scene, Transition t) {
    // A scene is pushed at most once, as cleanupIfGone() takes being on the stack to mean that it
    // will be shown again.
    if (!scene || onStack(scene)) return;
    stack_.push_back(scene);
    requestScene(scene, t);
}

void Director::replaceScene(const ScenePtr& scene, Transition t) {
    if (!scene) return;
    if (stack_.empty()) {
        pushScene(scene, t);
        return;
    }
    if (stack_.back() == scene) return;
    ScenePtr old = stack_.back();
    stack_.back() = scene;
    // Must follow the change to the stack: the cleanup is skipped for a scene still found there.
    dropIfNeverShown(old);
    requestScene(scene, t);
}

void Director::popScene(Transition t) {
    if (stack_.empty()) return;
    ScenePtr top = stack_.back();
    stack_.pop_back();
    dropIfNeverShown(top);
    requestScene(stack_.empty() ? nullptr : stack_.back(), t);
}

void Director::popToRootScene() { popToSceneStackLevel(1); }

void Director::popToSceneStackLevel(size_t level) {
    // Popping to the root with one scene left, or with none, requests nothing. With A, B, C and
    // level 1, C goes first, then B, and A is requested without a transition.
    if (level >= stack_.size()) return;
    while (stack_.size() > level) {
        ScenePtr top = stack_.back();
        stack_.pop_back();
        dropIfNeverShown(top);
    }
    requestScene(stack_.empty() ? nullptr : stack_.back(), {});
}

void Director::end() {
    while (!stack_.empty()) {
        ScenePtr top = stack_.back();
        stack_.pop_back();
        dropIfNeverShown(top);
    }
    requestScene(nullptr, {});
}

void Director::dropIfNeverShown(const ScenePtr& scene) {
    // The running scene (and one coming in) leave through their exit when the
    // change is applied; any other scene taken off the stack just goes.
    if (scene == running_ || (transition_ && transition_->incoming == scene)) return;
    cleanupIfGone(scene);
}

// A scene covered by a push is still on the stack, so it exits without cleanup and can enter again
// later.
void Director::cleanupIfGone(const ScenePtr& scene) {
    if (!scene || onStack(scene)) return;
    guarded("scene cleanup", [&] { scene->cleanup(); });
}

double Director::getTransitionProgress() const {
    if (!transition_) return 1.0;
    double d = transition_->transition.duration;
    // A duration of zero or less counts as done, which also avoids the division. 0.25 s into a 0.5
    // s transition gives 0.5.
    return d <= 0 ? 1.0 : std::min(1.0, transition_->elapsed / d);
}

TransitionKind Director::getTransitionKind() const {
    return transition_ ? transition_->transition.kind : TransitionKind::NONE;
}

ScenePtr Director::getTransitionIncomingScene() const {
    return transition_ ? transition_->incoming : nullptr;
}

// The dispatcher holds raw pointers, so this must run after each change of running_ or
// transition_. Later scenes rank higher there: during a transition the incoming scene's listeners
// hear before the outgoing one's.
void Director::refreshActiveScenes() {
    std::vector<Scene*> scenes;
    if (running_) scenes.push_back(running_.get());
    if (transition_ && transition_->incoming) scenes.push_back(transition_->incoming.get());
    dispatcher_->setActiveScenes(std::move(scenes));
}

void Director::applyPending() {
    if (!pending_) return;
    // A change asked for during a transition first completes that transition.
    if (transition_) finishTransition();
    // Taken out before any callback below runs, so a change requested by onExit or onEnter stays
    // pending for the next frame instead of being wiped by the reset.
    Pending p = std::move(*pending_);
    pending_.reset();
    ScenePtr outgoing = running_;
    ScenePtr incoming = p.scene;
    // Pushing B over A and popping it before the frame ends requests A again, so A sees no exit or
    // enter.
    if (incoming == outgoing) return;

    if (outgoing) guarded("scene exit", [&] { outgoing->onExitTransitionDidStart(); });
    // A transition needs a scene on both sides. The first scene and the end of the last one switch
    // at once, whatever the duration.
    if (p.transition.duration > 0 && incoming && outgoing) {
        transition_ = Running{incoming, outgoing, p.transition, 0};
        guarded("scene enter", [&] { incoming->onEnter(); });
        refreshActiveScenes();
        return;
    }
    // Here the old scene exits before the new one enters. With a transition it is the other way
    // round: the incoming scene has entered long before finishTransition() calls onExit on the
    // outgoing one.
    if (outgoing) {
        guarded("scene exit", [&] { outgoing->onExit(); });
        cleanupIfGone(outgoing);
    }
    running_ = incoming;
    refreshActiveScenes();
    if (incoming) {
        guarded("scene enter", [&] { incoming->onEnter(); });
        guarded("scene enter", [&] { incoming->onEnterTransitionDidFinish(); });
    }
}

void Director::finishTransition() {
    if (!transition_) return;
    // The local copy keeps both scenes alive through the callbacks, and the outgoing one until the
    // dispatcher has dropped its pointer to it.
    Running t = std::move(*transition_);
    transition_.reset();
    guarded("scene exit", [&] { t.outgoing->onExit(); });
    cleanupIfGone(t.outgoing);
    running_ = t.incoming;
    refreshActiveScenes();
    guarded("scene enter", [&] { t.incoming->onEnterTransitionDidFinish(); });
}

// --- loop ---

void Director::mainLoop(double dt) {
    // Only compared with the running scene at the end of the frame, not dereferenced, since the
    // scene may be gone by then.
    const Scene* shown = running_.get();
    MainThreadQueue::instance().drain();
    scheduler_->update(dt);
    if (transition_) {
        transition_->elapsed += dt;
        // The epsilon lets a sum of frame times that rounding left slightly short still finish in
        // this frame.
        if (transition_->elapsed + Action::TIME_EPSILON >= transition_->transition.duration) {
            finishTransition();
        }
    }
    // Runs after the advance above, so a transition started here is first shown at progress 0 and
    // gets its first dt in the next frame.
    applyPending();
    if (running_.get() != shown) releasePicturesOfGoneScreens();
}

void Director::releasePicturesOfGoneScreens() {
    // Decoded pictures are the largest memory a screen leaves behind. What
    // no canvas holds goes now; what a window still showed in its last frame
    // goes after its next one.
    render::ImageCache& images = render::ImageCache::shared();
    images.sweep();
    images.sweepAfterNextFrame();
}

// --- resolution ---

void Director::setDesignResolutionSize(float w, float h, ResolutionPolicy policy) {
    designSize_ = {w, h};
    policy_ = policy;
    updateResolution();
}

void Director::setFrameSize(float w, float h) {
    frameSize_ = {w, h};
    updateResolution();
}

void Director::updateResolution() {
    winSize_ = designSize_;
    // Guards the divisions below; world units then equal frame pixels.
    if (designSize_.empty() || frameSize_.empty()) {
        scaleX_ = scaleY_ = 1;
        viewport_ = {0, 0, frameSize_.width, frameSize_.height};
        return;
    }
    // With a 1136x640 design on a 2272x1536 frame the scales are 2 and 2.4. SHOW_ALL takes 2,
    // leaving borders 128 pixels high; NO_BORDER takes 2.4, and the width overflows to 2726.4
    // pixels.
    scaleX_ = frameSize_.width / designSize_.width;
    scaleY_ = frameSize_.height / designSize_.height;
    switch (policy_) {
        case ResolutionPolicy::EXACT_FIT:
            break;
        case ResolutionPolicy::NO_BORDER:
            scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
            break;
        case ResolutionPolicy::SHOW_ALL:
            scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
            break;
        case ResolutionPolicy::FIXED_HEIGHT:
            scaleX_ = scaleY_;
            // Rounded up so that the world still covers the frame: 2272 / 2.4 = 946.67 becomes
            // 947.
            winSize_.width = std::ceil(frameSize_.width / scaleX_);
            break;
        case ResolutionPolicy::FIXED_WIDTH:
            scaleY_ = scaleX_;
            winSize_.height = std::ceil(frameSize_.height / scaleY_);
            break;
    }
    float vw = winSize_.width * scaleX_;
    float vh = winSize_.height * scaleY_;
    // Centred on the frame; the origin is negative on a side that overflows.
    viewport_ = {(frameSize_.width - vw) / 2, (frameSize_.height - vh) / 2, vw, vh};
}

Size Director::getVisibleSize() const {
    if (policy_ == ResolutionPolicy::NO_BORDER) {
        return {frameSize_.width / scaleX_, frameSize_.height / scaleY_};
    }
    return winSize_;
}

Vec2 Director::getVisibleOrigin() const {
    if (policy_ == ResolutionPolicy::NO_BORDER) {
        // In the 2.4 example 946.67 of 1136 units are visible, so the visible part starts at x =
        // 94.67.
        Size v = getVisibleSize();
        return {(winSize_.width - v.width) / 2, (winSize_.height - v.height) / 2};
    }
    return {0, 0};
}

Rect Director::getViewport() const { return viewport_; }

Vec2 Director::frameToWorld(const Vec2& px) const {
    // Window y runs down and world y up. Pixels in a border map outside the design area: with
    // SHOW_ALL above, the top row gives y = 704 for a height of 640.
    float yUp = frameSize_.height - px.y;
    return {(px.x - viewport_.origin.x) / scaleX_, (yUp - viewport_.origin.y) / scaleY_};
}

// --- input ---

void Director::injectTouch(TouchPhase phase, const Vec2& world) {
    if (phase == TouchPhase::BEGAN) {
        // One finger: a new press first cancels a touch still held.
        if (touchActive_) injectTouch(TouchPhase::CANCELLED, touch_.getLocation());
        // No press begins while scenes are changing over.
        if (transition_) return;
        touch_.setTouchInfo(0, world, true);
        touchActive_ = true;
    } else {
        // Also drops the moves and the end of a press that was refused during a transition.
        if (!touchActive_) return;
        touch_.setTouchInfo(0, world, false);
        // Cleared before the dispatch, so a listener that injects a new press does not cancel the
        // touch now ending.
        if (phase == TouchPhase::ENDED || phase == TouchPhase::CANCELLED) touchActive_ = false;
    }
    EventTouch ev(phase, &touch_);
    dispatcher_->dispatchEvent(ev);
}

void Director::injectTap(const Vec2& world) {
    injectTouch(TouchPhase::BEGAN, world);
    injectTouch(TouchPhase::ENDED, world);
}

void Director::injectKey(KeyCode key, bool pressed) {
    // The focused input consumes only the press; the release of Enter still reaches the key
    // listeners.
    if (key == KeyCode::KEY_ENTER && pressed) {
        if (auto* f = getKeyboardFocus()) {
            guarded("keyboard", [&] { f->sendReturn(); });
            return;
        }
    }
    EventKeyboard ev(key, pressed);
    dispatcher_->dispatchEvent(ev);
}

void Director::injectText(const std::string& utf8) {
    if (auto* f = getKeyboardFocus()) guarded("keyboard", [&] { f->insertText(utf8); });
}

void Director::injectBackspace() {
    if (auto* f = getKeyboardFocus()) guarded("keyboard", [&] { f->deleteBackward(); });
}

void Director::setKeyboardFocus(TextInputTarget* target, std::weak_ptr<void> token) {
    if (TextInputTarget* prev = getKeyboardFocus(); prev && prev != target) {
        // Cleared before the old input is told, so its callback finds no focus. An input whose
        // token has expired is not called.
        focus_ = nullptr;
        focusToken_.reset();
        prev->keyboardFocusLost();
    }
    focus_ = target;
    focusToken_ = std::move(token);
}

void Director::clearKeyboardFocus(const TextInputTarget* target) {
    // An input that has already lost the keyboard cannot take it from the one that holds it now.
    if (focus_ == target) {
        focus_ = nullptr;
        focusToken_.reset();
    }
}

TextInputTarget* Director::getKeyboardFocus() const {
    // The token guards the raw pointer after its node has died. An empty token counts as expired,
    // so a target set with one never has focus.
    if (!focus_ || focusToken_.expired()) return nullptr;
    return focus_;
}

}  // namespace engine
