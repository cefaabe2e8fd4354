/*
 * Stores how a panel's background and clipping are to look; the drawing is not done here. The
 * colour type chooses between no colour, one colour and a gradient, and it is kept apart from the
 * colours, so setting a colour does not switch the type. The setters for type, colour, opacity,
 * image name, insets and clipping mark the paint dirty before they store the value.
 */
#pragma once
// A panel: a widget container with an optional background colour or image
// and an optional clipping of its children to its rectangle.
#include <memory>
#include <string>

#include "engine/ui/Widget.h"

namespace engine::ui {

class Layout : public Widget {
  public:
    enum class BackGroundColorType { NONE, SOLID, GRADIENT };
    static std::shared_ptr<Layout> create();
    Layout();
    const char* getDescription() const override { return "Layout"; }

    void setBackGroundColorType(BackGroundColorType t) {
        markPaintDirty();
        bgType_ = t;
    }
    BackGroundColorType getBackGroundColorType() const { return bgType_; }
    // Changes the start colour only; an end colour set earlier stays.
    void setBackGroundColor(const Color3B& c) {
        markPaintDirty();
        bgColor_ = c;
    }
    void setBackGroundColor(const Color3B& start, const Color3B& end);
    const Color3B& getBackGroundColor() const { return bgColor_; }
    const Color3B& getBackGroundEndColor() const { return bgEndColor_; }
    void setBackGroundColorOpacity(uint8_t o) {
        markPaintDirty();
        bgOpacity_ = o;
    }
    uint8_t getBackGroundColorOpacity() const { return bgOpacity_; }
    void setBackGroundImage(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getBackGroundImageName() const { return bgImage_; }
    TextureResType getBackGroundImageResType() const { return bgImageType_; }
    void setBackGroundImageScale9Enabled(bool on) { bgScale9_ = on; }
    bool isBackGroundImageScale9Enabled() const { return bgScale9_; }
    void setBackGroundImageCapInsets(const Rect& r) {
        markPaintDirty();
        bgCapInsets_ = r;
    }
    const Rect& getBackGroundImageCapInsets() const { return bgCapInsets_; }
    void setClippingEnabled(bool on) {
        markPaintDirty();
        clipping_ = on;
    }
    bool isClippingEnabled() const { return clipping_; }

    void setContentSize(const Size& size) override;

  private:
    BackGroundColorType bgType_ = BackGroundColorType::NONE;
    Color3B bgColor_;
    // Written only by the two-colour setBackGroundColor().
    Color3B bgEndColor_;
    // Ranges from 0 to 255 and starts fully opaque.
    uint8_t bgOpacity_ = 255;
    std::string bgImage_;
    TextureResType bgImageType_ = TextureResType::LOCAL;
    bool bgScale9_ = false;
    Rect bgCapInsets_;
    bool clipping_ = false;
};

}  // namespace engine::ui
