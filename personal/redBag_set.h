#pragma once
// The older settings dialog of the red-envelope hall: music and effects
// volume sliders, a mute-all box, the player's head image, nickname and game
// id, and a change-account button. The box and sliders mirror the store
// keys "MusicVolume_Value", "SoundVolume_Value" and "Volume_Off", the same
// keys the hall's own settings use. Nothing in the client opens it; an
// opener makes it with no parameters and adds it to a hall screen.
#include <functional>
#include <memory>

#include "core/CXUiViewBase.h"

namespace personal {

class redBag_set : public core::CXUiViewBase {
  public:
    static constexpr const char* kWindowsFace = "hall_rank_face.png";

    const char* RESOURCE_FILENAME = "redBag_set.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Image_bg", core::bindVar("Image_bg", Image_bg)}};

    redBag_set() { isNeedDoLayerOut = true; }
    void onCreate();
    void onEnter() override;
    // Kept; the dialog never calls it.
    void setCallBack(std::function<void()> callback) { callback_ = std::move(callback); }

    void refreshSliders();
    void onMusicSlider(int percent);
    void onSoundSlider(int percent);
    void onCheckBox(bool ticked);
    void onChangeAccClick();

    std::shared_ptr<engine::Node> Image_bg;

  private:
    void onVolumeSlider(const char* key, int percent, bool music);
    void showHead();
    std::function<void()> callback_;
};

}  // namespace personal
