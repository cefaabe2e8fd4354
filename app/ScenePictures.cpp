#include "app/ScenePictures.h"

#include <cstdio>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/render/Renderer.h"

namespace app {
namespace {

// The scene's view: its first child with a name.
std::string viewName(const engine::Node& scene) {
    for (const engine::NodePtr& child : scene.getChildren()) {
        if (!child->getName().empty()) return child->getName();
    }
    return "scene";
}

}  // namespace

ScenePictures::ScenePictures(std::string folder) : folder_(std::move(folder)) {
    if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
    if (!engine::FileUtils::getInstance().createDirectory(folder_)) {
        engine::logLine("hall_client: cannot create %s", folder_.c_str());
        ok_ = false;
    }
}

void ScenePictures::afterFrame(const engine::Director& director) {
    const engine::ScenePtr& scene = director.getRunningScene();
    if (scene && scene != seen_.lock()) {
        // A scene replaced before it settled still gets its picture.
        save();
        pending_ = scene;
        pendingFrames_ = 0;
    }
    seen_ = scene;
    if (!pending_.expired() && ++pendingFrames_ >= kSettleFrames) save();
}

void ScenePictures::finish() { save(); }

void ScenePictures::save() {
    const engine::NodePtr scene = pending_.lock();
    pending_.reset();
    if (scene) saveAs(*scene, viewName(*scene));
}

void ScenePictures::moment(const std::string& name) {
    const engine::ScenePtr& scene = engine::Director::getInstance().getRunningScene();
    if (!scene) return;
    // The scene's own picture first, so the count keeps the road's order.
    if (pending_.lock() == scene) save();
    saveAs(*scene, name);
}

void ScenePictures::saveAs(const engine::Node& scene, const std::string& name) {
    if (!ok_) return;
    char number[16];
    std::snprintf(number, sizeof number, "%02zu-", saved_.size() + 1);
    const std::string path = folder_ + number + name + ".png";
    const engine::Size size = engine::Director::getInstance().getWinSize();
    std::vector<std::string> placeholders;
    if (!engine::render::renderToPng(scene, path, static_cast<int>(size.width),
                                     static_cast<int>(size.height), &placeholders)) {
        engine::logLine("hall_client: cannot save %s", path.c_str());
        ok_ = false;
        return;
    }
    engine::logLine("hall_client: saved %s", path.c_str());
    // A picture the art lacks is drawn as a marked box: name it, so a
    // missing file shows in the log and not only in the picture.
    for (const std::string& label : placeholders)
        engine::logLine("hall_client: %s draws a placeholder for %s", path.c_str(), label.c_str());
    saved_.push_back(path);
}

}  // namespace app
