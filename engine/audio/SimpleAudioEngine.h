#pragma once

#include <cstdint>
#include <string>
#include <vector>

typedef struct _Mix_Music Mix_Music;

namespace engine {

// The single background music, streamed by SDL_mixer under the effects.
// Main thread only.
class SimpleAudioEngine {
public:
    static SimpleAudioEngine* getInstance();

    // Stops the music and forgets the singleton.
    static void end();

    void preloadBackgroundMusic(const char* filePath);
    // Replaces whatever music plays. A file that cannot be decoded, or no
    // audio device, is logged and leaves no music playing.
    void playBackgroundMusic(const char* filePath, bool loop = false);
    // With releaseData the decoded music is dropped; without, the next play of
    // the same file starts without reading it again.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();

    // Playing and not paused.
    bool isBackgroundMusicPlaying();
    // Music is loaded (playing, paused or stopped without releasing it).
    bool willPlayBackgroundMusic();

    // 0 to 1; kept for every later play.
    float getBackgroundMusicVolume();
    void setBackgroundMusicVolume(float volume);

private:
    SimpleAudioEngine() = default;
    ~SimpleAudioEngine();

    bool load(const std::string& filePath);
    void release();

    std::string path_;
    std::vector<uint8_t> bytes_;  // SDL_mixer streams from these while the music lives
    Mix_Music* music_ = nullptr;
    float volume_ = 1.0f;
};

}  // namespace engine
