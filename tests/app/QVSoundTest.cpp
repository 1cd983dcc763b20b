/*
 * Tests the player class: its global registry, its states, how the mute settings gate plays, how
 * self-releasing players are deleted, the single background-music slot, pausing and stopping by
 * owner key, and volume. Judging by the calls, play's first argument sets looping and its second
 * sends the sound through the background-music path. The fixture writes both mute flags directly,
 * gives sound models with or without a tone file, and makes players that report when, and on which
 * thread, they are destroyed. Each test leaves cleanup of leftover players to the base fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "SoundModelTest.h"
#include "app/QVPSettingsController.h"
#include "app/QVSound.h"
#include "model/resources/media/QVModelSound.h"

using engine::AudioEngine;
using engine::SimpleAudioEngine;
using State = engine::AudioEngine::AudioState;

namespace {
class QVSoundTest : public SoundModelTest {
protected:
    // Writes both settings flags at once, so each case starts from a known mute state rather than
    // from the one before it.
    static void mute(bool effects, bool music) {
        QVPSettingsController::getInstance()->muteEffects = effects;
        QVPSettingsController::getInstance()->muteBackground = music;
    }

    // No tone is written for this model, so a play of it has no file to open.
    static std::shared_ptr<QVModelSound> soundWithoutFile() { return QVModel::makeModel<QVModelSound>(""); }

    // A player that tells the test when it is destroyed, and on which thread.
    static QVSound* watchedPlayer(const std::shared_ptr<QVModelSound>& model, int ownerKey, bool& destroyed,
                                  std::thread::id* thread = nullptr) {
        // The flag is captured by reference, so it must outlive the player; the thread id is
        // written only when a pointer is given.
        auto* player = new QVSound(model, ownerKey);
        player->setOnDestroyed([&destroyed, thread] {
            destroyed = true;
            if (thread) *thread = std::this_thread::get_id();
        });
        return player;
    }
};
}  // namespace

TEST_F(QVSoundTest, ANewPlayerIsListedStoppedAtFullVolume) {
    auto model = soundWithFile();
    // Building the player alone is enough to list it in the registry; destroying it removes it
    // again.
    auto player = std::make_unique<QVSound>(model, QVSound::kOwnerWorld);
    EXPECT_EQ(QVSound::sounds(), std::vector<QVSound*>{player.get()});
    EXPECT_EQ(player->state(), QVSound::kStopped);
    EXPECT_EQ(player->audioId(), -1);
    EXPECT_FALSE(player->autoRelease());
    // The volume reads 0 until the first play and 1 after it.
    EXPECT_FLOAT_EQ(player->getVolume(), 0.0f);
    player->play(false, false);
    EXPECT_FLOAT_EQ(player->getVolume(), 1.0f);
    player.reset();
    EXPECT_TRUE(QVSound::sounds().empty());
}

TEST_F(QVSoundTest, EachMuteOptionSkipsItsOwnKindOfPlay) {
    // Muting effects blocks only effect plays, and muting music blocks only music plays; each case
    // builds a new player so no earlier state carries over.
    struct Case {
        bool muteEffects, muteMusic, asMusic, plays;
    } cases[] = {
        {true, false, false, false},
        {true, false, true, true},
        {false, true, true, false},
        {false, true, false, true},
    };
    auto model = soundWithFile();
    for (const Case& c : cases) {
        mute(c.muteEffects, c.muteMusic);
        QVSound player(model, QVSound::kOwnerGeneral);
        player.play(false, c.asMusic);
        EXPECT_EQ(player.state(), c.plays ? QVSound::kPlaying : QVSound::kStopped) << c.asMusic;
        // The audio id is checked for effects only, because music goes through the background
        // engine and keeps the id at -1.
        if (!c.asMusic) {
            EXPECT_EQ(player.audioId() != -1, c.plays);
        }
        EXPECT_EQ(SimpleAudioEngine::getInstance()->isBackgroundMusicPlaying(), c.asMusic && c.plays);
    }
}

TEST_F(QVSoundTest, ASelfReleasingPlayerWhosePlayCannotStartIsDeletedAtOnce) {
    // Four cases: both kinds muted, for an effect and for music, or nothing muted and no file. In
    // each one the self-releasing player must be deleted inside play itself.
    struct Case {
        bool muted, fileExists, asMusic;
    } cases[] = {
        {true, true, false}, {true, true, true}, {false, false, false}, {false, false, true},
    };
    for (const Case& c : cases) {
        mute(c.muted, c.muted);
        bool destroyed = false;
        QVSound* player = watchedPlayer(c.fileExists ? soundWithFile() : soundWithoutFile(), 0, destroyed);
        player->setAutoRelease(true);
        player->play(false, c.asMusic);
        EXPECT_TRUE(destroyed) << c.muted << c.fileExists << c.asMusic;
        EXPECT_TRUE(QVSound::sounds().empty());
        EXPECT_EQ(QVSound::currentBackgroundMusic(), nullptr);
    }
}

TEST_F(QVSoundTest, AFinishedSelfReleasingEffectIsDeletedOnTheMainThread) {
    bool destroyed = false;
    std::thread::id thread;
    QVSound* player = watchedPlayer(soundWithFile(), 0, destroyed, &thread);
    player->setAutoRelease(true);
    player->play(false, false);
    ASSERT_EQ(player->state(), QVSound::kPlaying);
    // The effect ends on its own, so the test drains pending work until the destroy callback runs,
    // then checks that it ran on the test's thread.
    ASSERT_TRUE(drainUntil([&] { return destroyed; }));
    EXPECT_EQ(thread, std::this_thread::get_id());
    EXPECT_TRUE(QVSound::sounds().empty());
}

TEST_F(QVSoundTest, AnEndedLoopFinishesAfterItsCurrentPass) {
    auto model = soundWithFile();
    // Both players use the same 0.2 s tone, so once the single pass has stopped, the loop must
    // still be playing.
    QVSound loop(model, 0), once(model, 0);
    loop.play(true, false);
    once.play(false, false);
    EXPECT_TRUE(loop.isLoop());
    ASSERT_TRUE(drainUntil([&] { return once.state() == QVSound::kStopped; }));
    EXPECT_EQ(loop.state(), QVSound::kPlaying);

    const int id = loop.audioId();
    // endLoop clears the engine's loop flag on the same id, so the sound stops after its current
    // pass and the id is reset to -1.
    loop.endLoop();
    EXPECT_FALSE(AudioEngine::isLoop(id));
    ASSERT_TRUE(drainUntil([&] { return loop.state() == QVSound::kStopped; }));
    EXPECT_EQ(loop.audioId(), -1);
}

TEST_F(QVSoundTest, PlayingAgainReplacesTheFormerInstance) {
    QVSound player(soundWithFile(), 0);
    player.play(true, false);
    const int first = player.audioId();
    // A second play starts a new engine instance; the engine reports the old id as Error, meaning
    // that id is no longer known to it.
    player.play(true, false);
    EXPECT_NE(player.audioId(), first);
    EXPECT_EQ(AudioEngine::getState(first), State::Error);
    EXPECT_EQ(AudioEngine::getState(player.audioId()), State::Playing);
}

TEST_F(QVSoundTest, ANewBackgroundPlayerStopsAndReleasesTheCurrentOne) {
    bool firstDestroyed = false;
    QVSound* first = watchedPlayer(soundWithFile(), 0, firstDestroyed);
    first->setAutoRelease(true);
    first->play(true, true);
    EXPECT_EQ(QVSound::currentBackgroundMusic(), first);
    EXPECT_TRUE(first->isLoop());

    QVSound second(soundWithFile(), 0);
    // Starting a second music player deletes the self-releasing first one and takes the slot.
    // Played without looping, its loop flag stays false.
    second.play(false, true);
    EXPECT_TRUE(firstDestroyed);
    EXPECT_EQ(QVSound::currentBackgroundMusic(), &second);
    EXPECT_EQ(second.audioId(), -1);
    EXPECT_FALSE(second.isLoop());
    // Stopping the current music empties the slot and leaves nothing queued in the background
    // engine.
    second.stop();
    EXPECT_EQ(QVSound::currentBackgroundMusic(), nullptr);
    EXPECT_FALSE(SimpleAudioEngine::getInstance()->willPlayBackgroundMusic());
}

TEST_F(QVSoundTest, GroupsPauseAndResumeByOwnerKey) {
    auto model = soundWithFile();
    QVSound general(model, QVSound::kOwnerGeneral), world(model, QVSound::kOwnerWorld),
        character(model, QVSound::kOwnerCharacter), music(model, QVSound::kOwnerWorld);
    for (QVSound* player : {&general, &world, &character}) player->play(true, false);
    // This music player is keyed to the world owner, so the world pause below must reach it too.
    music.play(true, true);

    // Only world-keyed players pause, including the world-keyed music; general and character
    // players keep playing.
    QVSound::pauseSounds(QVSound::kOwnerWorld);
    EXPECT_EQ(general.state(), QVSound::kPlaying);
    EXPECT_EQ(world.state(), QVSound::kPaused);
    EXPECT_EQ(character.state(), QVSound::kPlaying);
    EXPECT_EQ(music.state(), QVSound::kPaused);
    EXPECT_EQ(AudioEngine::getState(world.audioId()), State::Paused);
    EXPECT_FALSE(SimpleAudioEngine::getInstance()->isBackgroundMusicPlaying());

    // Resuming with the general key resumes players of every key here, including one that was
    // paused by its own call.
    character.pause();
    QVSound::resumeSounds(QVSound::kOwnerGeneral);
    for (QVSound* player : {&general, &world, &character, &music}) EXPECT_EQ(player->state(), QVSound::kPlaying);
    EXPECT_EQ(AudioEngine::getState(character.audioId()), State::Playing);
    EXPECT_TRUE(SimpleAudioEngine::getInstance()->isBackgroundMusicPlaying());
}

TEST_F(QVSoundTest, StoppingAGroupLeavesOtherKeysAndDestroysOnRequest) {
    auto model = soundWithFile();
    bool keptDestroyed = false, releasedDestroyed = false, otherDestroyed = false;
    QVSound* kept = watchedPlayer(model, QVSound::kOwnerWorld, keptDestroyed);
    QVSound* released = watchedPlayer(model, QVSound::kOwnerWorld, releasedDestroyed);
    QVSound* other = watchedPlayer(model, QVSound::kOwnerCharacter, otherDestroyed);
    released->setAutoRelease(true);
    for (QVSound* player : {kept, released, other}) player->play(true, false);

    // Without the destroy flag, only the self-releasing player is deleted; the other world player
    // is just stopped, and other keys are left alone.
    QVSound::stopSounds(QVSound::kOwnerWorld, false);
    EXPECT_EQ(kept->state(), QVSound::kStopped);
    EXPECT_TRUE(releasedDestroyed);
    EXPECT_FALSE(keptDestroyed);
    EXPECT_EQ(other->state(), QVSound::kPlaying);

    // With the destroy flag, every player of the key is deleted; the one of another key stays
    // listed and is deleted by the test.
    QVSound::stopSounds(QVSound::kOwnerWorld, true);
    EXPECT_TRUE(keptDestroyed);
    EXPECT_FALSE(otherDestroyed);
    EXPECT_EQ(QVSound::sounds(), std::vector<QVSound*>{other});
    delete other;
}

TEST_F(QVSoundTest, VolumeReachesTheEngineWhilePlaying) {
    auto model = soundWithFile();
    QVSound effect(model, 0), music(model, 0);
    // A volume set before play is passed to the engine when play starts; a change while playing
    // updates what getVolume reads.
    effect.setVolume(0.5f);
    effect.play(true, false);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(effect.audioId()), 0.5f);
    effect.setVolume(0.25f);
    EXPECT_FLOAT_EQ(effect.getVolume(), 0.25f);

    music.play(true, true);
    // For music, the volume goes to the background engine's volume rather than to an audio id.
    music.setVolume(0.4f);
    EXPECT_FLOAT_EQ(SimpleAudioEngine::getInstance()->getBackgroundMusicVolume(), 0.4f);
    EXPECT_FLOAT_EQ(music.getVolume(), 0.4f);
}
