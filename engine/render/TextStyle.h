#pragma once
// How a block of text looks: font, size, colours, outline, shadow and the
// alignment of its lines within their box.
#include <string>

#include "engine/render/Paint.h"

namespace engine::render {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct TextStyle {
    std::string font;  // a font file or system font name; "" for the default font
    int size = 20;
    Rgba color{255, 255, 255, 255};
    int outline = 0;  // outline width in pixels, 0 for none
    Rgba outlineColor{0, 0, 0, 255};
    bool shadow = false;
    Rgba shadowColor{0, 0, 0, 160};
    PointF shadowOffset{2, -2};  // engine units, y upward
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    float lineHeight = 0;  // distance between lines; 0 takes the font's own
};

}  // namespace engine::render
