/*
 * Hands out fonts from two sources: plain ones are borrowed from FontMetrics, outlined ones are
 * opened and owned here. Each get() first drops everything held if the metrics' default path or
 * generation has changed. A failed outlined open is stored too, so openOutlined is not called
 * again for that pair until clear().
 */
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

TTF_Font* FontCache::get(const std::string& name, int size, int outline) {
    FontMetrics& metrics = FontMetrics::instance();
    if (metrics.defaultFontPath() != defaultSeen_ || metrics.generation() != generationSeen_) {
        clear();
        defaultSeen_ = metrics.defaultFontPath();
        generationSeen_ = metrics.generation();
    }
    // Clamped before the lookup, so outlines 64 and 100 share one entry, and a negative outline
    // takes the plain path.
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
                FontMetrics::Face face{openOutlined(name, size, outline), size};
                it = outlined_.emplace(key, face).first;
            }
            font = it->second.at(size);
        }
    }
    // A bad font is reported once, not every frame.
    if (font == nullptr && missing_.emplace(name, size).second) {
        logLine("render: no font for \"%s\" at size %d", name.c_str(), size);
    }
    return font;
}

TTF_Font* FontCache::openOutlined(const std::string& name, int size, int outline) {
    FontMetrics::OwnFace face = FontMetrics::instance().openOwnFace(name, size);
    if (face.font == nullptr) {
        return nullptr;
    }
    // The outline is a setting of the face itself, so it needs a face that plain text does not
    // use.
    TTF_SetFontOutline(face.font, outline);
    // A face read from memory keeps its bytes even if the metrics drop theirs.
    if (face.bytes) bytes_.push_back(std::move(face.bytes));
    return face.font;
}

// Fonts close before bytes_ goes, since a font opened from memory reads from it while open.
// Emptying missing_ lets a bad font be reported again.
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
