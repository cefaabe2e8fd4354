#pragma once
// The fixture of the rich-text, URL-image, hall-helper and animation tests:
// a fresh App on the fake host (no boot chain: these parts need only the
// core), a fresh Director with a running scene on the virtual clock, a
// temporary writable folder first on the search path, the shipped
// resources (layouts, sheets) read through the search path as the client
// reads them, and fresh picture caches. Helpers make PNG bytes for the
// loopback server and run posted work until a reply has arrived.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/Boot.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/ImageInfo.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/ResourceReader.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/UserDefault.h"
#include "engine/render/ImageCache.h"
#include "engine/render/SdlRuntime.h"
#include "engine/render/Surface.h"
#include "host/FakeHost.h"
#include "host/Host.h"
#include "tests/support/EngineReset.h"
#include "tests/support/HttpWait.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace uitest {

inline void clearPictureCaches() {
    engine::SpriteFrameCache::instance().removeAll();
    engine::render::ImageCache::shared().clear();
    engine::ImageInfo::clearCache();
}

class UiFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // Kept off the test output; the log may be written from any thread.
        log_.emplace();
        testkit::resetEngine(dir_.str());
        engine::FileUtils& files = engine::FileUtils::getInstance();
        core::Boot::reAddSearchPath(files);
        hostScope_ = std::make_unique<host::Host>(host_);
        app_ = std::make_unique<core::App>();
        engine::ResourceReader::setResolver(
            [](const std::string& name) -> std::optional<std::string> {
                const std::string full = engine::FileUtils::getInstance().fullPathForFilename(name);
                if (full.empty()) return std::nullopt;
                return engine::ResourceReader::readPlainFile(full);
            });
        clearPictureCaches();
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
        advance(1.0 / 60);
    }

    void TearDown() override {
        // Replies still in flight must not reach the next test.
        engine::HttpClient::destroyInstance();
        scene.reset();
        app_.reset();
        hostScope_.reset();
        testkit::resetEngine();
        clearPictureCaches();
        engine::ResourceReader::setResolver(nullptr);
        log_.reset();
    }

    core::App& app() { return *app_; }
    core::Globals& globals() { return app_->globals(); }
    host::FakeHost& host() { return host_; }
    host::FakeHostScript& script() { return host_.script(); }
    std::string writablePath() const { return dir_.str(); }

    // The main loop for `seconds` of virtual time in frames of 1/60 s.
    static void advance(double seconds) {
        constexpr double frame = 1.0 / 60.0;
        engine::Director& director = engine::Director::getInstance();
        const long frames = static_cast<long>(std::floor(seconds / frame + 1e-9));
        for (long i = 0; i < frames; ++i) director.mainLoop(frame);
        const double rest = seconds - static_cast<double>(frames) * frame;
        if (rest > 1e-9) director.mainLoop(rest);
    }

    // Runs posted work (HTTP replies) until the condition holds.
    static bool waitUntil(const std::function<bool()>& condition) {
        return engine::MainThreadQueue::instance().drainUntil(condition, testkit::kWaitLimit);
    }

    // A PNG of one colour.
    static std::string pngBytes(int width, int height, SDL_Color color) {
        engine::render::SdlRuntime::ensureGraphics();
        auto surface = engine::render::makeSurface(width, height);
        SDL_FillRect(surface.get(), nullptr,
                     SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
        const std::string path = writablePathStatic() + "source.png";
        IMG_SavePNG(surface.get(), path.c_str());
        std::string bytes = engine::FileUtils::getInstance().getStringFromFile(path);
        engine::FileUtils::getInstance().removeFile(path);
        return bytes;
    }

    // Width, height and the colour at the centre of a PNG file.
    struct Picture {
        int width = 0;
        int height = 0;
        SDL_Color centre{0, 0, 0, 0};
    };
    static std::optional<Picture> readPicture(const std::string& path) {
        engine::render::SdlRuntime::ensureGraphics();
        auto raw = engine::render::adoptSurface(IMG_Load(path.c_str()));
        if (!raw) return std::nullopt;
        auto s = engine::render::adoptSurface(
            SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        Picture p;
        p.width = s->w;
        p.height = s->h;
        const auto* row = static_cast<const uint8_t*>(s->pixels) + (s->h / 2) * s->pitch;
        Uint32 value = reinterpret_cast<const Uint32*>(row)[s->w / 2];
        SDL_GetRGBA(value, s->format, &p.centre.r, &p.centre.g, &p.centre.b, &p.centre.a);
        return p;
    }

    static std::string writablePathStatic() {
        return engine::FileUtils::getInstance().getWritablePath();
    }

    engine::ScenePtr scene;

  private:
    testkit::TempDir dir_;
    host::FakeHost host_;
    std::unique_ptr<host::Host> hostScope_;
    std::unique_ptr<core::App> app_;
    std::optional<testkit::LogCapture> log_;
};

}  // namespace uitest
