/*
 * Checks the static AudioEngine effect API against a short generated tone: ids, states, volumes,
 * looping, pausing, stopping, uncaching and finish callbacks. Finish reports are expected to wait
 * in the main-thread queue, so tests pump it with drainUntil or MainThreadQueue::drain and record
 * each call in a Finish bound by recordInto. When a test must know that enough time has passed for
 * a sound to end, a second instance of the same tone acts as a witness whose own finish marks that
 * moment. The AudioTest fixture writes the files and ends both engines after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/audio/AudioDevice.h"
#include "support/LogCapture.h"

using engine::AudioEngine;
using State = engine::AudioEngine::AudioState;

namespace {
// Record of one instance's finish callbacks: how many arrived, and the id, path and calling thread
// of the last. id starts at INVALID_AUDIO_ID so an untouched record cannot match a real instance.
struct Finish {
    int calls = 0;
    int id = AudioEngine::INVALID_AUDIO_ID;
    std::string path;
    std::thread::id thread;
};

// Adds nothing to AudioTest; it only gives these tests their own suite name.
class AudioEngineTest : public AudioTest {};

// Captures finish by reference, so the Finish must still exist whenever the queue runs the
// callback.
AudioEngine::FinishCallback recordInto(Finish& finish) {
    return [&finish](int id, const std::string& path) {
        ++finish.calls;
        finish.id = id;
        finish.path = path;
        // Kept so a test can check that the callback ran on the thread that drained the queue.
        finish.thread = std::this_thread::get_id();
    };
}
}  // namespace

TEST_F(AudioEngineTest, AFinishedEffectReportsOnceOnTheMainThread) {
    // 0.8 lies inside [0, 1], so getVolume must return it unchanged.
    int id = AudioEngine::play2d("tone.mp3", false, 0.8f);
    ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(AudioEngine::getState(id), State::Playing);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 0.8f);
    Finish finish;
    // Setting the callback after play2d is enough, because the finish report waits in the queue
    // until it is drained.
    AudioEngine::setFinishCallback(id, recordInto(finish));

    ASSERT_TRUE(drainUntil([&] { return finish.calls > 0; }));
    EXPECT_EQ(finish.calls, 1);
    EXPECT_EQ(finish.id, id);
    EXPECT_EQ(finish.path, "tone.mp3");
    // The test thread is the one calling drain, so the report must run on it.
    EXPECT_EQ(finish.thread, std::this_thread::get_id());
    // A finished instance reads back as Error, the same state a stopped instance gives.
    EXPECT_EQ(AudioEngine::getState(id), State::Error);
    // One more drain must not deliver the same report again.
    engine::MainThreadQueue::drain();
    EXPECT_EQ(finish.calls, 1);
}

TEST_F(AudioEngineTest, AStoppedEffectNeverReportsItsFinish) {
    Finish stopped, witness;
    int first = AudioEngine::play2d("tone.mp3");
    int second = AudioEngine::play2d("tone.mp3");
    // Each play gets its own id, even for the same file.
    ASSERT_NE(first, second);
    AudioEngine::setFinishCallback(first, recordInto(stopped));
    AudioEngine::setFinishCallback(second, recordInto(witness));
    // The stop takes effect at once: the state is Error before any drain.
    AudioEngine::stop(first);
    EXPECT_EQ(AudioEngine::getState(first), State::Error);

    // The second instance is as long as the first, so by its end the first
    // would have reported.
    ASSERT_TRUE(drainUntil([&] { return witness.calls > 0; }));
    // One more drain, in case the first instance's report were queued behind the witness's.
    engine::MainThreadQueue::drain();
    EXPECT_EQ(stopped.calls, 0);
}

TEST_F(AudioEngineTest, AnEffectStoppedAfterItEndedButBeforeTheQueueRanDoesNotReport) {
    Finish finish;
    int id = AudioEngine::play2d("tone.mp3");
    AudioEngine::setFinishCallback(id, recordInto(finish));
    // waitUntil does not drain, so this returns once the finish report is queued but undelivered;
    // the stop that follows must drop it.
    ASSERT_TRUE(waitUntil([] { return engine::MainThreadQueue::pendingCount() > 0; }));
    AudioEngine::stop(id);
    engine::MainThreadQueue::drain();
    EXPECT_EQ(finish.calls, 0);
}

TEST_F(AudioEngineTest, ALoopingEffectEndsOnlyAfterItsLoopFlagIsCleared) {
    Finish looping, witness;
    int loop = AudioEngine::play2d("tone.mp3", true);
    int once = AudioEngine::play2d("tone.mp3", false);
    AudioEngine::setFinishCallback(loop, recordInto(looping));
    AudioEngine::setFinishCallback(once, recordInto(witness));
    EXPECT_TRUE(AudioEngine::isLoop(loop));
    // When the one-shot witness of equal length ends, a non-looping instance would have ended too,
    // yet the looping one still plays.
    ASSERT_TRUE(drainUntil([&] { return witness.calls > 0; }));
    EXPECT_EQ(AudioEngine::getState(loop), State::Playing);

    // With the flag cleared, the instance is expected to end and report like a one-shot.
    AudioEngine::setLoop(loop, false);
    ASSERT_TRUE(drainUntil([&] { return looping.calls > 0; }));
    EXPECT_EQ(looping.id, loop);
}

TEST_F(AudioEngineTest, APausedEffectWaitsAndFinishesAfterResume) {
    Finish paused, witness;
    int held = AudioEngine::play2d("tone.mp3");
    // Paused before the witness starts, so the held instance has played at most a moment when the
    // witness ends.
    AudioEngine::pause(held);
    int other = AudioEngine::play2d("tone.mp3");
    AudioEngine::setFinishCallback(held, recordInto(paused));
    AudioEngine::setFinishCallback(other, recordInto(witness));
    EXPECT_EQ(AudioEngine::getState(held), State::Paused);

    ASSERT_TRUE(drainUntil([&] { return witness.calls > 0; }));
    EXPECT_EQ(paused.calls, 0);
    // Still Paused after the witness ended: a paused instance neither advances to its end nor
    // reports.
    EXPECT_EQ(AudioEngine::getState(held), State::Paused);

    AudioEngine::resume(held);
    ASSERT_TRUE(drainUntil([&] { return paused.calls > 0; }));
}

// Both instances loop so neither can end on its own between the calls.
TEST_F(AudioEngineTest, PauseAllAndResumeAllActOnEveryInstance) {
    int a = AudioEngine::play2d("tone.mp3", true);
    int b = AudioEngine::play2d("tone.mp3", true);
    AudioEngine::pauseAll();
    EXPECT_EQ(AudioEngine::getState(a), State::Paused);
    EXPECT_EQ(AudioEngine::getState(b), State::Paused);
    AudioEngine::resumeAll();
    EXPECT_EQ(AudioEngine::getState(a), State::Playing);
    EXPECT_EQ(AudioEngine::getState(b), State::Playing);
    AudioEngine::stopAll();
    EXPECT_EQ(AudioEngine::getState(a), State::Error);
    EXPECT_EQ(AudioEngine::getState(b), State::Error);
}

TEST_F(AudioEngineTest, VolumesAreKeptBetweenZeroAndOne) {
    // The initial volume from play2d is clamped too: 3.0 reads back as 1.0, -0.5 as 0.0, and an
    // in-range 0.25 is kept.
    int id = AudioEngine::play2d("tone.mp3", true, 3.0f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 1.0f);
    AudioEngine::setVolume(id, -0.5f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 0.0f);
    AudioEngine::setVolume(id, 0.25f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 0.25f);
}

TEST_F(AudioEngineTest, FilesThatCannotBePlayedAnswerAnInvalidIdAndAreLogged) {
    // Three failing inputs: a file that does not exist, one whose bytes are not audio, and an
    // empty path; each must give INVALID_AUDIO_ID and at least one log line.
    for (const char* path : {"missing.mp3", "broken.mp3", ""}) {
        // A fresh capture per path, so each path's log line is checked on its own.
        LogCapture log;
        EXPECT_EQ(AudioEngine::play2d(path), AudioEngine::INVALID_AUDIO_ID) << path;
        EXPECT_FALSE(log.lines().empty()) << path;
    }
}

TEST_F(AudioEngineTest, UncachingAFileStopsItsInstancesWithoutReporting) {
    Finish finish;
    int id = AudioEngine::play2d("tone.mp3", true);
    AudioEngine::setFinishCallback(id, recordInto(finish));
    // Uncaching stops the looping instance at once, and the drain after it must deliver no report.
    AudioEngine::uncache("tone.mp3");
    EXPECT_EQ(AudioEngine::getState(id), State::Error);
    engine::MainThreadQueue::drain();
    EXPECT_EQ(finish.calls, 0);
    // The file stays playable after being uncached.
    EXPECT_NE(AudioEngine::play2d("tone.mp3"), AudioEngine::INVALID_AUDIO_ID);
}

// One line says there is no device; every sound after it goes unheard without another.
TEST_F(AudioEngineTest, WithoutAnAudioDeviceEveryCallFailsQuietly) {
    // Closing the device makes the next audio call open it anew, under the driver name set just
    // below that cannot be found.
    engine::AudioDevice::close();
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // The value is copied before setenv, since the pointer getenv returned may not stay valid once
    // the environment changes.
    std::string saved = previous ? previous : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        LogCapture log;
        int id = AudioEngine::play2d("tone.mp3");
        EXPECT_EQ(id, AudioEngine::INVALID_AUDIO_ID);
        // Calls on the invalid id and on music must all fail without logging anything further.
        AudioEngine::pause(id);
        AudioEngine::resumeAll();
        AudioEngine::stop(id);
        engine::SimpleAudioEngine::getInstance()->playBackgroundMusic("tone.mp3", true);
        EXPECT_FALSE(engine::SimpleAudioEngine::getInstance()->isBackgroundMusicPlaying());
        engine::SimpleAudioEngine::getInstance()->pauseBackgroundMusic();
        engine::SimpleAudioEngine::getInstance()->stopBackgroundMusic(true);
        EXPECT_EQ(AudioEngine::play2d("tone.mp3"), AudioEngine::INVALID_AUDIO_ID);
        const std::vector<std::string> lines = log.lines();
        // Exactly one line over all these calls, the second play2d included; when the count is
        // wrong, the last line is shown.
        ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? std::string() : lines.back());
        // rfind at position 0 checks that the line begins with the prefix.
        EXPECT_EQ(lines[0].rfind("[AudioDevice] no audio device (", 0), 0u) << lines[0];
    }
    // Restores or removes the variable so later tests open the device with the driver they had
    // before.
    if (previous)
        ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        ::unsetenv("SDL_AUDIODRIVER");
}
