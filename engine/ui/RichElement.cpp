#include "engine/ui/RichElement.h"

namespace engine::ui {

std::shared_ptr<RichElementText> RichElementText::create(int tag, const Color3B& color,
                                                         uint8_t opacity, const std::string& text,
                                                         const std::string& font, float fontSize,
                                                         uint32_t flags, const std::string& url,
                                                         const Effects& effects) {
    return std::make_shared<RichElementText>(tag, color, opacity, text, font, fontSize, flags, url,
                                             effects);
}

std::shared_ptr<RichElementImage> RichElementImage::create(int tag, const Color3B& color,
                                                           uint8_t opacity, const std::string& file,
                                                           const std::string& url,
                                                           TextureResType type) {
    return std::make_shared<RichElementImage>(tag, color, opacity, file, url, type);
}

std::shared_ptr<RichElementNewLine> RichElementNewLine::create(int tag, const Color3B& color,
                                                               uint8_t opacity) {
    return std::make_shared<RichElementNewLine>(tag, color, opacity);
}

std::shared_ptr<RichElementCustomNode> RichElementCustomNode::create(int tag, const Color3B& color,
                                                                     uint8_t opacity,
                                                                     const NodePtr& node) {
    return std::make_shared<RichElementCustomNode>(tag, color, opacity, node);
}

}  // namespace engine::ui
