#pragma once
// A fresh Director for every test, with script errors captured instead of
// reaching a global handler.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/ErrorBoundary.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace scenetest {

class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Director::destroyInstance();
        engine::setErrorHandler(
            [this](const std::string& message, const std::string&) { errors.push_back(message); });
        engine::setLogToStderr(false);
    }
    void TearDown() override {
        engine::Director::destroyInstance();
        engine::setErrorHandler(nullptr);
        engine::setLogToStderr(true);
    }
    static engine::Director& director() { return engine::Director::getInstance(); }
    // A scene made running at once.
    engine::ScenePtr runScene() {
        auto s = engine::Scene::create();
        director().runWithScene(s);
        director().mainLoop(0);
        return s;
    }
    // Advances the loop in equal frames.
    static void advance(double seconds, double frame = 1.0 / 60) {
        int n = static_cast<int>(seconds / frame + 0.5);
        for (int i = 0; i < n; ++i) director().mainLoop(frame);
    }

    std::vector<std::string> errors;
};

}  // namespace scenetest
