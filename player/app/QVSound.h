#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QVModelSound;

// Plays one sound model, as an effect on the effect engine or as the single
// background music. Every live player is in one process-wide list, grouped by
// owner key for pausing, resuming and stopping together; at most one player is
// the current background music. Every play honours the mute options. Main
// thread only.
//
// Owned by whoever created it, or, with autoRelease set, by itself: it then
// deletes itself when it stops, finishes, or its play cannot start.
class QVSound {
public:
    enum OwnerKey : std::int32_t { kOwnerGeneral = 0, kOwnerWorld = 1, kOwnerCharacter = 2 };
    enum State : std::int32_t { kStopped = 0, kPlaying = 1, kPaused = 2 };

    QVSound(std::shared_ptr<QVModelSound> model, std::int32_t ownerKey);
    ~QVSound();
    QVSound(const QVSound&) = delete;
    QVSound& operator=(const QVSound&) = delete;

    // A new play replaces the instance this player had. A muted play, or one
    // whose file cannot be played, leaves the player stopped, and deletes an
    // autoRelease player at once: do not touch such a player after play.
    void play(bool loop, bool asBackgroundMusic);
    void stop();
    void pause();
    void resume();

    void setVolume(float volume);
    float getVolume() const;
    bool isLoop() const;
    // A looping effect ends after its current pass, and then finishes as usual.
    void endLoop();

    // Over every player of the key; key 0 means every player.
    static void pauseSounds(std::int32_t ownerKey);
    static void resumeSounds(std::int32_t ownerKey);
    // With destroy, each stopped player that does not release itself is deleted too.
    static void stopSounds(std::int32_t ownerKey, bool destroy);
    // Stops every player of an effect instance, whatever its key (muting the effects).
    static void stopEffects();

    static const std::vector<QVSound*>& sounds();
    static QVSound* currentBackgroundMusic();

    const std::shared_ptr<QVModelSound>& model() const { return model_; }
    std::int32_t ownerKey() const { return ownerKey_; }
    std::int32_t audioId() const { return audioId_; }
    std::int32_t state() const { return state_; }
    bool autoRelease() const { return autoRelease_; }
    void setAutoRelease(bool autoRelease) { autoRelease_ = autoRelease; }
    // Called when the player is destroyed; owners use it to forget their pointer.
    void setOnDestroyed(std::function<void()> onDestroyed) { onDestroyed_ = std::move(onDestroyed); }

private:
    std::string filePath() const;
    void startEffect(bool loop);
    void startMusic(bool loop);
    bool isCurrentBackgroundMusic() const;
    void installFinishHandler();
    void finished(int audioId);
    // Deletes the player when it releases itself.
    void releaseIfAuto(bool autoRelease);

    std::shared_ptr<QVModelSound> model_;
    std::int32_t ownerKey_;
    std::int32_t audioId_ = -1;
    std::int32_t state_ = kStopped;
    bool autoRelease_ = false;
    bool loop_ = false;
    float volume_ = 1.0f;
    std::function<void()> onDestroyed_;
};
