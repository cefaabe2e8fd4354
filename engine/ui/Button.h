#pragma once
// A button with normal, pressed and disabled pictures and an optional title.
// The look follows the state: disabled when not bright, pressed while
// highlighted, else normal. With the pressed action on, the pictures zoom by
// 1 + zoom scale while pressed (the node's own scale is left alone).
#include <memory>
#include <string>

#include "engine/Label.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Button : public Widget {
  public:
    enum class State { NORMAL, PRESSED, DISABLED };
    static std::shared_ptr<Button> create(const std::string& normal = "",
                                          const std::string& pressed = "",
                                          const std::string& disabled = "",
                                          TextureResType type = TextureResType::LOCAL);
    Button();
    const char* getDescription() const override { return "Button"; }

    void loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled, TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getNormalTextureName() const { return normal_; }
    const std::string& getPressedTextureName() const { return pressed_; }
    const std::string& getDisabledTextureName() const { return disabled_; }
    TextureResType getTextureResType() const { return texType_; }
    // The picture for the current state (pressed and disabled fall back to normal).
    const std::string& getCurrentTextureName() const;
    State getState() const;

    void setScale9Enabled(bool on) { scale9_ = on; }
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(const Rect& r) {
        markPaintDirty();
        capInsets_ = r;
    }
    const Rect& getCapInsets() const { return capInsets_; }

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontName(const std::string& font);
    std::string getTitleFontName() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleColor(const Color3B& c);
    Color3B getTitleColor() const;
    // The title label (made on first use), centred on the button.
    std::shared_ptr<Label> getTitleRenderer();
    std::shared_ptr<Label> getTitleRendererIfAny() const { return title_; }

    void setPressedActionEnabled(bool on) { pressedAction_ = on; }
    bool isPressedActionEnabled() const { return pressedAction_; }
    void setZoomScale(float s) { zoomScale_ = s; }
    float getZoomScale() const { return zoomScale_; }
    // The zoom the renderer applies to the pictures now.
    float getRendererScale() const;

    void setContentSize(const Size& size) override;
    const Size& getContentSize() const override;

  private:
    void placeTitle();
    std::string normal_, pressed_, disabled_;
    TextureResType texType_ = TextureResType::LOCAL;
    bool scale9_ = false;
    Rect capInsets_;
    bool pressedAction_ = false;
    float zoomScale_ = 0.1f;
    std::shared_ptr<Label> title_;
    mutable Size adapted_;
};

}  // namespace engine::ui
