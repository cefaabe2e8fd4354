/*
 * Splits one RGBA colour between the node's colour and its opacity; the sized overload first
 * builds a window-sized layer, then replaces its content size.
 */
#include "engine/LayerColor.h"

namespace engine {

std::shared_ptr<LayerColor> LayerColor::create(const Color4B& color) {
    return std::make_shared<LayerColor>(color);
}

std::shared_ptr<LayerColor> LayerColor::create(const Color4B& color, float width, float height) {
    auto l = std::make_shared<LayerColor>(color);
    l->setContentSize({width, height});
    return l;
}

LayerColor::LayerColor(const Color4B& color) {
    setColor(color.rgb());
    setOpacity(color.a);
}

}  // namespace engine
