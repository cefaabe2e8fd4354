/*
 * Sets up a panel whose anchor is its lower-left corner and whose size is the one given, and
 * stores its background settings.
 */
#include "engine/ui/Layout.h"

namespace engine::ui {

std::shared_ptr<Layout> Layout::create() { return std::make_shared<Layout>(); }

Layout::Layout() {
    setAnchorPoint({0, 0});
    ignoreSize_ = false;
}

void Layout::setBackGroundColor(const Color3B& start, const Color3B& end) {
    markPaintDirty();
    bgColor_ = start;
    bgEndColor_ = end;
}

void Layout::setBackGroundImage(const std::string& name, TextureResType type) {
    markPaintDirty();
    bgImage_ = name;
    bgImageType_ = type;
}

void Layout::setContentSize(const Size& size) {
    ignoreSize_ = false;
    Widget::setContentSize(size);
}

}  // namespace engine::ui
