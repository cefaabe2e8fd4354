#include "engine/ui/TextBMFont.h"

#include "engine/FontMetrics.h"

namespace engine::ui {

std::shared_ptr<TextBMFont> TextBMFont::create(const std::string& text,
                                               const std::string& fntFile) {
    auto t = std::make_shared<TextBMFont>();
    t->text_ = text;
    t->fnt_ = fntFile;
    return t;
}

const Size& TextBMFont::getContentSize() const {
    if (!ignoreSize_) return Widget::getContentSize();
    // The glyph pictures are the renderer's; the default font gives a close size.
    measured_ = FontMetrics::instance().measure(text_, "", 24, 0);
    return measured_;
}

}  // namespace engine::ui
