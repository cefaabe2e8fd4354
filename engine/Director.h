#pragma once
// The one Director: scene stack, transitions, design resolution, the main
// loop, and the Scheduler and EventDispatcher every node uses.
//
// Scene changes (run, push, pop, replace) update the stack at once and take
// effect at the end of the next mainLoop(); the outgoing scene gets
// onExitTransitionDidStart and onExit, the incoming one onEnter and
// onEnterTransitionDidFinish. With a transition the incoming scene enters when
// the transition starts and becomes the running scene after the duration,
// when it gets onEnterTransitionDidFinish; until then the outgoing scene is
// still the running one and no new touch begins.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/Geometry.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/TextInputTarget.h"

namespace engine {

enum class ResolutionPolicy {
    EXACT_FIT,     // stretch both ways to the frame
    NO_BORDER,     // fill the frame, cutting off what overflows
    SHOW_ALL,      // show all of the design size, with borders
    FIXED_HEIGHT,  // keep the design height, widen or narrow the width
    FIXED_WIDTH,   // keep the design width, heighten or shorten the height
};

// How the renderer shows a transition; the engine only times it.
enum class TransitionKind { NONE, FADE, PROGRESS_IN_OUT, SLIDE_IN_R, CROSS_FADE };

struct Transition {
    double duration = 0;
    TransitionKind kind = TransitionKind::NONE;
};

class Director {
  public:
    // Inline: nearly every handler asks, and all but the first find one.
    static Director& getInstance() { return instance_ ? *instance_ : makeInstance(); }
    // Ends the Director: its scenes leave first, then its scheduler and
    // listeners. The next getInstance() makes a fresh one. core::App ends
    // the engine's singletons in their order (App::destroyEngine).
    static void destroyInstance();

    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // --- scene stack ---
    void runWithScene(const ScenePtr& scene);
    void pushScene(const ScenePtr& scene, Transition transition = {});
    void replaceScene(const ScenePtr& scene, Transition transition = {});
    // Popping the last scene ends the Director (no running scene).
    void popScene(Transition transition = {});
    void popToRootScene();
    // Keeps the lowest `level` scenes; 0 ends the Director.
    void popToSceneStackLevel(size_t level);
    void end();

    const ScenePtr& getRunningScene() const { return running_; }
    size_t getSceneStackDepth() const { return stack_.size(); }
    const std::vector<ScenePtr>& getSceneStack() const { return stack_; }
    bool isInTransition() const { return transition_.has_value(); }
    // 0..1 while a transition runs, else 1.
    double getTransitionProgress() const;
    TransitionKind getTransitionKind() const;
    // During a transition: the scene that is coming in.
    ScenePtr getTransitionIncomingScene() const;

    // --- resolution ---
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }
    // The design size after the policy (FIXED_* policies change one side).
    Size getWinSize() const { return winSize_; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Where the design area lies on the frame, in frame pixels (origin lower left).
    Rect getViewport() const;
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Frame pixel with the origin at the top left (window events) to world.
    Vec2 frameToWorld(const Vec2& framePixel) const;

    // --- loop ---
    // Drains engine::MainThreadQueue, ticks the scheduler by dt, then applies
    // the pending scene change and advances a running transition.
    void mainLoop(double dt);
    Scheduler& getScheduler() { return *scheduler_; }
    EventDispatcher& getEventDispatcher() { return *dispatcher_; }

    // --- input ---
    void injectTouch(TouchPhase phase, const Vec2& world);
    // A began then an ended at the same point.
    void injectTap(const Vec2& world);
    void injectKey(KeyCode key, bool pressed);
    // Typed text and backspace go to the text input that has the keyboard.
    void injectText(const std::string& utf8);
    void injectBackspace();
    bool hasActiveTouch() const { return touchActive_; }
    // The input that has the keyboard; the token is its node's life token.
    void setKeyboardFocus(TextInputTarget* target, std::weak_ptr<void> token);
    void clearKeyboardFocus(const TextInputTarget* target);
    TextInputTarget* getKeyboardFocus() const;

  private:
    static Director& makeInstance();
    // The one in use, owned by the slot in Director.cpp; null when none is.
    static inline Director* instance_ = nullptr;
    struct Pending {
        ScenePtr scene;  // null: end
        Transition transition;
    };
    struct Running {
        ScenePtr incoming;
        ScenePtr outgoing;
        Transition transition;
        double elapsed = 0;
    };
    void requestScene(const ScenePtr& scene, Transition t);
    void applyPending();
    // After the running scene changed: the pictures only a gone screen drew.
    void releasePicturesOfGoneScreens();
    void finishTransition();
    void cleanupIfGone(const ScenePtr& scene);
    void dropIfNeverShown(const ScenePtr& scene);
    void updateResolution();
    void refreshActiveScenes();
    bool onStack(const ScenePtr& scene) const;

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<EventDispatcher> dispatcher_;
    std::vector<ScenePtr> stack_;
    ScenePtr running_;
    std::optional<Pending> pending_;
    std::optional<Running> transition_;

    Size designSize_{1136, 640};
    Size frameSize_{1136, 640};
    Size winSize_{1136, 640};
    ResolutionPolicy policy_ = ResolutionPolicy::SHOW_ALL;
    float scaleX_ = 1, scaleY_ = 1;
    Rect viewport_{0, 0, 1136, 640};

    Touch touch_;
    bool touchActive_ = false;
    TextInputTarget* focus_ = nullptr;
    std::weak_ptr<void> focusToken_;
};

}  // namespace engine
