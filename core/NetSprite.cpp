#include "core/NetSprite.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "core/App.h"
#include "engine/Crypto.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/ImageInfo.h"
#include "engine/Log.h"
#include "engine/render/Canvas.h"
#include "engine/render/ImageCache.h"
#include "engine/render/SdlRuntime.h"
#include "host/Host.h"

namespace core {

struct NetSprite::Job {
    std::string md5Name;
    std::string fileName;
    int width = 0;
    int height = 0;
    Callback callback;
    bool removeWhenDone = false;
    std::weak_ptr<engine::Node> sprite;
};

namespace {

constexpr double kShowDelay = 0.1;

int side(std::optional<float> wanted) {
    if (!wanted || !(*wanted > 0)) return static_cast<int>(NetSprite::kDefaultSide);
    return std::max(1, static_cast<int>(std::lround(*wanted)));
}

engine::render::SurfacePtr decode(const std::string& body) {
    if (body.empty() || !engine::render::SdlRuntime::ensureGraphics()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(body.data(), static_cast<int>(body.size()));
    return engine::render::adoptSurface(rw ? IMG_Load_RW(rw, 1) : nullptr);
}

// The path the file system takes: the Windows host wants its own code page.
std::string systemPath(const std::string& path) {
    const bool windows = App::exists() && App::get().globals().isWindows();
    return windows && host::hasCurrent() ? host::current().TGBK(path) : path;
}

// Draws the picture stretched over a canvas of the wanted size and saves it
// as PNG, so that the cache holds the picture at the size it is shown.
bool saveRedrawn(const engine::render::SurfacePtr& image, int width, int height,
                 const std::string& path) {
    auto canvas = engine::render::Canvas::offscreen(width, height);
    if (!canvas) return false;
    canvas->clear({0, 0, 0, 0});
    const engine::render::RectF whole{0, 0, static_cast<float>(width), static_cast<float>(height)};
    canvas->drawImage(image, whole, engine::render::Affine{}, {255, 255, 255, 255});
    for (int attempt = 0; attempt < NetSprite::kSaveAttempts; ++attempt) {
        if (canvas->savePng(path)) return true;
    }
    return false;
}

}  // namespace

std::shared_ptr<NetSprite> NetSprite::create(const std::string& url, Callback callback,
                                             std::optional<float> width,
                                             std::optional<float> height, bool removeWhenDone) {
    auto sprite = std::make_shared<NetSprite>();
    sprite->start(url, std::move(callback), static_cast<float>(side(width)),
                  static_cast<float>(side(height)), removeWhenDone);
    return sprite;
}

std::string NetSprite::md5NameOf(const std::string& url) { return engine::crypto::md5Hex(url); }

std::string NetSprite::fileNameOf(const std::string& url) {
    return engine::FileUtils::getInstance().getWritablePath() + md5NameOf(url) + ".png";
}

void NetSprite::createGlobal(App&) {}

void NetSprite::start(const std::string& url, Callback callback, float width, float height,
                      bool removeWhenDone) {
    url_ = url;
    md5Name_ = md5NameOf(url);
    fileName_ = fileNameOf(url);
    if (url.find("http") == std::string::npos) return;
    if (engine::FileUtils::getInstance().isFileExist(fileName_)) {
        if (callback) callback(md5Name_, kStatusCached);
        return;
    }
    auto job = std::make_shared<Job>();
    job->md5Name = md5Name_;
    job->fileName = fileName_;
    job->width = static_cast<int>(width);
    job->height = static_cast<int>(height);
    job->callback = std::move(callback);
    job->removeWhenDone = removeWhenDone;
    job->sprite = weak_from_this();

    engine::HttpRequest request;
    request.url = url;
    request.onComplete = [job](const engine::HttpResponse& response) { onReply(job, response); };
    engine::HttpClient::getInstance().send(std::move(request));
}

void NetSprite::onReply(const std::shared_ptr<Job>& job, const engine::HttpResponse& response) {
    if (!response.succeed || response.responseCode != 200) return;
    if (auto image = decode(response.body)) {
        if (!saveRedrawn(image, job->width, job->height, systemPath(job->fileName))) {
            engine::logLine("NetSprite: %s.png could not be saved", job->md5Name.c_str());
        }
        // A picture of that name drawn before belongs to an older file.
        engine::render::ImageCache::shared().remove(job->fileName);
        engine::ImageInfo::clearCache();
    } else {
        // Nothing is kept, so that the next request for the URL fetches again
        // instead of finding a file that shows nothing.
        engine::logLine("NetSprite: the reply for %s.png is no image", job->md5Name.c_str());
    }
    auto sprite = std::static_pointer_cast<NetSprite>(job->sprite.lock());
    if (sprite) {
        std::weak_ptr<engine::Node> weak = sprite;
        const std::string file = job->fileName;
        sprite->scheduleOnce(
            [weak, file](float) {
                if (auto s = std::static_pointer_cast<NetSprite>(weak.lock())) s->showFile(file);
            },
            kShowDelay, "NetSprite_show");
    }
    // The caller's callback finds its own targets again; it runs also when
    // this node is gone (the user's head image is recorded that way).
    if (job->callback) job->callback(job->md5Name, kStatusFetched);
    if (sprite && job->removeWhenDone) sprite->removeFromParent();
}

void NetSprite::showFile(const std::string& fileName) {
    if (!engine::FileUtils::getInstance().isFileExist(fileName)) return;
    setTexture(fileName);
}

}  // namespace core
