#pragma once
// Pictures of what the client shows, for a run without a window: each scene
// that comes to run is saved once as DIR/NN-<view>.png (NN counts from 01,
// <view> is the name of the scene's view, "KelLogonView", "KelHallView"),
// after it has run a few frames so that its screen has settled, or at once
// when it is replaced sooner or the run ends. Moments within a scene (the
// deal, a play, the result) are saved when they are named, as
// DIR/NN-<moment>.png, in the same count, so the folder pages through the
// road in order.
#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {
class Director;
}

namespace app {

class ScenePictures {
  public:
    // Frames a scene runs before its picture: the hall's bars and tiles
    // slide in over half a second with an elastic overshoot.
    static constexpr int kSettleFrames = 90;

    // Creates the folder when missing.
    explicit ScenePictures(std::string folder);

    // After each frame of the main loop (main thread).
    void afterFrame(const engine::Director& director);
    // Saves the scene still waiting for its picture.
    void finish();
    // Saves the running scene as it was last drawn, under the moment's name.
    void moment(const std::string& name);

    // The pictures saved so far, in order.
    const std::vector<std::string>& saved() const { return saved_; }
    // false once a picture could not be saved.
    bool ok() const { return ok_; }

  private:
    void save();
    void saveAs(const engine::Node& scene, const std::string& name);

    std::string folder_;
    engine::NodeWeak seen_;     // the running scene of the last frame
    engine::NodeWeak pending_;  // a scene whose picture is still to come
    int pendingFrames_ = 0;
    std::vector<std::string> saved_;
    bool ok_ = true;
};

}  // namespace app
