#pragma once
#include <memory>
#include <string>

#include "engine/ui/Widget.h"

namespace engine::ui {

// A label drawn with a bitmap font file (".fnt"); measured with the default font.
class TextBMFont : public Widget {
  public:
    static std::shared_ptr<TextBMFont> create(const std::string& text = "",
                                              const std::string& fntFile = "");
    const char* getDescription() const override { return "TextBMFont"; }
    void setString(const std::string& text) {
        markPaintDirty();
        text_ = text;
    }
    const std::string& getString() const { return text_; }
    void setFntFile(const std::string& file) {
        markPaintDirty();
        fnt_ = file;
    }
    const std::string& getFntFile() const { return fnt_; }
    const Size& getContentSize() const override;

  private:
    std::string text_;
    std::string fnt_;
    mutable Size measured_;
};

}  // namespace engine::ui
