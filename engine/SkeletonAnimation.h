#pragma once
// A model of a skeleton animation: which files it shows and what plays on
// each track. Nothing is drawn from the bones; the renderer shows a
// placeholder. When an animation's duration is made known, the completion
// listener fires under the virtual clock at the end of every play (each loop).
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Node.h"

namespace engine {

class SkeletonAnimation : public Node {
  public:
    // (track, animation name, loop count so far)
    using CompleteListener = std::function<void(int track, const std::string& name, int loops)>;

    static std::shared_ptr<SkeletonAnimation> createWithJsonFile(const std::string& jsonFile,
                                                                 const std::string& atlasFile,
                                                                 float scale = 1.0f);
    SkeletonAnimation(std::string json, std::string atlas, float scale);
    const char* getDescription() const override { return "SkeletonAnimation"; }

    const std::string& getJsonFile() const { return json_; }
    const std::string& getAtlasFile() const { return atlas_; }
    float getSkeletonScale() const { return skeletonScale_; }

    void setAnimation(int track, const std::string& name, bool loop);
    // Queued after the current one of the track ends (played at once when idle).
    void addAnimation(int track, const std::string& name, bool loop);
    void clearTrack(int track);
    void clearTracks();
    // Empty when nothing plays on the track.
    std::string getCurrentAnimationName(int track = 0) const;
    bool isLooping(int track = 0) const;
    // Seconds the named animation lasts; without one it never completes.
    void setAnimationDuration(const std::string& name, double seconds);
    void setCompleteListener(CompleteListener cb) { onComplete_ = std::move(cb); }
    void setTimeScale(float s) { timeScale_ = s; }
    float getTimeScale() const { return timeScale_; }

  private:
    struct TrackState {
        std::string name;
        bool loop = false;
        double time = 0;
        int loops = 0;
        bool finished = false;  // a single play that reached its end holds its last pose
        std::string queuedName;
        bool queuedLoop = false;
        bool hasQueued = false;
    };
    void tick(double dt);
    void ensureTicking();

    std::string json_;
    std::string atlas_;
    float skeletonScale_;
    float timeScale_ = 1;
    std::map<int, TrackState> tracks_;
    std::map<std::string, double> durations_;
    CompleteListener onComplete_;
};

}  // namespace engine
