#include "engine/Label.h"

namespace engine {

std::shared_ptr<Label> Label::create() { return std::make_shared<Label>(); }

std::shared_ptr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile,
                                            float fontSize, const Size& dimensions,
                                            TextHAlignment h, TextVAlignment v) {
    auto l = std::make_shared<Label>();
    l->text_ = text;
    l->style_.fontName = fontFile;
    l->style_.fontSize = fontSize;
    l->dimensions_ = dimensions;
    l->style_.hAlign = h;
    l->style_.vAlign = v;
    return l;
}

std::shared_ptr<Label> Label::createWithSystemFont(const std::string& text, const std::string& font,
                                                   float fontSize, const Size& dimensions,
                                                   TextHAlignment h, TextVAlignment v) {
    return createWithTTF(text, font, fontSize, dimensions, h, v);
}

std::shared_ptr<Label> Label::createWithBMFont(const std::string& fntFile,
                                               const std::string& text) {
    auto l = std::make_shared<Label>();
    l->bmFont_ = fntFile;
    l->text_ = text;
    return l;
}

Label::Label() { setAnchorPoint({0.5f, 0.5f}); }

void Label::setString(const std::string& text) {
    if (text != text_) markPaintDirty();
    text_ = text;
}

void Label::setTTFConfig(const std::string& fontFile, float fontSize) {
    markPaintDirty();
    style_.fontName = fontFile;
    style_.fontSize = fontSize;
}

void Label::setSystemFontName(const std::string& font) {
    markPaintDirty();
    style_.fontName = font;
}
void Label::setSystemFontSize(float size) {
    markPaintDirty();
    style_.fontSize = size;
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    markPaintDirty();
    style_.hAlign = h;
    style_.vAlign = v;
}

void Label::setDimensions(float width, float height) {
    markPaintDirty();
    dimensions_ = {width, height};
}

void Label::enableOutline(const Color4B& color, int size) {
    markPaintDirty();
    style_.outline = true;
    style_.outlineColor = color;
    style_.outlineSize = size;
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blur) {
    markPaintDirty();
    style_.shadow = true;
    style_.shadowColor = color;
    style_.shadowOffset = offset;
    style_.shadowBlur = blur;
}

void Label::enableGlow(const Color4B& color) {
    markPaintDirty();
    style_.glow = true;
    style_.glowColor = color;
}

void Label::disableEffect() {
    markPaintDirty();
    style_.outline = false;
    style_.shadow = false;
    style_.glow = false;
}

const std::vector<std::string>& Label::getLines() const {
    return layout_.lines(text_, style_.fontName, style_.fontSize, dimensions_.width);
}

const Size& Label::getContentSize() const {
    const Size m = layout_.measure(text_, style_.fontName, style_.fontSize, dimensions_.width);
    measured_ = {dimensions_.width > 0 ? dimensions_.width : m.width,
                 dimensions_.height > 0 ? dimensions_.height : m.height};
    return measured_;
}

}  // namespace engine
