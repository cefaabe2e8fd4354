#include "engine/render/FontCache.h"

#include <algorithm>

#include "engine/FontMetrics.h"
#include "engine/Log.h"
#include "engine/render/SdlRuntime.h"

namespace engine::render {

FontCache& FontCache::shared() {
    static FontCache cache;
    return cache;
}

FontCache::~FontCache() { clear(); }

const std::string_view* FontCache::bytesFor(const std::string& name) {
    if (auto it = bytes_.find(name); it != bytes_.end()) {
        return it->second.get();
    }
    std::shared_ptr<const std::string_view> found = FontMetrics::instance().sharedFontBytes(name);
    if (found == nullptr || found->empty()) {
        return nullptr;
    }
    // A share of the metrics' bytes, not a copy: they stay while our fonts
    // are open even if the metrics drop theirs.
    return bytes_.emplace(name, std::move(found)).first->second.get();
}

TTF_Font* FontCache::get(const std::string& name, int size, int outline) {
    FontMetrics& metrics = FontMetrics::instance();
    if (metrics.defaultFontPath() != defaultSeen_ || metrics.generation() != generationSeen_) {
        clear();
        defaultSeen_ = metrics.defaultFontPath();
        generationSeen_ = metrics.generation();
    }
    size = std::clamp(size, 1, 512);
    outline = std::clamp(outline, 0, 64);
    TTF_Font* font = nullptr;
    if (SdlRuntime::ensureGraphics()) {
        if (outline == 0) {
            font = metrics.openFont(name, size);
        } else {
            const auto key = std::make_pair(name, outline);
            auto it = outlined_.find(key);
            if (it == outlined_.end()) {
                Open open{openOutlined(name, size, outline), size};
                it = outlined_.emplace(key, open).first;
            }
            font = sized(it->second, size);
        }
    }
    // A bad font is reported once, not every frame.
    if (font == nullptr && missing_.emplace(name, size).second) {
        logLine("render: no font for \"%s\" at size %d", name.c_str(), size);
    }
    return font;
}

TTF_Font* FontCache::sized(Open& open, int size) {
    if (open.font == nullptr || open.size == size) {
        return open.font;
    }
    if (TTF_SetFontSize(open.font, size) != 0) {
        return nullptr;
    }
    open.size = size;
    return open.font;
}

TTF_Font* FontCache::openOutlined(const std::string& name, int size, int outline) {
    const std::string_view* bytes = bytesFor(name);
    if (bytes == nullptr) {
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    TTF_Font* font = rw != nullptr ? TTF_OpenFontRW(rw, 1, size) : nullptr;
    if (font != nullptr) {
        TTF_SetFontOutline(font, outline);
    }
    return font;
}

void FontCache::clear() {
    for (auto& [key, open] : outlined_) {
        if (open.font != nullptr) {
            TTF_CloseFont(open.font);
        }
    }
    outlined_.clear();
    missing_.clear();
    bytes_.clear();
}

}  // namespace engine::render
