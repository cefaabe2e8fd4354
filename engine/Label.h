#pragma once
// A text label (TTF file or system font). Its content size is the measured
// text, or the dimensions when they are set (a height of 0 follows the text).
#include <memory>
#include <string>

#include "engine/FontMetrics.h"
#include "engine/Node.h"
#include "engine/TextLayout.h"

namespace engine {

class Label : public Node {
  public:
    static std::shared_ptr<Label> create();
    static std::shared_ptr<Label> createWithTTF(const std::string& text,
                                                const std::string& fontFile, float fontSize,
                                                const Size& dimensions = {},
                                                TextHAlignment h = TextHAlignment::LEFT,
                                                TextVAlignment v = TextVAlignment::TOP);
    static std::shared_ptr<Label> createWithSystemFont(const std::string& text,
                                                       const std::string& font, float fontSize,
                                                       const Size& dimensions = {},
                                                       TextHAlignment h = TextHAlignment::LEFT,
                                                       TextVAlignment v = TextVAlignment::TOP);
    // A bitmap-font label: the ".fnt" file is recorded for the renderer and
    // measured with the default font.
    static std::shared_ptr<Label> createWithBMFont(const std::string& fntFile,
                                                   const std::string& text);
    Label();
    const char* getDescription() const override { return "Label"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setTTFConfig(const std::string& fontFile, float fontSize);
    void setSystemFontName(const std::string& font);
    void setSystemFontSize(float size);
    const std::string& getFontName() const { return style_.fontName; }
    float getFontSize() const { return style_.fontSize; }
    const std::string& getBMFontFile() const { return bmFont_; }
    void setTextColor(const Color4B& c) {
        markPaintDirty();
        style_.textColor = c;
    }
    const Color4B& getTextColor() const { return style_.textColor; }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h) {
        markPaintDirty();
        style_.hAlign = h;
    }
    void setVerticalAlignment(TextVAlignment v) {
        markPaintDirty();
        style_.vAlign = v;
    }
    void setDimensions(float width, float height);
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    const Size& getDimensions() const { return dimensions_; }
    void enableOutline(const Color4B& color, int size);
    void enableShadow(const Color4B& color = {0, 0, 0, 255}, const Size& offset = {2, -2},
                      int blur = 0);
    void enableGlow(const Color4B& color);
    void disableEffect();
    const TextStyle& getStyle() const { return style_; }
    // The lines as they are drawn, after wrapping.
    const std::vector<std::string>& getLines() const;

    const Size& getContentSize() const override;

  private:
    std::string text_;
    std::string bmFont_;
    TextStyle style_;
    Size dimensions_;
    mutable Size measured_;
    mutable TextLayout layout_;
};

}  // namespace engine
