#pragma once
// Tests of the screen base and the shared dialogs: a fresh App on the fake
// host with a plain scene running, resources (the shipped layouts and
// pictures) read through the file search path as the client reads them,
// and layout files of the tests written into the writable folder, which is
// first on the search path.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/ImageInfo.h"
#include "engine/ResourceReader.h"
#include "engine/Scene.h"
#include "engine/render/ImageCache.h"
#include "tests/support/app/AppFixture.h"

namespace uiviewtest {

constexpr double kFrame = 1.0 / 60;

inline void clearPictures() {
    engine::render::ImageCache::shared().clear();
    engine::ImageInfo::clearCache();
}

// Resources are read through the file search path, as the client reads them.
inline void useSearchPath() {
    engine::ResourceReader::setResolver([](const std::string& name) -> std::optional<std::string> {
        const std::string full = engine::FileUtils::getInstance().fullPathForFilename(name);
        if (full.empty()) return std::nullopt;
        return engine::ResourceReader::readPlainFile(full);
    });
    clearPictures();
}

inline void stopUsingSearchPath() {
    clearPictures();
    engine::ResourceReader::setResolver(nullptr);
}

class ViewFixture : public testkit::AppFixture {
  protected:
    void SetUp() override {
        testkit::AppFixture::SetUp();
        useSearchPath();
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
        advance(kFrame);
    }

    // A layout file "<name>.json" whose root holds the given children.
    void writeLayout(const std::string& name, const nlohmann::json& children,
                     const nlohmann::json& extra = nlohmann::json::object()) {
        nlohmann::json doc = {
            {"version", 1},
            {"root",
             {{"type", "Layer"}, {"name", "root"}, {"size", {800, 600}}, {"children", children}}}};
        doc.update(extra);
        const std::filesystem::path path = writablePath() + name + ".json";
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(engine::FileUtils::getInstance().writeStringToFile(doc.dump(), path.string()));
    }

    void TearDown() override {
        scene.reset();
        testkit::AppFixture::TearDown();
        stopUsingSearchPath();
    }

    engine::ScenePtr scene;
};

}  // namespace uiviewtest
