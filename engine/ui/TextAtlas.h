#pragma once
#include <memory>
#include <string>

#include "engine/ui/Widget.h"

namespace engine::ui {

// A label drawn from a character atlas: a picture of glyphs of one size in
// character order from a start character.
class TextAtlas : public Widget {
  public:
    static std::shared_ptr<TextAtlas> create(const std::string& text = "",
                                             const std::string& charMapFile = "", int itemWidth = 0,
                                             int itemHeight = 0,
                                             const std::string& startChar = "0");
    const char* getDescription() const override { return "TextAtlas"; }
    void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth,
                     int itemHeight, const std::string& startChar);
    void setString(const std::string& text) {
        markPaintDirty();
        text_ = text;
    }
    const std::string& getString() const { return text_; }
    const std::string& getCharMapFile() const { return charMap_; }
    int getItemWidth() const { return itemWidth_; }
    int getItemHeight() const { return itemHeight_; }
    const std::string& getStartChar() const { return startChar_; }
    // Characters times the item width by the item height.
    const Size& getContentSize() const override;

  private:
    std::string text_;
    std::string charMap_;
    int itemWidth_ = 0;
    int itemHeight_ = 0;
    std::string startChar_ = "0";
    mutable Size measured_;
};

}  // namespace engine::ui
