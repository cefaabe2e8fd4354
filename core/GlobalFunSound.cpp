/*
 * Reads the stored sound settings and hands the volumes, as fractions, to whatever functions the
 * running App's VolumeTarget holds.
 */
#include "core/GlobalFunSound.h"

#include "core/App.h"
#include "engine/UserDefault.h"

namespace core {

VolumeTarget& VolumeTarget::get() { return App::get().lazy<VolumeTarget>(); }

void refreshMusicSetting() {
    engine::UserDefault& store = engine::UserDefault::getInstance();
    if (store.getBoolForKey("Volume_Off", false)) {
        // The stored volumes are overwritten, so clearing "Volume_Off" later does not bring the
        // earlier values back.
        store.setIntegerForKey("MusicVolume_Value", 0);
        store.setIntegerForKey("SoundVolume_Value", 0);
        store.flush();
    }
    float music = static_cast<float>(store.getIntegerForKey("MusicVolume_Value", 100)) / 100.0f;
    float effects = static_cast<float>(store.getIntegerForKey("SoundVolume_Value", 100)) / 100.0f;
    const VolumeTarget& target = VolumeTarget::get();
    if (target.setMusicVolume) target.setMusicVolume(music);
    if (target.setEffectsVolume) target.setEffectsVolume(effects);
}

}  // namespace core
