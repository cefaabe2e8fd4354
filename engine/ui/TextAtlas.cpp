#include "engine/ui/TextAtlas.h"

#include "engine/FontMetrics.h"

namespace engine::ui {

std::shared_ptr<TextAtlas> TextAtlas::create(const std::string& text, const std::string& charMap,
                                             int itemWidth, int itemHeight,
                                             const std::string& startChar) {
    auto t = std::make_shared<TextAtlas>();
    t->setProperty(text, charMap, itemWidth, itemHeight, startChar);
    return t;
}

void TextAtlas::setProperty(const std::string& text, const std::string& charMap, int itemWidth,
                            int itemHeight, const std::string& startChar) {
    markPaintDirty();
    text_ = text;
    charMap_ = charMap;
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startChar_ = startChar;
}

const Size& TextAtlas::getContentSize() const {
    measured_ = {static_cast<float>(utf8::length(text_) *
                                    static_cast<size_t>(itemWidth_ > 0 ? itemWidth_ : 0)),
                 static_cast<float>(itemHeight_)};
    return measured_;
}

}  // namespace engine::ui
