#pragma once
// The sound settings: "Volume_Off" (default false) silences both volumes for
// good; "MusicVolume_Value" and "SoundVolume_Value" (0..100, default 100) are
// the stored volumes.
#include <functional>

namespace core {

// Where refreshMusicSetting sends the volumes (0..1). The audio layer sets
// these when it starts; unset targets are skipped.
struct VolumeTarget {
    std::function<void(float)> setMusicVolume;
    std::function<void(float)> setEffectsVolume;

    // The running App's target.
    static VolumeTarget& get();
};

// Applies the stored sound settings: with "Volume_Off" both stored volumes
// become 0 and the store is written out; then the two volumes divided by 100
// go to the music and the effects.
void refreshMusicSetting();

}  // namespace core
