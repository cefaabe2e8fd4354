#pragma once
// A text widget (TTF file or system font). Its size is the measured text; with
// a text area set, the text wraps to the area's width and the size is the
// area (a height of 0 follows the text).
#include <memory>
#include <string>

#include "engine/FontMetrics.h"
#include "engine/TextLayout.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Text : public Widget {
  public:
    static std::shared_ptr<Text> create(const std::string& text = "", const std::string& font = "",
                                        float fontSize = 24);
    Text();
    const char* getDescription() const override { return "Text"; }

    void setString(const std::string& text) {
        if (text != text_) markPaintDirty();
        text_ = text;
    }
    const std::string& getString() const { return text_; }
    // In characters.
    size_t getStringLength() const;
    void setFontName(const std::string& font) {
        markPaintDirty();
        style_.fontName = font;
    }
    const std::string& getFontName() const { return style_.fontName; }
    void setFontSize(float size) {
        markPaintDirty();
        style_.fontSize = size;
    }
    float getFontSize() const { return style_.fontSize; }
    void setTextColor(const Color4B& c) {
        markPaintDirty();
        style_.textColor = c;
    }
    const Color4B& getTextColor() const { return style_.textColor; }
    void setTextHorizontalAlignment(TextHAlignment a) {
        markPaintDirty();
        style_.hAlign = a;
    }
    TextHAlignment getTextHorizontalAlignment() const { return style_.hAlign; }
    void setTextVerticalAlignment(TextVAlignment a) {
        markPaintDirty();
        style_.vAlign = a;
    }
    TextVAlignment getTextVerticalAlignment() const { return style_.vAlign; }
    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const { return area_; }
    void enableOutline(const Color4B& color, int size = 1);
    void enableShadow(const Color4B& color = {0, 0, 0, 255}, const Size& offset = {2, -2},
                      int blur = 0);
    void enableGlow(const Color4B& color);
    void disableEffect();
    const TextStyle& getStyle() const { return style_; }

    // The text on one line per "\n", unwrapped.
    Size getAutoRenderSize() const;
    const std::vector<std::string>& getLines() const;
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const override;

  private:
    std::string text_;
    TextStyle style_;
    Size area_;
    mutable Size measured_;
    mutable TextLayout layout_, autoLayout_;
};

}  // namespace engine::ui
