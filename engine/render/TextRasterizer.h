#pragma once
// Turns lines of text and their style into one image: each line aligned in
// the block, the outline (when asked) under the glyphs and the shadow under
// both. Lines are drawn as given; wrapping is the widgets' job.
#include <string>
#include <vector>

#include "engine/render/FontCache.h"
#include "engine/render/Surface.h"
#include "engine/render/TextStyle.h"

namespace engine::render {

struct TextImage {
    SurfacePtr surface;
    // The block of lines without outline and shadow: its size, and where its
    // top-left corner lies in the surface.
    int bodyX = 0, bodyY = 0, bodyW = 0, bodyH = 0;
};

class TextRasterizer {
  public:
    explicit TextRasterizer(FontCache& fonts = FontCache::shared()) : fonts_(fonts) {}

    // No surface when every line is empty or no font opens.
    TextImage rasterize(const std::vector<std::string>& lines, const TextStyle& style) const;

  private:
    SurfacePtr renderLine(TTF_Font* font, const std::string& line, Rgba color) const;

    FontCache& fonts_;
};

// Splits at "\n" (a text without wrapping); "\r\n" is one break.
std::vector<std::string> splitLines(const std::string& text);

}  // namespace engine::render
