#include "engine/ui/Text.h"

namespace engine::ui {

std::shared_ptr<Text> Text::create(const std::string& text, const std::string& font,
                                   float fontSize) {
    auto t = std::make_shared<Text>();
    t->text_ = text;
    t->style_.fontName = font;
    t->style_.fontSize = fontSize;
    return t;
}

Text::Text() = default;

size_t Text::getStringLength() const { return utf8::length(text_); }

void Text::setTextAreaSize(const Size& size) {
    markPaintDirty();
    area_ = size;
    ignoreSize_ = area_.width <= 0 && area_.height <= 0;
}

void Text::enableOutline(const Color4B& color, int size) {
    markPaintDirty();
    style_.outline = true;
    style_.outlineColor = color;
    style_.outlineSize = size;
}

void Text::enableShadow(const Color4B& color, const Size& offset, int blur) {
    markPaintDirty();
    style_.shadow = true;
    style_.shadowColor = color;
    style_.shadowOffset = offset;
    style_.shadowBlur = blur;
}

void Text::enableGlow(const Color4B& color) {
    markPaintDirty();
    style_.glow = true;
    style_.glowColor = color;
}

void Text::disableEffect() {
    markPaintDirty();
    style_.outline = false;
    style_.shadow = false;
    style_.glow = false;
}

Size Text::getAutoRenderSize() const {
    return autoLayout_.measure(text_, style_.fontName, style_.fontSize, 0);
}

const std::vector<std::string>& Text::getLines() const {
    return layout_.lines(text_, style_.fontName, style_.fontSize, area_.width);
}

// A fixed size is the text area: the text wraps inside it.
void Text::setContentSize(const Size& size) {
    area_ = size;
    ignoreSize_ = false;
    Widget::setContentSize(size);
}

const Size& Text::getContentSize() const {
    if (area_.width <= 0 && area_.height <= 0) {
        measured_ = getAutoRenderSize();
        return measured_;
    }
    const Size m = layout_.measure(text_, style_.fontName, style_.fontSize, area_.width);
    measured_ = {area_.width > 0 ? area_.width : m.width,
                 area_.height > 0 ? area_.height : m.height};
    return measured_;
}

}  // namespace engine::ui
