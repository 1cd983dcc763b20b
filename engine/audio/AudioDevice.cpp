#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include "engine/platform/Log.h"

namespace engine {
namespace {
struct DeviceState {
    bool open = false;
    int sampleRate = 0;
    int channels = 0;
    unsigned generation = 0;
    // The missing device was told once; the game then plays on without sound.
    bool absenceLogged = false;
};

DeviceState& device() {
    static DeviceState state;
    return state;
}

void failWith(const char* step) {
    DeviceState& state = device();
    if (state.absenceLogged) return;
    state.absenceLogged = true;
    log("[AudioDevice] no audio device (%s failed: %s) - the game plays without sound", step, SDL_GetError());
}

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA writes its own lines to standard error when it finds no sound card,
// around the one line the device logs; SDL loads the same library, so its
// error printer is set to silence here. Without ALSA there is nothing to do.
void silenceAlsa() {
    static const bool silenced = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (!alsa) return false;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        auto setHandler = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        return setHandler && setHandler(&ignoreAlsaError) == 0;
    }();
    (void)silenced;
}
}  // namespace

bool AudioDevice::open() {
    DeviceState& state = device();
    if (state.open) return true;
    silenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failWith("audio init");
        return false;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        failWith("opening the audio device");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    if (format != AUDIO_S16SYS || channels < 1) {
        SDL_SetError("the device offers no 16-bit output");
        failWith("opening the audio device");
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    state = {true, rate, channels, state.generation + 1, false};
    return true;
}

bool AudioDevice::isOpen() { return device().open; }

void AudioDevice::close() {
    DeviceState& state = device();
    if (!state.open) return;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    state = {false, 0, 0, state.generation, false};
}

unsigned AudioDevice::generation() { return device().generation; }

int AudioDevice::sampleRate() { return device().sampleRate; }

int AudioDevice::channels() { return device().channels; }

}  // namespace engine
