#pragma once
// A picture widget; with scale-9 on, the picture is drawn as a nine-slice
// stretched to the content size with the cap insets kept unscaled.
#include <memory>
#include <string>

#include "engine/ui/Widget.h"

namespace engine::ui {

class ImageView : public Widget {
  public:
    static std::shared_ptr<ImageView> create(const std::string& name = "",
                                             TextureResType type = TextureResType::LOCAL);
    ImageView();
    const char* getDescription() const override { return "ImageView"; }

    void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getTextureName() const { return texture_; }
    TextureResType getTextureResType() const { return texType_; }
    void setScale9Enabled(bool on);
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(const Rect& r) {
        markPaintDirty();
        capInsets_ = r;
    }
    const Rect& getCapInsets() const { return capInsets_; }

    void setContentSize(const Size& size) override;
    const Size& getContentSize() const override;

  private:
    std::string texture_;
    TextureResType texType_ = TextureResType::LOCAL;
    bool scale9_ = false;
    Rect capInsets_;
    mutable Size adapted_;
};

}  // namespace engine::ui
