#pragma once

#include <SDL.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>

#include "Mp3Writer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/MainThreadQueue.h"
#include "support/TempDirectory.h"

// A working directory holding "tone.mp3" (0.2 s, made by the mp3 writer) and
// "broken.mp3" (not audio). The audio engines are reset when the test ends.
class AudioTest : public ::testing::Test {
protected:
    AudioTest() {
        Mp3Writer::writeTone("tone.mp3", 0.2, 440.0);
        std::ofstream("broken.mp3", std::ios::binary) << "this is no sound";
    }
    ~AudioTest() override {
        engine::AudioEngine::end();
        engine::SimpleAudioEngine::end();
        engine::MainThreadQueue::drain();
    }

    // Drains the main-thread queue, as the director does every frame, until
    // the condition holds. The deadline only guards against a hang.
    static bool drainUntil(const std::function<bool()>& condition) { return waitFor(condition, true); }

    // Waits for the condition without running the queued work.
    static bool waitUntil(const std::function<bool()>& condition) { return waitFor(condition, false); }

private:
    static bool waitFor(const std::function<bool()>& condition, bool drain) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            if (drain) engine::MainThreadQueue::drain();
            if (condition()) return true;
            SDL_Delay(5);
        }
        return false;
    }

protected:

    TempDirectory dir_{{.enter = true}};
};
