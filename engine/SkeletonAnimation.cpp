/*
 * Advances time on numbered tracks and reports each completed play to one listener. setAnimation()
 * puts a fresh state on a track and makes sure a scheduled callback runs, which hands the frame
 * delta to tick(). For each track whose animation has a known positive duration, tick() adds
 * scaled time and turns each duration passed into another loop, a switch to the queued animation
 * or a finished state.
 */
#include "engine/SkeletonAnimation.h"

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/ErrorBoundary.h"

namespace engine {
namespace {
const char* const TICK_KEY = "skeleton.tick";
}

std::shared_ptr<SkeletonAnimation> SkeletonAnimation::createWithJsonFile(const std::string& json,
                                                                         const std::string& atlas,
                                                                         float scale) {
    return std::make_shared<SkeletonAnimation>(json, atlas, scale);
}

SkeletonAnimation::SkeletonAnimation(std::string json, std::string atlas, float scale)
    : json_(std::move(json)), atlas_(std::move(atlas)), skeletonScale_(scale) {}

void SkeletonAnimation::ensureTicking() {
    if (isScheduled(TICK_KEY)) return;
    // The callback's own argument is ignored; the time step is the scheduler's frame delta.
    schedule([this](float) { tick(Director::getInstance().getScheduler().frameDelta()); }, 0.0,
             TICK_KEY);
}

void SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    markPaintDirty();
    TrackState t;
    t.name = name;
    t.loop = loop;
    tracks_[track] = t;
    ensureTicking();
}

void SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop) {
    markPaintDirty();
    auto it = tracks_.find(track);
    // A finished play keeps its entry in the map, so it has to be counted as idle here too.
    if (it == tracks_.end() || it->second.name.empty() || it->second.finished) {
        setAnimation(track, name, loop);
        return;
    }
    // There is a single slot: queuing again before the switch replaces what was queued.
    it->second.queuedName = name;
    it->second.queuedLoop = loop;
    it->second.hasQueued = true;
}

void SkeletonAnimation::clearTrack(int track) {
    markPaintDirty();
    tracks_.erase(track);
}
void SkeletonAnimation::clearTracks() {
    markPaintDirty();
    tracks_.clear();
}

std::string SkeletonAnimation::getCurrentAnimationName(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? std::string() : it->second.name;
}

bool SkeletonAnimation::isLooping(int track) const {
    auto it = tracks_.find(track);
    return it != tracks_.end() && it->second.loop;
}

void SkeletonAnimation::setAnimationDuration(const std::string& name, double seconds) {
    markPaintDirty();
    durations_[name] = seconds;
}

void SkeletonAnimation::tick(double dt) {
    markPaintDirty();
    // Walk a copy of the track numbers: a listener may change the tracks.
    std::vector<int> ids;
    for (const auto& [id, t] : tracks_) ids.push_back(id);
    for (int id : ids) {
        auto it = tracks_.find(id);
        if (it == tracks_.end() || it->second.finished) continue;
        auto d = durations_.find(it->second.name);
        if (d == durations_.end() || d->second <= 0) continue;
        it->second.time += dt * timeScale_;
        // One step may cover several plays: with a length of 1 and a time of 2.5, a looping track
        // reports twice and keeps 0.5.
        while (true) {
            // Looked up afresh on each pass, since the listener called below may have erased the
            // track.
            it = tracks_.find(id);
            if (it == tracks_.end()) break;
            TrackState& t = it->second;
            double len = durations_.count(t.name) ? durations_[t.name] : 0;
            // The tolerance ends a play whose summed frame times fall a hair short of the length.
            if (len <= 0 || t.finished || t.time + Action::TIME_EPSILON < len) break;
            t.time -= len;
            ++t.loops;
            // Copied before the state is overwritten, so the listener is told of the play that
            // ended and not of the queued one.
            std::string name = t.name;
            int loops = t.loops;
            if (!t.loop) {
                if (t.hasQueued) {
                    // The overshoot goes to the next animation: at 1.25 seconds of a 1 second
                    // play, the queued one starts at 0.25.
                    double carry = t.time;
                    t = TrackState{t.queuedName, t.queuedLoop, carry, 0, false, "", false, false};
                } else {
                    t.finished = true;
                    t.time = 0;
                }
            }
            if (onComplete_) {
                // Called through a copy, so a listener may replace itself without destroying the
                // function that is running.
                auto cb = onComplete_;
                guarded("skeleton complete", [&] { cb(id, name, loops); });
            }
        }
    }
}

}  // namespace engine
