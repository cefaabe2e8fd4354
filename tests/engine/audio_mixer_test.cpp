// The SDL2_mixer output: the mixer library is loaded when sound is first
// opened, not with the program, and then plays through SDL's "dummy" audio
// driver, which needs no sound card.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/AudioEngine.h"
#include "engine/SdlMixerLibrary.h"

namespace {

using engine::AudioEngine;
using engine::SdlMixerLibrary;

bool mixerMapped() {
    void* handle = dlopen(SdlMixerLibrary::fileName(), RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

class AudioMixerTest : public ::testing::Test {
  protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void TearDown() override {
        AudioEngine::getInstance().setDevice(std::make_unique<engine::RecordingAudioDevice>());
    }
};

TEST_F(AudioMixerTest, TheMixerIsLoadedOnlyWhenSoundIsOpened) {
    // A fresh process of this program (the death test's own), so that no
    // other case has opened sound before.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (mixerMapped()) std::exit(1);
            if (!AudioEngine::getInstance().useSdlMixer()) std::exit(2);
            std::exit(mixerMapped() ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(AudioMixerTest, EveryFunctionResolvesAndTheLoadIsKept) {
    std::string error;
    const SdlMixerLibrary* mix = SdlMixerLibrary::load(error);
    ASSERT_NE(mix, nullptr) << error;
    EXPECT_TRUE(error.empty()) << error;
    for (const void* fn :
         {(const void*)mix->init, (const void*)mix->quit, (const void*)mix->openAudio,
          (const void*)mix->closeAudio, (const void*)mix->allocateChannels,
          (const void*)mix->haltChannel, (const void*)mix->loadMusic, (const void*)mix->freeMusic,
          (const void*)mix->playMusic, (const void*)mix->haltMusic, (const void*)mix->playingMusic,
          (const void*)mix->volumeMusic, (const void*)mix->loadWav, (const void*)mix->freeChunk,
          (const void*)mix->playChannel, (const void*)mix->volume}) {
        EXPECT_NE(fn, nullptr);
    }
    EXPECT_EQ(SdlMixerLibrary::load(error), mix);
}

TEST_F(AudioMixerTest, MusicAndEffectsPlayThroughTheLoadedMixer) {
    auto& audio = AudioEngine::getInstance();
    ASSERT_TRUE(audio.useSdlMixer());
    EXPECT_EQ(audio.recorder(), nullptr);
    audio.setBackgroundMusicVolume(0.5f);
    audio.setEffectsVolume(0.5f);
    audio.playBackgroundMusic("sound/bgmusic.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.playEffect("sound/btn.mp3");
    // A missing effect is logged and skipped, the music goes on.
    audio.playEffect("sound/no-such-effect.mp3");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

}  // namespace
