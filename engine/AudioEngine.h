#pragma once
// AudioEngine, the engine's sound output: one looping or one-shot music
// track and any number of concurrent effects, with a volume (0 to 1) for
// each. What actually makes the sound is an AudioDevice: on a desktop with
// a window the app installs the SDL2_mixer device; headless runs and tests
// keep the recording device, which plays nothing and records every call so
// that a caller can see what would have sounded.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    // `path` is the name under the resource folders ("sound/btn.mp3").
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void playEffect(const std::string& path) = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual void setEffectsVolume(float volume) = 0;
    // Whether a music track is playing now.
    virtual bool isMusicPlaying() const = 0;
};

class RecordingAudioDevice : public AudioDevice {
  public:
    struct Played {
        bool music = false;
        std::string path;
        bool loop = false;
        bool operator==(const Played&) const = default;
    };
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override { music.reset(); }
    void playEffect(const std::string& path) override;
    void setMusicVolume(float volume) override { musicVolume = volume; }
    void setEffectsVolume(float volume) override { effectsVolume = volume; }
    bool isMusicPlaying() const override { return music.has_value(); }

    // Every music and effect start, in order.
    std::vector<Played> played;
    // The music playing now.
    std::optional<Played> music;
    float musicVolume = 1;
    float effectsVolume = 1;
};

class SdlMixerAudioDevice;

class AudioEngine {
  public:
    static AudioEngine& getInstance();

    // Replaces the output; the old device's sounds stop with it.
    void setDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice& device() { return *device_; }
    // The recording device when that is the one installed, else nothing.
    RecordingAudioDevice* recorder() { return dynamic_cast<RecordingAudioDevice*>(device_.get()); }
    // Opens the sound card through SDL2_mixer; keeps the current device and
    // returns false when there is none.
    bool useSdlMixer();

    void playBackgroundMusic(const std::string& path, bool loop) { device_->playMusic(path, loop); }
    void stopBackgroundMusic() { device_->stopMusic(); }
    bool isBackgroundMusicPlaying() const { return device_->isMusicPlaying(); }
    void playEffect(const std::string& path) { device_->playEffect(path); }
    void setBackgroundMusicVolume(float volume);
    void setEffectsVolume(float volume);

  private:
    AudioEngine();
    std::unique_ptr<AudioDevice> device_;
};

}  // namespace engine
