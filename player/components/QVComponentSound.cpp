/*
 * Drives a sound model from Enable signals and does the work in update rather than on receipt.
 * start() creates the component's own player when there is none and flags a start, requestStop()
 * arms a countdown, and update() carries out whichever is pending. The player's destroy callback
 * resets player_ and playing_, so a player that goes away is created again on the next start.
 * Overlapping non-looped sounds take none of this path: each start makes a fresh self-releasing
 * player, which requestStop never reaches.
 */
#include "components/QVComponentSound.h"

#include "app/QVSound.h"
#include "base/debugLog.h"
#include "components/QVLogOnce.h"
#include "engine/platform/FileUtils.h"
#include "model/components/events/QVModelComponentSound.h"
#include "model/resources/media/QVModelSound.h"
#include "script/QVScriptClasses.h"

QVComponentSound::QVComponentSound() {
    createJsObject(QVScriptClassId::ComponentSound, static_cast<QVComponent*>(this));
}

QVComponentSound::~QVComponentSound() {
    // The destroy callback writes to this component, so it is cleared before the player is
    // deleted.
    if (!player_) return;
    QVSound* player = player_;
    player->setOnDestroyed(nullptr);
    player_ = nullptr;
    delete player;
}

bool QVComponentSound::isPlaying() const { return player_ && player_->state() == QVSound::kPlaying; }

bool QVComponentSound::soundFileExists() const {
    auto sound = modelCast<QVModelComponentSound>(model());
    auto file = sound ? sound->sound() : nullptr;
    if (!file) return false;
    if (engine::FileUtils::getInstance()->isFileExist(file->soundPath())) return true;
    if (firstMediaFailure(file->id())) debugLog("[QVComponentSound] sound \"%s\" cannot be found", file->soundPath().c_str());
    return false;
}

void QVComponentSound::receiveBool(QVComponent*, QVBaseAttribute* port, bool value) {
    if (!port || port->name() != "Enable") return;
    if (value) start();
    else requestStop();
}

void QVComponentSound::start() {
    auto sound = modelCast<QVModelComponentSound>(model());
    if (!sound || !soundFileExists()) return;
    if (sound->overlapping() && !sound->looped()) {
        auto* oneShot = new QVSound(sound->sound(), kOwnerKey);
        oneShot->setAutoRelease(true);
        oneShot->setVolume(sound->volume());
        oneShot->play(false, false);
        return;
    }
    if (!player_) {
        player_ = new QVSound(sound->sound(), kOwnerKey);
        player_->setVolume(sound->volume());
        player_->setOnDestroyed([this] {
            playing_ = false;
            player_ = nullptr;
        });
    }
    startRequested_ = true;
    // Cancels a stop that is still counting down, so a quick false then true keeps the sound
    // going.
    stopCountdown_ = -1;
}

void QVComponentSound::requestStop() {
    if (!player_) return;
    // Counted down in update: 3 becomes 2, then 1, and on the third update the stop or pause runs.
    stopCountdown_ = 3;
    startRequested_ = false;
}

void QVComponentSound::update(float dt) {
    QVComponent::update(dt);
    auto sound = modelCast<QVModelComponentSound>(model());
    if (!player_ || !sound) return;
    if (stopCountdown_ >= 0) {
        if (stopCountdown_-- != 1) return;
        stopCountdown_ = -1;
        startRequested_ = false;
        if (sound->looped()) {
            player_->pause();
            paused_ = true;
        } else {
            player_->stop();
        }
        return;
    }
    if (!startRequested_) return;
    startRequested_ = false;
    playing_ = true;
    stopCountdown_ = -1;
    // A looped sound paused by an earlier stop resumes where it left off; anything else plays from
    // the start.
    if (paused_ && sound->looped()) {
        player_->resume();
        paused_ = false;
    } else {
        player_->play(sound->looped(), false);
    }
}
