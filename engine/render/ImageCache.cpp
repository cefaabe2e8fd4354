#include "engine/render/ImageCache.h"

#include <SDL_image.h>

#include <iterator>
#include <optional>

#include "engine/Log.h"
#include "engine/ResourceReader.h"
#include "engine/SpriteFrameCache.h"
#include "engine/render/SdlRuntime.h"

namespace engine::render {

namespace {

// A decoded RGBA picture (what PNGs with alpha give) turned into ARGB in its
// own pixels, red and blue swapped, instead of a second picture-sized copy;
// null when it is not such a picture. The result owns the decoded surface.
SurfacePtr swizzledInPlace(SDL_Surface* raw) {
    if (raw->format->format != SDL_PIXELFORMAT_ABGR8888 || SDL_MUSTLOCK(raw) ||
        SDL_HasColorKey(raw) || raw->pitch % 4 != 0) {
        return nullptr;
    }
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(raw->pixels, raw->w, raw->h, 32,
                                                           raw->pitch, SDL_PIXELFORMAT_ARGB8888);
    if (view == nullptr) {
        return nullptr;
    }
    for (int y = 0; y < raw->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(raw->pixels) +
                                              static_cast<ptrdiff_t>(y) * raw->pitch);
        for (int x = 0; x < raw->w; ++x) {
            const Uint32 p = row[x];  // A B G R from the high byte down
            row[x] = (p & 0xff00ff00u) | ((p & 0xffu) << 16) | ((p >> 16) & 0xffu);
        }
    }
    return SurfacePtr(view, [raw](SDL_Surface* v) {
        SDL_FreeSurface(v);
        SDL_FreeSurface(raw);
    });
}

// One pixel format for every image keeps blending and sampling uniform.
SurfacePtr normalise(SDL_Surface* raw) {
    if (raw == nullptr) {
        return nullptr;
    }
    if (SurfacePtr same = swizzledInPlace(raw)) {
        return same;
    }
    SurfacePtr owned = adoptSurface(raw);
    return adoptSurface(SDL_ConvertSurfaceFormat(owned.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

Uint32 pixelAt(const SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(s->pixels) +
                                           y * s->pitch)[x];
}

void setPixel(SDL_Surface* s, int x, int y, Uint32 v) {
    reinterpret_cast<Uint32*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] = v;
}

// Copies the frame's rectangle of the sheet into a picture of the frame's
// original size. Sheets store rotated frames turned a quarter clockwise.
SurfacePtr cutFrame(const SDL_Surface* sheet, const SpriteFrame& f) {
    const int w = static_cast<int>(f.rect.size.width), h = static_cast<int>(f.rect.size.height);
    const int x0 = static_cast<int>(f.rect.origin.x), y0 = static_cast<int>(f.rect.origin.y);
    const int ow = f.originalSize.empty() ? w : static_cast<int>(f.originalSize.width);
    const int oh = f.originalSize.empty() ? h : static_cast<int>(f.originalSize.height);
    if (w <= 0 || h <= 0) {
        return nullptr;
    }
    SurfacePtr out = makeSurface(std::max(ow, w), std::max(oh, h));
    if (!out) {
        return nullptr;
    }
    // The trimmed part sits at the frame's offset from the centre (y upward).
    const int left = (out->w - w) / 2 + static_cast<int>(f.offset.x);
    const int top = (out->h - h) / 2 - static_cast<int>(f.offset.y);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int sx = f.rotated ? x0 + (h - 1 - y) : x0 + x;
            const int sy = f.rotated ? y0 + x : y0 + y;
            const int dx = left + x, dy = top + y;
            if (sx >= 0 && sy >= 0 && sx < sheet->w && sy < sheet->h && dx >= 0 && dy >= 0 &&
                dx < out->w && dy < out->h) {
                setPixel(out.get(), dx, dy, pixelAt(sheet, sx, sy));
            }
        }
    }
    return out;
}

}  // namespace

ImageCache& ImageCache::shared() {
    static ImageCache cache;
    return cache;
}

void ImageCache::setResolver(Resolver resolver) {
    resolver_ = std::move(resolver);
    // What the old lookup found may not be what the new one picks.
    clear();
}

SurfacePtr ImageCache::loadByName(const std::string& name, std::string& key) const {
    if (resolver_) {
        key = resolver_(name);
        if (key.empty()) {
            return nullptr;
        }
        if (auto it = images_.find(key); it != images_.end()) {
            return it->second;
        }
        SurfacePtr image = normalise(IMG_Load(key.c_str()));
        if (!image) {
            logLine("render: image %s could not be decoded: %s", key.c_str(), IMG_GetError());
        }
        return image;
    }
    key = name;
    const std::optional<std::string> bytes = ResourceReader::read(name);
    if (!bytes || bytes->empty()) {
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SurfacePtr image = rw != nullptr ? normalise(IMG_Load_RW(rw, 1)) : nullptr;
    if (!image) {
        logLine("render: image %s could not be decoded: %s", name.c_str(), IMG_GetError());
    }
    return image;
}

SurfacePtr ImageCache::get(const std::string& name) {
    if (name.empty() || !SdlRuntime::ensureGraphics()) {
        return nullptr;
    }
    if (auto k = keyOfName_.find(name); k != keyOfName_.end()) {
        if (auto it = images_.find(k->second); it != images_.end()) {
            return it->second;
        }
    }
    if (auto l = loose_.find(name); l != loose_.end()) {
        if (SurfacePtr held = l->second.lock()) return held;
        loose_.erase(l);
    }
    std::string key;
    SurfacePtr image = loadByName(name, key);
    // Misses are not remembered: art that arrives later (an update) shows at once.
    if (image && !holdsBig_ && image->w * image->h >= kBigPixels) {
        loose_[name] = image;
    } else if (image) {
        images_[key] = image;
        keyOfName_[name] = key;
    }
    return image;
}

SurfacePtr ImageCache::frame(const std::string& frameName) {
    const std::string key = "frame:" + frameName;
    if (auto it = images_.find(key); it != images_.end()) {
        return it->second;
    }
    const SpriteFrame* f = SpriteFrameCache::instance().getSpriteFrameByName(frameName);
    if (f == nullptr) {
        return nullptr;
    }
    // Frames of one sheet are mostly asked for one after another; the sheet
    // held for them goes before another one is read.
    if (lastSheet_ && lastSheetName_ != f->textureName) lastSheet_.reset();
    SurfacePtr sheet = get(f->textureName);
    if (!holdsBig_ && sheet) {
        lastSheet_ = sheet;
        lastSheetName_ = f->textureName;
    }
    SurfacePtr image = sheet ? cutFrame(sheet.get(), *f) : nullptr;
    if (image) {
        images_[key] = image;
    }
    return image;
}

void ImageCache::setHoldsBigPictures(bool holds) {
    holdsBig_ = holds;
    if (holds) {
        lastSheet_.reset();
        loose_.clear();
    }
}

void ImageCache::remove(const std::string& name) {
    loose_.erase(name);
    if (auto k = keyOfName_.find(name); k != keyOfName_.end()) {
        images_.erase(k->second);
        keyOfName_.erase(k);
    }
    images_.erase("frame:" + name);
}

void ImageCache::clear() {
    loose_.clear();
    lastSheet_.reset();
    images_.clear();
    keyOfName_.clear();
}

size_t ImageCache::sweep() {
    size_t gone = 0;
    for (auto it = images_.begin(); it != images_.end();) {
        if (it->second.use_count() == 1) {
            it = images_.erase(it);
            ++gone;
        } else {
            ++it;
        }
    }
    for (auto it = keyOfName_.begin(); it != keyOfName_.end();) {
        it = images_.count(it->second) ? std::next(it) : keyOfName_.erase(it);
    }
    return gone;
}

void ImageCache::endFrame() {
    if (!sweepDue_) return;
    sweepDue_ = false;
    sweep();
}

}  // namespace engine::render
