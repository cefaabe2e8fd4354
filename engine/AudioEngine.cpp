/*
 * Plays music and effects through a replaceable output device. The engine singleton starts with a
 * device that only records calls; useSdlMixer swaps in one that drives SDL2_mixer, provided the
 * library loads and an audio output opens. The engine itself keeps no sound state and forwards its
 * calls to the installed device. The mixer device owns at most one music track and a cache of
 * decoded effects, and must release both before it closes the audio.
 */
#include "engine/AudioEngine.h"

#include <SDL.h>

#include <algorithm>
#include <map>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SdlMixerLibrary.h"

namespace engine {

// A recorded track counts as playing until stopMusic or the next playMusic, even with loop false,
// because nothing here ends a one-shot track.
void RecordingAudioDevice::playMusic(const std::string& path, bool loop) {
    played.push_back({true, path, loop});
    music = played.back();
}

void RecordingAudioDevice::playEffect(const std::string& path) {
    played.push_back({false, path, false});
}

// SDL2_mixer output (the library loaded on first use): music streams from its file; effects are
// decoded once into chunks and played on any free channel, so several sound at once.
class SdlMixerAudioDevice : public AudioDevice {
  public:
    static std::unique_ptr<SdlMixerAudioDevice> open() {
        std::string error;
        const SdlMixerLibrary* mix = SdlMixerLibrary::load(error);
        if (!mix) {
            logLine("audio: %s", error.c_str());
            return nullptr;
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
        mix->init(MIX_INIT_MP3);
        // 1024 sample frames at 44100 Hz hold about 23 ms of sound. On failure the steps already
        // done are undone in reverse order.
        if (mix->openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            logLine("audio: no output device: %s", Mix_GetError());
            mix->quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        mix->allocateChannels(kChannels);
        return std::unique_ptr<SdlMixerAudioDevice>(new SdlMixerAudioDevice(*mix));
    }
    ~SdlMixerAudioDevice() override {
        // Channels stop first because a playing channel still reads its chunk; the chunks are then
        // freed while the mixer is still open.
        mix_.haltChannel(-1);
        stopMusic();
        for (auto& [path, chunk] : chunks_) mix_.freeChunk(chunk);
        mix_.closeAudio();
        mix_.quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    void playMusic(const std::string& path, bool loop) override {
        // The old track is released before the load, so a failed load leaves silence and a null
        // music_.
        stopMusic();
        const std::string full = FileUtils::getInstance().fullPathForFilename(path);
        music_ = mix_.loadMusic(full.c_str());
        if (!music_) {
            logLine("audio: cannot load music %s", path.c_str());
            return;
        }
        mix_.playMusic(music_, loop ? -1 : 0);
    }
    void stopMusic() override {
        if (!music_) return;
        mix_.haltMusic();
        mix_.freeMusic(music_);
        music_ = nullptr;
    }
    void playEffect(const std::string& path) override {
        Mix_Chunk* chunk = chunkOf(path);
        // Channel -1 picks a free channel; with all 16 busy the effect is dropped.
        if (chunk) mix_.playChannel(-1, chunk, 0);
    }
    void setMusicVolume(float volume) override { mix_.volumeMusic(scaled(volume)); }
    void setEffectsVolume(float volume) override { mix_.volume(-1, scaled(volume)); }
    bool isMusicPlaying() const override { return music_ && mix_.playingMusic() != 0; }

  private:
    static constexpr int kChannels = 16;
    explicit SdlMixerAudioDevice(const SdlMixerLibrary& mix) : mix_(mix) {}
    static int scaled(float volume) {
        // Clamping comes first, so 0.5 gives 64 of 128 and 1.5 gives 128.
        return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME);
    }
    Mix_Chunk* chunkOf(const std::string& path) {
        if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
        const std::string full = FileUtils::getInstance().fullPathForFilename(path);
        Mix_Chunk* chunk = mix_.loadWav(full.c_str());
        if (!chunk) logLine("audio: cannot load effect %s", path.c_str());
        // A missing file is remembered too, so it is not looked up each time.
        chunks_[path] = chunk;
        return chunk;
    }
    const SdlMixerLibrary& mix_;
    Mix_Music* music_ = nullptr;
    std::map<std::string, Mix_Chunk*> chunks_;
};

AudioEngine& AudioEngine::getInstance() {
    static AudioEngine instance;
    return instance;
}

AudioEngine::AudioEngine() : device_(std::make_unique<RecordingAudioDevice>()) {}

void AudioEngine::setDevice(std::unique_ptr<AudioDevice> device) {
    // A null device is ignored, which keeps device_ non-null for the unchecked calls through it.
    if (device) device_ = std::move(device);
}

bool AudioEngine::useSdlMixer() {
    auto device = SdlMixerAudioDevice::open();
    if (!device) return false;
    device_ = std::move(device);
    return true;
}

void AudioEngine::setBackgroundMusicVolume(float volume) { device_->setMusicVolume(volume); }

void AudioEngine::setEffectsVolume(float volume) { device_->setEffectsVolume(volume); }

}  // namespace engine
