#pragma once
// The fixture of the rich-text, URL-image, hall-helper and animation tests:
// the client's App on the fake host with a running scene, the shipped
// resources (layouts, sheets) read through the file search path as the
// client reads them, and fresh picture caches. Helpers make PNG bytes for
// the loopback server and run the main loop until a reply has arrived.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/ImageInfo.h"
#include "engine/MainThreadQueue.h"
#include "engine/ResourceReader.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/render/ImageCache.h"
#include "engine/render/SdlRuntime.h"
#include "engine/render/Surface.h"
#include "tests/support/app/AppFixture.h"

namespace uitest {

inline void clearPictureCaches() {
    engine::SpriteFrameCache::instance().removeAll();
    engine::render::ImageCache::shared().clear();
    engine::ImageInfo::clearCache();
}

class UiFixture : public testkit::AppFixture {
  protected:
    void SetUp() override {
        testkit::AppFixture::SetUp();
        engine::ResourceReader::setResolver([](const std::string& name) -> std::optional<std::string> {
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
        testkit::AppFixture::TearDown();
        clearPictureCaches();
        engine::ResourceReader::setResolver(nullptr);
    }

    // Runs posted work (HTTP replies) until the condition holds.
    static bool waitUntil(const std::function<bool()>& condition) {
        return engine::MainThreadQueue::instance().drainUntil(condition, std::chrono::seconds(5));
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
};

}  // namespace uitest
