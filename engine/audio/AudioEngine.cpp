/*
 * Plays sound effects by decoding each file once into 16-bit samples and keeping every playing
 * instance as a voice in a mutex-guarded map. A post-mix hook on SDL_mixer's audio thread adds
 * each unpaused voice to the stream, marks voices that reach their end, and posts their finish
 * work to the main-thread queue. There, deliverFinish erases the voice and runs its callback.
 * openDevice installs the hook again whenever the shared device's generation changes.
 */
#include "engine/audio/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {
// Decoded sound in the device's format: interleaved 16-bit samples.
using Samples = std::vector<int16_t>;

// One playing instance; position counts samples rather than frames, and samples is shared with the
// decode cache and with every other voice of the same file.
struct Voice {
    std::string path;
    std::shared_ptr<const Samples> samples;
    size_t position = 0;
    float volume = 1.0f;
    bool loop = false;
    bool paused = false;
    bool finished = false;  // played to its end; the finish work is queued
    AudioEngine::FinishCallback onFinish;
};

// The voices are mixed by SDL_mixer's audio thread after the music; everything
// else touches them on the main thread. One lock covers both.
struct Mixer {
    std::mutex mutex;
    std::map<int, Voice> voices;
    int nextId = 0;
    unsigned hookedDevice = 0;  // generation of the device that mixes the voices
};

// Never destroyed: the device's thread may still mix while the process's statics are torn down at exit.
Mixer& mixer() {
    static Mixer* instance = new Mixer;
    return *instance;
}

// Decoded samples by file path, filled by decode and emptied by uncache and uncacheAll; only
// main-thread calls touch it, so it is not under the mixer lock.
std::map<std::string, std::shared_ptr<const Samples>>& decodedSounds() {
    static std::map<std::string, std::shared_ptr<const Samples>> cache;
    return cache;
}

float clampVolume(float volume) {
    if (!(volume > 0.0f)) return 0.0f;
    return std::min(volume, 1.0f);
}

void deliverFinish(int audioId) {
    AudioEngine::FinishCallback callback;
    std::string path;
    {
        std::lock_guard<std::mutex> lock(mixer().mutex);
        auto found = mixer().voices.find(audioId);
        // A voice stopped after it ended but before this ran is already gone.
        if (found == mixer().voices.end() || !found->second.finished) return;
        // The callback runs after the lock is released, so it may call back into AudioEngine, for
        // example to play or stop, without deadlocking on the same mutex.
        callback = std::move(found->second.onFinish);
        path = found->second.path;
        mixer().voices.erase(found);
    }
    if (callback) callback(audioId, path);
}

// Adds one voice into the stream; answers true when it reached its end.
bool mixVoice(Voice& voice, int16_t* out, size_t count) {
    const Samples& samples = *voice.samples;
    // Volume becomes an 8.8 fixed-point gain: 0.5 gives 128, so a sample of 1000 adds 1000*128/256
    // = 500.
    const int gain = static_cast<int>(voice.volume * 256.0f);
    size_t i = 0;
    while (i < count) {
        if (voice.position >= samples.size()) {
            // An empty sound ends at once even when looping, which also keeps the loop from
            // spinning forever.
            if (!voice.loop || samples.empty()) return true;
            voice.position = 0;
        }
        // Mixes up to the end of either the stream or the sound, then rewinds a looping voice:
        // with 100 samples left and count 256, it mixes 100, wraps, and mixes the other 156 from
        // the start.
        size_t run = std::min(count - i, samples.size() - voice.position);
        const int16_t* in = samples.data() + voice.position;
        for (size_t k = 0; k < run; ++k) {
            int value = out[i + k] + (in[k] * gain) / 256;
            // Sums are clamped to the int16 range, so overlapping loud voices saturate instead of
            // wrapping around.
            out[i + k] = static_cast<int16_t>(std::clamp(value, -32768, 32767));
        }
        i += run;
        voice.position += run;
    }
    return voice.position >= samples.size() && !voice.loop;
}

void mixVoices(void*, Uint8* stream, int length) {
    std::vector<int> ended;
    {
        std::lock_guard<std::mutex> lock(mixer().mutex);
        auto* out = reinterpret_cast<int16_t*>(stream);
        // length is in bytes; the device was checked to be 16-bit, so the stream holds length/2
        // interleaved samples.
        size_t count = static_cast<size_t>(length) / sizeof(int16_t);
        for (auto& [id, voice] : mixer().voices) {
            if (voice.paused || voice.finished) continue;
            if (mixVoice(voice, out, count)) {
                // The voice stays in the map but is skipped by every later mix and by withVoice
                // until deliverFinish erases it on the main thread.
                voice.finished = true;
                ended.push_back(id);
            }
        }
    }
    // Posting happens outside the lock; the audio thread never runs finish callbacks itself.
    for (int id : ended) MainThreadQueue::post([id] { deliverFinish(id); });
}

bool openDevice() {
    if (!AudioDevice::open()) return false;
    // A reopened device has a new generation, so the hook is installed on it again; the first open
    // raises the generation from 0 to 1, which differs from the initial hookedDevice.
    if (mixer().hookedDevice != AudioDevice::generation()) {
        Mix_SetPostMix(&mixVoices, nullptr);
        mixer().hookedDevice = AudioDevice::generation();
    }
    return true;
}

std::shared_ptr<const Samples> decode(const std::string& filePath) {
    auto& cache = decodedSounds();
    auto cached = cache.find(filePath);
    if (cached != cache.end()) return cached->second;

    std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(filePath);
    if (bytes.empty()) {
        log("[AudioEngine] cannot read %s", filePath.c_str());
        return nullptr;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // Passing 1 lets SDL_mixer close the RWops itself.
    Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
    if (!chunk) {
        log("[AudioEngine] cannot decode %s: %s", filePath.c_str(), Mix_GetError());
        return nullptr;
    }
    const auto* first = reinterpret_cast<const int16_t*>(chunk->abuf);
    // alen is in bytes; the samples are copied out so that the chunk can be freed at once.
    auto samples = std::make_shared<const Samples>(first, first + chunk->alen / sizeof(int16_t));
    Mix_FreeChunk(chunk);
    cache[filePath] = samples;
    return samples;
}

template <typename Change>
void withVoice(int audioId, Change change) {
    std::lock_guard<std::mutex> lock(mixer().mutex);
    auto found = mixer().voices.find(audioId);
    // A finished voice counts as gone, so its id answers as if it were stopped while the finish is
    // pending.
    if (found != mixer().voices.end() && !found->second.finished) change(found->second);
}
}  // namespace

int AudioEngine::play2d(const std::string& filePath, bool loop, float volume) {
    // The device said once that there is none; the effect goes unheard.
    if (!openDevice()) return INVALID_AUDIO_ID;
    std::shared_ptr<const Samples> samples = decode(filePath);
    if (!samples) return INVALID_AUDIO_ID;

    Voice voice;
    voice.path = filePath;
    voice.samples = std::move(samples);
    voice.volume = clampVolume(volume);
    voice.loop = loop;
    std::lock_guard<std::mutex> lock(mixer().mutex);
    int id = mixer().nextId;
    mixer().nextId = id == INT32_MAX ? 0 : id + 1;
    mixer().voices[id] = std::move(voice);
    return id;
}

void AudioEngine::setLoop(int audioId, bool loop) {
    withVoice(audioId, [&](Voice& voice) { voice.loop = loop; });
}

bool AudioEngine::isLoop(int audioId) {
    bool loop = false;
    withVoice(audioId, [&](Voice& voice) { loop = voice.loop; });
    return loop;
}

void AudioEngine::setVolume(int audioId, float volume) {
    withVoice(audioId, [&](Voice& voice) { voice.volume = clampVolume(volume); });
}

float AudioEngine::getVolume(int audioId) {
    float volume = 0.0f;
    withVoice(audioId, [&](Voice& voice) { volume = voice.volume; });
    return volume;
}

void AudioEngine::pause(int audioId) {
    withVoice(audioId, [](Voice& voice) { voice.paused = true; });
}

void AudioEngine::pauseAll() {
    std::lock_guard<std::mutex> lock(mixer().mutex);
    for (auto& [id, voice] : mixer().voices) voice.paused = true;
}

void AudioEngine::resume(int audioId) {
    withVoice(audioId, [](Voice& voice) { voice.paused = false; });
}

void AudioEngine::resumeAll() {
    std::lock_guard<std::mutex> lock(mixer().mutex);
    for (auto& [id, voice] : mixer().voices) voice.paused = false;
}

void AudioEngine::stop(int audioId) {
    std::lock_guard<std::mutex> lock(mixer().mutex);
    mixer().voices.erase(audioId);
}

void AudioEngine::stopAll() {
    std::lock_guard<std::mutex> lock(mixer().mutex);
    mixer().voices.clear();
}

void AudioEngine::setFinishCallback(int audioId, const FinishCallback& callback) {
    std::lock_guard<std::mutex> lock(mixer().mutex);
    auto found = mixer().voices.find(audioId);
    // Unlike withVoice, this also reaches a finished voice, so a callback set after the end but
    // before delivery still runs.
    if (found != mixer().voices.end()) found->second.onFinish = callback;
}

AudioEngine::AudioState AudioEngine::getState(int audioId) {
    AudioState state = AudioState::Error;
    withVoice(audioId, [&](Voice& voice) { state = voice.paused ? AudioState::Paused : AudioState::Playing; });
    return state;
}

void AudioEngine::preload(const std::string& filePath) {
    if (openDevice()) decode(filePath);
}

void AudioEngine::uncache(const std::string& filePath) {
    {
        std::lock_guard<std::mutex> lock(mixer().mutex);
        // The file's voices are erased under the lock; a finish still pending for them then finds
        // nothing and is dropped.
        std::erase_if(mixer().voices, [&](const auto& entry) { return entry.second.path == filePath; });
    }
    decodedSounds().erase(filePath);
}

void AudioEngine::uncacheAll() {
    stopAll();
    decodedSounds().clear();
}

void AudioEngine::end() {
    uncacheAll();
    // Unhooks only while the device is open; resetting hookedDevice to 0 makes the next openDevice
    // install the hook again.
    if (AudioDevice::isOpen()) Mix_SetPostMix(nullptr, nullptr);
    mixer().hookedDevice = 0;
}

}  // namespace engine
