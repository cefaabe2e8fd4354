#include "engine/ImageInfo.h"

#include <SDL_image.h>

#include <unordered_map>

#include "engine/ResourceReader.h"
#include "engine/SpriteFrameCache.h"

namespace engine {
namespace {
std::unordered_map<std::string, std::optional<Size>>& sizeCache() {
    static std::unordered_map<std::string, std::optional<Size>> c;
    return c;
}

}  // namespace

std::optional<Size> ImageInfo::fileSize(const std::string& file) {
    if (file.empty()) return std::nullopt;
    auto& cache = sizeCache();
    auto it = cache.find(file);
    if (it != cache.end()) return it->second;
    std::optional<Size> size;
    if (auto bytes = ResourceReader::read(file)) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        if (SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr) {
            size = Size(static_cast<float>(s->w), static_cast<float>(s->h));
            SDL_FreeSurface(s);
        }
    }
    cache[file] = size;
    return size;
}

std::optional<Size> ImageInfo::frameSize(const std::string& frameName) {
    if (const SpriteFrame* f = SpriteFrameCache::instance().getSpriteFrameByName(frameName)) {
        return f->originalSize;
    }
    return std::nullopt;
}

std::optional<Size> ImageInfo::pictureSize(const std::string& name, bool isFrame) {
    if (name.empty()) return std::nullopt;
    if (isFrame) return frameSize(name);
    if (auto s = fileSize(name)) return s;
    return frameSize(name);
}

void ImageInfo::clearCache() { sizeCache().clear(); }

}  // namespace engine
