/*
 * Plays one background music through SDL_mixer's music channel from a lazily created singleton.
 * load opens the shared device, reads the file into bytes_ and builds a Mix_Music that streams
 * from them, reusing it when the same path is already loaded. release frees the music before its
 * bytes. While no device is open, controls other than play are skipped, and the volume is kept in
 * volume_ and applied at each play.
 */
#include "engine/audio/SimpleAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {
SimpleAudioEngine*& instance() {
    static SimpleAudioEngine* current = nullptr;
    return current;
}
}  // namespace

SimpleAudioEngine* SimpleAudioEngine::getInstance() {
    if (!instance()) instance() = new SimpleAudioEngine();
    return instance();
}

void SimpleAudioEngine::end() {
    delete instance();
    instance() = nullptr;
}

SimpleAudioEngine::~SimpleAudioEngine() { release(); }

void SimpleAudioEngine::preloadBackgroundMusic(const char* filePath) {
    if (filePath) load(filePath);
}

void SimpleAudioEngine::playBackgroundMusic(const char* filePath, bool loop) {
    if (!filePath) return;
    // Halting first stops the old music before load may free it.
    if (music_ && AudioDevice::isOpen()) Mix_HaltMusic();
    if (!load(filePath)) return;
    // volume_ is 0 to 1, so 0.5 sets half of MIX_MAX_VOLUME; the truncation keeps the value within
    // SDL_mixer's range.
    Mix_VolumeMusic(static_cast<int>(volume_ * MIX_MAX_VOLUME));
    // A loop count of -1 repeats without end; 1 plays once.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) log("[SimpleAudioEngine] cannot play %s: %s", filePath, Mix_GetError());
}

void SimpleAudioEngine::stopBackgroundMusic(bool releaseData) {
    if (AudioDevice::isOpen()) Mix_HaltMusic();
    if (releaseData) release();
}

void SimpleAudioEngine::pauseBackgroundMusic() {
    if (AudioDevice::isOpen()) Mix_PauseMusic();
}

void SimpleAudioEngine::resumeBackgroundMusic() {
    if (AudioDevice::isOpen()) Mix_ResumeMusic();
}

void SimpleAudioEngine::rewindBackgroundMusic() {
    if (AudioDevice::isOpen() && Mix_PlayingMusic()) Mix_RewindMusic();
}

bool SimpleAudioEngine::isBackgroundMusicPlaying() {
    return AudioDevice::isOpen() && Mix_PlayingMusic() && !Mix_PausedMusic();
}

bool SimpleAudioEngine::willPlayBackgroundMusic() { return music_ != nullptr; }

float SimpleAudioEngine::getBackgroundMusicVolume() { return volume_; }

void SimpleAudioEngine::setBackgroundMusicVolume(float volume) {
    // NaN and negative volumes become 0.
    volume_ = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
    if (AudioDevice::isOpen()) Mix_VolumeMusic(static_cast<int>(volume_ * MIX_MAX_VOLUME));
}

bool SimpleAudioEngine::load(const std::string& filePath) {
    // The device said once that there is none; the music goes unheard.
    if (!AudioDevice::open()) return false;
    // Music already loaded for this path is kept, so a stop without release followed by a play
    // skips reading the file.
    if (music_ && path_ == filePath) return true;
    release();
    bytes_ = FileUtils::getInstance()->getDataFromFile(filePath);
    if (bytes_.empty()) {
        log("[SimpleAudioEngine] cannot read %s", filePath.c_str());
        return false;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    music_ = source ? Mix_LoadMUS_RW(source, 1) : nullptr;
    if (!music_) {
        log("[SimpleAudioEngine] cannot decode %s: %s", filePath.c_str(), Mix_GetError());
        bytes_.clear();
        return false;
    }
    path_ = filePath;
    return true;
}

void SimpleAudioEngine::release() {
    if (!music_) return;
    // The music is freed before its bytes, since it reads from them until then.
    Mix_FreeMusic(music_);
    music_ = nullptr;
    bytes_.clear();
    path_.clear();
}

}  // namespace engine
