/*
 * Opens the mixer's shared library at run time and fills a table of function pointers from it. The
 * work is done once, behind the static in load(), and its outcome, table or error text, answers
 * each later call. The table is handed out only when every member was found, so a caller with a
 * non-null result need not check single members.
 */
#include "engine/SdlMixerLibrary.h"

#include <dlfcn.h>

namespace engine {
namespace {

struct Loaded {
    SdlMixerLibrary library;
    bool ok = false;
    std::string error;
};

template <typename Fn>
bool resolve(void* handle, const char* name, Fn& fn, std::string& error) {
    // The type comes from the member passed in and the cast is unchecked, so `name` must be the
    // function that member was declared from.
    fn = reinterpret_cast<Fn>(dlsym(handle, name));
    if (!fn) error = std::string("SDL2_mixer has no ") + name;
    return fn != nullptr;
}

Loaded loadOnce() {
    Loaded out;
    // Never closed: music and effects may play until the process ends.
    void* handle = dlopen(SdlMixerLibrary::fileName(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        out.error = std::string("cannot load ") + SdlMixerLibrary::fileName() + ": " +
                    (why ? why : "unknown error");
        return out;
    }
    SdlMixerLibrary& l = out.library;
    std::string& e = out.error;
    // The chain stops at the first missing symbol: the error names that one, and the members after
    // it stay null.
    out.ok = resolve(handle, "Mix_Init", l.init, e) && resolve(handle, "Mix_Quit", l.quit, e) &&
             resolve(handle, "Mix_OpenAudio", l.openAudio, e) &&
             resolve(handle, "Mix_CloseAudio", l.closeAudio, e) &&
             resolve(handle, "Mix_AllocateChannels", l.allocateChannels, e) &&
             resolve(handle, "Mix_HaltChannel", l.haltChannel, e) &&
             resolve(handle, "Mix_LoadMUS", l.loadMusic, e) &&
             resolve(handle, "Mix_FreeMusic", l.freeMusic, e) &&
             resolve(handle, "Mix_PlayMusic", l.playMusic, e) &&
             resolve(handle, "Mix_HaltMusic", l.haltMusic, e) &&
             resolve(handle, "Mix_PlayingMusic", l.playingMusic, e) &&
             resolve(handle, "Mix_VolumeMusic", l.volumeMusic, e) &&
             resolve(handle, "Mix_LoadWAV", l.loadWav, e) &&
             resolve(handle, "Mix_FreeChunk", l.freeChunk, e) &&
             resolve(handle, "Mix_PlayChannel", l.playChannel, e) &&
             resolve(handle, "Mix_Volume", l.volume, e);
    return out;
}

}  // namespace

const char* SdlMixerLibrary::fileName() { return "libSDL2_mixer-2.0.so.0"; }

const SdlMixerLibrary* SdlMixerLibrary::load(std::string& error) {
    // A local static is initialised once even when threads arrive together. A failure is kept too
    // and not tried again.
    static const Loaded loaded = loadOnce();
    error = loaded.error;
    return loaded.ok ? &loaded.library : nullptr;
}

}  // namespace engine
