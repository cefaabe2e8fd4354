#pragma once
// An image fetched by URL: head images, prize and goods pictures, images in
// rich texts. The picture is fetched once per device and kept in the
// writable folder as "<MD5 of the URL>.png", redrawn at the size of the
// first request; later requests for that URL answer from the file at once.
//
//     auto sprite = core::NetSprite::create(url, [](const std::string& md5, int status) {
//         // status 1: the file was there, 2: just fetched. The file is
//         // writable folder + md5 + ".png" (load it 0.1 s later).
//     }, 100, 100, true);
//     parent->addChild(sprite);
//
// Only a URL that contains "http" is fetched; any other leaves an empty node
// that never calls back. A reply other than HTTP 200 (or no reply) calls
// nobody and leaves the node where it is. A reply that is no image is not
// kept, so a later request tries again.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Sprite.h"

namespace engine {
struct HttpResponse;
}

namespace core {

class App;

class NetSprite : public engine::Sprite {
  public:
    static constexpr int kStatusCached = 1;
    static constexpr int kStatusFetched = 2;
    static constexpr float kDefaultSide = 100;
    // Saving the redrawn picture is retried at once this many times in all.
    static constexpr int kSaveAttempts = 30;

    using Callback = std::function<void(const std::string& md5Name, int status)>;

    // Starts at once: a cached file calls back (status 1) before this
    // returns. A missing or non-positive side is 100.
    static std::shared_ptr<NetSprite> create(const std::string& url, Callback callback = {},
                                             std::optional<float> width = std::nullopt,
                                             std::optional<float> height = std::nullopt,
                                             bool removeWhenDone = false);
    NetSprite() = default;
    const char* getDescription() const override { return "NetSprite"; }

    // The lower-case hexadecimal MD5 of the URL.
    static std::string md5NameOf(const std::string& url);
    // The writable folder + MD5 name + ".png".
    static std::string fileNameOf(const std::string& url);

    const std::string& getUrl() const { return url_; }
    const std::string& getMd5Name() const { return md5Name_; }
    const std::string& getFileName() const { return fileName_; }

    // The boot chain's factory of the global `NetSprite`: the class is
    // compiled in and keeps no state, so there is nothing to build.
    static void createGlobal(App& app);

  private:
    struct Job;
    void start(const std::string& url, Callback callback, float width, float height,
               bool removeWhenDone);
    static void onReply(const std::shared_ptr<Job>& job, const engine::HttpResponse& response);
    void showFile(const std::string& fileName);

    std::string url_;
    std::string md5Name_;
    std::string fileName_;
};

}  // namespace core
