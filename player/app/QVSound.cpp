/*
 * Implements sound players over two engines: effects get an AudioEngine instance id, while music
 * goes through SimpleAudioEngine and leaves the id invalid, which is how every method tells the
 * two apart. Each player adds itself to a leaked global list on construction and leaves it in its
 * destructor; isLive checks that list before a finish callback or group walk touches a pointer
 * that may have been deleted. Self-releasing players delete themselves from play, stop and
 * finished, so these methods clear autoRelease_ around steps that could otherwise delete the
 * player midway.
 */
#include "app/QVSound.h"

#include <algorithm>

#include "app/QVPSettingsController.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "model/resources/media/QVModelSound.h"

using engine::AudioEngine;
using engine::SimpleAudioEngine;

namespace {
std::vector<QVSound*>& soundList() {
    // Never destroyed: a sound freed at exit after function statics still takes
    // itself off the list.
    static auto* list = new std::vector<QVSound*>;
    return *list;
}

// The player that started the current background music, cleared when it stops.
QVSound* currentMusic = nullptr;

bool isLive(const QVSound* sound) {
    const auto& list = soundList();
    return std::find(list.begin(), list.end(), sound) != list.end();
}

// Over a snapshot of the list, skipping players that an earlier step deleted.
template <class F>
void forEachInGroup(std::int32_t ownerKey, F f) {
    const std::vector<QVSound*> snapshot = soundList();
    for (QVSound* sound : snapshot) {
        if (!isLive(sound)) continue;
        if (ownerKey == QVSound::kOwnerGeneral || sound->ownerKey() == ownerKey) f(sound);
    }
}

void stopEffectQuietly(int audioId) {
    // The finish callback is replaced with an empty one first, so stopping the instance does not
    // run finished() and release a player.
    AudioEngine::setFinishCallback(audioId, [](int, const std::string&) {});
    AudioEngine::stop(audioId);
}
}  // namespace

QVSound::QVSound(std::shared_ptr<QVModelSound> model, std::int32_t ownerKey)
    : model_(std::move(model)), ownerKey_(ownerKey) {
    soundList().push_back(this);
}

QVSound::~QVSound() {
    // Cleared first so that stop() below does not delete the player a second time.
    autoRelease_ = false;
    if (onDestroyed_) {
        // Moved out before the call, so it runs at most once even if it reaches back into this
        // player.
        std::function<void()> onDestroyed = std::move(onDestroyed_);
        onDestroyed();
    }
    stop();
    auto& list = soundList();
    list.erase(std::find(list.begin(), list.end(), this));
}

const std::vector<QVSound*>& QVSound::sounds() { return soundList(); }

QVSound* QVSound::currentBackgroundMusic() { return currentMusic; }

std::string QVSound::filePath() const { return model_ ? model_->soundPath() : std::string(); }

bool QVSound::isCurrentBackgroundMusic() const { return currentMusic == this; }

void QVSound::play(bool loop, bool asBackgroundMusic) {
    const QVPSettingsController* settings = QVPSettingsController::getInstance();
    const bool muted = asBackgroundMusic ? settings->muteBackground : settings->muteEffects;
    if (muted) {
        // A stopped self-releasing player that cannot start would otherwise live for ever.
        if (state_ == kStopped) releaseIfAuto(autoRelease_);
        return;
    }

    // The stops below must not delete the player.
    const bool autoRelease = autoRelease_;
    autoRelease_ = false;

    int oldId = AudioEngine::INVALID_AUDIO_ID;
    // Current music is stopped before the restart; an old effect instance is only remembered here
    // and stopped after the new start, by which time audioId_ already names the new one.
    if (isCurrentBackgroundMusic())
        stop();
    else
        oldId = audioId_;

    if (asBackgroundMusic)
        startMusic(loop);
    else
        startEffect(loop);

    // One instance per player: the new play replaces the old one.
    if (oldId != AudioEngine::INVALID_AUDIO_ID) stopEffectQuietly(oldId);

    autoRelease_ = autoRelease;
    // A start that failed leaves the player stopped, and a self-releasing one is deleted here.
    if (state_ == kStopped) releaseIfAuto(autoRelease_);
}

void QVSound::startEffect(bool loop) {
    audioId_ = AudioEngine::play2d(filePath(), loop, volume_);
    if (audioId_ == AudioEngine::INVALID_AUDIO_ID) {
        state_ = kStopped;
        return;
    }
    state_ = kPlaying;
    // A looping effect gets no finish handler; endLoop installs one when the loop is ended.
    if (!loop) installFinishHandler();
}

void QVSound::startMusic(bool loop) {
    // Stopping the previous music player may delete it if it releases itself.
    if (currentMusic) currentMusic->stop();
    SimpleAudioEngine* music = SimpleAudioEngine::getInstance();
    music->playBackgroundMusic(filePath().c_str(), loop);
    music->setBackgroundMusicVolume(volume_);
    // An invalid id marks this player as music for pause, resume, volume and stop.
    audioId_ = AudioEngine::INVALID_AUDIO_ID;
    if (!music->willPlayBackgroundMusic()) {
        state_ = kStopped;
        return;
    }
    state_ = kPlaying;
    currentMusic = this;
    loop_ = loop;
}

void QVSound::installFinishHandler() {
    QVSound* self = this;
    // The raw pointer may outlive the player, so the callback checks the list before using it.
    AudioEngine::setFinishCallback(audioId_, [self](int audioId, const std::string&) {
        if (isLive(self)) self->finished(audioId);
    });
}

void QVSound::finished(int audioId) {
    // An instance that a newer play replaced is not this player's concern.
    if (audioId != audioId_) return;
    audioId_ = AudioEngine::INVALID_AUDIO_ID;
    state_ = kStopped;
    releaseIfAuto(autoRelease_);
}

void QVSound::releaseIfAuto(bool autoRelease) {
    if (autoRelease) delete this;
}

void QVSound::stop() {
    if (state_ == kStopped) return;
    // autoRelease_ is cleared during the stop steps and restored before the final release, so only
    // that last step can delete the player.
    const bool autoRelease = autoRelease_;
    autoRelease_ = false;
    if (audioId_ != AudioEngine::INVALID_AUDIO_ID) stopEffectQuietly(audioId_);
    if (isCurrentBackgroundMusic()) {
        SimpleAudioEngine::getInstance()->stopBackgroundMusic(true);
        currentMusic = nullptr;
        loop_ = false;
    }
    audioId_ = AudioEngine::INVALID_AUDIO_ID;
    state_ = kStopped;
    autoRelease_ = autoRelease;
    releaseIfAuto(autoRelease);
}

void QVSound::pause() {
    if (state_ != kPlaying) return;
    // A player that is neither an effect nor the current music only changes state.
    if (audioId_ != AudioEngine::INVALID_AUDIO_ID)
        AudioEngine::pause(audioId_);
    else if (isCurrentBackgroundMusic())
        SimpleAudioEngine::getInstance()->pauseBackgroundMusic();
    state_ = kPaused;
}

void QVSound::resume() {
    if (state_ != kPaused) return;
    if (audioId_ != AudioEngine::INVALID_AUDIO_ID)
        AudioEngine::resume(audioId_);
    else if (isCurrentBackgroundMusic())
        SimpleAudioEngine::getInstance()->resumeBackgroundMusic();
    state_ = kPlaying;
}

void QVSound::setVolume(float volume) {
    // The volume is kept even when stopped, so the next play starts with it.
    volume_ = volume;
    if (state_ == kStopped) return;
    if (audioId_ != AudioEngine::INVALID_AUDIO_ID)
        AudioEngine::setVolume(audioId_, volume);
    else if (isCurrentBackgroundMusic())
        SimpleAudioEngine::getInstance()->setBackgroundMusicVolume(volume);
}

float QVSound::getVolume() const {
    if (state_ == kStopped) return 0.0f;
    if (audioId_ != AudioEngine::INVALID_AUDIO_ID) return AudioEngine::getVolume(audioId_);
    if (isCurrentBackgroundMusic()) return SimpleAudioEngine::getInstance()->getBackgroundMusicVolume();
    return 0.0f;
}

bool QVSound::isLoop() const {
    // Music has no engine instance to ask, so loop_ from its last start answers.
    if (audioId_ != AudioEngine::INVALID_AUDIO_ID) return AudioEngine::isLoop(audioId_);
    return loop_;
}

void QVSound::endLoop() {
    if (audioId_ == AudioEngine::INVALID_AUDIO_ID || !AudioEngine::isLoop(audioId_)) return;
    installFinishHandler();
    AudioEngine::setLoop(audioId_, false);
}

void QVSound::pauseSounds(std::int32_t ownerKey) {
    forEachInGroup(ownerKey, [](QVSound* sound) {
        if (sound->state() == kPlaying) sound->pause();
    });
}

void QVSound::resumeSounds(std::int32_t ownerKey) {
    forEachInGroup(ownerKey, [](QVSound* sound) {
        if (sound->state() == kPaused) sound->resume();
    });
}

void QVSound::stopSounds(std::int32_t ownerKey, bool destroy) {
    forEachInGroup(ownerKey, [destroy](QVSound* sound) {
        // Read before stop, since stop deletes a self-releasing player; only the other players are
        // deleted here, so none is deleted twice.
        const bool releasesItself = sound->autoRelease();
        sound->stop();
        if (destroy && !releasesItself) delete sound;
    });
}

void QVSound::stopEffects() {
    forEachInGroup(kOwnerGeneral, [](QVSound* sound) {
        // Music players have no effect id and keep playing.
        if (sound->audioId() != AudioEngine::INVALID_AUDIO_ID) sound->stop();
    });
}
