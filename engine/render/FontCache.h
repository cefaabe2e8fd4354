#pragma once
// Open TrueType fonts by name, size and outline width. A name is found the
// way the engine measures text (FontMetrics: a font file through the
// resource reader, else the default CJK-capable font), so what is drawn
// wraps and aligns exactly as the widgets measured it. Plain text draws with
// the very fonts the metrics measure with (an open CJK face costs about
// 200 KB); only outlined fonts are opened here, one face per file and
// outline width, set to the size asked for.
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/FontMetrics.h"

namespace engine::render {

class FontCache {
  public:
    static FontCache& shared();

    FontCache() = default;
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Null when no font opens for the name (not even the default one). The
    // font is at `size` until the next get() (or measuring) of the same file
    // and outline: use it at once. It stays open until clear() or the
    // metrics' next clear().
    TTF_Font* get(const std::string& name, int size, int outline);
    // Closes every font (after the search path changed; a new default font
    // path and the metrics' own clear are noticed by themselves).
    void clear();

  private:
    TTF_Font* openOutlined(const std::string& name, int size, int outline);

    // What fonts read from memory read; the bytes live as long as the fonts.
    std::vector<std::shared_ptr<const std::string_view>> bytes_;
    std::map<std::pair<std::string, int>, FontMetrics::Face> outlined_;  // (name, outline)
    std::set<std::pair<std::string, int>> missing_;                      // (name, size) reported
    std::string defaultSeen_;      // the metrics' default font when these fonts opened
    unsigned generationSeen_ = 0;  // the metrics' generation when these fonts opened
};

}  // namespace engine::render
