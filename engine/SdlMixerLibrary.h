#pragma once
// SDL2_mixer, loaded when sound output is first opened rather than linked:
// the mixer pulls in some twenty decoder and synthesiser libraries (MIDI,
// MOD, FLAC, Opus, MP3 and their own dependencies) whose code and
// relocations would otherwise be mapped into every run, headless and test
// runs included, which never play a sound.
#include <SDL_mixer.h>

#include <string>

namespace engine {

struct SdlMixerLibrary {
    decltype(&Mix_Init) init = nullptr;
    decltype(&Mix_Quit) quit = nullptr;
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_LoadMUS) loadMusic = nullptr;
    decltype(&Mix_FreeMusic) freeMusic = nullptr;
    decltype(&Mix_PlayMusic) playMusic = nullptr;
    decltype(&Mix_HaltMusic) haltMusic = nullptr;
    decltype(&Mix_PlayingMusic) playingMusic = nullptr;
    decltype(&Mix_VolumeMusic) volumeMusic = nullptr;
    decltype(&Mix_LoadWAV) loadWav = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_PlayChannel) playChannel = nullptr;
    decltype(&Mix_Volume) volume = nullptr;

    // The library's file name (its soname).
    static const char* fileName();
    // The mixer's functions, the library loaded on the first call and kept
    // for the life of the process; nullptr when it or one of the functions
    // is missing (the reason in `error`, the same on every later call).
    static const SdlMixerLibrary* load(std::string& error);
};

}  // namespace engine
