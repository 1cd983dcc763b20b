/*
 * Exercises the background-music side of SimpleAudioEngine: playing to the end, looping past its
 * own length, pause, resume and stop, volume clamping, and failure on files that cannot be decoded
 * or found. Time is measured by waitOneToneLength, which plays an effect of the same tone through
 * AudioEngine and waits for its finish report, so no test relies on a fixed sleep.
 */
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "support/LogCapture.h"

using engine::AudioEngine;
using engine::SimpleAudioEngine;

namespace {
class SimpleAudioEngineTest : public AudioTest {
protected:
    // Plays an effect as long as the tone and waits for its end: a clock that
    // runs at the speed the device consumes sound.
    static bool waitOneToneLength() {
        bool ended = false;
        int id = AudioEngine::play2d("tone.mp3");
        AudioEngine::setFinishCallback(id, [&](int, const std::string&) { ended = true; });
        // When play2d fails, && skips drainUntil and the function returns false at once instead of
        // waiting for a report that never comes.
        return id != AudioEngine::INVALID_AUDIO_ID && drainUntil([&] { return ended; });
    }
};
}  // namespace

TEST_F(SimpleAudioEngineTest, MusicPlaysToItsEndWhenNotLooping) {
    SimpleAudioEngine* music = SimpleAudioEngine::getInstance();
    music->playBackgroundMusic("tone.mp3", false);
    EXPECT_TRUE(music->isBackgroundMusicPlaying());
    // Drained while waiting so that main-thread work queued by the engines keeps running, as in a
    // real frame loop.
    EXPECT_TRUE(drainUntil([&] { return !music->isBackgroundMusicPlaying(); }));
}

TEST_F(SimpleAudioEngineTest, LoopingMusicOutlivesItsOwnLength) {
    SimpleAudioEngine* music = SimpleAudioEngine::getInstance();
    music->playBackgroundMusic("tone.mp3", true);
    // Two tone lengths: the music has passed its end at least once.
    ASSERT_TRUE(waitOneToneLength());
    // Two waits, about 0.4 s in all, against 0.2 s of music.
    ASSERT_TRUE(waitOneToneLength());
    EXPECT_TRUE(music->isBackgroundMusicPlaying());
}

TEST_F(SimpleAudioEngineTest, MusicPausesResumesAndStops) {
    SimpleAudioEngine* music = SimpleAudioEngine::getInstance();
    music->playBackgroundMusic("tone.mp3", true);
    music->pauseBackgroundMusic();
    EXPECT_FALSE(music->isBackgroundMusicPlaying());
    music->resumeBackgroundMusic();
    EXPECT_TRUE(music->isBackgroundMusicPlaying());

    // Stopping with false is expected to leave willPlayBackgroundMusic true; only stopping with
    // true makes it false.
    music->stopBackgroundMusic(false);
    EXPECT_FALSE(music->isBackgroundMusicPlaying());
    EXPECT_TRUE(music->willPlayBackgroundMusic());
    music->stopBackgroundMusic(true);
    EXPECT_FALSE(music->willPlayBackgroundMusic());
}

TEST_F(SimpleAudioEngineTest, MusicVolumeIsKeptBetweenZeroAndOneAcrossPlays) {
    SimpleAudioEngine* music = SimpleAudioEngine::getInstance();
    // A volume set before playing must survive the play; later settings clamp to [0, 1]: 7.0 gives
    // 1.0, -1.0 gives 0.0.
    music->setBackgroundMusicVolume(0.4f);
    music->playBackgroundMusic("tone.mp3", true);
    EXPECT_FLOAT_EQ(music->getBackgroundMusicVolume(), 0.4f);
    music->setBackgroundMusicVolume(7.0f);
    EXPECT_FLOAT_EQ(music->getBackgroundMusicVolume(), 1.0f);
    music->setBackgroundMusicVolume(-1.0f);
    EXPECT_FLOAT_EQ(music->getBackgroundMusicVolume(), 0.0f);
}

TEST_F(SimpleAudioEngineTest, MusicThatCannotBeDecodedLeavesNothingPlayingAndIsLogged) {
    SimpleAudioEngine* music = SimpleAudioEngine::getInstance();
    // Good music plays first, so the test sees that a failed play also leaves nothing playing from
    // before.
    music->playBackgroundMusic("tone.mp3", true);
    for (const char* path : {"broken.mp3", "missing.mp3"}) {
        LogCapture log;
        music->playBackgroundMusic(path, true);
        EXPECT_FALSE(music->isBackgroundMusicPlaying()) << path;
        EXPECT_FALSE(log.lines().empty()) << path;
    }
}
