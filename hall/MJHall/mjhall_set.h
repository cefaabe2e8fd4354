/*
 * Declares a dialog that keeps only on/off flags, while the volume numbers stay in the user store
 * under the two keys below. Handlers change a flag and the store together, then redraw the buttons
 * from the flags.
 */
#pragma once
// mjhall_set, the settings dialog: music and sound switches, leaving the
// hall for the logon screen, and the version line.
#include <memory>
#include <string>

#include "core/CXUiViewBase.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace hall {

class mjhall_set : public core::CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "hall_new/plaza/hall_new_set.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Panel_Mask", core::bindVar("Panel_Mask", Panel_Mask)},
                                           {"Image_bg", core::bindVar("Image_bg", Image_bg)}};

    // These must equal the tags the two switch buttons carry in the layout, since onSwitch ignores
    // any other tag.
    static constexpr int kMusicTag = 101;
    static constexpr int kSoundTag = 102;
    static constexpr const char* kMusicKey = "MusicVolume_Value";
    static constexpr const char* kSoundKey = "SoundVolume_Value";
    static constexpr const char* kLeaveTip = "是否退出大厅";

    static std::shared_ptr<mjhall_set> create();
    mjhall_set() { isNeedDoLayerOut = true; }
    void onCreate();
    void onEnter() override;

    // What the buttons do.
    void onSwitch(int tag);
    // Only opens the confirmation; leaveHall does the work once the tip calls back.
    void onChangeAccount();
    void onClose();

    bool isMusicOn() const { return musicOn_; }
    bool isSoundOn() const { return soundOn_; }

    // Bound or looked up by name, so a pointer stays null when the layout lacks that node.
    std::shared_ptr<engine::ui::Layout> Panel_Mask;
    std::shared_ptr<engine::Node> Image_bg;
    std::shared_ptr<engine::ui::Button> Button_ctrol_music;
    std::shared_ptr<engine::ui::Button> Button_ctrol_effect;
    std::shared_ptr<engine::ui::Button> btn_changeAcc;
    std::shared_ptr<engine::ui::Text> text_version;
    std::shared_ptr<engine::ui::Text> text_kefu;

  private:
    void drawSwitch(const std::shared_ptr<engine::ui::Button>& button, bool on);
    void drawSwitches();
    void leaveHall();

    // Placeholders until onCreate replaces them with the stored state.
    bool musicOn_ = true;
    bool soundOn_ = true;
    // Set by the first onClose and never cleared, so a dialog closes once and is not reused.
    bool closing_ = false;
};

}  // namespace hall
