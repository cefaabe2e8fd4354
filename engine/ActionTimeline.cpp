/*
 * Plays keyframe data on a tree of nodes. While playing, step() turns elapsed time into a frame
 * number, fires the events passed on the way and writes the tracks' values for that frame to their
 * nodes. The goto methods set the range and restart the clock. The position is derived from
 * startFrame_ and time_, so the two must change together.
 */
#include "engine/ActionTimeline.h"

#include <algorithm>
#include <cmath>

#include "engine/ErrorBoundary.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

std::shared_ptr<ActionTimeline> ActionTimeline::create(std::shared_ptr<const TimelineData> data) {
    return std::make_shared<ActionTimeline>(std::move(data));
}

// Null data is replaced by an empty timeline, so the other methods read data_ without a null test.
ActionTimeline::ActionTimeline(std::shared_ptr<const TimelineData> data)
    : data_(data ? std::move(data) : std::make_shared<TimelineData>()) {
    endFrame_ = data_->duration;
}

void ActionTimeline::startWithTarget(Node* target) {
    // Nothing is applied until a frame is played or paused on.
    Action::startWithTarget(target);
}

void ActionTimeline::gotoFrameAndPlay(int startFrame, bool loop) {
    gotoFrameAndPlay(startFrame, data_->duration, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop) {
    ++generation_;
    startFrame_ = startFrame;
    endFrame_ = std::max(startFrame, endFrame);
    currentFrame_ = startFrame;
    time_ = 0;
    loop_ = loop;
    playing_ = true;
    applyFrame(startFrame);
    // The lower bound is exclusive, so startFrame - 1 lets events on the start frame itself fire:
    // starting at 10 covers only frame 10.
    fireEvents(startFrame - 1, startFrame);
}

// Moves the start to the paused frame and leaves endFrame_ alone, so resume() goes on from here to
// the end set earlier. No events fire.
void ActionTimeline::gotoFrameAndPause(int frame) {
    ++generation_;
    currentFrame_ = frame;
    startFrame_ = frame;
    time_ = 0;
    playing_ = false;
    applyFrame(frame);
}

bool ActionTimeline::hasAnimation(const std::string& name) const {
    for (const auto& a : data_->animations) {
        if (a.name == name) return true;
    }
    return false;
}

void ActionTimeline::playTimeline(const std::string& name, bool loop) {
    for (const auto& a : data_->animations) {
        if (a.name == name) {
            gotoFrameAndPlay(a.startFrame, a.endFrame, loop);
            return;
        }
    }
    logLine("timeline: no animation named %s", name.c_str());
}

void ActionTimeline::step(double dt) {
    if (!playing_ || !target_) return;
    time_ += dt * speed_;
    double fps = data_->fps > 0 ? data_->fps : 60;
    double frame = startFrame_ + time_ * fps;
    // The epsilon makes a time that rounding left just under a whole frame count as that frame.
    if (frame + TIME_EPSILON * fps < endFrame_) {
        int whole = static_cast<int>(std::floor(frame + TIME_EPSILON * fps));
        fireEvents(currentFrame_, whole);
        currentFrame_ = whole;
        applyFrame(frame);
        return;
    }
    // Reached the end frame.
    uint64_t gen = generation_;
    fireEvents(currentFrame_, endFrame_);
    currentFrame_ = endFrame_;
    applyFrame(endFrame_);
    if (lastFrame_) {
        // Calls a copy, since the callback may replace or clear lastFrame_ while it runs.
        auto cb = lastFrame_;
        guarded("timeline last frame", cb);
    }
    if (gen != generation_ || !target_) return;  // the callback replayed or removed it
    if (!loop_) {
        playing_ = false;
        return;
    }
    // The overshoot is carried into the next round, so a loop keeps its pace. With range 10 to 20
    // and frame 33, over is 13, fmod leaves 3 and play goes on at frame 13. A range of zero would
    // make fmod give NaN.
    double range = endFrame_ - startFrame_;
    double over = frame - endFrame_;
    if (range <= 0)
        over = 0;
    else
        over = std::fmod(over, range);
    time_ = over / fps;
    currentFrame_ = startFrame_ + static_cast<int>(std::floor(over + TIME_EPSILON * fps));
    applyFrame(startFrame_ + over);
}

// Takes one child name per "/" from target_ down: "a/b" is child b of child a. A missing child, or
// no target, gives null.
Node* ActionTimeline::resolve(const std::string& path) const {
    Node* n = target_;
    size_t start = 0;
    while (n && start < path.size()) {
        size_t slash = path.find('/', start);
        std::string seg =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        n = n->getChildByName(seg).get();
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return n;
}

void ActionTimeline::applyFrame(double frame) {
    if (!target_) return;
    for (const auto& track : data_->tracks) {
        if (track.frames.empty()) continue;
        Node* n = resolve(track.nodePath);
        if (!n) continue;
        const auto& fs = track.frames;
        std::vector<float> v;
        if (frame <= fs.front().frame) {
            v = fs.front().values;
        } else if (frame >= fs.back().frame) {
            v = fs.back().values;
        } else {
            // The frame lies strictly between the first and last keyframes here, so i + 1 exists.
            // The scan ends with a.frame <= frame < b.frame, which keeps the divisor below above
            // zero.
            size_t i = 0;
            while (i + 1 < fs.size() && fs[i + 1].frame <= frame) ++i;
            const auto& a = fs[i];
            const auto& b = fs[i + 1];
            v = a.values;
            if (a.tween && track.property != TimelineData::Property::VISIBLE) {
                // Keyframes at 10 and 20 with values 0 and 4 give k = 0.5 and the value 2 at frame
                // 15.
                double k = (frame - a.frame) / static_cast<double>(b.frame - a.frame);
                for (size_t j = 0; j < v.size() && j < b.values.size(); ++j) {
                    v[j] = static_cast<float>(a.values[j] + (b.values[j] - a.values[j]) * k);
                }
            }
        }
        if (v.empty()) continue;
        switch (track.property) {
            case TimelineData::Property::POSITION:
                if (v.size() >= 2) n->setPosition(v[0], v[1]);
                break;
            case TimelineData::Property::SCALE:
                n->setScale(v[0], v.size() >= 2 ? v[1] : v[0]);
                break;
            case TimelineData::Property::ROTATION:
                n->setRotation(v[0]);
                break;
            case TimelineData::Property::OPACITY:
                // Clamped before narrowing: 300 becomes 255, where the bare cast would wrap to 44.
                n->setOpacity(static_cast<uint8_t>(std::clamp(std::lround(v[0]), 0L, 255L)));
                break;
            case TimelineData::Property::VISIBLE:
                n->setVisible(v[0] >= 0.5f);
                break;
        }
    }
}

// Going from 3 to 5 fires the events of frames 4 and 5, in stored order. The node handed over is
// null when its path finds nothing.
void ActionTimeline::fireEvents(int fromExclusive, int toInclusive) {
    if (!frameEvent_ || toInclusive <= fromExclusive) return;
    for (const auto& e : data_->events) {
        if (e.frame > fromExclusive && e.frame <= toInclusive) {
            Node* n = resolve(e.nodePath);
            auto cb = frameEvent_;
            guarded("timeline frame event", [&] { cb(e.name, e.frame, n); });
            if (!target_) return;
        }
    }
}

}  // namespace engine
