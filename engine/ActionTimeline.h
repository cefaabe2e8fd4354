#pragma once
// Timelines of layout files: keyframed position, scale, rotation, opacity and
// visibility of nodes of the layout, at a frame rate (60 by default), with
// named animations (frame ranges) and frame events. Run it on the layout
// root (node->runAction(timeline)), then play a range or a named animation.
// It stays on the node when it stops, so it can be played again.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Action.h"

namespace engine {

struct TimelineData {
    enum class Property { POSITION, SCALE, ROTATION, OPACITY, VISIBLE };
    struct Keyframe {
        int frame = 0;
        std::vector<float> values;  // position and scale: 2, the others: 1
        bool tween = true;          // false: hold the value until the next keyframe
    };
    struct Track {
        std::string nodePath;  // names from the root joined by "/"; empty: the root
        Property property = Property::POSITION;
        std::vector<Keyframe> frames;  // sorted by frame
    };
    struct Animation {
        std::string name;
        int startFrame = 0;
        int endFrame = 0;
    };
    struct FrameEvent {
        int frame = 0;
        std::string name;
        std::string nodePath;
    };
    int duration = 0;  // last frame
    double fps = 60;
    std::vector<Track> tracks;
    std::vector<Animation> animations;
    std::vector<FrameEvent> events;
};

class ActionTimeline : public Action {
  public:
    using FrameEventCallback = std::function<void(const std::string& event, int frame, Node* node)>;

    static std::shared_ptr<ActionTimeline> create(std::shared_ptr<const TimelineData> data);
    explicit ActionTimeline(std::shared_ptr<const TimelineData> data);

    void gotoFrameAndPlay(int startFrame, bool loop);
    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    void gotoFrameAndPause(int frame);
    // Plays a named animation; an unknown name is logged and nothing plays.
    void playTimeline(const std::string& animationName, bool loop);
    bool hasAnimation(const std::string& animationName) const;
    void pause() { playing_ = false; }
    void resume() { playing_ = true; }
    bool isPlaying() const { return playing_; }
    bool isLooping() const { return loop_; }
    int getCurrentFrame() const { return currentFrame_; }
    int getStartFrame() const { return startFrame_; }
    int getEndFrame() const { return endFrame_; }
    int getDuration() const { return data_->duration; }
    void setTimeSpeed(double speed) { speed_ = speed; }
    double getTimeSpeed() const { return speed_; }

    // Called (inside the error boundary) each time the end frame is reached.
    void setLastFrameCallFunc(std::function<void()> fn) { lastFrame_ = std::move(fn); }
    void clearLastFrameCallFunc() { lastFrame_ = nullptr; }
    void setFrameEventCallFunc(FrameEventCallback fn) { frameEvent_ = std::move(fn); }
    void clearFrameEventCallFunc() { frameEvent_ = nullptr; }

    void startWithTarget(Node* target) override;
    bool isDone() const override { return false; }
    void step(double dt) override;
    void update(double) override {}
    const TimelineData& data() const { return *data_; }

  private:
    void applyFrame(double frame);
    void fireEvents(int fromExclusive, int toInclusive);
    Node* resolve(const std::string& path) const;

    std::shared_ptr<const TimelineData> data_;
    int startFrame_ = 0;
    int endFrame_ = 0;
    int currentFrame_ = 0;
    double time_ = 0;  // seconds since startFrame_
    double speed_ = 1;
    bool playing_ = false;
    bool loop_ = false;
    uint64_t generation_ = 0;  // bumped by every goto, so a callback that replays is seen
    std::function<void()> lastFrame_;
    FrameEventCallback frameEvent_;
};

}  // namespace engine
