#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/platform/Log.h"

namespace engine {
namespace {
struct DeviceState {
    bool open = false;
    int sampleRate = 0;
    int channels = 0;
    unsigned generation = 0;
};

DeviceState& device() {
    static DeviceState state;
    return state;
}

void failWith(const char* step) {
    log("[AudioDevice] %s failed: %s", step, SDL_GetError());
}
}  // namespace

bool AudioDevice::open() {
    DeviceState& state = device();
    if (state.open) return true;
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
        log("[AudioDevice] the audio device offers no 16-bit output");
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    state = {true, rate, channels, state.generation + 1};
    return true;
}

bool AudioDevice::isOpen() { return device().open; }

void AudioDevice::close() {
    DeviceState& state = device();
    if (!state.open) return;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    state = {false, 0, 0, state.generation};
}

unsigned AudioDevice::generation() { return device().generation; }

int AudioDevice::sampleRate() { return device().sampleRate; }

int AudioDevice::channels() { return device().channels; }

}  // namespace engine
