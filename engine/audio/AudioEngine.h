#pragma once

#include <functional>
#include <string>

namespace engine {

// Sound effects: any number of instances of decoded sounds (".mp3", ".wav",
// ".ogg") mixed over the background music. Every call belongs to the main
// thread; finish callbacks are delivered there through the main-thread queue.
class AudioEngine {
public:
    static constexpr int INVALID_AUDIO_ID = -1;

    enum class AudioState { Error = -1, Initializing = 0, Playing = 1, Paused = 2 };

    using FinishCallback = std::function<void(int audioId, const std::string& filePath)>;

    // Starts an instance and answers its id, or INVALID_AUDIO_ID when the file
    // cannot be decoded or no audio device can be opened. Volume is 0 to 1.
    static int play2d(const std::string& filePath, bool loop = false, float volume = 1.0f);

    static void setLoop(int audioId, bool loop);
    static bool isLoop(int audioId);
    static void setVolume(int audioId, float volume);
    static float getVolume(int audioId);

    static void pause(int audioId);
    static void pauseAll();
    static void resume(int audioId);
    static void resumeAll();

    // A stopped instance is gone at once; its finish callback never runs.
    static void stop(int audioId);
    static void stopAll();

    // Runs on the main thread when the instance plays to its end. An instance
    // that loops never ends until its loop flag is cleared.
    static void setFinishCallback(int audioId, const FinishCallback& callback);

    // Error for an id that is not playing or paused.
    static AudioState getState(int audioId);

    static void preload(const std::string& filePath);
    // Stops the instances of the file and forgets its decoded samples.
    static void uncache(const std::string& filePath);
    static void uncacheAll();

    // Stops everything and forgets every decoded sound.
    static void end();
};

}  // namespace engine
