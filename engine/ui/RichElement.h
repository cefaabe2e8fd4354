#pragma once
// The elements a rich text lays out: text runs, images, line breaks and
// arbitrary nodes.
#include <memory>
#include <string>

#include "engine/FontMetrics.h"
#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class RichElement {
  public:
    enum class Type { TEXT, IMAGE, CUSTOM, NEWLINE };
    virtual ~RichElement() = default;
    Type getType() const { return type_; }
    int getTag() const { return tag_; }
    const Color3B& getColor() const { return color_; }
    uint8_t getOpacity() const { return opacity_; }

  protected:
    RichElement(Type t, int tag, const Color3B& c, uint8_t o)
        : type_(t), tag_(tag), color_(c), opacity_(o) {}

  private:
    Type type_;
    int tag_;
    Color3B color_;
    uint8_t opacity_;
};
using RichElementPtr = std::shared_ptr<RichElement>;

// Outline, shadow and glow settings of a text run (used with their flags).
struct RichTextEffects {
    Color3B outlineColor{255, 255, 255};
    int outlineSize = -1;
    Color3B shadowColor{0, 0, 0};
    Size shadowOffset{2, -2};
    int shadowBlurRadius = 0;
    Color3B glowColor{255, 255, 255};
};

class RichElementText : public RichElement {
  public:
    // Decoration flags; one or more ORed.
    enum Flags : uint32_t {
        ITALICS_FLAG = 1,
        BOLD_FLAG = 2,
        UNDERLINE_FLAG = 4,
        STRIKETHROUGH_FLAG = 8,
        URL_FLAG = 16,
        OUTLINE_FLAG = 32,
        SHADOW_FLAG = 64,
        GLOW_FLAG = 128,
    };
    using Effects = RichTextEffects;
    static std::shared_ptr<RichElementText> create(int tag, const Color3B& color, uint8_t opacity,
                                                   const std::string& text, const std::string& font,
                                                   float fontSize, uint32_t flags = 0,
                                                   const std::string& url = "",
                                                   const Effects& effects = {});
    RichElementText(int tag, const Color3B& c, uint8_t o, std::string text, std::string font,
                    float size, uint32_t flags, std::string url, const Effects& fx)
        : RichElement(Type::TEXT, tag, c, o),
          text_(std::move(text)),
          font_(std::move(font)),
          fontSize_(size),
          flags_(flags),
          url_(std::move(url)),
          effects_(fx) {}
    const std::string& getText() const { return text_; }
    const std::string& getFontName() const { return font_; }
    float getFontSize() const { return fontSize_; }
    uint32_t getFlags() const { return flags_; }
    const std::string& getUrl() const { return url_; }
    const Effects& getEffects() const { return effects_; }

  private:
    std::string text_, font_;
    float fontSize_;
    uint32_t flags_;
    std::string url_;
    Effects effects_;
};

class RichElementImage : public RichElement {
  public:
    static std::shared_ptr<RichElementImage> create(int tag, const Color3B& color, uint8_t opacity,
                                                    const std::string& file,
                                                    const std::string& url = "",
                                                    TextureResType type = TextureResType::LOCAL);
    RichElementImage(int tag, const Color3B& c, uint8_t o, std::string file, std::string url,
                     TextureResType type)
        : RichElement(Type::IMAGE, tag, c, o),
          file_(std::move(file)),
          url_(std::move(url)),
          texType_(type) {}
    const std::string& getFilePath() const { return file_; }
    const std::string& getUrl() const { return url_; }
    TextureResType getTextureResType() const { return texType_; }
    // A fixed size; without one the picture's own size (or 0) is used.
    void setWidth(float w) { width_ = w; }
    void setHeight(float h) { height_ = h; }
    float getWidth() const { return width_; }
    float getHeight() const { return height_; }

  private:
    std::string file_, url_;
    TextureResType texType_;
    float width_ = -1, height_ = -1;
};

class RichElementNewLine : public RichElement {
  public:
    static std::shared_ptr<RichElementNewLine> create(int tag, const Color3B& color,
                                                      uint8_t opacity);
    RichElementNewLine(int tag, const Color3B& c, uint8_t o)
        : RichElement(Type::NEWLINE, tag, c, o) {}
};

class RichElementCustomNode : public RichElement {
  public:
    static std::shared_ptr<RichElementCustomNode> create(int tag, const Color3B& color,
                                                         uint8_t opacity, const NodePtr& node);
    RichElementCustomNode(int tag, const Color3B& c, uint8_t o, NodePtr node)
        : RichElement(Type::CUSTOM, tag, c, o), node_(std::move(node)) {}
    const NodePtr& getCustomNode() const { return node_; }

  private:
    NodePtr node_;
};

}  // namespace engine::ui
