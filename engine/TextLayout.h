#pragma once
// The lines and size of a text widget's text, worked out once per change of
// its text, font, size or width (or of the fonts themselves): a frame asks
// for them several times, and wrapping measures every character.
#include <string>
#include <vector>

#include "engine/FontMetrics.h"
#include "engine/Geometry.h"

namespace engine {

class TextLayout {
  public:
    const std::vector<std::string>& lines(const std::string& text, const std::string& font,
                                          float size, float width) {
        if (!same(text, font, size, width) || !hasLines_) {
            lines_ = FontMetrics::instance().wrap(text, font, size, width);
            hasLines_ = true;
        }
        return lines_;
    }
    const Size& measure(const std::string& text, const std::string& font, float size, float width) {
        if (!same(text, font, size, width) || !hasSize_) {
            size_ = FontMetrics::instance().measure(text, font, size, width);
            hasSize_ = true;
        }
        return size_;
    }

  private:
    // Whether the key is the one kept; a new key drops what was worked out.
    bool same(const std::string& text, const std::string& font, float size, float width) {
        const unsigned generation = FontMetrics::instance().generation();
        if (valid_ && size == fontSize_ && width == width_ && generation == generation_ &&
            text == text_ && font == font_) {
            return true;
        }
        valid_ = true;
        text_ = text;
        font_ = font;
        fontSize_ = size;
        width_ = width;
        generation_ = generation;
        hasLines_ = hasSize_ = false;
        return false;
    }

    bool valid_ = false, hasLines_ = false, hasSize_ = false;
    std::string text_, font_;
    float fontSize_ = 0, width_ = 0;
    unsigned generation_ = 0;
    std::vector<std::string> lines_;
    Size size_;
};

}  // namespace engine
