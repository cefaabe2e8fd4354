/*
 * Declares a touchable widget that holds five picture names, one selection flag and one callback.
 * A release goes through releaseUpEvent(), which changes the flag and then calls the callback,
 * while setSelected() changes the flag alone. getContentSize() reads the background name and its
 * type, so loading another background can change the size.
 */
#pragma once
// A check box: a tap released on it flips the selection and reports it.
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/Widget.h"

namespace engine::ui {

class CheckBox : public Widget {
  public:
    enum class EventType { SELECTED, UNSELECTED };
    using EventCallback = std::function<void(CheckBox* sender, EventType type)>;

    static std::shared_ptr<CheckBox> create(const std::string& background = "",
                                            const std::string& cross = "",
                                            TextureResType type = TextureResType::LOCAL);
    CheckBox();
    const char* getDescription() const override { return "CheckBox"; }

    void loadTextures(const std::string& background, const std::string& backgroundSelected,
                      const std::string& cross, const std::string& backgroundDisabled,
                      const std::string& crossDisabled,
                      TextureResType type = TextureResType::LOCAL);
    const std::string& getBackgroundTexture() const { return background_; }
    const std::string& getBackgroundSelectedTexture() const { return backgroundSelected_; }
    const std::string& getCrossTexture() const { return cross_; }
    const std::string& getBackgroundDisabledTexture() const { return backgroundDisabled_; }
    const std::string& getCrossDisabledTexture() const { return crossDisabled_; }
    TextureResType getTextureResType() const { return texType_; }

    // Setting the selection in code reports nothing.
    void setSelected(bool on) {
        markPaintDirty();
        selected_ = on;
    }
    bool isSelected() const { return selected_; }
    // There is one slot: a second call replaces the first callback, and an empty one turns
    // reporting off.
    void addEventListener(EventCallback cb) { eventCallback_ = std::move(cb); }

    const Size& getContentSize() const override;

  protected:
    void releaseUpEvent() override;

  private:
    std::string background_, backgroundSelected_, cross_, backgroundDisabled_, crossDisabled_;
    // One type serves all five names.
    TextureResType texType_ = TextureResType::LOCAL;
    bool selected_ = false;
    EventCallback eventCallback_;
    // Holds the picture size so that the const getContentSize() can return a reference; a later
    // call may overwrite it.
    mutable Size adapted_;
};

}  // namespace engine::ui
